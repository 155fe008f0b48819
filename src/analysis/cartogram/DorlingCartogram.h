#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "weights/GalElement.h"

/// Milliseconds since some fixed moment, never going back. The improvement of a cartogram turns
/// time budgets into iterations by what it reads here, so a test that gives a clock of its own
/// fixes the iterations.
using MillisecondClock = std::function<std::int64_t()>;
/// The steady clock's.
std::int64_t SteadyMilliseconds();

/// Who attracts whom in a cartogram: the neighbours of each observation, all with the weight 1.
/// Bodies are numbered from 1, so that 0 can stand for none.
class CartNbrInfo {
 public:
  CartNbrInfo(const GalArray& w, int num_obs);

  int body_end = 1;  ///< One past the last body.
  std::vector<int> nbr_count;
  /// From position 1.
  std::vector<std::vector<int>> nbr;
  std::vector<std::vector<double>> nbr_weight;
  std::vector<double> nbr_weight_sum;
};

/// A Dorling cartogram: a circle for each observation, its area in proportion to a size, that
/// starts at the observation's centroid and moves, iteration by iteration, away from the circles
/// that it overlaps and towards its neighbours that it does not touch.
///
/// It may be improved on any one thread at a time. The neighbours must outlive it.
class DorlingCartogram {
 public:
  /// Sizes are scaled alike between `size_min` and `size_max`, which is what lets the cartograms
  /// of several periods be compared.
  DorlingCartogram(const CartNbrInfo& nbs, const std::vector<double>& x_in,
                   const std::vector<double>& y_in, const std::vector<double>& size_in,
                   double size_min, double size_max, MillisecondClock clock = SteadyMilliseconds);

  /// Runs `iters` iterations, and returns the milliseconds that they took on the clock. Two runs
  /// end where one of their combined length would.
  int Improve(int iters);

  /// The centres, which are the starting places until the first `Improve`, and the radii.
  std::vector<double> output_x;
  std::vector<double> output_y;
  std::vector<double> output_radius;
  /// Measured by the last `Improve`; 0.01 before it.
  double secs_per_iter = 0.01;

 private:
  struct Node {
    int id = 0;
    double x = 0;
    double y = 0;
    double radius = 0;
    int low = -1;  ///< -1 for none.
    int high = -1;
  };
  /// What one search needs, one for each thread.
  struct Search {
    /// The nodes that a search has yet to finish, so that a deep tree needs no deep call stack.
    std::vector<std::pair<int, int>> pending;
    std::vector<int> found;
  };

  void Init(const std::vector<double>& x_in, const std::vector<double>& y_in,
            const std::vector<double>& size_in, double size_min, double size_max);
  void Iterate();
  void BuildTree();
  /// The velocities of the bodies of the nodes from `begin` to `end`.
  void MoveRange(int begin, int end);
  /// Collects in `search.found` the nodes whose centres lie within `reach` of the body's.
  void CollectInRange(int body, double reach, Search& search) const;
  void Publish();

  const CartNbrInfo& nbs_;
  MillisecondClock clock_;
  const int body_end;
  std::vector<double> values;
  std::vector<double> x;
  std::vector<double> y;
  std::vector<double> vx;
  std::vector<double> vy;
  std::vector<double> radius;
  double widest = 0;
  /// The nodes root first, each with its low side before its high side.
  std::vector<Node> tree;
  /// The bodies while the tree is built.
  std::vector<int> order_;
  std::vector<int> spill_;
};
