/*
 * Edits a classification so that its count, breaks, names and colours stay in step.
 */
#include "classification/CatClassifDef.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace CatClassification {
namespace {

void ResizeBreaks(int count, std::vector<double>& breaks) {
  const int old_count = static_cast<int>(breaks.size());
  const double last = old_count > 0 ? breaks.back() : 0;
  // With fewer than two breaks there is no gap to continue, so added breaks repeat the only one,
  // or are 0.
  const double gap = old_count > 1 ? last - breaks[old_count - 2] : 0;
  breaks.resize(count);
  for (int i = old_count; i < count; ++i) breaks[i] = last + (i - old_count + 1) * gap;
}

void ResizeNames(int count, std::vector<wxString>& names) {
  const int old_count = static_cast<int>(names.size());
  names.resize(count);
  for (int i = old_count; i < count; ++i) names[i] = wxString::Format("category %d", i + 1);
}

}  // namespace

void ChangeNumCats(int num_cats, CatClassifDef& def) {
  def.num_cats = ClampNumCats(num_cats);
  ResizeBreaks(def.num_cats - 1, def.breaks);
  ResizeNames(def.num_cats, def.names);
  // Comes last, since the colours are picked for the count just set.
  ChangeColorScheme(def.color_scheme, def);
}

void ChangeColorScheme(ColorScheme scheme, CatClassifDef& def) {
  if (def.num_cats != ClampNumCats(def.num_cats)) return;
  def.color_scheme = scheme;
  def.colors = PickColorSet(scheme, def.num_cats, std::move(def.colors));
}

int SetBreakValue(int index, double value, CatClassifDef& def) {
  std::vector<double>& breaks = def.breaks;
  if (index < 0 || index >= std::ssize(breaks)) return index;
  breaks[index] = value;
  std::ranges::sort(breaks);
  // The sort moves the value only if it passed a neighbour. Setting index 0 of (1, 2, 3) to 2.5
  // gives (2, 2.5, 3) and returns 1.
  if (breaks[index] == value) return index;
  const auto found = std::ranges::find(breaks, value);
  return found == breaks.end() ? index : static_cast<int>(found - breaks.begin());
}

}  // namespace CatClassification
