/*
 * Gives tests the reference values that lie beside a layer, and compares computed values with
 * them. The files of comma-separated values all pass through one line splitter, and their numbers
 * through one parser that drops NA. Files keyed by ID are translated to record indexes by the ID
 * column of the layer's own table. Nothing is cached, so each call reads its files again. A test
 * normally names the files it needs, gets each layer that has them, and checks its results by name
 * within a relative tolerance.
 */
#include "support/ReferenceLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "io/DbfFileReader.h"
#include "io/ShapefileReader.h"
#include "util/FileNames.h"

namespace fs = std::filesystem;

namespace {

void AddUnlessMissing(NamedValues& values, const std::string& name, const std::string& text) {
  // Unlike stod, this reads a probability that is too small for a double as 0.
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // NA is left out, not stored as 0, so that a comparison passes over it.
  if (text == "NA") return;
  // Empty text needs its own test, since strtod then stops at the terminating NUL just as after a
  // whole number.
  if (text.empty() || *end != '\0') throw std::runtime_error(name + " is no number: " + text);
  values[name] = value;
}

// An unset or empty variable falls back to the tests' own data. Only folders directly below the
// root are searched: a/x.shp is found, x.shp and a/b/x.shp are not.
std::vector<fs::path> FindShapefiles() {
  const char* chosen = std::getenv("PLEXA_REFERENCE_DIR");
  const fs::path root = chosen && *chosen ? chosen : PLEXA_TEST_DATA_DIR "/reference";
  std::vector<fs::path> shapefiles;
  for (const fs::path& folder : fs::directory_iterator(root)) {
    if (!fs::is_directory(folder)) continue;
    for (const fs::path& file : fs::directory_iterator(folder)) {
      if (file.extension() == ".shp" || file.extension() == ".SHP") shapefiles.push_back(file);
    }
  }
  if (shapefiles.empty()) throw std::runtime_error("no layer folders in " + root.native());
  // The order of a directory listing is unspecified; sorting makes every run visit the layers
  // alike.
  std::ranges::sort(shapefiles);
  return shapefiles;
}

}  // namespace

bool ReferenceLayer::Has(const std::string& file) const {
  return fs::exists(shapefile_.parent_path() / file);
}

wxString ReferenceLayer::Path(const std::string& file) const {
  return wxString::FromUTF8((shapefile_.parent_path() / file).native());
}

wxString ReferenceLayer::LayerFile(const wxString& extension) const {
  return GenUtils::SiblingFile(wxString::FromUTF8(shapefile_.native()), extension);
}

Shapefile::Main ReferenceLayer::Shapes() const {
  Shapefile::Index index;
  Shapefile::Main main;
  if (!ReadIndex(LayerFile("shx"), index) || !ReadMain(index, LayerFile("shp"), main)) {
    throw std::runtime_error("cannot read " + shapefile_.native());
  }
  return main;
}

std::vector<double> ReferenceLayer::Column(const std::string& name) const {
  const DbfFileReader table(LayerFile("dbf"));
  std::vector<double> values(table.getNumRecords());
  if (!table.ReadColumnDoubleByName(wxString::FromUTF8(name), values)) {
    throw std::runtime_error("cannot read the column " + name + " of " + shapefile_.native());
  }
  return values;
}

// Only a line of exactly two cells counts, and the first match wins.
std::string ReferenceLayer::Setting(const std::string& name) const {
  for (const auto& cells : Lines("setup.csv")) {
    if (cells.size() == 2 && cells[0] == name) return cells[1];
  }
  return {};
}

// The header needs no skipping, as its first cell does not match unless a topic has that very
// name. A matching line with fewer than three cells throws.
NamedValues ReferenceLayer::Topic(const std::string& topic) const {
  NamedValues values;
  for (const auto& cells : Lines("values.csv")) {
    if (cells.at(0) == topic) AddUnlessMissing(values, cells.at(1), cells.at(2));
  }
  return values;
}

NamedValues ReferenceLayer::Regression(const std::string& formula, const std::string& method,
                                       const std::string& weights) const {
  NamedValues values;
  for (const auto& cells : Lines("regression.csv")) {
    if (cells.at(0) == formula && cells.at(1) == method && cells.at(2) == weights) {
      AddUnlessMissing(values, cells.at(3), cells.at(4));
    }
  }
  return values;
}

std::vector<std::string> ReferenceLayer::RegressionFormulas() const {
  std::vector<std::string> formulas;
  const auto lines = Lines("regression.csv");
  // The first line holds the column names.
  for (const auto& cells : std::span(lines).subspan(1)) {
    if (std::ranges::find(formulas, cells.at(0)) == formulas.end()) formulas.push_back(cells.at(0));
  }
  return formulas;
}

