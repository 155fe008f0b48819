/*
 * Turns the per-period results of a LocalStatistics engine into map categories, and passes the
 * user's commands back to that engine. BuildCategories asks the derived class for categories and
 * classes, adds the two special categories where they occur, and hands everything to the theme.
 * Commands change the engine first and call NotifyEngine afterwards, so that the views sharing it
 * rebuild from finished results. The selection commands build flags from the significant cores and
 * the weights, and write them to the project's highlight state.
 */
#include "views/autocorrelation/StatisticsMapCanvas.h"

#include <optional>
#include <utility>

#include <wx/utils.h>

#include "dialogs/variables/NumberEntryDlgs.h"
#include "views/autocorrelation/EngineVariables.h"
#include "views/framework/TemplateFrame.h"
#include "views/framework/ViewMenus.h"

namespace {

const StatisticCategory kNotSignificant{"Not Significant", wxColour(240, 240, 240)};
// Ordered like kLevelCutoffs and kFilterItems: significance level n, from 1 to 4, is entry n - 1
// in all three arrays, so they must be changed together.
const StatisticCategory kLevels[] = {{"p = 0.05", wxColour(75, 255, 80)},
                                     {"p = 0.01", wxColour(6, 196, 11)},
                                     {"p = 0.001", wxColour(3, 116, 6)},
                                     {"p = 0.0001", wxColour(1, 70, 3)}};
const StatisticCategory kNeighborlessCategory{"Neighborless", wxColour(140, 140, 140)};
const StatisticCategory kUndefinedCategory{"Undefined", wxColour(70, 70, 70)};
constexpr double kLevelCutoffs[] = {0.05, 0.01, 0.001, 0.0001};

const char* const kFilterItems[] = {"ID_SIGNIFICANCE_FILTER_05", "ID_SIGNIFICANCE_FILTER_01",
                                    "ID_SIGNIFICANCE_FILTER_001", "ID_SIGNIFICANCE_FILTER_0001"};

}  // namespace

// Does not call Rebuild itself: BuildCategories needs MainCategories and Classes, which are pure
// virtual here and cannot be reached until the derived object is under construction.
StatisticsMapCanvas::StatisticsMapCanvas(TemplateFrame& frame, Project& project,
                                         LocalStatistics& engine, bool is_cluster_map,
                                         CatClassifType cluster_type,
                                         CatClassifType significance_type)
    : MapNewCanvas(frame, project, ViewVariables(*project.GetGridBase(), engine.var_info)),
      engine(engine),
      is_cluster_map(is_cluster_map),
      type_(is_cluster_map ? cluster_type : significance_type) {}

void StatisticsMapCanvas::BuildCategories() {
  variables = ShownVariables(engine, variables, *project.GetGridBase());
  CatClassifData categories;
  // Covers all periods at once; a period that turns out invalid below gets a status with its error
  // and no categories.
  categories.CreateEmptyCategories(engine.num_periods, engine.num_obs);
  std::vector<PeriodStatus> status(engine.num_periods);
  for (int t = 0; t < engine.num_periods; ++t) {
    if (!engine.period_valid[t]) {
      status[t] = {false, engine.period_error[t]};
      continue;
    }
    std::vector<StatisticCategory> shown = MainCategories();
    // Counted before the special categories are appended, so that the range check below accepts
    // only classes of the statistic itself.
    const int main_count = static_cast<int>(shown.size());
    const std::vector<int> classes = Classes(t);
    int neighborless = -1;
    int undefined = -1;
    // In the order of the tables: observations without neighbours, then undefined ones.
    if (std::ranges::find(classes, kNeighborless) != classes.end()) {
      neighborless = static_cast<int>(shown.size());
      shown.push_back(kNeighborlessCategory);
    }
    if (std::ranges::find(classes, kUndefined) != classes.end()) {
      undefined = static_cast<int>(shown.size());
      shown.push_back(kUndefinedCategory);
    }
    categories.CreateCategoriesAtCanvasTm(static_cast<int>(shown.size()), t);
    for (int c = 0; c < std::ssize(shown); ++c) {
      categories.SetCategoryLabel(t, c, shown[c].label);
      categories.SetCategoryColor(t, c, shown[c].colour);
    }
    for (int obs = 0; obs < engine.num_obs; ++obs) {
      const int c = classes[obs];
      if (c == kNeighborless) {
        categories.AppendIdToCategory(t, neighborless, obs);
      } else if (c == kUndefined) {
        categories.AppendIdToCategory(t, undefined, obs);
      } else if (c >= 0 && c < main_count) {
        // A class outside the main range that is neither special value puts the observation in no
        // category of this period.
        categories.AppendIdToCategory(t, c, obs);
      }
    }
    for (int c = 0; c < std::ssize(shown); ++c) {
      // Counts are taken only after all observations have been assigned.
      categories.SetCategoryCount(t, c, categories.GetNumObsInCategory(t, c));
    }
  }
  theme.SetOwnCategories(type_, std::move(categories), std::move(status));
}

