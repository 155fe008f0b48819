#pragma once

#include <array>
#include <functional>
#include <span>

#include <wx/string.h>

#include "analysis/cartogram/DorlingCartogram.h"

/// An offer of the "Improve Cartogram" menu: so many more iterations, in about so many seconds.
struct ImproveLevel {
  double seconds = 0;
  int iters = 0;

  /// "100 more iterations, ~50 seconds".
  wxString Label() const;
};

/// Turns a time budget into iterations of the cartograms that a view can show, from the measured
/// speed, and runs them in batches of as many cartograms as there are processors, one thread each.
/// A long run is split into update rounds of about a second, after each of which the view may show
/// how far it has come.
class CartogramImprover {
 public:
  static constexpr int kNumLevels = 6;
  /// When nothing has been measured, a time budget is no limit.
  static constexpr int kUnmeasuredIters = 10000000;

  explicit CartogramImprover(int num_cpus);

  /// Measures the speed on `shown` and makes the first improvement, unless a first iteration takes
  /// a second or more.
  void InitialImprove(std::span<DorlingCartogram* const> carts, DorlingCartogram& shown);

  /// Improves `carts` by at most `max_iters` iterations, and by as many as `max_seconds` allow.
  /// `shown` gives the new estimate. `after_round` is called between update rounds of a long run,
  /// once they are enabled.
  void ImproveAll(std::span<DorlingCartogram* const> carts, const DorlingCartogram& shown,
                  double max_seconds, int max_iters, const std::function<void()>& after_round = {});
  void ImproveToLevel(int level, std::span<DorlingCartogram* const> carts,
                      const DorlingCartogram& shown, const std::function<void()>& after_round) {
    ImproveAll(carts, shown, levels_[level].seconds, levels_[level].iters, after_round);
  }

  int GetNumBatches(int num_carts) const;
  int EstItersGivenTime(double seconds, int num_carts) const;
  double EstSecsGivenIters(int iters, int num_carts) const;
  /// Sorted by iterations.
  void UpdateImproveLevelTable(int num_carts);

  const std::array<ImproveLevel, kNumLevels>& levels() const { return levels_; }
  void set_secs_per_iter(double secs) { secs_per_iter_ = secs; }
  bool update_rounds_enabled = false;

  /// What the last `ImproveAll` did.
  struct Run {
    int iters = 0;
    int update_rounds = 0;
    int batches = 0;
  };
  const Run& last_run() const { return last_run_; }

 private:
  void RunBatches(std::span<DorlingCartogram* const> carts, int iters) const;

  int num_cpus_;
  double secs_per_iter_ = 0.01;
  std::array<ImproveLevel, kNumLevels> levels_{};
  Run last_run_;
};
