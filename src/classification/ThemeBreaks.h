#pragma once

#include <vector>

#include "classification/CatClassifType.h"
#include "classification/NaturalBreaks.h"
#include "util/Sample.h"

namespace CatClassification {

/// The ascending values at which a standard theme cuts a sample: one fewer than it has categories.
/// None for an empty sample or another theme.
///
/// `num_cats` counts only where the user chooses it. Unique values are cut halfway between them,
/// or by natural breaks when there are more than `kMaxNumCats`. Natural breaks are those of
/// `PopulateCatClassifData` for the same seed and number of periods.
std::vector<double> ThemeBreaks(const SortedSample& sample, CatClassifType theme, int num_cats,
                                Seed seed = NextSeed(), int num_periods = 1);

/// Makes `breaks` those of `ThemeBreaks`. Where that has nothing to go by, they keep their values
/// and are only cut short or filled up with zeros to suit the number of categories.
void SetBreakPoints(std::vector<double>& breaks, const SortedSample& sample, CatClassifType theme,
                    int num_cats, Seed seed = NextSeed(), int num_periods = 1);

}  // namespace CatClassification
