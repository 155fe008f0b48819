#pragma once

#include <limits>
#include <span>
#include <vector>

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/pen.h>
#include <wx/string.h>

#include "classification/ColorSets.h"

struct Category {
  wxBrush brush = *wxBLACK_BRUSH;
  wxPen pen = *wxBLACK_PEN;
  wxString label;
  int count = 0;         ///< What the legend shows after the label.
  std::vector<int> ids;  ///< The members, in the order in which they were added.
  /// The extremes of the members, or the bounds that the theme gives the category.
  double min_val = std::numeric_limits<double>::max();
  double max_val = std::numeric_limits<double>::lowest();
  bool min_max_defined = false;
};

struct CatClassifPeriod {
  std::vector<Category> cat_vec;
  std::vector<int> id_to_cat;  ///< 0 for an observation that has no category yet.
};

/// The categories of a view for each of its periods, whose counts may differ.
///
/// A period `t` must exist. A category `c` need not: setting it does nothing, and it reads as
/// black, without label or members, and with 0 as its extremes.
class CatClassifData {
 public:
  // These two discard what there was, and make period 0 the current one.
  void CreateEmptyCategories(int num_periods, int num_obs);
  void CreateCategoriesAllCanvasTms(int num_cats, int num_periods, int num_obs);

  /// The categories that the period has already stay, as far as they fit.
  void CreateCategoriesAtCanvasTm(int num_cats, int t);
  void CreateCategoriesAtCanvasTm(CatClassification::ColorScheme scheme, int num_cats, int t);

  int GetCanvasTmSteps() const { return static_cast<int>(periods_.size()); }
  int GetCurrentCanvasTmStep() const { return curr_canvas_tm_step_; }
  /// Does nothing for a period that does not exist.
  void SetCurrentCanvasTmStep(int t);

  int GetNumCategories(int t) const { return static_cast<int>(periods_[t].cat_vec.size()); }

  /// The pen gets a darker shade of the colour.
  void SetCategoryColor(int t, int c, const wxColour& color);
  // These two colour every period.
  void SetCategoryColors(std::span<const wxColour> colors);
  void SetCategoryColorsWithColorScheme(CatClassification::ColorScheme scheme, int num_cats);
  wxColour GetCategoryColor(int t, int c) const { return At(t, c).brush.GetColour(); }
  wxBrush GetCategoryBrush(int t, int c) const { return At(t, c).brush; }
  wxPen GetCategoryPen(int t, int c) const { return At(t, c).pen; }

  /// Leaves the count of the legend as it is.
  void AppendIdToCategory(int t, int c, int id);
  int GetNumObsInCategory(int t, int c) const { return static_cast<int>(At(t, c).ids.size()); }
  const std::vector<int>& GetIdsRef(int t, int c) const { return At(t, c).ids; }
  /// The category of each observation.
  const std::vector<int>& GetIdToCat(int t) const { return periods_[t].id_to_cat; }

  void SetCategoryLabel(int t, int c, const wxString& label);
  void SetCategoryCount(int t, int c, int count);
  wxString GetCategoryLabel(int t, int c) const { return At(t, c).label; }
  /// "label (count)".
  wxString GetCatLblWithCnt(int t, int c) const;

  void SetCategoryMinMax(int t, int c, double min, double max);
  /// Widens the range to hold `value`.
  void UpdateCategoryMinMax(int t, int c, double value);
  void ResetCategoryMinMax(int t, int c);
  void ResetAllCategoryMinMaxAtCanvasTm(int t);
  void ResetAllCategoryMinMax();
  bool IsMinMaxDefined(int t, int c) const { return At(t, c).min_max_defined; }
  double GetCategoryMin(int t, int c) const { return At(t, c).min_val; }
  double GetCategoryMax(int t, int c) const { return At(t, c).max_val; }

  /// Whether the categories `b` and `b + 1` exist and at least one of them has a range.
  bool HasBreakVal(int t, int b) const;
  /// Halfway between the ranges of `b` and `b + 1`, or the near end of the only one; else 0.
  double GetBreakVal(int t, int b) const;

 private:
  bool Exists(int t, int c) const { return c >= 0 && c < GetNumCategories(t); }
  /// Null for a category that does not exist.
  Category* Find(int t, int c);
  /// A blank stand-in for a category that does not exist.
  const Category& At(int t, int c) const;
  void SetColorsAtCanvasTm(std::span<const wxColour> colors, int t);

  std::vector<CatClassifPeriod> periods_;
  int curr_canvas_tm_step_ = 0;
};
