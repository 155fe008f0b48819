/*
 * Sets up the frame with its options menu, then creates the canvas in the body, once the base that
 * it refers to exists.
 */
#include "views/conditional/ConditionalScatterPlotFrame.h"

#include <utility>

#include "views/conditional/ConditionalScatterPlotCanvas.h"

ConditionalScatterPlotFrame::ConditionalScatterPlotFrame(Project& project, ViewVariables variables)
    : TemplateFrame(project, "ConditionalScatterPlotFrame", {700, 500},
                    "ID_COND_SCATTER_PLOT_VIEW_MENU_OPTIONS") {
  ShowCanvas(new ConditionalScatterPlotCanvas(*this, project, std::move(variables)));
}
