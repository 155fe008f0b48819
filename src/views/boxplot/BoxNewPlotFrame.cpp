/*
 * Wraps a box plot canvas in a window whose width depends on whether the variable varies in time.
 */
#include "views/boxplot/BoxNewPlotFrame.h"

#include <utility>

#include "drawing/PlexaConst.h"
#include "views/boxplot/BoxNewPlotCanvas.h"

namespace {

wxSize SizeFor(const ViewVariables& variables) {
  const wxSize size = PlexaConst::boxplot_default_size;
  // Multiplying before dividing keeps the factor 3 / 2 from truncating to 1.
  const int width = variables[0].is_time_variant ? size.x * 3 / 2 : size.x / 2;
  return {width, size.y};
}

}  // namespace

BoxNewPlotFrame::BoxNewPlotFrame(Project& project, ViewVariables variables)
    : TemplateFrame(project, "BoxNewPlotFrame", SizeFor(variables),
                    "ID_BOX_NEW_PLOT_VIEW_MENU_OPTIONS") {
  ShowCanvas(new BoxNewPlotCanvas(*this, project, std::move(variables)));
}
