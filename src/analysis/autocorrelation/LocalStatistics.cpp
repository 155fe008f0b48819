#include "analysis/autocorrelation/LocalStatistics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "util/FileNames.h"

namespace {

constexpr double kCutoffs[] = {0.05, 0.01, 0.001, 0.0001};

/// The same statistic summed in another order differs in its last few bits.
bool EqualWithinRounding(double a, double b) {
  return std::abs(a - b) <= 1e-10 * std::max({std::abs(a), std::abs(b), 1e-6});
}

}  // namespace

int NeighborSampler::NextIndex() {
  // Values at or above the last whole multiple of n would favour the low indices.
  const int limit = Randik::kModulus - Randik::kModulus % num_obs_;
  int value = rng_.NextInt();
  while (value >= limit) value = rng_.NextInt();
  return value % num_obs_;
}

double NeighborSampler::SumOfOthers(int obs, int count, std::span<const double> values) {
  const int wanted = Drawn(count);
  while (drawn_.Size() < wanted) {
    const int other = NextIndex();
    if (other != obs) drawn_.Push(other);
  }
  double sum = 0;
  for (int other = drawn_.Pop(); other >= 0; other = drawn_.Pop()) sum += values[other];
  return sum;
}

void TailCount::Add(double draw) {
  if (EqualWithinRounding(draw, observed_)) {
    ++at_least_;
    ++at_most_;
  } else if (draw > observed_) {
    ++at_least_;
  } else {
    ++at_most_;
  }
}

LocalStatistics::LocalStatistics(std::shared_ptr<const GalWeight> weights,
                                 const DbfGridTableBase& table,
                                 std::vector<Plexa::VarInfo> var_info_,
                                 std::span<const int> col_ids, PermutationOptions options)
    : weights_file(std::move(weights)),
      weights(weights_file->gal),
      weights_name(GenUtils::GetFileNameNoExt(weights_file->file_name)),
      num_obs(table.GetNumberRows()),
      var_info(std::move(var_info_)),
      options_(options) {
  SetSignificanceFilter(1);
  for (const int col : col_ids) var_data.push_back(table.GetColData(col));
}

void LocalStatistics::RefreshTimeVariantState() {
  GenUtils::UpdateVarInfoSecondaryAttribs(var_info);
  any_time_variant = std::ranges::any_of(var_info, &Plexa::VarInfo::is_time_variant);
  any_synced = std::ranges::any_of(var_info, &Plexa::VarInfo::sync_with_global_time);
  const auto reference = std::ranges::find_if(var_info, &Plexa::VarInfo::is_ref_variable);
  ref_var_index = reference == var_info.end() ? -1 : static_cast<int>(reference - var_info.begin());
  num_periods = reference == var_info.end() ? 1 : reference->time_max - reference->time_min + 1;
}

void LocalStatistics::FindReference(int candidates) {
  num_periods = 1;
  any_synced = false;
  ref_var_index = -1;
  any_time_variant = std::ranges::any_of(var_info, &Plexa::VarInfo::is_time_variant);
  for (int var = 0; var < std::min(candidates, static_cast<int>(var_info.size())); ++var) {
    const Plexa::VarInfo& info = var_info[var];
    if (!info.is_time_variant || !info.sync_with_global_time) continue;
    num_periods = info.time_max - info.time_min + 1;
    any_synced = true;
    ref_var_index = var;
    break;
  }
  period_valid.assign(num_periods, true);
  period_error.assign(num_periods, wxString());
  period_has_undefined.assign(num_periods, false);
  period_has_isolates.assign(num_periods, false);
}

int LocalStatistics::PeriodOf(int var, int t) const {
  const Plexa::VarInfo& info = var_info[var];
  return info.is_time_variant && info.sync_with_global_time ? info.time_min + t : info.time_min;
}

void LocalStatistics::SetSignificanceFilter(int filter) {
  if (filter <= 0 || filter > 4) return;
  significance_filter = filter;
  significance_cutoff = kCutoffs[filter - 1];
}

int LocalStatistics::ClampPermutations(int count) {
  return std::clamp(count, kMinPermutations, kMaxPermutations);
}

void LocalStatistics::RunOnWorkers(const std::function<void(int begin, int end)>& test) const {
  RunInRanges(num_obs, test, options_.workers);
}

NeighborSampler LocalStatistics::NewSampler() const {
  return NeighborSampler(num_obs, options_.seed.value_or(Randik::ClockSeed()));
}
