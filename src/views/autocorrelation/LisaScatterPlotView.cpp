/*
 * Plots the standardised values of a shared LisaCoordinator against their spatial lag and gives
 * the commands that belong to that plot. The canvas keeps no results of its own: BuildCategories
 * takes the variables and the validity of each period from the coordinator, and PlotValues and
 * DataRange then read the vectors of the period that variables.Step() names. The slope of the
 * fitted line becomes the Moran text. Switching time synchronisation changes the coordinator
 * itself, so its observers are notified instead of this canvas being redrawn alone.
 */
#include "views/autocorrelation/LisaScatterPlotView.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "dialogs/autocorrelation/RandomizationDlg.h"
#include "dialogs/table/SaveToTableDlg.h"
#include "dialogs/variables/NumberEntryDlgs.h"
#include "drawing/PlexaConst.h"
#include "util/UserMessages.h"
#include "views/autocorrelation/EngineVariables.h"
#include "views/framework/TemplateFrame.h"
#include "views/framework/ViewMenus.h"

namespace {

const wxColour kPointColour(0, 79, 241);
const wxColour kMoranTextColour(100, 0, 110);

}  // namespace

LisaScatterPlotCanvas::LisaScatterPlotCanvas(TemplateFrame& frame, Project& project,
                                             LisaCoordinator& lisa)
    : ScatterNewPlotCanvas(frame, project, ViewVariables(*project.GetGridBase(), lisa.var_info)),
      lisa_coord_(lisa),
      is_bi_(lisa.lisa_type == LisaType::bivariate),
      is_rate_(lisa.lisa_type == LisaType::eb_rate) {
  // DataRange gives both axes the same span, so a fixed aspect ratio keeps one unit equally long
  // on each and the slope can be judged by eye.
  SetFixedAspectRatioMode(true);
  // Set before Rebuild, because BuildCategories copies this colour into the category of each
  // period.
  selectable_fill_color = kPointColour;
  Rebuild();
}

void LisaScatterPlotCanvas::BuildCategories() {
  // Comes first: the later steps find the period on show through these variables, so they have to
  // match the engine's present state.
  variables = ShownVariables(lisa_coord_, variables, *project.GetGridBase());
  const int periods = lisa_coord_.num_periods;
  CatClassifData categories;
  // One category per period, holding all observations, so the points share a single colour. An
  // invalid period gets its category too; it is the status that marks it.
  categories.CreateCategoriesAllCanvasTms(1, periods, num_obs);
  std::vector<PeriodStatus> status(periods);
  for (int t = 0; t < periods; ++t) {
    categories.SetCategoryColor(t, 0, selectable_fill_color);
    for (int id = 0; id < num_obs; ++id) categories.AppendIdToCategory(t, 0, id);
    categories.SetCategoryCount(t, 0, num_obs);
    // A period whose rates could not be standardised shows why, and no points.
    if (!lisa_coord_.period_valid[t]) status[t] = {false, lisa_coord_.period_error[t]};
  }
  // Both containers are moved from here and must not be read afterwards.
  theme.SetOwnCategories(CatClassifType::themeless, std::move(categories), std::move(status));
}

void LisaScatterPlotCanvas::PlotValues(std::vector<double>& x, std::vector<double>& y,
                                       std::vector<double>& z) const {
  // Step() is used directly as the index into the engine's per-period vectors, which hold one
  // entry for each of its num_periods.
  const int t = variables.Step();
  x = lisa_coord_.values_by_period[t];
  y = lisa_coord_.lag_by_period[t];
  // Emptied because this plot has only two dimensions; values left by an earlier call would
  // otherwise remain.
  z.clear();
}

double LisaScatterPlotCanvas::Extent(int t) const {
  // Starting from 0 makes an empty period yield 0. A NaN value leaves the extent as it is, because
  // std::max keeps its first argument when the comparison is false.
  double extent = 0;
  for (const auto* values : {&lisa_coord_.values_by_period[t], &lisa_coord_.lag_by_period[t]}) {
    for (const double value : *values) extent = std::max(extent, std::abs(value));
  }
  return extent;
}

// The axis number is ignored, which is what keeps the two ranges equal. With values from -2.1 to
// 1.4 and lags from -0.8 to 0.9, the extent is 2.1 and both axes get -2.1 to 2.1.
std::pair<double, double> LisaScatterPlotCanvas::DataRange(int) const {
  // The reference index can be negative; variable 0 then decides about the fixed scale.
  const int ref = std::max(lisa_coord_.ref_var_index, 0);
  double extent = Extent(variables.Step());
  // A fixed scale takes the largest extent of all periods, so the axes stay put while the time
  // changes.
  if (variables[ref].fixed_scale) {
    for (int t = 0; t < lisa_coord_.num_periods; ++t) extent = std::max(extent, Extent(t));
  }
  return {-extent, extent};
}

