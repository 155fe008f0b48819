/*
 * Draws local Moran results as a cluster or significance map and offers them for saving.
 * `SignificantCluster` applies the engine's cutoff to the stored clusters, and colours, cores and
 * saved clusters all go through it, so they agree with each other. The kind of LISA changes only
 * the title here.
 */
#include "views/autocorrelation/LisaMapNewView.h"

#include <cstdint>

#include "dialogs/table/SaveToTableDlg.h"

namespace {

// `Classes` uses cluster codes as positions in this list: 0, which `SignificantCluster` gives for
// what misses the cutoff, has to be "Not Significant", and the others must follow the order of the
// engine's codes.
const StatisticCategory kClusters[] = {{"Not Significant", wxColour(240, 240, 240)},
                                       {"High-High", wxColour(255, 0, 0)},
                                       {"Low-Low", wxColour(0, 0, 255)},
                                       {"Low-High", wxColour(150, 150, 255)},
                                       {"High-Low", wxColour(255, 150, 150)}};

constexpr int kUndefinedCluster = 6;

}  // namespace

LisaMapNewCanvas::LisaMapNewCanvas(TemplateFrame& frame, Project& project, LisaCoordinator& lisa,
                                   bool is_cluster_map)
    : StatisticsMapCanvas(frame, project, lisa, is_cluster_map, CatClassifType::lisa_cluster,
                          CatClassifType::lisa_significance),
      lisa_coord_(lisa),
      is_bi_(lisa.lisa_type == LisaType::bivariate),
      is_rate_(lisa.lisa_type == LisaType::eb_rate) {
  // Comes after `lisa_coord_` is set, and in this class, since a base constructor would not reach
  // the overrides below.
  Rebuild();
}

std::vector<StatisticCategory> LisaMapNewCanvas::MainCategories() const {
  if (is_cluster_map) return {std::begin(kClusters), std::end(kClusters)};
  return SignificanceCategories();
}

int LisaMapNewCanvas::SignificantCluster(int t, int obs) const {
  const int cluster = lisa_coord_.cluster_by_period[t][obs];
  // These two codes go back before the p-value is looked at; otherwise such an observation could
  // turn into 0 and pass for one that is merely not significant.
  if (cluster == neighborless || cluster == kUndefinedCluster) return cluster;
  // The cutoff itself still counts: at 0.05, a p-value of 0.05 keeps its cluster and 0.051 gives
  // 0. It is read at each call, so a new cutoff needs no new clusters from the engine.
  return lisa_coord_.pseudo_p_by_period[t][obs] <= lisa_coord_.significance_cutoff ? cluster : 0;
}

std::vector<int> LisaMapNewCanvas::Classes(int t) const {
  std::vector<int> classes(lisa_coord_.num_obs);
  for (int obs = 0; obs < lisa_coord_.num_obs; ++obs) {
    const int cluster = SignificantCluster(t, obs);
    if (cluster == neighborless) {
      classes[obs] = kNeighborless;
    } else if (cluster == kUndefinedCluster) {
      // The engine's code is translated to the class that the canvas uses, as for neighbourless
      // observations above.
      classes[obs] = kUndefined;
    } else if (cluster == 0 || is_cluster_map) {
      classes[obs] = cluster;
    } else {
      // Only significant observations on a significance map get here, so the p-value is at or
      // below the cutoff.
      classes[obs] = SignificanceClass(lisa_coord_.pseudo_p_by_period[t][obs]);
    }
  }
  return classes;
}

std::vector<bool> LisaMapNewCanvas::Cores(int t) const {
  std::vector<bool> cores(lisa_coord_.num_obs);
  for (int obs = 0; obs < lisa_coord_.num_obs; ++obs) {
    const int cluster = SignificantCluster(t, obs);
    // The range test relies on the codes from `high_high` to `high_low` having no others between
    // them; 0 and the two special codes must lie outside.
    cores[obs] = cluster >= high_high && cluster <= high_low;
  }
  return cores;
}

wxString LisaMapNewCanvas::GetCanvasTitle() const {
  wxString title = is_cluster_map ? " LISA Cluster Map" : " LISA Significance Map";
  if (is_bi_) title = is_cluster_map ? " BiLISA Cluster Map" : " BiLISA Significance Map";
  wxString names = "I_" + variables.GetNameWithTime(0);
  // For two variables the title reads " BiLISA Cluster Map: W, X w/ Y (999 perm)"; a rate shows
  // its two variables with a slash instead.
  if (is_bi_) names = variables.GetNameWithTime(0) + " w/ " + variables.GetNameWithTime(1);
  if (is_rate_) {
    names = "EB Rate: " + variables.GetNameWithTime(0) + " / " + variables.GetNameWithTime(1);
  }
  return title + ": " + lisa_coord_.weights_name + ", " + names + " (" +
         wxString::Format("%d", lisa_coord_.permutations) + " perm)";
}

void LisaMapNewCanvas::OnSaveLisa() {
  const int t = variables.Step();
  const int n = lisa_coord_.num_obs;
  // A period whose rates could not be standardised has nothing to save.
  const std::vector<bool> undefined(n, !lisa_coord_.period_valid[t]);
  const std::vector<double>& moran = lisa_coord_.moran_by_period[t];
  const std::vector<double>& pseudo_p = lisa_coord_.pseudo_p_by_period[t];
  std::vector<std::int64_t> clusters(n);
  // Saves the clusters as the map shows them, with 0 where the p-value is above the cutoff, and
  // not the engine's raw ones. The copy also widens them to the 64-bit integers that the entry
  // points to.
  for (int obs = 0; obs < n; ++obs) clusters[obs] = SignificantCluster(t, obs);

  // The entries only point to the vectors, so the locals among them have to live until the modal
  // dialog returns.
  const std::vector<SaveToTableEntry> entries = {
      {.dbl_vals = &moran,
       .undefined = &undefined,
       .label = "Lisa Indices",
       .default_name = "LISA_I"},
      {.int_vals = &clusters,
       .undefined = &undefined,
       .label = "Clusters",
       .default_name = "LISA_CL",
       .type = ColType::integer},
      {.dbl_vals = &pseudo_p,
       .undefined = &undefined,
       .label = "Significances",
       .default_name = "LISA_P"},
  };
  SaveToTableDlg(&template_frame, project, "Save Results: LISA", entries, variables.ShownPeriod())
      .ShowModal();
}

LisaMapNewFrame::LisaMapNewFrame(Project& project, LisaCoordinator& lisa, bool is_cluster_map)
    : EngineFrame(lisa, project, "LisaMapNewFrame", "ID_LISAMAP_NEW_VIEW_MENU_OPTIONS") {
  // The canvas must exist before `ShowView` makes the frame an observer, since an update goes
  // straight to it.
  ShowView(new LisaMapNewCanvas(*this, project, lisa, is_cluster_map), true);
}
