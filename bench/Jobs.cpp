/*
 * Holds the table of jobs, pairing each name with the function that prepares it. A prepare
 * function loads its inputs and returns a `Trial`, whose `run` is the part to be timed. The
 * natural breaks job is defined here, and the others come from the job headers.
 */
#include "bench/Jobs.h"

#include <stdexcept>

#include "bench/AutocorrelationJobs.h"
#include "bench/PlotJobs.h"
#include "bench/RegressionJobs.h"
#include "bench/TableJobs.h"
#include "bench/ViewJobs.h"
#include "bench/WeightsJobs.h"
#include "classification/Classify.h"

namespace {

// Y is read once, while preparing. The closure owns copies of `def` and `y`, so each run sorts the
// same unsorted values again and classifies them into five categories.
Trial NaturalBreaks(const Inputs& inputs) {
  CatClassifDef def;
  def.cat_classif_type = CatClassifType::natural_breaks;
  CatClassification::ChangeNumCats(5, def);
  const std::vector<double> y = inputs.Column("Y");

  const auto classify = [=] {
    const SortedSample samples[] = {GenUtils::SortSample(y)};
    std::vector<PeriodStatus> status;
    CatClassification::PopulateCatClassifData(def, samples, status);
    if (!status[0].valid) throw std::runtime_error(status[0].error.utf8_string());
  };
  return {static_cast<int>(y.size()), classify};
}

// `Job::prepare` is a plain function pointer and cannot carry an option. `With<MapRedraw,
// Overlay::centers>` is such a function, and calls `MapRedraw(inputs, Overlay::centers)`.
template <auto job, auto option>
Trial With(const Inputs& inputs) {
  return job(inputs, option);
}

constexpr Job kJobs[] = {
    {"read_shapefile", ReadShapefile},
    {"read_csv", ReadCsv},
    {"save_table", SaveTable},
    {"sort_table", SortTable},
    {"merge_by_key", MergeByKey},
    {"natural_breaks_5", NaturalBreaks},
    {"queen_contiguity", QueenContiguity},
    {"thiessen_contiguity", ThiessenContiguity},
    {"knn_6", SixNearest},
    {"distance_band", DistanceBand},
    {"read_gal", ReadGal},
    {"local_moran_999", LocalMoran999},
    {"getis_ord_999", GetisOrd999},
    {"moran_randomization_999", MoranRandomization999},
    {"ols_spatial_diagnostics", OlsSpatialDiagnostics},
    {"ml_lag", MaximumLikelihoodLag},
    {"ml_error", MaximumLikelihoodError},
    {"open_layer", OpenLayer},
    {"map_redraw", With<MapRedraw, Overlay::none>},
    {"map_redraw_centers", With<MapRedraw, Overlay::centers>},
    {"map_redraw_thiessen", With<MapRedraw, Overlay::thiessen>},
    {"map_hover", MapHover},
    {"brush_step", With<BrushStep, Overlay::none>},
    {"brush_step_centers", With<BrushStep, Overlay::centers>},
    {"brush_step_thiessen", With<BrushStep, Overlay::thiessen>},
    {"cartogram_iteration", CartogramIteration},
    {"parallel_redraw", ParallelRedraw},
    {"plot3d_frame", Plot3dFrame},
};

}  // namespace

// The span points at a static array, so it stays valid for the whole run.
std::span<const Job> AllJobs() { return kJobs; }