std::vector<StatisticCategory> StatisticsMapCanvas::SignificanceCategories() const {
  // With filter 2 the result is "Not Significant", "p = 0.01", "p = 0.001" and "p = 0.0001".
  std::vector<StatisticCategory> categories = {kNotSignificant};
  for (int level = engine.GetSignificanceFilter(); level <= 4; ++level) {
    categories.push_back(kLevels[level - 1]);
  }
  return categories;
}

// Tries the strictest cutoff first, so a p-value gets the strongest level it reaches. With filter
// 2, p = 0.004 fails 0.0001 and 0.001 but meets 0.01, giving 2 - 2 + 1 = 1, the entry "p = 0.01"
// of SignificanceCategories. p = 0.03 meets none and gives 0.
int StatisticsMapCanvas::SignificanceClass(double p) const {
  for (int level = 4; level >= engine.GetSignificanceFilter(); --level) {
    if (p <= kLevelCutoffs[level - 1]) return level - engine.GetSignificanceFilter() + 1;
  }
  return 0;
}

// The engine's commands.

void StatisticsMapCanvas::SetPermutations(int permutations) {
  // Must be stored before CalcPseudoP, which then runs with the new count.
  engine.permutations = LocalStatistics::ClampPermutations(permutations);
  {
    // The inner scope ends the busy cursor once the tests are done, before the views are notified.
    const wxBusyCursor busy;
    engine.CalcPseudoP();
  }
  NotifyEngine();
}

void StatisticsMapCanvas::SetPermutationsOther() {
  if (const std::optional<int> count = PermutationCounterDlg(&template_frame).Ask()) {
    SetPermutations(*count);
  }
}

void StatisticsMapCanvas::SetSigFilter(int filter) {
  if (filter == engine.GetSignificanceFilter()) return;
  engine.SetSignificanceFilter(filter);
  NotifyEngine();
}

void StatisticsMapCanvas::TimeSyncVariableToggle(int var_index) {
  if (ToggleEngineSync(engine, variables, var_index)) NotifyEngine();
}

void StatisticsMapCanvas::SetCheckMarks(wxMenu& menu) const {
  MapNewCanvas::SetCheckMarks(menu);
  for (int filter = 1; filter <= 4; ++filter) {
    CheckMenuItems(menu, {{kFilterItems[filter - 1], filter == engine.GetSignificanceFilter()}});
  }
}

// Selections.

std::vector<bool> StatisticsMapCanvas::CoresAndNeighbors(bool cores, bool neighbors) const {
  const int t = variables.Step();
  // All flags false: with the replacing selection this clears the highlight in an invalid period.
  if (!engine.period_valid[t]) return std::vector<bool>(engine.num_obs);
  const std::vector<bool> is_core = Cores(t);
  std::vector<bool> flags(engine.num_obs);
  for (int obs = 0; obs < engine.num_obs; ++obs) {
    if (!is_core[obs]) continue;
    if (cores) flags[obs] = true;
    if (!neighbors) continue;
    for (const int neighbor : engine.weights[obs].GetData()) {
      // Without cores, a neighbour that is itself a core is left out. If A and B are adjacent
      // cores and C is a neighbour of A only, asking for neighbours alone flags C, and asking for
      // both flags all three.
      if (cores || !is_core[neighbor]) flags[neighbor] = true;
    }
  }
  return flags;
}

void StatisticsMapCanvas::OnSelectCores() { SetHighlight(CoresAndNeighbors(true, false)); }

void StatisticsMapCanvas::OnSelectNeighborsOfCores() {
  SetHighlight(CoresAndNeighbors(false, true));
}

void StatisticsMapCanvas::OnSelectCoresAndNeighbors() {
  SetHighlight(CoresAndNeighbors(true, true));
}

void StatisticsMapCanvas::SetHighlight(const std::vector<bool>& flags) {
  project.GetHighlightState()->Select(SelectMode::replace, [&](int obs) { return flags[obs]; });
}
