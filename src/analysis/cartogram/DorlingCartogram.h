#pragma once

#include <vector>

#include "weights/GalElement.h"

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
                   double size_min, double size_max);

  /// Runs `iters` iterations, and returns the milliseconds that they took. Two runs end where one
  /// of their combined length would.
  int Improve(int iters);

  /// The centres, which are the starting places until the first `Improve`, and the radii.
  std::vector<double> output_x;
  std::vector<double> output_y;
  std::vector<double> output_radius;
  /// Measured by the last `Improve`; 0.01 before it.
  double secs_per_iter = 0.01;

 private:
  struct Node {
    int id = 0;  ///< 0 for a free node.
    double x = 0;
    double y = 0;
    int high = 0;
    int low = 0;
  };

  void Init(const std::vector<double>& x_in, const std::vector<double>& y_in,
            const std::vector<double>& size_in, double size_min, double size_max);
  void Iterate();
  void BuildTree();
  void AddToTree(int body);
  /// Collects in `found` the bodies whose centres lie within `query_reach` of the body's.
  void CollectInRange(int body);
  void Publish();

  const CartNbrInfo& nbs_;
  const int body_end;
  std::vector<double> values;
  std::vector<double> x;
  std::vector<double> y;
  std::vector<double> vx;
  std::vector<double> vy;
  std::vector<double> radius;
  int found_count = 0;
  int tree_end = 0;
  double widest = 0;
  double query_reach = 0;
  std::vector<int> found;
  std::vector<Node> tree;
  /// The nodes that a search has yet to finish, so that a deep tree needs no deep call stack.
  std::vector<std::pair<int, int>> pending_;
};
