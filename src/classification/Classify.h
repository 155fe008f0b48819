#pragma once

#include <span>
#include <vector>

#include <wx/string.h>

#include "classification/CatClassifData.h"
#include "classification/CatClassifDef.h"
#include "classification/NaturalBreaks.h"
#include "util/Sample.h"

/// Whether a period of a view can be shown, and the text to show in its place.
struct PeriodStatus {
  bool valid = true;
  wxString error;
};

namespace CatClassification {

/// The categories of a variable, from one sample for each period. Members are in ascending order of
/// value. Ties go by `TieRule::toward_middle`, but upward with equal intervals.
///
/// `status` is filled up to one entry for each period. A period that comes in invalid needs no
/// sample and gets no members, unless the theme is themeless; every other sample holds all the
/// observations. All periods become invalid when the valid ones have fewer observations than
/// categories, or when the theme is that of a local statistic.
///
/// Only the custom theme takes its breaks, labels and colours from `def`.
CatClassifData PopulateCatClassifData(const CatClassifDef& def,
                                      std::span<const SortedSample> samples,
                                      std::vector<PeriodStatus>& status, Seed seed = NextSeed());

}  // namespace CatClassification
