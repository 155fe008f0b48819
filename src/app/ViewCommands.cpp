/*
 * Ties menu commands to the methods of the views that can carry them out. Fixed commands are rows
 * of a static table, while those that repeat for each theme or smoothing are generated by
 * `ThemeCommands`. When a command arrives, the routes of its row are tried from left to right,
 * each against the active frame and then its canvas, and the first whose class fits ends the
 * search. The order of routes within a row therefore matters. Both sets of rows must stay in place
 * while the main window exists, as the bound handlers refer to them.
 */
#include "app/ViewCommands.h"

#include <vector>

#include "app/ViewRoutes.h"
#include "dialogs/convert/DerivedLayers.h"
#include "dialogs/weights/ThiessenDuplicates.h"
#include "views/autocorrelation/GetisOrdMapNewView.h"
#include "views/autocorrelation/LisaMapNewView.h"
#include "views/autocorrelation/LisaScatterPlotView.h"
#include "views/boxplot/BoxNewPlotCanvas.h"
#include "views/cartogram/CartogramNewCanvas.h"
#include "views/categories/CatClassifFrame.h"
#include "views/conditional/ConditionalHistogramCanvas.h"
#include "views/conditional/ConditionalNewCanvas.h"
#include "views/conditional/ConditionalScatterPlotCanvas.h"
#include "views/histogram/ConnectivityHistCanvas.h"
#include "views/map/MapNewCanvas.h"
#include "views/map/MapNewFrame.h"
#include "views/parallel/PCPNewCanvas.h"
#include "views/scatter/ScatterNewPlotCanvas.h"

