/*
 * Divides the sorted values of one period into labelled classes, with one function for each kind
 * of theme. Breaks, which are values, become cuts, which are positions; SplitAtCuts turns those
 * into classes that view the sample without copying it. Ranges are then filled in where a theme
 * wants them, and labels come last because many are made from the ranges. The themes differ mainly
 * in what an empty class gets and where ties go.
 */
#include "classification/ValueClasses.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "classification/BreakRule.h"
#include "classification/ThemeBreaks.h"
#include "util/NumberText.h"

namespace CatClassification {
namespace {

using GenUtils::DblToStr;

// Significant digits in labels.
constexpr int kFullDigits = 6;
constexpr int kQuantileDigits = 4;
constexpr int kStdDevDigits = 3;

/// Each class has the range of its members.
ValueClasses SplitAtCuts(const SortedSample& sample, std::vector<int> cuts) {
  // The end of the sample closes the last class, so there is one class more than there are cuts.
  // Cuts 2 and 2 of 6 values give 0 to 2, an empty class, and 2 to 6.
  cuts.push_back(static_cast<int>(sample.size()));
  ValueClasses classes;
  int begin = 0;
  for (const int end : cuts) {
    ValueClass& added = classes.emplace_back();
    added.members = std::span(sample).subspan(begin, end - begin);
    // An empty class has no first or last member to read, so its range stays unset.
    if (end > begin) added.range = {sample[begin].first, sample[end - 1].first};
    begin = end;
  }
  return classes;
}

/// The breaks on both sides of class `c`. The extremes of the sample close the outer classes.
ValueRange BoundsOf(std::size_t c, std::span<const double> breaks, const SortedSample& sample) {
  // Breaks 3 and 7 bound class 1 by 3 and 7. Without breaks, class 0 is both first and last and
  // spans the whole sample.
  return {c == 0 ? sample.front().first : breaks[c - 1],
          c == breaks.size() ? sample.back().first : breaks[c]};
}

ValueClasses SplitWithBoundsForEmpty(const SortedSample& sample, std::span<const double> breaks) {
  ValueClasses classes = SplitAtCuts(sample, CutsAtBreaks(sample, breaks));
  for (std::size_t c = 0; c < classes.size(); ++c) {
    // Classes with members keep the range of those members. Afterwards each class has a range,
    // which LabelledByRange needs.
    if (!classes[c].range) classes[c].range = BoundsOf(c, breaks, sample);
  }
  return classes;
}

/// At least `digits` significant digits, and as many more as it takes for the ends of neighbouring
/// ranges to read differently.
ValueClasses LabelledByRange(ValueClasses classes, int digits) {
  // Class c puts its ends at 2c and 2c + 1. A class without a range must not get here, since the
  // ranges are read unchecked.
  std::vector<double> ends;
  for (const ValueClass& added : classes)
    ends.insert(ends.end(), {added.range->min, added.range->max});
  // All ends are converted together, because the digits needed depend on how close they lie to one
  // another.
  const std::vector<std::string> texts = GenUtils::DistinctTexts(ends, digits);
  for (std::size_t c = 0; c < classes.size(); ++c) {
    classes[c].label = wxString::FromUTF8("[" + texts[2 * c] + ":" + texts[2 * c + 1] + "]");
  }
  return classes;
}

ValueClasses Labelled(ValueClasses classes, std::span<const wxString> labels) {
  // There must be at least one label for each class.
  for (std::size_t c = 0; c < classes.size(); ++c) classes[c].label = labels[c];
  return classes;
}

using SixLabels = std::array<wxString, 6>;

SixLabels StdDevLabels(std::span<const double> breaks) {
  // Breaks that lie close together relative to their size get the digits that tell them apart.
  const int digits = GenUtils::DistinctPrecision(breaks, kStdDevDigits);
  const auto text = [&](int i) {
    // The place of the mean in the breaks of the standard deviation theme. It is shown with six
    // digits or more, the others with three or more.
    constexpr int kMean = 2;
    return DblToStr(breaks[i], i == kMean ? std::max(kFullDigits, digits) : digits);
  };
  const auto up_to = [&](int i) { return text(i - 1) + " - " + text(i); };
  // Five breaks leave four gaps between two open ends, in the order of the classes.
  return {"< " + text(0), up_to(1), up_to(2), up_to(3), up_to(4), "> " + text(4)};
}

SixLabels LabelsOf(CatClassifType theme, std::span<const double> breaks) {
  switch (theme) {
    case CatClassifType::percentile:
      return {"< 1%", "1% - 10%", "10% - 50%", "50% - 90%", "90% - 99%", "> 99%"};
    case CatClassifType::std_dev: return StdDevLabels(breaks);
    case CatClassifType::excess_risk:
      return {"< 0.25", "0.25 - 0.50", "0.50 - 1.00", "1.00 - 2.00", "2.00 - 4.00", "> 4.00"};
    // Both box maps end up here, and their labels do not mention which fence is in use.
    default: return {"Lower outlier", "< 25%", "25% - 50%", "50% - 75%", "> 75%", "Upper outlier"};
  }
}

/// For the themes that leave nothing to chance.
std::vector<double> BreaksOf(const SortedSample& sample, CatClassifType theme, int num_cats = 0) {
  // Leaving out the seed would call NextSeed and so advance the shared generator for no purpose.
  return ThemeBreaks(sample, theme, num_cats, Seed{});
}

}  // namespace

ValueClasses SixClasses(const SortedSample& sample, CatClassifType theme) {
  const std::vector<double> breaks = BreaksOf(sample, theme);
  // Empty classes are left without a range here, as the labels do not depend on one.
  return Labelled(SplitAtCuts(sample, CutsAtBreaks(sample, breaks)), LabelsOf(theme, breaks));
}

ValueClasses QuantileClasses(const SortedSample& sample, int num_cats) {
  const std::vector<double> breaks = BreaksOf(sample, CatClassifType::quantile, num_cats);
  return LabelledByRange(SplitWithBoundsForEmpty(sample, breaks), kQuantileDigits);
}

ValueClasses CustomClasses(const SortedSample& sample, const CatClassifDef& def) {
  ValueClasses classes = Labelled(SplitWithBoundsForEmpty(sample, def.breaks), def.names);
  // Without breaks there is just one class, and its given name makes way for the open interval and
  // the number of observations.
  if (classes.size() == 1) {
    classes[0].label = wxString::Format("(-inf, inf) (%d)", static_cast<int>(sample.size()));
  }
  return classes;
}

ValueClasses EqualIntervalClasses(const SortedSample& sample, int num_cats) {
  const std::vector<double> breaks = BreaksOf(sample, CatClassifType::equal_intervals, num_cats);
  // A value equal to a break goes to the class above it, unlike in the other themes.
  ValueClasses classes = SplitAtCuts(sample, CutsAtBreaks(sample, breaks, TieRule::upward));
  // This replaces the ranges of the members too, so neighbouring classes share an end and the
  // intervals leave no gaps.
  for (std::size_t c = 0; c < classes.size(); ++c) classes[c].range = BoundsOf(c, breaks, sample);
  return LabelledByRange(classes, kFullDigits);
}

ValueClasses UniqueValueClasses(const SortedSample& sample) {
  std::vector<int> cuts;
  std::vector<double> values;
  for (const auto& [value, first] : FindUniqueValues(sample)) {
    // The first class begins at 0 without a cut; a cut there would put an empty class before it.
    // The values 2, 2, 5 give one cut, at 2, and the labels of 2 and 5.
    if (first > 0) cuts.push_back(first);
    values.push_back(value);
  }
  std::vector<wxString> labels;
  for (const std::string& text : GenUtils::DistinctTexts(values, kFullDigits)) {
    labels.push_back(wxString::FromUTF8(text));
  }
  return Labelled(SplitAtCuts(sample, cuts), labels);
}

ValueClasses NaturalClasses(const SortedSample& sample, int num_cats, int tries, Seed seed) {
  const std::vector<int> cuts = FindNaturalCuts(num_cats, sample, tries, seed);
  // The cuts are distinct, ascending and above 0, so no class is empty and each has a range to be
  // labelled by.
  return LabelledByRange(SplitAtCuts(sample, cuts), kFullDigits);
}

}  // namespace CatClassification
