/*
 * Checks how circles are sized, placed and pushed apart, and how a time budget is turned into
 * iterations. A cartogram is built from neighbour lists, centroids and sizes with their minimum
 * and maximum; the constructor sets radii and scaled centroids, and Improve moves the circles on
 * from there. A stepping clock gives known speeds, so a run chosen by time can be compared with a
 * second cartogram given the same iterations directly. Those comparisons ask for equal doubles, so
 * the result must depend on the iteration count and not on the clock, the threads or how calls are
 * split.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include <gmock/gmock.h>
#include <pthread.h>

#include "analysis/cartogram/CartogramImprover.h"
#include "analysis/cartogram/DorlingCartogram.h"
#include "support/SteppingClock.h"

using testing::DoubleNear;
using testing::Each;
using testing::ElementsAre;
using testing::Pointwise;

namespace {

// Eight decimals on purpose: with full precision the radius expected below, about 1692.6, would
// shift by about 1e-6, far more than the 1e-9 the test allows.
constexpr double kPi = 3.14159265;

/// Centroids of a grid with unit spacing, numbered row by row, and their rook neighbours.
struct Grid {
  std::vector<double> x, y;
  GalArray w;

  // The bounds checks keep the end of one row from being linked to the start of the next. In a 3
  // by 3 grid the centre, 4, gets 3, 5, 1 and 7, while 2 and 3 are no neighbours.
  Grid(int rows, int columns) : w(rows * columns) {
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        x.push_back(c);
        y.push_back(r);
        const int id = r * columns + c;
        if (c > 0) w[id].Push(id - 1);
        if (c + 1 < columns) w[id].Push(id + 1);
        if (r > 0) w[id].Push(id - columns);
        if (r + 1 < rows) w[id].Push(id + columns);
      }
    }
  }
  int size() const { return static_cast<int>(x.size()); }
};

TEST(DorlingCartogram, CircleAreasFollowTheSizes) {
  const Grid grid(3, 3);
  const CartNbrInfo nbs(grid.w, grid.size());
  const std::vector<double> sizes{1, 2, 3, 4, 5, 6, 7, 8, 9};
  const DorlingCartogram cart(nbs, grid.x, grid.y, sizes, 1, 9);
  const auto [smallest, largest] = std::ranges::minmax(cart.output_radius);
  // Area is proportional to size, so radii go with the square root: sizes 9 and 1 give a ratio of
  // 3.
  EXPECT_NEAR(largest / smallest, 3, 1e-12);
  for (int i = 0; i < 9; ++i) {
    EXPECT_NEAR(cart.output_radius[i] / smallest, std::sqrt(sizes[i]), 1e-12);
  }
  // Before any improvement the circles are where the centroids are, scaled by 300000 / extent.
  EXPECT_THAT(cart.output_x, ElementsAre(0, 150000, 300000, 0, 150000, 300000, 0, 150000, 300000));
  EXPECT_EQ(cart.output_y[8], 300000);
}

TEST(DorlingCartogram, EqualSizesTouchTheirNeighboursAtTheStart) {
  // Every pair of neighbours is 150000 apart, so the scale makes each radius half of that.
  const Grid grid(3, 3);
  const CartNbrInfo nbs(grid.w, grid.size());
  const DorlingCartogram cart(nbs, grid.x, grid.y, std::vector<double>(9, 4), 4, 4);
  EXPECT_THAT(cart.output_radius, Each(DoubleNear(75000, 1e-6)));
}

TEST(DorlingCartogram, NegativeSizesAreShiftedAndTheSmallestIsATenthOfTheRange) {
  const Grid grid(1, 3);
  const CartNbrInfo nbs(grid.w, grid.size());
  // -5, 5 and 15 become 2, 12 and 22 (shifted by 5, then by 2).
  const DorlingCartogram cart(nbs, grid.x, grid.y, {-5, 5, 15}, -5, 15);
  EXPECT_NEAR(cart.output_radius[2] / cart.output_radius[0], std::sqrt(11.0), 1e-12);
  EXPECT_NEAR(cart.output_radius[1] / cart.output_radius[0], std::sqrt(6.0), 1e-12);
}

TEST(DorlingCartogram, WithoutNeighboursTheScaleIsOne) {
  const GalArray none(2);
  const CartNbrInfo nbs(none, 2);
  DorlingCartogram cart(nbs, {0, 1}, {0, 0}, {1, 1}, 1, 1);
  EXPECT_THAT(cart.output_radius, Each(DoubleNear(std::sqrt(9000000 / kPi), 1e-9)));
  // With no neighbours to average over, a division by their number or distance would show up here
  // as NaN or infinity.
  cart.Improve(3);
  EXPECT_TRUE(std::isfinite(cart.output_x[0]) && std::isfinite(cart.output_y[1]));
}

TEST(DorlingCartogram, OverlappingCirclesMoveApartAndRunsAddUp) {
  const Grid grid(4, 5);
  const CartNbrInfo nbs(grid.w, grid.size());
  std::vector<double> sizes;
  for (int i = 0; i < grid.size(); ++i) sizes.push_back(1 + (i * 7) % 11);
  // Sums how far circles reach into each other, each pair counted once; pairs that are apart add 0
  // rather than a negative amount that would hide overlaps elsewhere.
  const auto overlap = [&](const DorlingCartogram& c) {
    double total = 0;
    for (int i = 0; i < grid.size(); ++i) {
      for (int j = 0; j < i; ++j) {
        const double d = std::hypot(c.output_x[i] - c.output_x[j], c.output_y[i] - c.output_y[j]);
        total += std::max(0.0, c.output_radius[i] + c.output_radius[j] - d);
      }
    }
    return total;
  };
  // The formula for the sizes reaches both 1 (i = 0) and 11 (i = 3), so the minimum and maximum
  // passed here are the real ones.
  DorlingCartogram twice(nbs, grid.x, grid.y, sizes, 1, 11);
  DorlingCartogram once(nbs, grid.x, grid.y, sizes, 1, 11);
  const double before = overlap(once);
  twice.Improve(5);
  twice.Improve(5);
  once.Improve(10);
  // Exact equality holds only if a run takes up all the state the previous one left, not just the
  // positions to within rounding.
  EXPECT_EQ(twice.output_x, once.output_x);
  EXPECT_EQ(twice.output_y, once.output_y);
  EXPECT_LT(overlap(once), before / 2);
}

TEST(DorlingCartogram, MeasuresItsSpeedOnItsClock) {
  const struct {
    int step;
    int iters;
    double secs_per_iter;
  } cases[] = {{100, 4, 0.025}, {1000, 1, 1}, {0, 10, 0}};
  const Grid grid(2, 2);
  const CartNbrInfo nbs(grid.w, grid.size());
  for (const auto& [step, iters, secs_per_iter] : cases) {
    DorlingCartogram cart(nbs, grid.x, grid.y, {1, 2, 3, 4}, 1, 4, SteppingClock(step));
    // Improve returns the elapsed milliseconds, here one step of the clock. The speed is that over
    // 1000 and over the iterations: 100 ms for 4 gives 0.025 s.
    EXPECT_EQ(cart.Improve(iters), step);
    EXPECT_DOUBLE_EQ(cart.secs_per_iter, secs_per_iter) << step;
  }
}

// Has the signature pthread_create asks for; the cartogram travels as the untyped argument and is
// cast back.
void* ImproveOnce(void* cart) {
  static_cast<DorlingCartogram*>(cart)->Improve(1);
  return nullptr;
}

TEST(DorlingCartogram, SortedPointsNeedNoDeepStack) {
  // Points in order along a line make the tree one long branch.
  constexpr int n = 4000;
  std::vector<double> x(n), y(n), sizes(n, 1);
  for (int i = 0; i < n; ++i) x[i] = y[i] = i;
  GalArray w(n);
  for (int i = 0; i + 1 < n; ++i) {
    w[i].Push(i + 1);
    w[i + 1].Push(i);
  }
  const CartNbrInfo nbs(w, n);
  DorlingCartogram cart(nbs, x, y, sizes, 1, 1);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // 64 KiB over a branch of 4000 nodes leaves about 16 bytes a level, too little for a stack
  // frame, so a walk that recursed down the tree would overflow. The size has to be set before the
  // thread is created.
  pthread_attr_setstacksize(&attr, 64 * 1024);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attr, ImproveOnce, &cart), 0);
  // The join must come before the positions are read and before the cartogram goes out of scope.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  EXPECT_TRUE(std::ranges::all_of(cart.output_x, [](double v) { return std::isfinite(v); }));
}

TEST(CartogramImprover, LevelsFollowTheMeasuredSpeed) {
  // Times are cut down to whole units, not rounded: 4 iterations of 40 s are 160 s, shown as 2
  // minutes, and 100 are 4000 s, shown as 66. At that speed 5 s buy less than one iteration, yet
  // the levels still start at 1 and keep growing.
  const struct {
    double secs_per_iter;
    std::vector<std::string> labels;
  } cases[] = {
      {0.5,
       {"10 more iterations, ~5 seconds", "60 more iterations, ~30 seconds",
        "100 more iterations, ~50 seconds", "120 more iterations, ~60 seconds",
        "500 more iterations, ~4 minutes", "1000 more iterations, ~8 minutes"}},
      {40,
       {"1 more iterations, ~40 seconds", "2 more iterations, ~80 seconds",
        "4 more iterations, ~2 minutes", "100 more iterations, ~66 minutes",
        "500 more iterations, ~5 hours", "1000 more iterations, ~11 hours"}},
  };
  for (const auto& c : cases) {
    CartogramImprover improver(1);
    improver.set_secs_per_iter(c.secs_per_iter);
    improver.UpdateImproveLevelTable(1);
    std::vector<std::string> labels;
    for (const ImproveLevel& level : improver.levels())
      labels.push_back(level.Label().ToStdString());
    EXPECT_EQ(labels, c.labels) << c.secs_per_iter;
  }
  CartogramImprover four(4);
  // Ten items on four threads need 10 / 4 rounded up.
  EXPECT_EQ(four.GetNumBatches(10), 3);
  four.set_secs_per_iter(0);
  // At zero seconds an iteration the budget sets no bound, so the estimate is a fixed ceiling
  // instead of a division by zero.
  EXPECT_EQ(four.EstItersGivenTime(2.0, 10), 10000000);
}

/// Cartograms of a small grid, one for each of `count` periods.
struct Carts {
  // The order of the members matters: nbs is built from grid, so grid has to be declared first.
  Grid grid{3, 4};
  CartNbrInfo nbs{grid.w, grid.size()};
  std::vector<std::unique_ptr<DorlingCartogram>> owned;
  // Plain pointers to what owned holds, in the form ImproveAll takes; they stay valid while owned
  // does.
  std::vector<DorlingCartogram*> carts;

  explicit Carts(int count) {
    for (int p = 0; p < count; ++p) {
      std::vector<double> sizes;
      for (int i = 0; i < grid.size(); ++i) sizes.push_back(1 + (i + p) % 5);
      owned.push_back(std::make_unique<DorlingCartogram>(nbs, grid.x, grid.y, sizes, 1, 5));
      carts.push_back(owned.back().get());
    }
  }
};

TEST(CartogramImprover, TheFirstImprovementIsChosenByTheClock) {
  const struct {
    int step;
    int iters;
  } cases[] = {
      // A first iteration of a second or more is all there is.
      {1000, 1},
      // One under 10 ms is followed by 100 to measure the speed, 5e-5 s an iteration, which
      // leaves the 200 of the first improvement within its 2 s.
      {5, 1 + 100 + 200},
      // At 0.02 s an iteration 2 s buy 100.
      {20, 1 + 100},
  };
  for (const auto& [step, iters] : cases) {
    const Grid grid(3, 4);
    const CartNbrInfo nbs(grid.w, grid.size());
    std::vector<double> sizes;
    for (int i = 0; i < grid.size(); ++i) sizes.push_back(1 + i % 5);
    DorlingCartogram cart(nbs, grid.x, grid.y, sizes, 1, 5, SteppingClock(step));
    // The reference: the same input without the stepping clock, improved by a stated number of
    // iterations.
    DorlingCartogram counted(nbs, grid.x, grid.y, sizes, 1, 5);
    DorlingCartogram* const carts[] = {&cart};
    CartogramImprover(1).InitialImprove(carts, cart);
    counted.Improve(iters);
    EXPECT_EQ(cart.output_x, counted.output_x) << step;
    EXPECT_EQ(cart.output_y, counted.output_y) << step;
  }
}

TEST(CartogramImprover, BatchesOnThreadsDoWhatOneThreadWould) {
  Carts threaded(10), serial(10);
  CartogramImprover four(4);
  four.set_secs_per_iter(0);
  // Without a measured speed, and so without a time budget, every iteration is run.
  four.ImproveAll(threaded.carts, *threaded.carts[0], 0, 30);
  EXPECT_EQ(four.last_run().iters, 30);
  // Ten cartograms in batches of at most four: 4, 4 and 2.
  EXPECT_EQ(four.last_run().batches, 3);
  for (int p = 0; p < 10; ++p) {
    serial.carts[p]->Improve(30);
    EXPECT_EQ(threaded.carts[p]->output_x, serial.carts[p]->output_x) << p;
  }
}

TEST(CartogramImprover, ALongRunIsSplitIntoRoundsOfASecond) {
  Carts one(1);
  CartogramImprover improver(1);
  improver.update_rounds_enabled = true;
  improver.set_secs_per_iter(0.5);
  int rounds = 0;
  // 500 s at 0.5 s an iteration buy 1000 iterations. A round of one second holds 2 of them, which
  // makes 500 rounds, with one callback after each.
  improver.ImproveAll(one.carts, *one.carts[0], 500, 1000, [&] { ++rounds; });
  EXPECT_EQ(improver.last_run().update_rounds, 500);
  EXPECT_EQ(improver.last_run().iters, 2);
  EXPECT_EQ(rounds, 500);

  // A budget of nothing, once the speed is known, runs nothing.
  improver.set_secs_per_iter(0.5);
  improver.ImproveAll(one.carts, *one.carts[0], 0, 100);
  // Still the number of the run before, since a call that runs nothing leaves the record alone.
  EXPECT_EQ(improver.last_run().update_rounds, 500);
}

}  // namespace
