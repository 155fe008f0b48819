#pragma once

#include <functional>
#include <span>

#include <wx/string.h>

#include "util/Sample.h"

/// What the category editor works out about the breaks it edits, apart from its controls.
namespace CategoryEditing {

/// The values at the two ends of the slider that moves a break.
struct SliderRange {
  double lo = -1;
  double hi = 1;
  /// The thumb sits in the middle, since the breaks have no spread to place it by.
  bool centred = true;
};

/// Half the spread of the breaks again on either side. Equal breaks get half their size on either
/// side, and breaks that are all 0 the range -1..1. Needs at least one break.
SliderRange RangeOfBreaks(std::span<const double> breaks);

/// The position, from 0 to `max_pos`, that shows `value` on a slider over `range`.
int SliderPosition(const SliderRange& range, double value, int max_pos);

/// "(-inf, -2)", "[-2, -1)", "[-1, 0]", "(0, 1]": the values that bin `j` of those made by
/// `breaks` holds, with ties going toward the middle break.
wxString BinRangeText(int j, std::span<const double> breaks);

/// `base`, or else `base` followed by the smallest number from 1 to 500 that makes it free.
wxString FreeTitle(const wxString& base, const std::function<bool(const wxString&)>& is_taken);

/// Fills every entry with a draw from the standard normal distribution and its index, and sorts
/// them. The generator is seeded from the clock once, and every call goes on from the last.
void FillNormalSample(SortedSample& sample);

}  // namespace CategoryEditing
