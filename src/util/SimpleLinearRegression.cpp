/*
 * Fits the line from means and variances that the caller has already computed, then measures what
 * the fit leaves over. The residuals feed the standard errors, these the t scores, and those the p
 * values, so the steps must run in this order. Flags record which groups of results were computed.
 */
#include "util/SimpleLinearRegression.h"

#include <cmath>
#include <limits>
#include <sstream>

#include <boost/math/distributions/students_t.hpp>

namespace {

// Just above the smallest normal double, 2^-1022, so that only variances that are practically zero
// are refused as divisors.
constexpr double kNoVariance = 0x1p-1020;
constexpr double kNoError = 0x1p-1018;

double TScore(double coefficient, double standard_error) {
  constexpr double kPerfectFit = 100;
  return standard_error >= kNoError ? coefficient / standard_error : kPerfectFit;
}

}  // namespace

void SimpleLinearRegression::CalculateRegression(std::span<const double> x,
                                                 std::span<const double> y, double mean_x,
                                                 double mean_y, double var_x, double var_y) {
  if (x.size() != y.size() || x.size() < 2) return;
  const int n = static_cast<int>(x.size());
  const bool x_varies = var_x > kNoVariance;

  // The mean of products less the product of the means would cancel for values far from zero.
  double sum_products = 0;
  for (int i = 0; i < n; ++i) sum_products += (x[i] - mean_x) * (y[i] - mean_y);
  covariance = sum_products / n;

  if (x_varies) {
    // Both have divisor n, which cancels. With x = 0, 1, 2 and y = 0, 1, 5, covariance is 5/3 and
    // var_x 2/3, so beta is 2.5 and alpha 2 - 2.5 = -0.5.
    beta = covariance / var_x;
    alpha = mean_y - mean_x * beta;
    valid = true;
  }

  error_sum_squares = 0;
  for (int i = 0; i < n; ++i) {
    const double residual = y[i] - (beta * x[i] + alpha);
    error_sum_squares += residual * residual;
  }
  // var_y * n is the total sum of squares. A constant y that is fitted exactly would give 0 / 0
  // here, and counts as a perfect fit instead.
  r_squared = error_sum_squares < kNoError ? 1 : 1 - error_sum_squares / (var_y * n);

  if (n > 2 && x_varies) {
    // Two degrees of freedom went into alpha and beta; with n = 2 this would divide by zero.
    std_err_of_estimate = std::sqrt(error_sum_squares / (n - 2));
    std_err_of_beta = std_err_of_estimate / std::sqrt(var_x * n);
    std_err_of_alpha = std_err_of_beta * std::sqrt(var_x + mean_x * mean_x);
    t_score_alpha = TScore(alpha, std_err_of_alpha);
    t_score_beta = TScore(beta, std_err_of_beta);
    p_value_alpha = TScoreTo2SidedPValue(t_score_alpha, n - 2);
    p_value_beta = TScoreTo2SidedPValue(t_score_beta, n - 2);
    valid_std_err = true;
  }

  // Separate roots keep the product in range: two variances of 1e-200 would multiply to zero, but
  // their roots give 1e-200.
  const double sd_product = std::sqrt(var_y) * std::sqrt(var_x);
  if (sd_product > kNoVariance) {
    correlation = covariance / sd_product;
    valid_correlation = true;
  }
}

double SimpleLinearRegression::TScoreTo2SidedPValue(double t_score, int degrees_of_freedom) {
  if (std::isnan(t_score) || degrees_of_freedom < 1) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  // The lower tail keeps the digits of a small probability, which 1 - F(t) would lose.
  return 2 * cdf(boost::math::students_t(degrees_of_freedom), -std::abs(t_score));
}

std::string SimpleLinearRegression::ToString() const {
  std::ostringstream out;
  out << std::boolalpha << "covariance = " << covariance << '\n'
      << "correlation = " << correlation << '\n'
      << "alpha = " << alpha << '\n'
      << "beta = " << beta << '\n'
      << "r_squared = " << r_squared << '\n'
      << "valid = " << valid << '\n'
      << "valid_correlation = " << valid_correlation << '\n'
      << "error_sum_squares = " << error_sum_squares << '\n';
  return out.str();
}
