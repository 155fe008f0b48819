/*
 * Sets up permutation tests of Y over the queen weights so that a run times the permutations and
 * not the loading. Each function builds a temporary `Request`, makes an engine from it, and
 * returns a `Trial` whose closure shares ownership of the engine. The `Request` ends with the
 * function, so whatever a run still needs must be held by that closure.
 */
#include "bench/AutocorrelationJobs.h"

#include <memory>
#include <stdexcept>
#include <tuple>

#include "analysis/autocorrelation/GStatCoordinator.h"
#include "analysis/autocorrelation/LisaCoordinator.h"
#include "analysis/autocorrelation/MoranRandomization.h"
#include "table/ColumnVarInfo.h"
#include "util/FileNames.h"
#include "util/Sample.h"
#include "weights/WeightsReader.h"

namespace {

constexpr int kPermutations = 999;

/// The table, the weights and the variable `Y`, as the variable dialog gives it.
struct Request {
  explicit Request(const Inputs& inputs)
      : project(ProjectOf(LoadDbfProject(GenUtils::SiblingFile(inputs.Polygons(), "dbf")))) {
    const DbfGridTableBase& table = *project->GetGridBase();
    // The IDs in the weights file are matched against this table, so the project has to be loaded
    // first.
    std::optional<GalArray> gal = WeightUtils::ReadGal(inputs.QueenWeights(), table);
    if (!gal) throw std::runtime_error("No weights");
    weights = std::make_shared<GalWeight>(inputs.QueenWeights(), std::move(*gal));
    col_ids = {table.FindColId("Y")};
    var_info = {VarInfoOfColumn(table, col_ids[0], 0)};
    GenUtils::UpdateVarInfoSecondaryAttribs(var_info);
  }

  std::shared_ptr<Project> project;
  std::shared_ptr<GalWeight> weights;
  std::vector<int> col_ids;
  std::vector<Plexa::VarInfo> var_info;
};

/// Runs the engine's permutations again with `kPermutations`.
template <class Engine>
Trial Permutations(std::shared_ptr<Engine> engine, int num_obs) {
  // Set once, before the closure is made, so every run uses the same count. The closure copies the
  // shared pointer and so keeps the engine alive.
  engine->permutations = kPermutations;
  return {num_obs, [=] { engine->CalcPseudoP(); }};
}

}  // namespace

Trial LocalMoran999(const Inputs& inputs) {
  const Request request(inputs);
  // The deleter hands the engine to its own closing method in place of `delete`, once the last
  // copy of the closure is gone.
  auto lisa = std::shared_ptr<LisaCoordinator>(
      new LisaCoordinator(request.weights, *request.project->GetGridBase(), request.var_info,
                          request.col_ids, LisaType::univariate, true),
      [](LisaCoordinator* engine) { engine->closeAndDeleteWhenEmpty(); });
  return Permutations(lisa, lisa->num_obs);
}

Trial GetisOrd999(const Inputs& inputs) {
  const Request request(inputs);
  auto gstat = std::shared_ptr<GStatCoordinator>(
      new GStatCoordinator(request.weights, *request.project->GetGridBase(), request.var_info,
                           request.col_ids, true),
      [](GStatCoordinator* engine) { engine->closeAndDeleteWhenEmpty(); });
  return Permutations(gstat, gstat->num_obs);
}

Trial MoranRandomization999(const Inputs& inputs) {
  const Request request(inputs);
  std::vector<double> z = request.project->GetGridBase()->GetColDataForTime(request.col_ids[0], 0);
  // Works on `z` in place, so it has to come before `z` is moved into the engine.
  std::ignore = GenUtils::StandardizeData(z);
  auto randomization = std::make_shared<MoranRandomization>(std::move(z), std::vector<double>(),
                                                            request.weights->gal, kPermutations);
  // The weights are captured too, so that the GAL handed to the engine outlives `request`.
  return {randomization->num_obs,
          [randomization, weights = request.weights] { randomization->RunPermutations(); }};
}