namespace {

/// Calls `run(project, frame, args...)` when the active view is a `Frame`.
/// Asks the project's category editor for a new custom classification.
NewCategoriesPrompt EditorPrompt(Project& project) {
  // The capture refers to the caller's project, not to the parameter, so the callable may outlive
  // this function but not the project.
  return [&project](const CatClassifDef& def, const wxString& var_name,
                    int var_time) -> CatClassifState* {
    CatClassifFrame* editor = CatClassifFrame::Open(project);
    // Without an editor there is no classification either, so whoever calls the prompt has to
    // expect null.
    return editor ? editor->PromptNew(def, {}, var_name, var_time) : nullptr;
  };
}

/// Makes the view's categories a custom classification in the category editor.
void NewCustomCatClassif(ThemedCanvas& canvas) {
  canvas.NewCustomCatClassif(EditorPrompt(canvas.template_frame.GetProject()));
}

/// The same for the rows or the columns of a conditional view.
template <ConditionalNewCanvas::Side side>
void NewCustomCatClassifOfCells(ConditionalNewCanvas& canvas) {
  // `side` is a template parameter so that each side gives a plain function of one canvas, the
  // shape that `ToClass` can call. The table uses it with `vert` for the rows and with `horiz` for
  // the columns.
  canvas.NewCustomCatClassif(side, EditorPrompt(canvas.template_frame.GetProject()));
}

// Wraps a function that works on a project rather than on a view. `args` are copied into the
// route, which lives as long as its row, so pass values such as `CenterKind::centroid` and no
// pointers to short-lived objects. With `TemplateFrame` as `Frame` the route suits every active
// view and must come last in its row: `ID_SAVE_VORONOI_TO_SHAPEFILE` tries `MapNewCanvas` first
// and only then falls back to it.
template <class Frame, class Function, class... Args>
ViewRoute ToProjectOf(Function run, Args... args) {
  return ToClass<Frame>([=](Frame& frame) { run(frame.GetProject(), &frame, args...); });
}

// The names are turned into ids when the rows are bound, not while this table is built. `To` takes
// its class from where the member is declared, so an inherited method named through a derived
// class gives a route that suits the whole base class. Numbers after a member are handed over as
// they stand: `ID_CARTOGRAM_IMPROVE_1` passes level 0 and `ID_CARTOGRAM_IMPROVE_6` level 5.
// `ItemIndex{1}` is added to the place in the family, so the third item of `kPlotsPerView`, at
// index 2, asks for 3 plots.
const ViewCommand kViewCommands[] = {
    // Every view.
    {"ID_SELECT_WITH_RECT", To(&TemplateFrame::OnSelectWithRect)},
    {"ID_SELECT_WITH_CIRCLE", To(&TemplateFrame::OnSelectWithCircle)},
    {"ID_SELECT_WITH_LINE", To(&TemplateFrame::OnSelectWithLine)},
    {"ID_SELECTION_MODE", To(&TemplateFrame::OnSelectionMode)},
    {"ID_FIT_TO_WINDOW_MODE", To(&TemplateFrame::OnFitToWindowMode)},
    {"ID_FIXED_ASPECT_RATIO_MODE", To(&TemplateFrame::OnFixedAspectRatioMode)},
    {"ID_ZOOM_MODE", To(&TemplateFrame::OnZoomMode)},
    {"ID_PAN_MODE", To(&TemplateFrame::OnPanMode)},
    {"ID_SAVE_CANVAS_IMAGE_AS", To(&TemplateFrame::OnSaveCanvasImageAs)},
    {"ID_COPY_IMAGE_TO_CLIPBOARD", To(&TemplateFrame::OnCopyImageToClipboard)},
    {"ID_COPY_LEGEND_TO_CLIPBOARD", To(&TemplateFrame::OnCopyLegendToClipboard)},
    {"ID_CANVAS_BACKGROUND_COLOR", To(&TemplateFrame::OnCanvasBackgroundColor)},
    {"ID_LEGEND_BACKGROUND_COLOR", To(&TemplateFrame::OnLegendBackgroundColor)},
    {"ID_SELECTABLE_FILL_COLOR", To(&TemplateFrame::OnSelectableFillColor)},
    {"ID_SELECTABLE_OUTLINE_COLOR", To(&TemplateFrame::OnSelectableOutlineColor)},
    {"ID_SELECTABLE_OUTLINE_VISIBLE", To(&TemplateFrame::OnSelectableOutlineVisible)},
    {"ID_HIGHLIGHT_COLOR", To(&TemplateFrame::OnHighlightColor)},
    {"ID_DISPLAY_STATUS_BAR", To(&TemplateFrame::OnDisplayStatusBar)},

    // Views of variables that vary in time.
    {MenuIds::kTimeSync, To(&TemplateFrame::TimeSyncVariableToggle, ItemIndex{})},
    {MenuIds::kFixedScale, To(&TemplateCanvas::FixedScaleVariableToggle, ItemIndex{})},
    {MenuIds::kPlotsPerView, To(&TemplateCanvas::PlotsPerView, ItemIndex{1})},
    {MenuIds::kPlotsPerViewOther, To(&TemplateCanvas::PlotsPerViewOther)},
    {MenuIds::kPlotsPerViewAll, To(&TemplateCanvas::PlotsPerViewAll)},

    // Views with a theme. See also `ThemeCommands`.
    {"ID_SAVE_CATEGORIES", To(&ThemedCanvas::OnSaveCategories)},
    {MenuIds::kCustomCatClassifA, To(&ThemedCanvas::OnCustomCatClassifA, ItemCustomTitle{})},
    {"ID_NEW_CUSTOM_CAT_CLASSIF_A", ToClass<ThemedCanvas>(NewCustomCatClassif)},

    // Conditional views: their rows (B) and columns (C).
    {"ID_NEW_CUSTOM_CAT_CLASSIF_B",
     ToClass<ConditionalNewCanvas>(NewCustomCatClassifOfCells<ConditionalNewCanvas::Side::vert>)},
    {"ID_NEW_CUSTOM_CAT_CLASSIF_C",
     ToClass<ConditionalNewCanvas>(NewCustomCatClassifOfCells<ConditionalNewCanvas::Side::horiz>)},
    {MenuIds::kCustomCatClassifB,
     To(&ConditionalNewCanvas::OnCustomCatClassifB, ItemCustomTitle{})},
    {MenuIds::kCustomCatClassifC,
     To(&ConditionalNewCanvas::OnCustomCatClassifC, ItemCustomTitle{})},
    {"ID_DISPLAY_AXES_SCALE_VALUES", To(&ConditionalScatterPlotCanvas::OnDisplayAxesScaleValues)},
    {"ID_DISPLAY_SLOPE_VALUES", To(&ConditionalScatterPlotCanvas::OnDisplaySlopeValues)},

    // Maps.
    {"ID_MAPANALYSIS_SAVERESULTS", To(&MapNewCanvas::SaveRates)},
    {"ID_MAP_ADDMEANCENTERS", ToProjectOf<MapNewFrame>(AddMeanCenters)},
    {"ID_MAP_ADDCENTROIDS", ToProjectOf<MapNewFrame>(AddCentroids)},
    {"ID_DISPLAY_MEAN_CENTERS", To(&MapNewCanvas::DisplayMeanCenters)},
    {"ID_DISPLAY_CENTROIDS", To(&MapNewCanvas::DisplayCentroids)},
    {"ID_DISPLAY_VORONOI_DIAGRAM", To(&MapNewCanvas::DisplayVoronoiDiagram)},
    {"ID_SAVE_MEAN_CNTRS_TO_SHAPEFILE",
     ToProjectOf<TemplateFrame>(SaveCentersToShapefile, CenterKind::mean_center)},
    {"ID_SAVE_CENTROIDS_TO_SHAPEFILE",
     ToProjectOf<TemplateFrame>(SaveCentersToShapefile, CenterKind::centroid)},
    {"ID_SAVE_VORONOI_TO_SHAPEFILE", To(&MapNewCanvas::OnSaveVoronoiToShapefile),
     ToProjectOf<TemplateFrame>(SaveVoronoiToShapefile)},
    {"ID_SAVE_VORONOI_DUPS_TO_TABLE", ToProjectOf<TemplateFrame>(SaveVoronoiDupsToTable)},

    // Local statistics.
    {"ID_OPTIONS_RANDOMIZATION_99PERMUTATION", To(&StatisticsMapCanvas::SetPermutations, 99),
     To(&LisaScatterPlotCanvas::ShowRandomization, 99)},
    {"ID_OPTIONS_RANDOMIZATION_199PERMUTATION", To(&StatisticsMapCanvas::SetPermutations, 199),
     To(&LisaScatterPlotCanvas::ShowRandomization, 199)},
    {"ID_OPTIONS_RANDOMIZATION_499PERMUTATION", To(&StatisticsMapCanvas::SetPermutations, 499),
     To(&LisaScatterPlotCanvas::ShowRandomization, 499)},
    {"ID_OPTIONS_RANDOMIZATION_999PERMUTATION", To(&StatisticsMapCanvas::SetPermutations, 999),
     To(&LisaScatterPlotCanvas::ShowRandomization, 999)},
    {"ID_OPTIONS_RANDOMIZATION_OTHER", To(&StatisticsMapCanvas::SetPermutationsOther),
     To(&LisaScatterPlotCanvas::ShowRandomizationOther)},
    {"ID_SIGNIFICANCE_FILTER_05", To(&StatisticsMapCanvas::SetSigFilter, 1)},
    {"ID_SIGNIFICANCE_FILTER_01", To(&StatisticsMapCanvas::SetSigFilter, 2)},
    {"ID_SIGNIFICANCE_FILTER_001", To(&StatisticsMapCanvas::SetSigFilter, 3)},
    {"ID_SIGNIFICANCE_FILTER_0001", To(&StatisticsMapCanvas::SetSigFilter, 4)},
    {"ID_SAVE_LISA", To(&LisaMapNewCanvas::OnSaveLisa)},
    {"ID_SAVE_GETIS_ORD", To(&GetisOrdMapNewCanvas::OnSaveGetisOrd)},
    {"ID_SAVE_MORANI", To(&LisaScatterPlotCanvas::SaveMoranI)},
    {"ID_SELECT_CORES", To(&StatisticsMapCanvas::OnSelectCores)},
    {"ID_SELECT_NEIGHBORS_OF_CORES", To(&StatisticsMapCanvas::OnSelectNeighborsOfCores)},
    {"ID_SELECT_CORES_AND_NEIGHBORS", To(&StatisticsMapCanvas::OnSelectCoresAndNeighbors)},

    // Cartograms.
    {"ID_CARTOGRAM_IMPROVE_1", To(&CartogramNewCanvas::ImproveToLevel, 0)},
    {"ID_CARTOGRAM_IMPROVE_2", To(&CartogramNewCanvas::ImproveToLevel, 1)},
    {"ID_CARTOGRAM_IMPROVE_3", To(&CartogramNewCanvas::ImproveToLevel, 2)},
    {"ID_CARTOGRAM_IMPROVE_4", To(&CartogramNewCanvas::ImproveToLevel, 3)},
    {"ID_CARTOGRAM_IMPROVE_5", To(&CartogramNewCanvas::ImproveToLevel, 4)},
    {"ID_CARTOGRAM_IMPROVE_6", To(&CartogramNewCanvas::ImproveToLevel, 5)},

    // Scatter plots and bubble charts.
    {"ID_VIEW_STANDARDIZED_DATA", To(&ScatterNewPlotCanvas::OnViewStandardizedData),
     To(&PCPNewCanvas::OnViewStandardizedData)},
    {"ID_VIEW_ORIGINAL_DATA", To(&ScatterNewPlotCanvas::OnViewOriginalData),
     To(&PCPNewCanvas::OnViewOriginalData)},
    {"ID_VIEW_REGRESSION_SELECTED", To(&ScatterNewPlotCanvas::OnViewRegressionSelected)},
    {"ID_VIEW_REGRESSION_SELECTED_EXCLUDED",
     To(&ScatterNewPlotCanvas::OnViewRegressionSelectedExcluded)},
    {"ID_DISPLAY_STATISTICS", To(&ScatterNewPlotCanvas::OnDisplayStatistics),
     To(&BarCanvas::OnDisplayStatistics), To(&BoxNewPlotCanvas::OnDisplayStatistics),
     To(&PCPNewCanvas::OnDisplayStatistics)},
    {"ID_SHOW_AXES_THROUGH_ORIGIN", To(&ScatterNewPlotCanvas::OnShowAxesThroughOrigin)},

    // Histograms and box plots.
    {"ID_HISTOGRAM_INTERVALS", To(&BarCanvas::HistogramIntervals),
     To(&ConditionalHistogramCanvas::HistogramIntervals)},
    {"ID_SHOW_AXES", To(&BarCanvas::OnShowAxes), To(&BoxNewPlotCanvas::OnShowAxes),
     To(&ConditionalHistogramCanvas::OnShowAxes), To(&PCPNewCanvas::OnShowAxes)},
    {"ID_SAVE_CONNECTIVITY_TO_TABLE", To(&ConnectivityHistCanvas::SaveConnectivityToTable)},
    {"ID_SELECT_ISOLATES", To(&ConnectivityHistCanvas::SelectIsolates)},
    {"ID_OPTIONS_HINGE_15", To(&BoxNewPlotCanvas::Hinge15)},
    {"ID_OPTIONS_HINGE_30", To(&BoxNewPlotCanvas::Hinge30)},
};

/// One for each theme, and for each kind of rate.
std::vector<ViewCommand> ThemeCommands() {
  std::vector<ViewCommand> commands;
  for (const ThemeItem& item : kThemeItems) {
    // The two hinge themes get a row with one more route, since a box plot answers them with
    // `Hinge15` or `Hinge30` and not with a change of theme.
    if (item.theme == CatClassifType::hinge_15 || item.theme == CatClassifType::hinge_30) {
      const auto box_hinge = item.theme == CatClassifType::hinge_15 ? &BoxNewPlotCanvas::Hinge15
                                                                    : &BoxNewPlotCanvas::Hinge30;
      // `Except` works by matching: a `StatisticsMapCanvas` stops there with nothing done, before
      // a later route could change its theme, so it has to stay in front. For `hinge_15`, a box
      // plot then runs `Hinge15`, while the category editor and other themed canvases get
      // `ChangeThemeType(hinge_15)`. For the excluded canvas the command still counts as routed,
      // and the view is refreshed afterwards.
      commands.emplace_back(IdRange{item.Id()}, Except<StatisticsMapCanvas>(), To(box_hinge),
                            To(&CatClassifFrame::ChangeThemeType, item.theme),
                            To(&ThemedCanvas::ChangeThemeType, item.theme));
      // Going on to the general row would bind the same id twice. The handlers do not skip the
      // event, so only one of the two rows would ever be reached.
      continue;
    }
    commands.emplace_back(IdRange{item.Id()}, Except<StatisticsMapCanvas>(),
                          To(&CatClassifFrame::ChangeThemeType, item.theme),
                          To(&ThemedCanvas::ChangeThemeType, item.theme));
  }
  // The conditional views have ids of their own for each side, made from the same theme items with
  // a prefix. One theme thus gives two further rows, which differ only in the side they change.
  // They need no `Except`, as their single route accepts nothing but a `ConditionalNewCanvas`.
  for (const ThemeItem& item : kThemeItems) {
    commands.emplace_back(IdRange{item.Id("ID_COND_VERT_")},
                          To(&ConditionalNewCanvas::ChangeVertThemeType, item.theme));
    commands.emplace_back(IdRange{item.Id("ID_COND_HORIZ_")},
                          To(&ConditionalNewCanvas::ChangeHorizThemeType, item.theme));
  }
  // `Except` leads here for the same reason as above: a statistics map that is also a
  // `MapNewCanvas` must not have its smoothing changed.
  for (const SmoothingTraits& smoothing : kSmoothings) {
    commands.emplace_back(smoothing.item, Except<StatisticsMapCanvas>(),
                          To(&MapNewCanvas::ChangeSmoothing, smoothing.type));
  }
  return commands;
}

}  // namespace

void BindViewCommands(wxWindow& main_window) {
  // Static because the handlers keep references to the rows, which would dangle if the vector
  // ended with this call. It is filled on the first call and must not grow later, since growth
  // could move the rows.
  static const std::vector<ViewCommand> theme_commands = ThemeCommands();
  BindViewRoutes(main_window, kViewCommands);
  BindViewRoutes(main_window, theme_commands);
}
