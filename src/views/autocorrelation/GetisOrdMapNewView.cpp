/*
 * Draws the results of a G statistic as a map and offers them for saving. The map type is split
 * once into three flags, and these pick the engine's arrays throughout. `Codes` fetches the
 * cluster codes of a period, from which `Classes` derives the colour classes and `Cores` the
 * significant observations. The frame creates the canvas and ties it to the engine.
 */
#include "views/autocorrelation/GetisOrdMapNewView.h"

#include "dialogs/table/SaveToTableDlg.h"

namespace {

// On a cluster map `Classes` passes the engine's codes on as class numbers, so the order here has
// to keep step with the codes.
const StatisticCategory kClusters[] = {{"Not Significant", wxColour(240, 240, 240)},
                                       {"High", wxColour(255, 0, 0)},
                                       {"Low", wxColour(0, 0, 255)}};

}  // namespace

// Type 5, for example, gives 5 % 4 = 1, a cluster map; 5 is not below 4, so it is of G*; and it is
// odd, so it goes by normal p-values.
GetisOrdMapNewCanvas::GetisOrdMapNewCanvas(TemplateFrame& frame, Project& project,
                                           GStatCoordinator& gstat, int map_type)
    : StatisticsMapCanvas(frame, project, gstat, map_type % 4 < 2,
                          CatClassifType::getis_ord_cluster,
                          CatClassifType::getis_ord_significance),
      gstat_coord_(gstat),
      is_gi_(map_type < 4),
      is_perm_(map_type % 2 == 0) {
  // Stands in this constructor because the overrides below are not in effect while the base is
  // being built, and the flags that they read are set only now.
  Rebuild();
}

std::vector<StatisticCategory> GetisOrdMapNewCanvas::MainCategories() const {
  if (is_cluster_map) return {std::begin(kClusters), std::end(kClusters)};
  return SignificanceCategories();
}

std::vector<std::int64_t> GetisOrdMapNewCanvas::Codes(int t) const {
  std::vector<std::int64_t> codes;
  gstat_coord_.FillClusterCats(t, is_gi_, is_perm_, codes);
  return codes;
}

std::vector<int> GetisOrdMapNewCanvas::Classes(int t) const {
  const std::vector<std::int64_t> codes = Codes(t);
  const std::vector<double>& p = gstat_coord_.PValues(t, is_gi_, is_perm_);
  std::vector<int> classes(codes.size());
  for (std::size_t obs = 0; obs < codes.size(); ++obs) {
    // The codes without a result are sorted out first, so that no p-value is graded for them.
    if (codes[obs] == g_neighborless) {
      classes[obs] = kNeighborless;
    } else if (codes[obs] == g_undefined) {
      // An observation that is not significant keeps its code on both kinds of map. Only a
      // significant one on a significance map goes on to be graded by its p-value.
      classes[obs] = kUndefined;
    } else if (codes[obs] == g_not_significant || is_cluster_map) {
      classes[obs] = static_cast<int>(codes[obs]);
    } else {
      classes[obs] = SignificanceClass(p[obs]);
    }
  }
  return classes;
}

std::vector<bool> GetisOrdMapNewCanvas::Cores(int t) const {
  const std::vector<std::int64_t> codes = Codes(t);
  std::vector<bool> cores(codes.size());
  for (std::size_t obs = 0; obs < codes.size(); ++obs) {
    // Goes by the codes and not by the classes, so a cluster map and a significance map of the
    // same statistic have the same cores.
    cores[obs] = codes[obs] == g_high || codes[obs] == g_low;
  }
  return cores;
}

// A title reads, for example, "Gi* Cluster Map (W): X, pseudo p (999 perm), binary W".
wxString GetisOrdMapNewCanvas::GetCanvasTitle() const {
  wxString title = is_gi_ ? "Gi " : "Gi* ";
  title << (is_cluster_map ? "Cluster" : "Significance") << " Map (" << gstat_coord_.weights_name
        << "): " << variables.GetNameWithTime(0);
  if (is_perm_) {
    title << wxString::Format(", pseudo p (%d perm)", gstat_coord_.permutations);
  } else {
    title << ", normal p";
  }
  return title + (gstat_coord_.row_standardize ? ", row-standardized W" : ", binary W");
}

void GetisOrdMapNewCanvas::OnSaveGetisOrd() {
  const int t = variables.Step();
  const GStatCoordinator& g = gstat_coord_;
  const std::vector<double>& statistic = is_gi_ ? g.g_by_period[t] : g.g_star_by_period[t];
  const std::vector<double>& z = is_gi_ ? g.z_by_period[t] : g.z_star_by_period[t];
  const std::vector<double>& p = g.PValues(t, is_gi_, is_perm_);
  const std::vector<std::int64_t> codes = Codes(t);
  const std::vector<bool> statistic_undefined = g.UndefinedStatistic(t, is_gi_);
  // The z-scores take the mask of the normal p-values, whichever p-values the map itself uses.
  const std::vector<bool> z_undefined = g.UndefinedPValues(t, is_gi_, false);
  const std::vector<bool> p_undefined = g.UndefinedPValues(t, is_gi_, is_perm_);

  // The entries hold pointers to the engine's vectors and to the locals above, so these must
  // outlive the dialog, which `ShowModal` runs to its end within this method. The cluster codes
  // need no mask, as they have values of their own for undefined and neighbourless observations.
  std::vector<SaveToTableEntry> entries = {
      {.dbl_vals = &statistic,
       .undefined = &statistic_undefined,
       .label = is_gi_ ? "G" : "G*",
       .default_name = is_gi_ ? "G" : "G_STR"},
      {.int_vals = &codes,
       .label = "cluster category",
       .default_name = "C_ID",
       .type = ColType::integer},
  };
  if (!is_perm_) {
    entries.push_back(
        {.dbl_vals = &z, .undefined = &z_undefined, .label = "z-score", .default_name = "Z_SCR"});
  }
  entries.push_back({.dbl_vals = &p,
                     .undefined = &p_undefined,
                     .label = is_perm_ ? "pseudo p-value" : "p-value",
                     .default_name = is_perm_ ? "PP_VAL" : "P_VAL"});

  wxString title = wxString("Save Results: ") + (is_gi_ ? "Gi" : "Gi*") + "-stats, ";
  if (is_perm_) {
    title << wxString::Format("pseudo p (%d perm), ", g.permutations);
  } else {
    title << "normal p, ";
  }
  title << (g.row_standardize ? "row-standarized W" : "binary W");
  SaveToTableDlg(&template_frame, project, title, entries, variables.ShownPeriod()).ShowModal();
}

GetisOrdMapNewFrame::GetisOrdMapNewFrame(Project& project, GStatCoordinator& gstat, int map_type)
    : EngineFrame(gstat, project, "GetisOrdMapNewFrame", "ID_GETIS_ORD_NEW_VIEW_MENU_OPTIONS"),
      map_type(map_type) {
  // `ShowView` registers the frame with the engine, whose updates use the canvas without a test
  // for null. The canvas is therefore made first.
  ShowView(new GetisOrdMapNewCanvas(*this, project, gstat, map_type), true);
}
