/*
 * Plans and runs improvement of a set of cartograms from a single measured figure, the seconds
 * that one iteration takes. InitialImprove has to come first to replace the default speed with a
 * measured one. ImproveAll then turns a budget into iterations and rounds, runs them in batches,
 * takes over the new speed and rebuilds the menu levels, so that each run refines the estimates
 * for the next.
 */
#include "analysis/cartogram/CartogramImprover.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "util/RunInRanges.h"
#include "util/TraceLogger.h"

wxString ImproveLevel::Label() const {
  const int s = static_cast<int>(seconds);
  wxString text;
  text << iters << " more iterations, ~";
  // Fractions are cut off, not rounded: 119.9 seconds reads as 119 seconds, and 150 as 2 minutes.
  if (s < 120) return text << s << " seconds";
  if (s < 7200) return text << s / 60 << " minutes";
  return text << s / 3600 << " hours";
}

CartogramImprover::CartogramImprover(int num_cpus) : num_cpus_(std::max(1, num_cpus)) {}

int CartogramImprover::GetNumBatches(int num_carts) const {
  // A part-filled batch takes as long as a full one, so the quotient is rounded up: 10 cartograms
  // on 4 processors need 3 batches.
  return static_cast<int>(std::ceil(static_cast<double>(num_carts) / num_cpus_));
}

int CartogramImprover::EstItersGivenTime(double seconds, int num_carts) const {
  if (!(secs_per_iter_ > 0)) return kUnmeasuredIters;
  // With 10 cartograms on 4 processors at 0.01 seconds, a budget of 5 seconds gives 5 / 3 / 0.01,
  // rounded up to 167 iterations.
  return static_cast<int>(std::ceil(seconds / GetNumBatches(num_carts) / secs_per_iter_));
}

double CartogramImprover::EstSecsGivenIters(int iters, int num_carts) const {
  return secs_per_iter_ * iters * GetNumBatches(num_carts);
}

void CartogramImprover::UpdateImproveLevelTable(int num_carts) {
  // A budget's estimate, held within `limit` and above `previous`; a changed count gets its own
  // estimate of the time.
  const auto level = [&](double seconds, int limit, int previous) {
    // At 40 seconds an iteration and one batch, the budgets of 5, 30 and 60 seconds give estimates
    // of 1, 1 and 2. The first stays 1, the second is doubled from it to 2, the third from that to
    // 4, and their times become 40, 80 and 160 seconds.
    const int estimate = EstItersGivenTime(seconds, num_carts);
    int iters = estimate;
    if (estimate > limit) {
      iters = limit;
    } else if (previous == 0 && estimate <= 1) {
      iters = 1;
    } else if (previous > 0 && estimate <= previous) {
      iters = 2 * previous;
    } else {
      return ImproveLevel{seconds, iters};
    }
    return ImproveLevel{EstSecsGivenIters(iters, num_carts), iters};
  };
  levels_[0] = level(5, 5000, 0);
  levels_[1] = level(30, 10000, levels_[0].iters);
  levels_[2] = level(60, 20000, levels_[1].iters);
  constexpr int kFixed[] = {100, 500, 1000};
  for (int k = 0; k < 3; ++k) levels_[3 + k] = {EstSecsGivenIters(kFixed[k], num_carts), kFixed[k]};
  // Budget levels and fixed counts are merged, so a level's index is its place by iterations, not
  // its budget. On a tie the stable sort keeps the budget level before the fixed one.
  std::ranges::stable_sort(levels_, {}, &ImproveLevel::iters);
}

void CartogramImprover::InitialImprove(std::span<DorlingCartogram* const> carts,
                                       DorlingCartogram& shown) {
  const int ms = shown.Improve(1);
  // The clock gives whole milliseconds, so a very quick iteration is measured again over 100 of
  // them.
  if (ms < 10) shown.Improve(100);
  secs_per_iter_ = shown.secs_per_iter;
  if (ms < 1000) ImproveAll(carts, shown, 2.0, 200);
  UpdateImproveLevelTable(static_cast<int>(carts.size()));
  // Enabled only after the first improvement, which therefore runs as one round unless the flag
  // was set earlier.
  update_rounds_enabled = true;
}

void CartogramImprover::ImproveAll(std::span<DorlingCartogram* const> carts,
                                   const DorlingCartogram& shown, double max_seconds, int max_iters,
                                   const std::function<void()>& after_round) {
  TRACE_MESSAGE("Entering CartogramNewCanvas::ImproveAll");
  const int num_carts = static_cast<int>(carts.size());
  // Without a measured speed the budget of a level is 0 seconds, which must still buy its
  // iterations.
  if (max_iters <= 0 || num_carts == 0 || (!(max_seconds > 0) && secs_per_iter_ > 0)) return;
  int iters = std::min(max_iters, EstItersGivenTime(max_seconds, num_carts));
  const int est_secs = static_cast<int>(EstSecsGivenIters(iters, num_carts));
  const int batches = GetNumBatches(num_carts);
  int update_rounds = 1;
  if (update_rounds_enabled && est_secs > 2) {
    // An estimate above 2 seconds implies a speed above 0, so the divisor below is not 0. If one
    // iteration takes a second or more, each gets its own round. Otherwise 1000 iterations at 0.01
    // seconds in one batch become 10 rounds of 100. Both figures are cut to whole numbers, so the
    // rounds together never exceed the iterations planned.
    if (batches * secs_per_iter_ >= 1) {
      update_rounds = iters;
      iters = 1;
    } else {
      update_rounds = static_cast<int>(batches * iters * secs_per_iter_);
      iters = static_cast<int>(1 / (batches * secs_per_iter_));
    }
  }
  TRACE_MESSAGE(std::to_string(num_cpus_) + " threading cores detected");
  TRACE_VALUE(iters);
  TRACE_VALUE(update_rounds);
  last_run_ = {iters, update_rounds, batches};
  for (int round = 0; round < update_rounds; ++round) {
    RunBatches(carts, iters);
    if (update_rounds > 1 && update_rounds_enabled && after_round) after_round();
  }
  TRACE_MESSAGE("Previous secs_per_iter: " + std::to_string(secs_per_iter_));
  // This is what the last Improve of the shown cartogram measured, so it is fresh only if that
  // cartogram is among those just run.
  secs_per_iter_ = shown.secs_per_iter;
  TRACE_MESSAGE("Updated secs_per_iter: " + std::to_string(secs_per_iter_));
  UpdateImproveLevelTable(num_carts);
  TRACE_MESSAGE("Exiting CartogramNewCanvas::ImproveAll");
}

void CartogramImprover::RunBatches(std::span<DorlingCartogram* const> carts, int iters) const {
  for (std::size_t first = 0; first < carts.size(); first += num_cpus_) {
    // The last batch takes what is left: 10 cartograms on 4 processors run as 4, 4 and 2.
    const auto batch = carts.subspan(first, std::min<std::size_t>(num_cpus_, carts.size() - first));
    TRACE_MESSAGE("  improving carts " + std::to_string(first) + " to " +
                  std::to_string(first + batch.size() - 1));
    // One thread for each cartogram; a batch of one stays on this thread.
    RunInRanges(
        static_cast<int>(batch.size()),
        [&](int begin, int end) {
          for (int k = begin; k < end; ++k) batch[k]->Improve(iters);
        },
        static_cast<int>(batch.size()));
  }
}
