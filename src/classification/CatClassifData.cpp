/*
 * Holds the categories of each period together with the reverse map from observation to category.
 * Setters go through Find, which gives null for a category that does not exist, and getters
 * through At, which gives a blank one, so callers need not check a category index. Neither checks
 * the period. Categories have to be created before colours, members, counts and ranges are set,
 * because setting a missing one has no effect.
 */
#include "classification/CatClassifData.h"

#include <algorithm>
#include <iterator>
#include <numeric>

using CatClassification::ColorScheme;
using CatClassification::PickColorSet;

namespace {

// The alpha comes from the fill, so a translucent category gets an equally translucent outline.
wxColour OutlineOf(const wxColour& fill) {
  constexpr int kLightnessPercent = 75;
  const wxColour darker = fill.ChangeLightness(kLightnessPercent);
  return {darker.Red(), darker.Green(), darker.Blue(), fill.Alpha()};
}

}  // namespace

void CatClassifData::CreateEmptyCategories(int num_periods, int num_obs) {
  CreateCategoriesAllCanvasTms(0, num_periods, num_obs);
}

void CatClassifData::CreateCategoriesAllCanvasTms(int num_cats, int num_periods, int num_obs) {
  periods_.clear();
  for (int t = 0; t < num_periods; ++t) {
    periods_.push_back({std::vector<Category>(num_cats), std::vector<int>(num_obs)});
  }
  // The old step could lie beyond the new number of periods.
  curr_canvas_tm_step_ = 0;
}

void CatClassifData::CreateCategoriesAtCanvasTm(int num_cats, int t) {
  periods_[t].cat_vec.resize(num_cats);
}

void CatClassifData::CreateCategoriesAtCanvasTm(ColorScheme scheme, int num_cats, int t) {
  CreateCategoriesAtCanvasTm(num_cats, t);
  SetColorsAtCanvasTm(PickColorSet(scheme, num_cats), t);
}

void CatClassifData::SetCurrentCanvasTmStep(int t) {
  if (t >= 0 && t < GetCanvasTmSteps()) curr_canvas_tm_step_ = t;
}

void CatClassifData::SetCategoryColor(int t, int c, const wxColour& color) {
  if (Category* category = Find(t, c)) {
    category->brush = wxBrush(color);
    category->pen = wxPen(OutlineOf(color));
  }
}

void CatClassifData::SetCategoryColors(std::span<const wxColour> colors) {
  for (int t = 0; t < GetCanvasTmSteps(); ++t) SetColorsAtCanvasTm(colors, t);
}

void CatClassifData::SetCategoryColorsWithColorScheme(ColorScheme scheme, int num_cats) {
  SetCategoryColors(PickColorSet(scheme, num_cats));
}

void CatClassifData::AppendIdToCategory(int t, int c, int id) {
  if (Category* category = Find(t, c)) {
    category->ids.push_back(id);
    // The last call wins here: an id appended to two categories is listed in both, but maps to the
    // later one.
    periods_[t].id_to_cat[id] = c;
  }
}

void CatClassifData::SetCategoryLabel(int t, int c, const wxString& label) {
  if (Category* category = Find(t, c)) category->label = label;
}

void CatClassifData::SetCategoryCount(int t, int c, int count) {
  if (Category* category = Find(t, c)) category->count = count;
}

wxString CatClassifData::GetCatLblWithCnt(int t, int c) const {
  if (!Exists(t, c)) return {};
  return wxString::Format("%s (%d)", At(t, c).label, At(t, c).count);
}

void CatClassifData::SetCategoryMinMax(int t, int c, double min, double max) {
  if (Category* category = Find(t, c)) {
    category->min_val = min;
    category->max_val = max;
    category->min_max_defined = true;
  }
}

void CatClassifData::UpdateCategoryMinMax(int t, int c, double value) {
  // The first value needs no special case, because a fresh range runs from the largest double down
  // to the lowest: adding 5 gives 5 to 5.
  SetCategoryMinMax(t, c, std::min(GetCategoryMin(t, c), value),
                    std::max(GetCategoryMax(t, c), value));
}

void CatClassifData::ResetCategoryMinMax(int t, int c) {
  if (Category* category = Find(t, c)) {
    // Goes back to the inverted starting range, not to 0, so that UpdateCategoryMinMax can begin
    // again from it.
    const Category fresh;
    category->min_val = fresh.min_val;
    category->max_val = fresh.max_val;
    category->min_max_defined = false;
  }
}

void CatClassifData::ResetAllCategoryMinMaxAtCanvasTm(int t) {
  for (int c = 0; c < GetNumCategories(t); ++c) ResetCategoryMinMax(t, c);
}

void CatClassifData::ResetAllCategoryMinMax() {
  for (int t = 0; t < GetCanvasTmSteps(); ++t) ResetAllCategoryMinMaxAtCanvasTm(t);
}

bool CatClassifData::HasBreakVal(int t, int b) const {
  return Exists(t, b) && Exists(t, b + 1) && (IsMinMaxDefined(t, b) || IsMinMaxDefined(t, b + 1));
}

double CatClassifData::GetBreakVal(int t, int b) const {
  // A real break can be 0 as well, so only HasBreakVal tells the two apart.
  if (!HasBreakVal(t, b)) return 0;
  const Category& below = At(t, b);
  const Category& above = At(t, b + 1);
  if (!above.min_max_defined) return below.max_val;
  if (!below.min_max_defined) return above.min_val;
  // Ranges 1 to 3 and 5 to 9 break at 4.
  return std::midpoint(below.max_val, above.min_val);
}

Category* CatClassifData::Find(int t, int c) {
  // The pointer holds only until the category list of the period is resized or rebuilt.
  return Exists(t, c) ? &periods_[t].cat_vec[c] : nullptr;
}

const Category& CatClassifData::At(int t, int c) const {
  // It is static because At and GetIdsRef hand out references to it. The extremes are set to 0
  // since the defaults of Category are the inverted range.
  static const Category blank{.label = {}, .ids = {}, .min_val = 0, .max_val = 0};
  return Exists(t, c) ? periods_[t].cat_vec[c] : blank;
}

void CatClassifData::SetColorsAtCanvasTm(std::span<const wxColour> colors, int t) {
  // Surplus colours fall on categories that do not exist and are ignored; with too few, the
  // remaining categories keep theirs.
  for (int c = 0; c < std::ssize(colors); ++c) SetCategoryColor(t, c, colors[c]);
}
