/*
 * Opens a window with the map canvas and its legend, passing the chosen variables on by move.
 */
#include "views/conditional/ConditionalMapFrame.h"

#include <utility>

#include "views/conditional/ConditionalMapCanvas.h"

ConditionalMapFrame::ConditionalMapFrame(Project& project, ViewVariables variables)
    : TemplateFrame(project, "ConditionalMapFrame", {700, 500}, "ID_COND_MAP_VIEW_MENU_OPTIONS") {
  ShowCanvasWithLegend(new ConditionalMapCanvas(*this, project, std::move(variables)));
}
