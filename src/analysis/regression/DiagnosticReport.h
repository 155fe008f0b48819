#pragma once

#include <array>
#include <string>
#include <vector>

/// {degrees of freedom, statistic, probability}, except for Moran's I: {I, z value, probability}.
using Triple = std::array<double, 3>;

enum class ModelType { classic = 1, lag = 2, error = 3 };

/// Everything that one regression run produces. The dialog makes it, names the coefficients and
/// stores the mean and deviation of the dependent variable; one estimator fills the rest; the
/// report text and the saving of results read it. It computes nothing itself.
class DiagnosticReport {
 public:
  /// With k < 1 or n < k the record holds nothing, and must not be given to an estimator.
  DiagnosticReport(int n, int k, bool constant_term, bool spatial_diagnostics, ModelType model);

  bool HasStorage() const { return !coefficient_.empty(); }
  ModelType GetModelType() const { return model_; }
  bool HasConstant() const { return constant_term_; }
  bool HasSpatialDiagnostics() const { return spatial_diagnostics_; }
  int GetNumObservations() const { return n_; }
  int GetNumCoefficients() const { return k_; }

  void SetName(int i, std::string name) { names_[i] = std::move(name); }
  std::string GetName(int i) const { return names_[i]; }

  void SetResidual(int i, double v) { residuals_[i] = v; }
  void SetPredicted(int i, double v) { predicted_[i] = v; }
  void SetPredictionError(int i, double v) { prediction_errors_[i] = v; }
  const std::vector<double>& GetResiduals() const { return residuals_; }
  const std::vector<double>& GetPredicted() const { return predicted_; }
  const std::vector<double>& GetPredictionErrors() const { return prediction_errors_; }

  void SetCovariance(int row, int col, double v) { covariance_[row][col] = v; }
  double GetCovariance(int row, int col) const { return covariance_[row][col]; }
  void SetCoefficient(int i, double v) { coefficient_[i] = v; }
  void SetStdError(int i, double v) { std_error_[i] = v; }
  void SetZValue(int i, double v) { z_value_[i] = v; }
  void SetProbability(int i, double v) { probability_[i] = v; }
  double GetCoefficient(int i) const { return coefficient_[i]; }
  double GetStdError(int i) const { return std_error_[i]; }
  double GetZValue(int i) const { return z_value_[i]; }
  double GetProbability(int i) const { return probability_[i]; }

  double r2 = 0;
  double r2_adjusted = 0;
  double log_likelihood = 0;
  double aic = 0;
  double schwarz = 0;
  double ssr = 0;
  double f_statistic = 0;
  double f_probability = 0;
  double sigma_square = 0;
  double sigma_square_ml = 0;
  double condition_number = 0;
  double mean_y = 0;
  double sd_y = 0;

  Triple moran{};
  Triple jarque_bera{};
  Triple koenker_bassett{};
  Triple breusch_pagan{};
  Triple white{};
  Triple lm_lag{};
  Triple lm_error{};
  Triple robust_lm_lag{};
  Triple robust_lm_error{};
  Triple lm_sarma{};
  Triple likelihood_ratio{};

  /// Frees the coefficient storage once the report text is written. The residuals, predicted
  /// values and prediction errors stay, for saving to the table.
  void Release();

 private:
  ModelType model_;
  bool constant_term_;
  bool spatial_diagnostics_;
  int n_;
  int k_;
  std::vector<std::string> names_;
  std::vector<double> residuals_;
  std::vector<double> predicted_;
  std::vector<double> prediction_errors_;
  std::vector<std::vector<double>> covariance_;
  std::vector<double> coefficient_;
  std::vector<double> std_error_;
  std::vector<double> z_value_;
  std::vector<double> probability_;
};

/// White's statistic and probability when its auxiliary regression cannot be made.
inline constexpr double kWhiteFailed = -99999;
/// The condition number when the eigenvalues could not be computed.
inline constexpr double kConditionFailed = -999;
