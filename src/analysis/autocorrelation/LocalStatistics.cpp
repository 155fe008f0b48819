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

NeighborSampler::NeighborSampler(int num_obs, int seed)
    : num_obs_(num_obs),
      // Values at or above the last whole multiple of n would favour the low indices.
      limit_(num_obs > 0 ? Randik::kModulus - Randik::kModulus % num_obs : 0),
      reciprocal_(num_obs > 0 ? UINT64_MAX / static_cast<std::uint32_t>(num_obs) + 1 : 0),
      drawn_(num_obs),
      rng_(seed) {}

int NeighborSampler::NextIndex() {
  int value = rng_.NextInt();
  while (value >= limit_) value = rng_.NextInt();
  // The remainder of a 32-bit value by multiplication with the rounded-up reciprocal of n, which
  // is exact for every such value.
  const std::uint64_t fraction = reciprocal_ * static_cast<std::uint32_t>(value);
  const auto n = static_cast<std::uint64_t>(num_obs_);
  // The upper half of the 96-bit product fraction * n.
  const std::uint64_t low = (fraction & 0xFFFFFFFF) * n;
  const std::uint64_t high = (fraction >> 32) * n;
  return static_cast<int>((high + (low >> 32)) >> 32);
}

void NeighborSampler::DrawOthers(int obs, std::span<int> rows) {
  // Few rows are told apart faster by looking through them than by marking them in a set as
  // large as the layer.
  constexpr std::size_t kMostScanned = 32;
  const int wanted = static_cast<int>(rows.size());
  if (rows.size() <= kMostScanned) {
    for (int size = 0; size < wanted;) {
      const int other = NextIndex();
      if (other != obs &&
          std::find(rows.begin(), rows.begin() + size, other) == rows.begin() + size) {
        rows[size++] = other;
      }
    }
    return;
  }
  while (drawn_.Size() < wanted) {
    const int other = NextIndex();
    if (other != obs) drawn_.Push(other);
  }
  for (int position = wanted - 1; position >= 0; --position) rows[position] = drawn_.Pop();
}

double NeighborSampler::SumOfOthers(int obs, int count, std::span<const double> values) {
  double sum = 0;
  SumsOfOthers(obs, count, values, std::span(&sum, 1));
  return sum;
}

void NeighborSampler::SumsOfOthers(int obs, int count, std::span<const double> values,
                                   std::span<double> sums) {
  // The draws of a block are made before any of their values is read, so that the values of the
  // layer, in no order that helps the cache, are fetched side by side.
  constexpr std::size_t kMostRowsAtOnce = 1 << 14;
  if (Drawn(count) <= 0) {
    std::ranges::fill(sums, 0.0);
    return;
  }
  const std::size_t wanted = Drawn(count);
  const std::size_t per_block = std::max<std::size_t>(1, kMostRowsAtOnce / wanted);
  for (std::size_t first = 0; first < sums.size(); first += per_block) {
    const std::size_t block = std::min(per_block, sums.size() - first);
    rows_.resize(block * wanted);
    for (std::size_t draw = 0; draw < block; ++draw) {
      const std::span<int> rows(rows_.data() + draw * wanted, wanted);
      DrawOthers(obs, rows);
      for (const int row : rows) __builtin_prefetch(&values[row]);
    }
    for (std::size_t draw = 0; draw < block; ++draw) {
      // Newest first, as they were always summed.
      double sum = 0;
      for (std::size_t k = wanted; k-- > 0;) sum += values[rows_[draw * wanted + k]];
      sums[first + draw] = sum;
    }
  }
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
