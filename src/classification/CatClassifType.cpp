/*
 * Answers each question about a theme, such as its name, colour scheme or number of categories,
 * from one table. A code without a row gets the defaults of ThemeTraits: no name, the custom
 * scheme, no fixed count and no prompt.
 */
#include "classification/CatClassifType.h"

#include <algorithm>
#include <iterator>

namespace CatClassification {
namespace {

using enum CatClassifType;

struct ThemeTraits {
  CatClassifType theme;
  const char* name = "";
  ColorScheme scheme = custom_color_scheme;
  // Empty when the count comes from the request.
  std::optional<int> fixed_num_cats = std::nullopt;
  // Doubles as the flag for asking: null means that the user is not asked for a count.
  const char* prompt_title = nullptr;
};

constexpr ThemeTraits kThemes[] = {
    {themeless, "Themeless", custom_color_scheme, 1},
    {hinge_15, "Hinge=1.5", diverging_color_scheme, 6},
    {hinge_30, "Hinge=3.0", diverging_color_scheme, 6},
    {quantile, "Quantile", sequential_color_scheme, std::nullopt, "Quantile Map"},
    {percentile, "Percentile", diverging_color_scheme, 6},
    {std_dev, "Standard Deviation", diverging_color_scheme, 6},
    {excess_risk, "Excess Risk", diverging_color_scheme, 6},
    {unique_values, "Unique Values", qualitative_color_scheme},
    {natural_breaks, "Natural Breaks", sequential_color_scheme, std::nullopt, "Natural Breaks"},
    {equal_intervals, "Equal Intervals", sequential_color_scheme, std::nullopt, "Equal Intervals"},
    {lisa_cluster, "LISA"},
    {lisa_significance, "LISA"},
    {getis_ord_cluster, "Getis-Ord"},
    {getis_ord_significance, "Getis-Ord"},
    {custom, "Custom"},
};

ThemeTraits TraitsOf(CatClassifType theme) {
  const auto found = std::ranges::find(kThemes, theme, &ThemeTraits::theme);
  return found == std::end(kThemes) ? ThemeTraits{theme} : *found;
}

}  // namespace

wxString CatClassifTypeToString(CatClassifType theme) { return TraitsOf(theme).name; }

ColorScheme GetColorSchemeForType(CatClassifType theme) { return TraitsOf(theme).scheme; }

bool IsStandardTheme(CatClassifType theme) {
  // Depends on the order of the enumerators: the standard themes must stay contiguous from
  // themeless to equal_intervals.
  return theme >= themeless && theme <= equal_intervals;
}

int NumCatsForType(CatClassifType theme, int requested) {
  // A fixed count overrides the request: hinge_15 asked for 4 still gives 6.
  return TraitsOf(theme).fixed_num_cats.value_or(ClampNumCats(requested));
}

bool AsksForNumClasses(CatClassifType theme) { return TraitsOf(theme).prompt_title != nullptr; }

int PromptNumClasses(CatClassifType theme, const NumClassesPrompt& ask) {
  if (!AsksForNumClasses(theme)) return kDefaultNumClasses;
  // The answer is clamped as well, so a prompt that does not enforce its limits cannot bring in a
  // count out of range.
  return ClampNumCats(ask({.title = TraitsOf(theme).prompt_title}).value_or(kDefaultNumClasses));
}

}  // namespace CatClassification
