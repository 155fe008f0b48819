/*
 * Opens the window for a scatter plot or a bubble chart, choosing size, options menu and legend by
 * a single flag. The public constructor delegates to the protected one for the window and then
 * adds its canvas; a derived frame calls the protected one and shows its own.
 */
#include "views/scatter/ScatterNewPlotFrame.h"

#include <utility>

#include "drawing/PlexaConst.h"
#include "views/scatter/ScatterNewPlotCanvas.h"

ScatterNewPlotFrame::ScatterNewPlotFrame(Project& project, const wxString& name, const wxSize& size,
                                         const wxString& options_menu)
    : TemplateFrame(project, name, size, options_menu) {}

ScatterNewPlotFrame::ScatterNewPlotFrame(Project& project, ViewVariables variables,
                                         bool is_bubble_chart)
    : ScatterNewPlotFrame(project, "ScatterNewPlotFrame",
                          is_bubble_chart ? PlexaConst::bubble_chart_default_size
                                          : PlexaConst::scatterplot_default_size,
                          is_bubble_chart ? "ID_BUBBLE_CHART_VIEW_MENU_OPTIONS"
                                          : "ID_SCATTER_NEW_PLOT_VIEW_MENU_OPTIONS") {
  // The frame base is complete by now, so the canvas can refer to it.
  auto* canvas = new ScatterNewPlotCanvas(*this, project, std::move(variables), is_bubble_chart);
  is_bubble_chart ? ShowCanvasWithLegend(canvas) : ShowCanvas(canvas);
}
