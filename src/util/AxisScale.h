#pragma once

#include <string>
#include <vector>

/// The ticks of a plot axis: the data range, rounded outwards to two digits of its length and cut
/// into round steps.
struct AxisScale {
  double data_min = 0;
  double data_max = 0;
  double scale_min = 0;  ///< The first tick.
  double scale_max = 0;  ///< The end of the axis; the last tick may lie before it.
  double scale_range = 0;
  double tic_inc = 0;
  int ticks = 5;  ///< The number of intervals asked for.
  int p = 0;      ///< The power of ten that the scale is rounded to.
  std::vector<double> tics;
  std::vector<std::string> tics_str;
  std::vector<bool> tics_show;

  AxisScale() = default;
  AxisScale(double from, double to, int intervals = 5) : ticks(intervals) {
    CalculateScale(from, to, intervals);
  }

  /// The ends may come in either order. There are `intervals` steps, or one more where it fits; a
  /// range of a single value is widened by about 0.1 on each side and gets two. Leaves `ticks`.
  void CalculateScale(double from, double to, int intervals = 5);

  /// Shows the labels of the first, third, fifth... tick only.
  void SkipEvenTics();
  void ShowAllTics();

  std::string ToString() const;
};
