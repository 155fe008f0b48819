#include <sstream>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "analysis/rates/Rates.h"
#include "support/ReferenceLayer.h"
#include "support/TempFolder.h"

namespace {

GalArray ReadNeighbors(const ReferenceLayer& layer, const std::string& file) {
  std::map<double, int> record_of_id;
  for (const double id : layer.Column("ID")) record_of_id.emplace(id, record_of_id.size());

  const wxString folder = wxFileName(layer.LayerFile("shp")).GetPathWithSep();
  const std::string text = ReadBytes(folder + wxString::FromUTF8(file));
  std::istringstream in(text.substr(text.find('\n')));
  GalArray weights(record_of_id.size());
  for (double id, count, neighbor; in >> id >> count;) {
    while (count-- > 0 && in >> neighbor) {
      weights[record_of_id.at(id)].Push(record_of_id.at(neighbor));
    }
  }
  return weights;
}

TEST(ReferenceRates, AgreeByEveryMethod) {
  ForEachReferenceLayer({"setup.csv", "rates.csv"}, [](const ReferenceLayer& layer) {
    const std::vector<double> base = layer.Column(layer.Setting("base"));
    const std::vector<double> events = layer.Column(layer.Setting("events"));
    const GalArray weights = ReadNeighbors(layer, layer.Setting("weights"));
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