wxString LisaScatterPlotCanvas::AxisCaption(int axis) const {
  // The univariate plot has one variable, and its lag on the vertical axis.
  if (axis < 0 || axis > 1 || variables.empty()) return {};
  if (is_rate_) return (axis == 1 ? "lagged " : "") + Name(0) + " / " + Name(1);
  if (is_bi_) return axis == 0 ? Name(0) : "lagged " + Name(1);
  return axis == 0 ? Name(0) : "lagged " + Name(0);
}

wxString LisaScatterPlotCanvas::GetCanvasTitle() const {
  const wxString weights = " (" + lisa_coord_.weights_name + "): ";
  if (is_bi_) return "Bivariate Moran's I" + weights + Name(0) + " and lagged " + Name(1);
  if (is_rate_) return "Emp Bayes Rate Std Moran's I" + weights + Name(0) + " / " + Name(1);
  return "Moran's I" + weights + Name(0);
}

void LisaScatterPlotCanvas::PopulateCanvasExtras() {
  // Cleared before the validity test, so that an invalid period does not keep the text of the
  // period shown before it.
  moran_text_.clear();
  if (!theme.status().valid) return;
  moran_text_ = wxString::Format("Moran's I: %g", regression_all().beta);
  MyText& text = AddShape(foreground_shps, MyText(moran_text_, PlexaConst::small_font, {50, 100}, 0,
                                                  MyText::h_center, MyText::v_center, 0, -15));
  text.setPen(wxPen(kMoranTextColour, 2));
}

void LisaScatterPlotCanvas::AddTimeVariantOptionsToMenu(wxMenu& menu) const {
  // After the plot's own options, unlike the other views.
  AddTimeSyncOptions(menu, variables.var_info(), MenuEnd::bottom);
}

void LisaScatterPlotCanvas::SetCheckMarks(wxMenu& menu) const {
  ScatterNewPlotCanvas::SetCheckMarks(menu);
  CheckMenuItems(menu, {{"ID_OPTIONS_RANDOMIZATION_99PERMUTATION", false},
                        {"ID_OPTIONS_RANDOMIZATION_199PERMUTATION", false},
                        {"ID_OPTIONS_RANDOMIZATION_499PERMUTATION", false},
                        {"ID_OPTIONS_RANDOMIZATION_999PERMUTATION", false},
                        {"ID_OPTIONS_RANDOMIZATION_OTHER", false}});
}

void LisaScatterPlotCanvas::TimeSyncVariableToggle(int var_index) {
  // Observers are told only when the toggle reports a change, which avoids needless rebuilding of
  // the views.
  if (ToggleEngineSync(lisa_coord_, variables, var_index)) lisa_coord_.notifyObservers();
}

void LisaScatterPlotCanvas::ShowRandomization(int permutations) {
  permutations = LocalStatistics::ClampPermutations(permutations);
  const int t = variables.Step();
  // Tested before any values are read; the user gets the engine's stored reason instead of a
  // dialog.
  if (!lisa_coord_.period_valid[t]) return UserMessages::Error(lisa_coord_.period_error[t]);
  const std::vector<double>& x = lisa_coord_.values_by_period[t];
  if (is_bi_) {
    const Plexa::VarInfo& second = variables[1];
    // The second variable has its own time, so Step() does not serve here. The index counts from
    // its first period: time 3 with time_min 1 reads entry 2.
    const std::vector<double>& y = lisa_coord_.values2_by_period[second.time - second.time_min];
    RandomizationDlg(x, y, lisa_coord_.weights, permutations, nullptr).ShowModal();
  } else {
    RandomizationDlg(x, lisa_coord_.weights, permutations, nullptr).ShowModal();
  }
}

void LisaScatterPlotCanvas::ShowRandomizationOther() {
  if (const std::optional<int> count = PermutationCounterDlg(&template_frame).Ask()) {
    ShowRandomization(*count);
  }
}

void LisaScatterPlotCanvas::SaveMoranI() {
  // A period without values is saved as undefined.
  const std::vector<bool> undefined(num_obs, !theme.status().valid);
  // The entries hold pointers to X, Y and the local flags. That works because ShowModal returns
  // before this function does.
  const std::vector<SaveToTableEntry> entries = {
      {.dbl_vals = &X,
       .undefined = &undefined,
       .label = "Standardized Data",
       .default_name = "MORAN_STD"},
      {.dbl_vals = &Y,
       .undefined = &undefined,
       .label = "Spatial Lag",
       .default_name = "MORAN_LAG"},
  };
  SaveToTableDlg(&template_frame, project, "Save Results: Moran's I", entries,
                 variables.ShownPeriod())
      .ShowModal();
}

LisaScatterPlotFrame::LisaScatterPlotFrame(Project& project, LisaCoordinator& lisa)
    : EngineFrame(lisa, project, "LisaScatterPlotFrame", PlexaConst::scatterplot_default_size,
                  "ID_LISA_SCATTER_PLOT_VIEW_MENU_OPTIONS") {
  ShowView(new LisaScatterPlotCanvas(*this, project, lisa), false);
}
