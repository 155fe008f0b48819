/*
 * Opens the window of a map with its legend. The public constructor goes through the protected
 * one, which leaves the canvas to its caller, and then shows a MapNewCanvas made from the choice.
 */
#include "views/map/MapNewFrame.h"

#include <utility>

#include "drawing/PlexaConst.h"
#include "views/map/MapNewCanvas.h"

MapNewFrame::MapNewFrame(Project& project, const wxString& name, const wxString& options_menu)
    : TemplateFrame(project, name, PlexaConst::map_default_size, options_menu) {}

MapNewFrame::MapNewFrame(Project& project, MapChoice choice)
    : MapNewFrame(project, "MapNewFrame", "ID_MAP_NEW_VIEW_MENU_OPTIONS") {
  ShowCanvasWithLegend(new MapNewCanvas(*this, project, std::move(choice)));
}
