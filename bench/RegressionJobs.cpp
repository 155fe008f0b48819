/*
 * Times regressions of Y on a constant and three variables, with the queen contiguity as weights.
 * `Load` reads everything once into a `Model` that the closures share and cannot change. Each run
 * makes a new `DiagnosticReport`, so no run sees the results of the one before, and throws if the
 * estimate fails.
 */
#include "bench/RegressionJobs.h"

#include <memory>
#include <stdexcept>

#include "analysis/regression/Ols.h"
#include "analysis/regression/RegressionReport.h"
#include "analysis/regression/SpatialError.h"
#include "analysis/regression/SpatialLag.h"
#include "util/FileNames.h"
#include "weights/WeightsReader.h"

namespace {

struct Model {
  std::vector<double> y;
  Columns x;
  GalArray gal;
};

std::shared_ptr<const Model> Load(const Inputs& inputs) {
  auto model = std::make_shared<Model>();
  model->y = inputs.Column("Y");
  // The first column is all ones and gives the intercept, so `x` has four columns.
  model->x = {std::vector<double>(model->y.size(), 1.0), inputs.Column("X1"), inputs.Column("X2"),
              inputs.Column("X3")};
  const std::shared_ptr project =
      ProjectOf(LoadDbfProject(GenUtils::SiblingFile(inputs.Polygons(), "dbf")));
  std::optional<GalArray> gal =
      WeightUtils::ReadGal(inputs.QueenWeights(), *project->GetGridBase());
  if (!gal) throw std::runtime_error("No weights");
  // The project is needed only to match the IDs, and goes when this function returns. The model
  // keeps the GAL itself.
  model->gal = std::move(*gal);
  return model;
}

// Both estimators have this signature, so one template serves them. `type` must fit `estimate`,
// because it also selects the report.
template <bool (*estimate)(const GalArray&, std::span<const double>, const Columns&,
                           DiagnosticReport&, bool, const ProgressCallback&),
          ModelType type>
Trial MaximumLikelihood(const Inputs& inputs) {
  const std::shared_ptr model = Load(inputs);
  const int n = static_cast<int>(model->y.size());
  const int k = static_cast<int>(model->x.size());
  return {n, [=] {
            // The spatial models have one coefficient more than `x` has columns, that of the lag
            // or of the error. With k = 4 the report is made for five.
            DiagnosticReport record(n, k + 1, true, true, type);
            if (!estimate(model->gal, model->y, model->x, record, true, {})) {
              throw std::runtime_error("The model could not be estimated");
            }
            const ReportContext context{"polygons", "queen.gal", "Y", model->y};
            // Writing the report is part of the timed work.
            const std::string text = type == ModelType::lag ? LagReport(context, record, n, k)
                                                            : ErrorReport(context, record, n, k);
            if (text.empty()) throw std::runtime_error("No report");
          }};
}

}  // namespace

Trial OlsSpatialDiagnostics(const Inputs& inputs) {
  const std::shared_ptr model = Load(inputs);
  const int n = static_cast<int>(model->y.size());
  return {n, [=] {
            // No extra coefficient here, and no report text is written, unlike in the spatial
            // models.
            DiagnosticReport record(n, static_cast<int>(model->x.size()), true, true,
                                    ModelType::classic);
            if (!olsRegression(&model->gal, model->y, model->x, record, true, true)) {
              throw std::runtime_error("The model could not be fitted");
            }
          }};
}

Trial MaximumLikelihoodLag(const Inputs& inputs) {
  return MaximumLikelihood<spatialLagRegression, ModelType::lag>(inputs);
}

Trial MaximumLikelihoodError(const Inputs& inputs) {
  return MaximumLikelihood<spatialErrorModelRegression, ModelType::error>(inputs);
}
