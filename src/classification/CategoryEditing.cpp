/*
 * Computes slider ranges and positions, interval labels, unused titles and a random sample.
 * SliderPosition places a value on the range that RangeOfBreaks gives, and BinRangeText takes its
 * brackets from the tie rule that also cuts samples.
 */
#include "classification/CategoryEditing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>

#include <boost/random/mersenne_twister.hpp>
#include <boost/random/normal_distribution.hpp>

#include "classification/BreakRule.h"

namespace CategoryEditing {

SliderRange RangeOfBreaks(std::span<const double> breaks) {
  const double first = breaks.front();
  const double last = breaks.back();
  if (first == 0 && last == 0) return {};
  const double span = last - first;
  // Breaks from 2 to 6 have a spread of 4 and give the range 0 to 8.
  if (span != 0) return {first - span / 2, last + span / 2, false};
  // The absolute value keeps the low end below the high one for negative breaks: -4 gives -6 to
  // -2.
  const double half = std::abs(first) / 2;
  return {first - half, first + half, true};
}

int SliderPosition(const SliderRange& range, double value, int max_pos) {
  if (range.centred || range.hi == range.lo) return max_pos / 2;
  // Over 0 to 8 with 100 positions, the value 2 lands on 25; fractions are cut off.
  return static_cast<int>(max_pos * (value - range.lo) / (range.hi - range.lo));
}

wxString BinRangeText(int j, std::span<const double> breaks) {
  const int num_breaks = static_cast<int>(breaks.size());
  if (num_breaks == 0) return "(-inf, inf)";
  const auto closes_below = [&](int b) { return !CatClassification::TieGoesUp(b, num_breaks); };
  if (j == 0) {
    return wxString::Format("(-inf, %g%s", breaks[0], closes_below(0) ? "]" : ")");
  }
  // The last break never sends its ties upward, as n - 1 is not below n / 2, so this lower end is
  // always open.
  if (j == num_breaks) return wxString::Format("(%g, inf)", breaks[j - 1]);
  return wxString::Format("%s%g, %g%s", closes_below(j - 1) ? "(" : "[", breaks[j - 1], breaks[j],
                          closes_below(j) ? "]" : ")");
}

wxString FreeTitle(const wxString& base, const std::function<bool(const wxString&)>& is_taken) {
  wxString title = base;
  for (int i = 1; is_taken(title) && i <= 500; ++i) title = base + wxString::Format(" %d", i);
  return title;
}

void FillNormalSample(SortedSample& sample) {
  static boost::random::mt19937 generator(static_cast<std::uint32_t>(std::time(nullptr)));
  boost::random::normal_distribution<double> normal(0, 1);
  for (int i = 0; i < std::ssize(sample); ++i) sample[i] = {normal(generator), i};
  std::ranges::sort(sample, GenUtils::DblIntPairCmpLess);
}

}  // namespace CategoryEditing
