/*
 * Runs six rate methods over a layer's base and event columns, two of them also using its
 * neighbours, and compares the results record by record with the reference.
 */
#include <gtest/gtest.h>

#include "analysis/rates/Rates.h"
#include "support/ReferenceLayer.h"

namespace {

TEST(ReferenceRates, AgreeByEveryMethod) {
  ForEachReferenceLayer({"setup.csv", "rates.csv"}, [](const ReferenceLayer& layer) {
    const std::vector<double> base = layer.Column(layer.Setting("base"));
    const std::vector<double> events = layer.Column(layer.Setting("events"));
    const GalArray weights = layer.Neighbors(layer.Setting("weights"));
    // The keys are also the column names in rates.csv, so a method added here needs the matching
    // name. Each method runs once for the whole layer, and the loop below only picks out single
    // records.
    const std::map<std::string, Rates> methods = {
        {"raw", CalculateRawRate(base, events)},
        {"excess_risk", CalculateExcessRisk(base, events)},
        {"eb", CalculateEmpiricalBayes(base, events)},
        {"spatial_rate", CalculateSpatialRate(weights, base, events)},
        {"spatial_eb", CalculateSpatialEmpiricalBayes(weights, base, events)},
        {"eb_standardised", RateStandardizeEB(base, events).value()},
    };

    for (const auto& [record, expected] : layer.Observations("rates.csv")) {
      SCOPED_TRACE("record " + std::to_string(record));
      NamedValues actual;
      for (const auto& [name, rates] : methods) actual[name] = rates.values.at(record);
      ExpectAgreement(actual, expected, kTightTolerance);
    }
  });
}

}  // namespace
