#pragma once

#include <vector>

#include <wx/colour.h>

namespace CatClassification {

/// No scheme has more colours, so no classification has more categories.
constexpr int kMaxNumCats = 10;

/// The nearest count from 1 to `kMaxNumCats`.
int ClampNumCats(int num_cats);

enum ColorScheme : int {
  sequential_color_scheme = 0,   ///< One hue from light to dark, for ordered classes.
  diverging_color_scheme = 1,    ///< Blue to red, for classes on both sides of a centre.
  qualitative_color_scheme = 2,  ///< Distinct hues, for unordered classes.
  custom_color_scheme = 3,       ///< Chosen by the user, and never recomputed.
};

/// The colours of `ClampNumCats(num_cats)` categories, lowest first. The custom scheme has none of
/// its own: it gives `custom_colors`, cut short or filled up with blue.
std::vector<wxColour> PickColorSet(ColorScheme scheme, int num_cats,
                                   std::vector<wxColour> custom_colors = {});

}  // namespace CatClassification
