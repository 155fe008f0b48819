/*
 * Turns a classification and one sorted sample per period into filled categories.
 * PopulateCatClassifData first settles the count and colours for the theme and creates the
 * categories that are known beforehand. It then fills them by one of several paths, or marks the
 * periods with an error. Apart from themeless, the filling paths compute a list of classes for
 * each valid period and hand it to FillPeriod; periods that are not valid get no members.
 */
#include "classification/Classify.h"

#include <algorithm>
#include <cstdint>

#include "classification/ValueClasses.h"
#include "drawing/PlexaConst.h"

namespace CatClassification {
namespace {

using enum CatClassifType;

constexpr const char* kTooFewObservations =
    "Error: Chosen theme requires more cateogries than observations.";
constexpr const char* kNotImplemented = "Theme Not Implemented";

/// The variable to classify.
struct Periods {
  // Only a view, so the caller's samples must outlive this object.
  std::span<const SortedSample> samples;
  // The size of the largest sample, counting periods that are not valid.
  int num_obs = 0;
  std::vector<int> valid;

  Periods(std::span<const SortedSample> all, std::span<const PeriodStatus> status) : samples(all) {
    // Reads one status for each sample, so the status list must be at least as long.
    for (int t = 0; t < Count(); ++t) {
      num_obs = std::max(num_obs, static_cast<int>(samples[t].size()));
      if (status[t].valid) valid.push_back(t);
    }
  }

  int Count() const { return static_cast<int>(samples.size()); }
};

/// The definition with the count and the colours that its theme gives it.
CatClassifDef Settled(CatClassifDef def) {
  // Has to precede ChangeNumCats, which recolours by the scheme it finds in the definition.
  def.color_scheme = GetColorSchemeForType(def.cat_classif_type);
  ChangeNumCats(NumCatsForType(def.cat_classif_type, def.num_cats), def);
  return def;
}

/// Whether the categories are known before any value is seen, and so are alike in all periods.
bool HasSetCategories(CatClassifType theme) {
  // For these three the number of classes follows from the values, so FillPeriod sizes each period
  // by itself.
  if (theme == unique_values || theme == natural_breaks || theme == equal_intervals) return false;
  return theme == custom || IsStandardTheme(theme);
}

CatClassifData WithoutMembers(const CatClassifDef& def, const Periods& periods) {
  const int num_cats = HasSetCategories(def.cat_classif_type) ? def.num_cats : 0;
  CatClassifData data;
  data.CreateCategoriesAllCanvasTms(num_cats, periods.Count(), periods.num_obs);
  data.SetCategoryColors(def.colors);
  return data;
}

/// The custom scheme leaves the colours as they are.
void FillPeriod(CatClassifData& data, int t, const ValueClasses& classes, ColorScheme scheme) {
  const int num_cats = static_cast<int>(classes.size());
  // Sizing comes first because the setters below ignore categories that do not exist. Under the
  // custom scheme the categories made by WithoutMembers are used, with the definition's own
  // colours.
  if (scheme != custom_color_scheme) data.CreateCategoriesAtCanvasTm(scheme, num_cats, t);
  for (int c = 0; c < num_cats; ++c) {
    const auto& [members, range, label] = classes[c];
    for (const auto& [value, id] : members) data.AppendIdToCategory(t, c, id);
    data.SetCategoryCount(t, c, static_cast<int>(members.size()));
    data.SetCategoryLabel(t, c, label);
    if (range) data.SetCategoryMinMax(t, c, range->min, range->max);
  }
}

void PopulateThemeless(CatClassifData& data, const Periods& periods) {
  for (int t = 0; t < periods.Count(); ++t) {
    data.SetCategoryColor(t, 0, PlexaConst::map_default_fill_color);
    // Every id becomes a member in every period, valid or not, even one that the period's sample
    // lacks.
    for (int id = 0; id < periods.num_obs; ++id) data.AppendIdToCategory(t, 0, id);
    data.SetCategoryCount(t, 0, periods.num_obs);
    const SortedSample& sample = periods.samples[t];
    if (!sample.empty()) data.SetCategoryMinMax(t, 0, sample.front().first, sample.back().first);
  }
}

/// Every period starts from the same seed, so that its classes depend on no other's values.
void PopulateNaturalBreaks(CatClassifData& data, const Periods& periods, int num_cats,
                           ColorScheme scheme, Seed seed) {
  // The product is taken in 64 bits, since periods times observations could overflow an int.
  const int tries = NaturalBreaksTries(std::int64_t{periods.Count()} * periods.num_obs);
  for (const int t : periods.valid) {
    FillPeriod(data, t, NaturalClasses(periods.samples[t], num_cats, tries, seed), scheme);
  }
}

// One valid period over the limit is enough to switch all of them to natural breaks, so that the
// periods do not mix two methods.
bool HasTooManyUniqueValues(const Periods& periods) {
  return std::ranges::any_of(periods.valid, [&](int t) {
    return FindUniqueValues(periods.samples[t]).size() > kMaxNumCats;
  });
}

ValueClasses ClassesOf(const SortedSample& sample, const CatClassifDef& def) {
  switch (def.cat_classif_type) {
    case quantile: return QuantileClasses(sample, def.num_cats);
    case unique_values: return UniqueValueClasses(sample);
    case equal_intervals: return EqualIntervalClasses(sample, def.num_cats);
    case custom: return CustomClasses(sample, def);
    // Takes the hinge, percentile, standard deviation and excess risk themes; the caller has dealt
    // with the others before.
    default: return SixClasses(sample, def.cat_classif_type);
  }
}

}  // namespace

CatClassifData PopulateCatClassifData(const CatClassifDef& requested,
                                      std::span<const SortedSample> samples,
                                      std::vector<PeriodStatus>& status, Seed seed) {
  // Periods for which the caller gave no status get a default one here, before Periods reads them.
  status.resize(samples.size());
  const Periods periods(samples, status);
  const CatClassifDef def = Settled(requested);
  const CatClassifType theme = def.cat_classif_type;
  CatClassifData data = WithoutMembers(def, periods);

  // Tested before the count check, so that themeless never reports too few observations.
  if (theme == themeless) {
    PopulateThemeless(data, periods);
  } else if (!periods.valid.empty() && periods.num_obs < def.num_cats) {
    // Compares the largest sample with the settled count: 3 observations for 4 categories end
    // here. All periods are marked, and an earlier error text stays in front.
    for (PeriodStatus& period : status) period = {false, period.error + kTooFewObservations};
  } else if (theme != custom && !IsStandardTheme(theme)) {
    for (PeriodStatus& period : status) period = {false, kNotImplemented};
  } else if (theme == natural_breaks) {
    PopulateNaturalBreaks(data, periods, def.num_cats, def.color_scheme, seed);
  } else if (theme == unique_values && HasTooManyUniqueValues(periods)) {
    // The colour scheme remains that of unique values, although the classes are now natural
    // breaks.
    PopulateNaturalBreaks(data, periods, kMaxNumCats, def.color_scheme, seed);
  } else {
    for (const int t : periods.valid) {
      FillPeriod(data, t, ClassesOf(samples[t], def), def.color_scheme);
    }
  }
  return data;
}

}  // namespace CatClassification
