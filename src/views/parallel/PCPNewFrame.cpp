/*
 * Builds the plot window by moving the variables into a new canvas, which the base frame then
 * shows with a legend.
 */
#include "views/parallel/PCPNewFrame.h"

#include <utility>

#include "drawing/PlexaConst.h"
#include "views/parallel/PCPNewCanvas.h"

PCPNewFrame::PCPNewFrame(Project& project, ViewVariables variables)
    : TemplateFrame(project, "PCPNewFrame", PlexaConst::pcp_default_size,
                    "ID_PCP_NEW_PLOT_VIEW_MENU_OPTIONS") {
  ShowCanvasWithLegend(new PCPNewCanvas(*this, project, std::move(variables)));
}
