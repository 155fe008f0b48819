/*
 * Compares local Moran, Getis-Ord and global Moran results with the stored values of reference
 * layers. A LayerRequest loads a layer's shapefile, builds its weights and resolves setting names
 * to columns; the tests build their engines from it and read period 0, record by record for the
 * local statistics. Values computed directly must agree within a tight tolerance, while those that
 * rest on random permutations get a band scaled to the number of draws.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "analysis/autocorrelation/GStatCoordinator.h"
#include "analysis/autocorrelation/LisaCoordinator.h"
#include "analysis/autocorrelation/MoranRandomization.h"
#include "project/ProjectLoading.h"
#include "support/ReferenceLayer.h"
#include "table/ColumnVarInfo.h"

namespace {

constexpr int kPermutations = 9999;
/// Each permutation of Moran's I goes over the whole layer.
constexpr int kMomentPermutations = 999;
/// Draws that are the same from one run to the next, whatever the clock and the processors.
constexpr PermutationOptions kFixedDraws{.seed = 29, .workers = 4};

/// An engine's request for the layer's columns of these settings.
struct LayerRequest {
  // A setting such as "y" is looked up in the layer to get a column name, and that name in the
  // table to get an id. Both vectors grow together, so entry i of each describes the same column,
  // and a test may pass entry 0 of both to an engine of one variable.
  explicit LayerRequest(const ReferenceLayer& layer, std::initializer_list<const char*> settings)
      : loaded(LoadShapefileProject(layer.LayerFile("shp"))),
        weights(std::make_shared<GalWeight>("w.gal", layer.Neighbors(layer.Setting("weights")))) {
    const DbfGridTableBase& table = *loaded.project->GetGridBase();
    for (const char* setting : settings) {
      col_ids.push_back(table.FindColId(layer.Setting(setting)));
      var_info.push_back(VarInfoOfColumn(table, col_ids.back(), 0));
    }
    // Runs after the loop because it works on the complete list of variables, not on one entry.
    GenUtils::UpdateVarInfoSecondaryAttribs(var_info);
  }

  // The reference points into the loaded project, so it is valid only while this request lives.
  const DbfGridTableBase& Table() const { return *loaded.project->GetGridBase(); }

  LoadedProject loaded;
  std::shared_ptr<GalWeight> weights;
  std::vector<Plexa::VarInfo> var_info;
  std::vector<int> col_ids;
};

/// Within the band that the reference allows a pseudo p-value of m permutations.
void ExpectPseudoP(double actual, const NamedValues& expected, const std::string& name) {
  // A reference without this value passes unchecked. Where the value exists, its "_tie" companion
  // must exist too, or at() throws.
  if (!expected.contains(name)) return;
  const double p = expected.at(name);
  // Permutations that tie with the observed statistic may count for or against it, so the accepted
  // range runs from p to p plus the tie share, widened by the margin at both ends.
  const double upper = p + expected.at(name + "_tie");
  // Five standard errors of a simulated proportion, plus two whole draws so that the margin stays
  // above zero when upper is 0 or 1. With p = 0.05 and no ties the margin is about 0.0116, which
  // accepts roughly 0.038 to 0.062.
  const double margin =
      5 * std::sqrt(upper * (1 - upper) * (1.0 / kPermutations + 1e-5)) + 2.0 / kPermutations;
  EXPECT_GE(actual, p - margin) << name;
  EXPECT_LE(actual, upper + margin) << name;
}

TEST(ReferenceAutocorrelation, LocalMoranAgrees) {
  ForEachReferenceLayer({"setup.csv", "local.csv"}, [](const ReferenceLayer& layer) {
    const LayerRequest request(layer, {"y", "y2"});
    // The request holds y and y2, but the univariate engine gets y alone; the bivariate one below
    // gets both, in that order.
    const auto uni = MakeOwned<LisaCoordinator>(
        request.weights, request.Table(), std::vector{request.var_info[0]},
        std::vector{request.col_ids[0]}, LisaType::univariate, false);
    const auto bi = MakeOwned<LisaCoordinator>(request.weights, request.Table(), request.var_info,
                                               request.col_ids, LisaType::bivariate, false);
    for (const auto& [record, expected] : layer.Observations("local.csv")) {
      SCOPED_TRACE("record " + std::to_string(record));
      const NamedValues actual = {{"z", uni->values_by_period[0][record]},
                                  {"lag", uni->lag_by_period[0][record]},
                                  {"moran", uni->moran_by_period[0][record]},
                                  {"bi_lag", bi->lag_by_period[0][record]},
                                  {"bi_moran", bi->moran_by_period[0][record]}};
      ExpectAgreement(actual, expected, kTightTolerance);
      EXPECT_EQ(uni->cluster_by_period[0][record], expected.at("quadrant"));
    }
  });
}

TEST(ReferenceAutocorrelation, GetisOrdAgreesUnderBothWeightings) {
  ForEachReferenceLayer({"setup.csv", "local.csv"}, [](const ReferenceLayer& layer) {
    const LayerRequest request(layer, {"y"});
    for (const bool row_standardize : {false, true}) {
      const auto g = MakeOwned<GStatCoordinator>(request.weights, request.Table(), request.var_info,
                                                 request.col_ids, row_standardize);
      // The raw statistics depend on the weighting and have a reference column for each, such as
      // "g" and "g_row". The z-values have a single column, so both passes of the loop must reach
      // the same "g_z" and "gstar_z".
      const std::string suffix = row_standardize ? "_row" : "";
      for (const auto& [record, expected] : layer.Observations("local.csv")) {
        SCOPED_TRACE("record " + std::to_string(record));
        const NamedValues actual = {{"g" + suffix, g->g_by_period[0][record]},
                                    {"gstar" + suffix, g->g_star_by_period[0][record]},
                                    {"g_z", g->z_by_period[0][record]},
                                    {"gstar_z", g->z_star_by_period[0][record]}};
        ExpectAgreement(actual, expected, kTightTolerance);
      }
    }
  });
}

TEST(ReferenceAutocorrelation, PseudoPValuesAgree) {
  ForEachReferenceLayer({"setup.csv", "local.csv"}, [](const ReferenceLayer& layer) {
    const std::map<int, NamedValues> observations = layer.Observations("local.csv");
    // Layers whose reference has no "p" in any record leave here, before the costly permutations.
    if (std::ranges::none_of(observations,
                             [](const auto& row) { return row.second.contains("p"); })) {
      return;
    }
    const LayerRequest request(layer, {"y", "y2"});
    auto uni = MakeOwned<LisaCoordinator>(
        request.weights, request.Table(), std::vector{request.var_info[0]},
        std::vector{request.col_ids[0]}, LisaType::univariate, true, kFixedDraws);
    auto bi = MakeOwned<LisaCoordinator>(request.weights, request.Table(), request.var_info,
                                         request.col_ids, LisaType::bivariate, true, kFixedDraws);
    auto g = MakeOwned<GStatCoordinator>(request.weights, request.Table(),
                                         std::vector{request.var_info[0]},
                                         std::vector{request.col_ids[0]}, true, kFixedDraws);
    // One loop drives all three engines through their common base. The number of permutations has
    // to be set before CalcPseudoP, and the results are read only after it.
    for (LocalStatistics* engine : std::initializer_list<LocalStatistics*>{&*uni, &*bi, &*g}) {
      engine->permutations = kPermutations;
      engine->CalcPseudoP();
    }
    for (const auto& [record, expected] : observations) {
      SCOPED_TRACE("record " + std::to_string(record));
      // The three statistics order the draws of a neighbourhood alike.
      ExpectPseudoP(uni->pseudo_p_by_period[0][record], expected, "p");
      ExpectPseudoP(g->pseudo_p_by_period[0][record], expected, "p");
      ExpectPseudoP(g->pseudo_p_star_by_period[0][record], expected, "p");
      ExpectPseudoP(bi->pseudo_p_by_period[0][record], expected, "bi_p");
    }
  });
}

TEST(ReferenceAutocorrelation, MoranScatterPlotsAgree) {
  ForEachReferenceLayer({"setup.csv", "values.csv"}, [](const ReferenceLayer& layer) {
    // Each form pairs a topic of the reference values with the engine type and the settings it
    // needs; the order of the settings is the order in which the engine receives its variables.
    const struct {
      const char* topic;
      LisaType type;
      std::initializer_list<const char*> settings;
    } forms[] = {{"moran", LisaType::univariate, {"y"}},
                 {"moran_bivariate", LisaType::bivariate, {"y", "y2"}},
                 {"moran_eb", LisaType::eb_rate, {"events", "base"}}};
    for (const auto& [topic, type, settings] : forms) {
      const NamedValues expected = layer.Topic(topic);
      // Checked before the request is built, as a layer without this topic may also lack its
      // settings.
      if (expected.empty()) continue;
      SCOPED_TRACE(topic);
      const LayerRequest request(layer, settings);
      const auto lisa = MakeOwned<LisaCoordinator>(request.weights, request.Table(),
                                                   request.var_info, request.col_ids, type, false);
      // The permutation test reuses the variables and weights as the coordinator prepared them.
      // Only the bivariate form has a second variable; the others pass an empty vector.
      MoranRandomization randomization(
          lisa->values_by_period[0],
          type == LisaType::bivariate ? lisa->values2_by_period[0] : std::vector<double>(),
          lisa->weights, kMomentPermutations, 17);
      randomization.RunPermutations();

      ExpectAgreement({{"i", randomization.moran_i}}, expected, kTightTolerance);
      // The statistic itself has been checked by now; only the comparison of moments is left out.
      if (!expected.contains("permutation_sd")) continue;
      // Within five standard errors of the exact moments.
      const double sd = expected.at("permutation_sd");
      // The standard error of a mean over m draws is sd / sqrt(m), so with 999 draws the mean may
      // be off by about 0.16 sd.
      EXPECT_NEAR(randomization.mean, expected.at("permutation_mean"),
                  5 * sd / std::sqrt(kMomentPermutations));
      // For a nearly normal distribution the standard error of the deviation is about sd /
      // sqrt(2m), which allows about 0.11 sd here.
      EXPECT_NEAR(randomization.sd, sd, 5 * sd / std::sqrt(2.0 * kMomentPermutations));
    }
  });
}

}  // namespace