// The header names the values: the cell at position i of a line is stored under the name at
// position i. An ID that the layer lacks throws, and so does a line shorter than the header. A
// record whose cells are all NA still gets an entry, an empty one.
std::map<int, NamedValues> ReferenceLayer::Observations(const std::string& file) const {
  const std::map<double, int> record_of_id = RecordsById();
  const auto lines = Lines(file);
  const std::vector<std::string>& names = lines.at(0);
  std::map<int, NamedValues> rows;
  for (const auto& cells : std::span(lines).subspan(1)) {
    NamedValues& row = rows[record_of_id.at(std::stod(cells.at(0)))];
    for (std::size_t i = 1; i < names.size(); ++i) AddUnlessMissing(row, names[i], cells.at(i));
  }
  return rows;
}

// The first line is a header and is only checked for being there. After it, a GWT line holds an
// ID, a neighbor's ID and a weight, so the second number is an ID. In a GAL file the second number
// is a count: "7 2" followed by "3 9" gives ID 7 the neighbors 3 and 9.
std::vector<WeightedNeighbors> ReferenceLayer::Weights(const std::string& file) const {
  const std::map<double, int> record_of_id = RecordsById();
  std::vector<WeightedNeighbors> lists(record_of_id.size());
  std::ifstream in(shapefile_.parent_path() / file);
  if (std::string header; !std::getline(in, header)) {
    throw std::runtime_error("cannot read " + file + " of " + shapefile_.native());
  }
  for (double id, second, next; in >> id >> second;) {
    WeightedNeighbors& list = lists[record_of_id.at(id)];
    if (file.ends_with(".gwt")) {
      if (in >> next) list.emplace_back(record_of_id.at(second), next);
    } else {
      while (list.size() < second && in >> next) list.emplace_back(record_of_id.at(next), 1);
    }
  }
  return lists;
}

GalArray ReferenceLayer::Neighbors(const std::string& file) const {
  GalArray gal;
  for (WeightedNeighbors& list : Weights(file)) {
    // Pairs compare by their first member, so this orders by record index.
    std::ranges::sort(list);
    GalElement& element = gal.emplace_back();
    for (const auto& [record, weight] : list) element.Push(record);
  }
  return gal;
}

std::map<double, int> ReferenceLayer::RecordsById() const {
  std::map<double, int> record_of_id;
  // The size before the insertion is the next index: IDs 5, 3 and 9 map to 0, 1 and 2. This holds
  // only while IDs are unique, since a repeated one adds nothing and would shift those after it.
  for (const double id : Column("ID")) record_of_id.emplace(id, record_of_id.size());
  return record_of_id;
}

// Splits at every comma, with no regard to quotes. An empty cell in the middle is kept, but one at
// the end is not: "a,,b" gives three cells and "a," gives one.
std::vector<std::vector<std::string>> ReferenceLayer::Lines(const std::string& file) const {
  std::ifstream in(shapefile_.parent_path() / file);
  if (!in) throw std::runtime_error("cannot read " + file + " of " + shapefile_.native());
  std::vector<std::vector<std::string>> lines;
  for (std::string line; std::getline(in, line);) {
    if (line.ends_with('\r')) line.pop_back();
    if (line.empty()) continue;
    std::istringstream text(line);
    std::vector<std::string>& cells = lines.emplace_back();
    for (std::string cell; std::getline(text, cell, ',');) cells.push_back(cell);
  }
  return lines;
}

void ForEachReferenceLayer(std::initializer_list<const char*> files,
                           const std::function<void(const ReferenceLayer&)>& check) {
  bool checked = false;
  for (const fs::path& shapefile : FindShapefiles()) {
    const ReferenceLayer layer(shapefile);
    if (!std::ranges::all_of(files, [&](const char* file) { return layer.Has(file); })) continue;
    // Names the layer in any failure that the check reports.
    SCOPED_TRACE(shapefile.native());
    check(layer);
    checked = true;
  }
  // Leaves this function only; what the test does after the call still runs.
  if (!checked) GTEST_SKIP() << "no reference layer has the files for this test";
}

// With a tolerance of 1e-8, an expected 250 allows a difference of 2.5e-6. An expected 0 allows
// 1e-11, where a purely relative tolerance would allow none.
void ExpectAgreement(const NamedValues& actual, const NamedValues& expected, double tolerance) {
  constexpr double kSmallestScale = 0.001;
  for (const auto& [name, value] : actual) {
    const auto known = expected.find(name);
    if (known == expected.end()) continue;
    EXPECT_NEAR(value, known->second, tolerance * std::max(std::abs(known->second), kSmallestScale))
        << name;
  }
}
