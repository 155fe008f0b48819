#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "io/ShapefileModel.h"
#include "weights/GalElement.h"

/// Numbers by their names. Those given as NA are left out.
using NamedValues = std::map<std::string, double>;

/// Each as the index of a record and a weight.
using WeightedNeighbors = std::vector<std::pair<int, double>>;

/// A folder with a layer and independently computed values for it, as described in
/// tests/data/reference/README.md. Whatever cannot be read throws.
class ReferenceLayer {
 public:
  explicit ReferenceLayer(std::filesystem::path shapefile) : shapefile_(std::move(shapefile)) {}

  bool Has(const std::string& file) const;
  wxString Path(const std::string& file) const;
  /// The layer's own file with that extension.
  wxString LayerFile(const wxString& extension) const;

  Shapefile::Main Shapes() const;
  /// Undefined cells count as 0.
  std::vector<double> Column(const std::string& name) const;

  /// An entry of setup.csv; empty when there is none.
  std::string Setting(const std::string& name) const;
  /// A topic of values.csv; empty when there is none.
  NamedValues Topic(const std::string& topic) const;
  /// The values of regression.csv for one model, given as formula, method and weights file.
  NamedValues Regression(const std::string& formula, const std::string& method,
                         const std::string& weights) const;
  /// The formulas of regression.csv, each once, in the file's order.
  std::vector<std::string> RegressionFormulas() const;
  /// The rows of a file that is keyed by ID, by the index of their record.
  std::map<int, NamedValues> Observations(const std::string& file) const;
  /// The lists of a GAL or GWT file in the file's order, read without the program's own readers.
  /// Those of a GAL file have weights of 1.
  std::vector<WeightedNeighbors> Weights(const std::string& file) const;
  /// The same without weights, and with each list in ascending order.
  GalArray Neighbors(const std::string& file) const;

 private:
  std::map<double, int> RecordsById() const;
  std::vector<std::vector<std::string>> Lines(const std::string& file) const;

  std::filesystem::path shapefile_;
};

/// Calls `check` for each reference layer that has all of `files`. Skips the test when none has.
void ForEachReferenceLayer(std::initializer_list<const char*> files,
                           const std::function<void(const ReferenceLayer&)>& check);

inline constexpr double kTightTolerance = 1e-8;
inline constexpr double kRegressionTolerance = 1e-6;

/// Compares the values that both name. The tolerance is relative, down to a magnitude of 0.001.
void ExpectAgreement(const NamedValues& actual, const NamedValues& expected, double tolerance);
