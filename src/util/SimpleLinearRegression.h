#pragma once

#include <span>
#include <string>

/// The least-squares line y = alpha + beta x, with its tests.
struct SimpleLinearRegression {
  double covariance = 0;  ///< Divisor n.
  double correlation = 0;
  double alpha = 0;
  double beta = 0;
  double r_squared = 0;
  double error_sum_squares = 0;
  double std_err_of_estimate = 0;
  double std_err_of_beta = 0;
  double std_err_of_alpha = 0;
  double t_score_alpha = 0;  ///< 100 where the standard error is zero.
  double t_score_beta = 0;
  double p_value_alpha = 0;  ///< Two-sided.
  double p_value_beta = 0;
  bool valid = false;              ///< x varies, so there is a line.
  bool valid_correlation = false;  ///< Both vary.
  bool valid_std_err = false;      ///< There is a line and more than two points.

  SimpleLinearRegression() = default;
  SimpleLinearRegression(std::span<const double> x, std::span<const double> y, double mean_x,
                         double mean_y, double var_x, double var_y) {
    CalculateRegression(x, y, mean_x, mean_y, var_x, var_y);
  }

  /// The variances have divisor n. What cannot be computed keeps its value: everything, when there
  /// are fewer than two points or `x` and `y` differ in length.
  void CalculateRegression(std::span<const double> x, std::span<const double> y, double mean_x,
                           double mean_y, double var_x, double var_y);

  /// Under Student's t distribution. NaN for a NaN score or without degrees of freedom.
  static double TScoreTo2SidedPValue(double t_score, int degrees_of_freedom);

  std::string ToString() const;
};
