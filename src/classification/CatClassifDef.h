#pragma once

#include <vector>

#include <wx/colour.h>
#include <wx/string.h>

#include "classification/CatClassifType.h"
#include "classification/ColorSets.h"

/// How to classify, apart from any values. A standard theme needs only the type and the count; the
/// breaks, names and colours are what a custom classification consists of.
struct CatClassifDef {
  CatClassifType cat_classif_type = CatClassifType::custom;
  int num_cats = 1;            ///< Set it with `ChangeNumCats`, which keeps the lists in step.
  std::vector<double> breaks;  ///< Ascending; one fewer than there are categories.
  std::vector<wxString> names = {"category 1"};
  CatClassification::ColorScheme color_scheme = CatClassification::diverging_color_scheme;
  std::vector<wxColour> colors = CatClassification::PickColorSet(color_scheme, num_cats);
  wxString title;  ///< What menus and views know a custom classification by.
  int unique_id = 0;
  wxString assoc_var_name;  ///< The variable that the category editor last showed it for.
  int assoc_var_time = 0;
};

namespace CatClassification {

/// Keeps the lowest categories. Added ones are named by their number, and their breaks go on in
/// steps of the last gap: (10, 20) grows to (10, 20, 30, 40). Recolours unless the scheme is
/// custom.
void ChangeNumCats(int num_cats, CatClassifDef& def);

/// The custom scheme keeps the present colours. Does nothing while the count is out of range.
void ChangeColorScheme(ColorScheme scheme, CatClassifDef& def);

/// Keeps the breaks in order, and returns the index at which `value` then stands. An index that
/// names no break changes nothing and is returned as it is.
int SetBreakValue(int index, double value, CatClassifDef& def);

}  // namespace CatClassification
