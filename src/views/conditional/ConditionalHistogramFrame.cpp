/*
 * Opens a window whose single view is the histogram canvas, handing the chosen variables on to it
 * by move.
 */
#include "views/conditional/ConditionalHistogramFrame.h"

#include <utility>

#include "views/conditional/ConditionalHistogramCanvas.h"

ConditionalHistogramFrame::ConditionalHistogramFrame(Project& project, ViewVariables variables)
    : TemplateFrame(project, "ConditionalHistogramFrame", {700, 500},
                    "ID_COND_HISTOGRAM_VIEW_MENU_OPTIONS") {
  ShowCanvas(new ConditionalHistogramCanvas(*this, project, std::move(variables)));
}
