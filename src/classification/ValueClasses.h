#pragma once

#include <optional>
#include <span>
#include <vector>

#include <wx/string.h>

#include "classification/CatClassifDef.h"
#include "classification/NaturalBreaks.h"
#include "util/Sample.h"

// What each theme makes of the values of one period. The sample must not be empty, and must outlive
// the classes.
namespace CatClassification {

struct ValueRange {
  double min;
  double max;
};

/// A run of a sorted sample that is to become a category.
struct ValueClass {
  std::span<const DblIntPair> members;
  std::optional<ValueRange> range;
  wxString label;
};

using ValueClasses = std::vector<ValueClass>;

/// For the box maps, percentile, standard deviation and excess risk. An empty class has no range.
ValueClasses SixClasses(const SortedSample& sample, CatClassifType theme);

// An empty class of these two reaches from break to break.
ValueClasses QuantileClasses(const SortedSample& sample, int num_cats);
ValueClasses CustomClasses(const SortedSample& sample, const CatClassifDef& def);

/// The ranges are the intervals, whatever lies in them. Equal values make one class.
ValueClasses EqualIntervalClasses(const SortedSample& sample, int num_cats);

ValueClasses UniqueValueClasses(const SortedSample& sample);
ValueClasses NaturalClasses(const SortedSample& sample, int num_cats, int tries, Seed seed);

}  // namespace CatClassification
