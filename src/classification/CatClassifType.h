#pragma once

#include <functional>
#include <optional>

#include <wx/string.h>

#include "classification/ColorSets.h"

/// A theme: the way in which a variable is cut into categories.
enum class CatClassifType {
  themeless = 0,
  hinge_15 = 1,
  hinge_30 = 2,
  quantile = 3,
  percentile = 4,
  std_dev = 5,
  excess_risk = 6,
  unique_values = 7,
  natural_breaks = 8,
  equal_intervals = 9,
  // The views of the local statistics make the categories of these four themselves.
  lisa_cluster = 10,
  lisa_significance = 11,
  getis_ord_cluster = 12,
  getis_ord_significance = 13,
  custom = 14,
};

namespace CatClassification {

/// The name in titles and menus; empty for a code that is no theme.
wxString CatClassifTypeToString(CatClassifType theme);

ColorScheme GetColorSchemeForType(CatClassifType theme);

/// Whether the theme finds its breaks itself: all but the custom one and the local statistics.
bool IsStandardTheme(CatClassifType theme);

/// The count that the theme fixes, or else `ClampNumCats(requested)`. Unique values, natural breaks
/// and equal intervals may arrive at another once they see the values.
int NumCatsForType(CatClassifType theme, int requested);

/// Whether the user chooses the number of classes.
bool AsksForNumClasses(CatClassifType theme);

constexpr int kDefaultNumClasses = 4;

struct NumClassesQuestion {
  wxString title;
  wxString prompt = "Number of Classes";
  int min = 1;
  int max = kMaxNumCats;
  int initial = kDefaultNumClasses;
};

/// Puts the question to the user. No answer means Cancel.
using NumClassesPrompt = std::function<std::optional<int>(const NumClassesQuestion&)>;

/// `kDefaultNumClasses` when the user cancels, and without asking for a theme that leaves no
/// choice.
int PromptNumClasses(CatClassifType theme, const NumClassesPrompt& ask);

}  // namespace CatClassification
