/*
 * Fits ordinary least squares, spatial lag and spatial error models to reference layers and
 * compares coefficients, fit measures and diagnostics with stored values. Load turns a formula
 * into columns, a regression fills a DiagnosticReport, and helpers flatten the report into named
 * values that ExpectModelAgreement checks with a tolerance suited to each kind of number. Those
 * names are the link to the reference: a value whose name is absent there is not compared.
 */
#include <algorithm>
#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

#include "analysis/regression/DiagnosticReport.h"
#include "analysis/regression/Ols.h"
#include "analysis/regression/SpatialError.h"
#include "analysis/regression/SpatialLag.h"
#include "support/ReferenceLayer.h"

namespace {

// The names and the columns of x run in parallel, with the constant first; Coefficients relies on
// this order to label the estimates.
struct Model {
  std::string dependent;
  std::vector<std::string> names;  // CONSTANT and the covariates
  std::vector<double> y;
  Columns x;
};

// Splits a formula such as "y~a+b" into the dependent y and the names CONSTANT, a and b. Names are
// taken exactly as written, so a space around "~" or "+" would become part of a column name. The
// constant is a column of ones as long as y.
Model Load(const ReferenceLayer& layer, const std::string& formula) {
  Model model;
  const auto tilde = formula.find('~');
  model.dependent = formula.substr(0, tilde);
  model.y = layer.Column(model.dependent);
  model.names.push_back("CONSTANT");
  model.x.push_back(std::vector<double>(model.y.size(), 1.0));
  std::istringstream covariates(formula.substr(tilde + 1));
  for (std::string name; std::getline(covariates, name, '+');) {
    model.names.push_back(name);
    model.x.push_back(layer.Column(name));
  }
  return model;
}

// Coefficients put the mark in front, as in "p_CONSTANT", and tests put it behind, as in "f_p".
bool IsProbability(const std::string& name) {
  return name.starts_with("p_") || name.ends_with("_p");
}

// The README's tolerances: probabilities absolute, Moran's z looser, the rest relative.
void ExpectModelAgreement(const NamedValues& actual, const NamedValues& expected,
                          double tolerance) {
  // Without this an unknown formula or weights name would pass, as no value would find a
  // counterpart.
  ASSERT_FALSE(expected.empty());
  NamedValues relative;
  for (const auto& [name, value] : actual) {
    const auto known = expected.find(name);
    if (known == expected.end()) continue;
    // Has to come before the general case for probabilities, which "moran_p" would also match and
    // which is ten times stricter.
    if (name == "moran_p") {
      EXPECT_NEAR(value, known->second, 0.001) << name;
    } else if (name == "moran_z") {
      // Relative to the reference, with a floor for values near zero: z = 2 allows 0.006, and z =
      // 0 still allows 3e-6.
      EXPECT_NEAR(value, known->second, 3e-3 * std::max(std::abs(known->second), 0.001)) << name;
    } else if (IsProbability(name)) {
      EXPECT_NEAR(value, known->second, 1e-4) << name;
    } else {
      relative[name] = value;
    }
  }
  ExpectAgreement(relative, expected, tolerance);
}

// A triple holds the degrees of freedom, the statistic and its probability, stored here as
// name_df, name and name_p. When df_first is false the first element is ignored and one degree of
// freedom is recorded.
void AddTriple(NamedValues& values, const std::string& name, const Triple& triple, bool df_first) {
  values[name + "_df"] = df_first ? triple[0] : 1;
  values[name] = triple[1];
  values[name + "_p"] = triple[2];
}

// The names must follow the report's order of coefficients. Entry r of covariance_order tells
// which name belongs to row and column r of the stored covariance, which may be arranged
// differently.
NamedValues Coefficients(const DiagnosticReport& report, const std::vector<std::string>& names,
                         const std::vector<int>& covariance_order) {
  NamedValues values;
  for (size_t i = 0; i < names.size(); ++i) {
    values["coef_" + names[i]] = report.GetCoefficient(i);
    values["se_" + names[i]] = report.GetStdError(i);
    values["t_" + names[i]] = report.GetZValue(i);
    values["p_" + names[i]] = report.GetProbability(i);
  }
  // The covariance is stored in its own order of the coefficients.
  for (size_t r = 0; r < covariance_order.size(); ++r) {
    for (size_t c = 0; c < covariance_order.size(); ++c) {
      const std::string& a = names[covariance_order[r]];
      const std::string& b = names[covariance_order[c]];
      values["cov_" + a + "_" + b] = report.GetCovariance(r, c);
    }
  }
  return values;
}

// The order 0 to n - 1, for a covariance stored in the same order as the coefficients.
std::vector<int> Iota(int n) {
  std::vector<int> order(n);
  for (int i = 0; i < n; ++i) order[i] = i;
  return order;
}

TEST(ReferenceRegression, OlsAndItsDiagnostics) {
  ForEachReferenceLayer({"setup.csv", "regression.csv"}, [](const ReferenceLayer& layer) {
    for (const std::string& formula : layer.RegressionFormulas()) {
      SCOPED_TRACE(formula);
      const Model model = Load(layer, formula);
      const int n = static_cast<int>(model.y.size());
      const int k = static_cast<int>(model.x.size());

      // The first fit has no weights, so it covers the estimates and the diagnostics that need no
      // neighbours; these are compared with the reference filed under "none".
      DiagnosticReport plain(n, k, true, false, ModelType::classic);
      ASSERT_TRUE(olsRegression(nullptr, model.y, model.x, plain, true, false));
      NamedValues actual = Coefficients(plain, model.names, Iota(k));
      actual.insert({{"r2", plain.r2},
                     {"adj_r2", plain.r2_adjusted},
                     {"f", plain.f_statistic},
                     {"f_p", plain.f_probability},
                     {"ssr", plain.ssr},
                     {"sigma2", plain.sigma_square},
                     {"sigma2_ml", plain.sigma_square_ml},
                     {"loglik", plain.log_likelihood},
                     {"aic", plain.aic},
                     {"sc", plain.schwarz},
                     {"condition_number", plain.condition_number}});
      // Jarque-Bera is copied element by element to form the triple that AddTriple takes.
      AddTriple(actual, "jarque_bera",
                {plain.jarque_bera[0], plain.jarque_bera[1], plain.jarque_bera[2]}, true);
      AddTriple(actual, "breusch_pagan", plain.breusch_pagan, true);
      AddTriple(actual, "koenker_bassett", plain.koenker_bassett, true);
      AddTriple(actual, "white", plain.white, true);
      ExpectModelAgreement(actual, layer.Regression(formula, "ols", "none"), kRegressionTolerance);

      // The spatial tests depend on the weights, so the model is fitted again for the layer's own
      // weights and for a second file, each with its own reference entry.
      for (const std::string& weights : {layer.Setting("weights"), std::string("knn4.gwt")}) {
        SCOPED_TRACE(weights);
        const GalArray gal = layer.Neighbors(weights);
        DiagnosticReport spatial(n, k, true, true, ModelType::classic);
        ASSERT_TRUE(olsRegression(&gal, model.y, model.x, spatial, true, true));
        NamedValues tests = {{"moran", spatial.moran[0]},
                             {"moran_z", spatial.moran[1]},
                             {"moran_p", spatial.moran[2]}};
        AddTriple(tests, "lm_lag", spatial.lm_lag, true);
        AddTriple(tests, "robust_lm_lag", spatial.robust_lm_lag, true);
        AddTriple(tests, "lm_error", spatial.lm_error, true);
        AddTriple(tests, "robust_lm_error", spatial.robust_lm_error, true);
        AddTriple(tests, "sarma", spatial.lm_sarma, true);
        ExpectModelAgreement(tests, layer.Regression(formula, "ols", weights),
                             kRegressionTolerance);
      }
    }
  });
}

// Looser than for least squares, as these estimates come from a numerical search for the maximum.
constexpr double kMaximumLikelihoodTolerance = 1e-4;

// The measures that the lag and error models share; their names do not clash with those from
// Coefficients, so the two sets can be merged.
NamedValues Fit(const DiagnosticReport& report) {
  NamedValues values = {{"r2", report.r2},
                        {"sigma2", report.sigma_square},
                        {"loglik", report.log_likelihood},
                        {"aic", report.aic},
                        {"sc", report.schwarz}};
  AddTriple(values, "lr", report.likelihood_ratio, true);
  AddTriple(values, "breusch_pagan", report.breusch_pagan, true);
  return values;
}

// Per observation the README allows 1e-5 of the dependent variable's deviation, absolutely.
void ExpectResiduals(const ReferenceLayer& layer, const std::string& method,
                     const DiagnosticReport& report, double y_sd) {
  for (const auto& [record, expected] : layer.Observations("residuals.csv")) {
    SCOPED_TRACE("record " + std::to_string(record));
    EXPECT_NEAR(report.GetPredicted()[record], expected.at(method + "_predicted"), 1e-5 * y_sd);
    EXPECT_NEAR(report.GetResiduals()[record], expected.at(method + "_residual"), 1e-5 * y_sd);
  }
}

TEST(ReferenceRegression, MaximumLikelihoodModels) {
  ForEachReferenceLayer(
      {"setup.csv", "regression.csv", "residuals.csv"}, [](const ReferenceLayer& layer) {
        const std::string formula = layer.Setting("formula");
        const std::string weights = layer.Setting("weights");
        const Model model = Load(layer, formula);
        const int n = static_cast<int>(model.y.size());
        const int k = static_cast<int>(model.x.size());
        const GalArray gal = layer.Neighbors(weights);
        // The deviation of y sets the scale for the residual checks, so that they mean the same
        // whatever the unit of the variable.
        const double y_sd = layer.Regression(formula, "ols", "none").at("y_sd");

        // One coefficient more than the covariates and the constant, for the spatial parameter.
        DiagnosticReport lag(n, k + 1, true, true, ModelType::lag);
        ASSERT_TRUE(spatialLagRegression(gal, model.y, model.x, lag, true));
        std::vector<std::string> lag_names = {"RHO"};
        lag_names.insert(lag_names.end(), model.names.begin(), model.names.end());
        std::vector<int> lag_order = Iota(k + 1);
        // RHO comes first among the coefficients but last in the covariance. With k = 2 the order
        // 0, 1, 2 becomes 1, 2, 0, so that row 0 is labelled CONSTANT and row 2 RHO.
        std::rotate(lag_order.begin(), lag_order.begin() + 1, lag_order.end());
        NamedValues actual = Coefficients(lag, lag_names, lag_order);
        // merge keeps an existing entry when names clash, so a shared name would silently hide the
        // value from Fit.
        actual.merge(Fit(lag));
        ExpectModelAgreement(actual, layer.Regression(formula, "lag", weights),
                             kMaximumLikelihoodTolerance);
        ExpectResiduals(layer, "lag", lag, y_sd);

        DiagnosticReport error(n, k + 1, true, true, ModelType::error);
        ASSERT_TRUE(spatialErrorModelRegression(gal, model.y, model.x, error, true));
        std::vector<std::string> error_names = model.names;
        error_names.push_back("LAMBDA");
        // The assignment discards the lag model's values. LAMBDA comes last both among the
        // coefficients and in the covariance, so no rotation is needed.
        actual = Coefficients(error, error_names, Iota(k + 1));
        actual.merge(Fit(error));
        ExpectModelAgreement(actual, layer.Regression(formula, "error", weights),
                             kMaximumLikelihoodTolerance);
        ExpectResiduals(layer, "error", error, y_sd);

        // Least squares is fitted here only for its predictions and residuals; its estimates are
        // compared in the test above.
        DiagnosticReport ols(n, k, true, false, ModelType::classic);
        ASSERT_TRUE(olsRegression(nullptr, model.y, model.x, ols, true, false));
        ExpectResiduals(layer, "ols", ols, y_sd);
      });
}

}  // namespace
