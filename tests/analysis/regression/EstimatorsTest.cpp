/*
 * Checks the least squares, spatial lag and spatial error regressions on small data: what they
 * refuse, hand-computed results and the progress they report. Each estimator takes the dependent
 * variable, the covariates by column with the constant first, and a report sized for the
 * observations and coefficients, which it fills. It returns false when there is no fit. The two
 * spatial models need a report with one coefficient more than there are columns, for the spatial
 * parameter. One test takes the Newton corrections out of the estimators and applies them alone.
 */
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analysis/regression/DiagnosticReport.h"
#include "analysis/regression/Lattice.h"
#include "analysis/regression/LogDeterminant.h"
#include "analysis/regression/Ols.h"
#include "analysis/regression/SpatialError.h"
#include "analysis/regression/SpatialLag.h"
#include "support/Gal.h"
#include "support/RecordedMessages.h"

namespace {

using testing::DoubleNear;
using testing::ElementsAre;

// A covariate and a dependent variable with a spatial trend on a 7 by 7 lattice.
struct Data {
  GalArray gal = Lattice(7);
  std::vector<double> y;
  Columns x;
  Data() {
    const int n = 49;
    x = {std::vector<double>(n, 1.0), std::vector<double>(n)};
    for (int i = 0; i < n; ++i) {
      // A sine keeps the covariate from being constant or collinear with the column of ones,
      // without random numbers.
      x[1][i] = std::sin(1.7 * i);
      // The term i / 7 is an integer division, giving the row of the lattice, so y rises by 0.3
      // from row to row. This trend is not among the covariates and is left to the spatial
      // parameter.
      y.push_back(2 + 0.5 * x[1][i] + 0.3 * (i / 7) + 0.2 * std::cos(2.3 * i));
    }
  }
};

TEST(Ols, RefusesWhatCannotBeFitted) {
  const std::vector<double> y = {1, 3, 2, 5, 4};
  const std::vector<double> ones(5, 1.0), x = {1, 2, 3, 4, 6};
  std::vector<double> twice = x;
  for (double& v : twice) v *= 2;
  const struct {
    const char* what;
    std::vector<double> y;
    Columns x;
  } cases[] = {
      {"a duplicated covariate", y, {ones, x, twice}},
      {"a covariate that is constant", y, {ones, x, std::vector<double>(5, 7.0)}},
      {"as many coefficients as observations", {1, 2}, {{1, 1}, {1, 3}}},
      {"a value that is not finite", {1, NAN, 2, 5, 4}, {ones, x}},
  };
  for (const auto& c : cases) {
    // Sized from the case itself, because the third has two observations and the others five.
    DiagnosticReport report(static_cast<int>(c.y.size()), static_cast<int>(c.x.size()), true, false,
                            ModelType::classic);
    EXPECT_FALSE(olsRegression(nullptr, c.y, c.x, report, true, false)) << c.what;
  }
}

TEST(Estimators, RefuseALayerOfOneRecord) {
  // n - k is 0 or less, and there is nobody to be a neighbour.
  const GalArray alone = Gal({{}});
  const std::vector<double> y = {4};
  const Columns constant = {{1}};
  RecordedMessages messages;
  DiagnosticReport ols(1, 1, true, true, ModelType::classic);
  EXPECT_FALSE(olsRegression(&alone, y, constant, ols, true, true));
  DiagnosticReport lag(1, 2, true, true, ModelType::lag);
  EXPECT_FALSE(spatialLagRegression(alone, y, constant, lag, true));
  DiagnosticReport error(1, 2, true, true, ModelType::error);
  EXPECT_FALSE(spatialErrorModelRegression(alone, y, constant, error, true));
}

TEST(Ols, ConstantAlone) {
  const std::vector<double> y = {1, 2, 6};
  DiagnosticReport report(3, 1, true, false, ModelType::classic);
  ASSERT_TRUE(olsRegression(nullptr, y, {{1, 1, 1}}, report, true, false));
  EXPECT_DOUBLE_EQ(report.GetCoefficient(0), 3);
  EXPECT_NEAR(report.GetCovariance(0, 0), 7.0 / 3, 1e-12);  // s^2 / n, s^2 = 14 / 2
  EXPECT_THAT(report.GetResiduals(),
              ElementsAre(DoubleNear(-2, 1e-12), DoubleNear(-1, 1e-12), DoubleNear(3, 1e-12)));
  // With the constant alone the F test has k - 1 = 0 numerator degrees of freedom, so it gives the
  // failure code and not a probability.
  EXPECT_EQ(report.f_probability, -999);
  EXPECT_THAT(report.white, ElementsAre(0, 0, 1));
  EXPECT_EQ(report.breusch_pagan[0], 0);
}

TEST(Ols, WhiteNeedsMoreObservationsThanColumns) {
  // Two covariates make six auxiliary columns; five observations leave room for five of them,
  // and none for a residual.
  const std::vector<double> e = {0.5, -1, 0.25, 2, -1.75};
  const Columns x = {std::vector<double>(5, 1.0), {1, 2, 3, 4, 6}, {2, 1, 0, 3, 1}};
  // The six columns are the constant, both covariates, their squares and their product. The 4 is
  // the degrees of freedom, the five columns that have room less the constant; the statistic and
  // its probability are marked as failed.
  EXPECT_THAT(whiteTest(e, x, true), ElementsAre(4, kWhiteFailed, kWhiteFailed));
}

TEST(Estimators, FailOnANeighbourThatIsNoObservation) {
  const Data data;
  GalArray gal = data.gal;
  // Observations run from 0 to 48, so 99 points outside the data. It goes into a copy, as the
  // fixture is const.
  gal[3].Push(99);
  RecordedMessages messages;
  DiagnosticReport ols(49, 2, true, true, ModelType::classic);
  EXPECT_FALSE(olsRegression(&gal, data.y, data.x, ols, true, true));
  DiagnosticReport lag(49, 3, true, true, ModelType::lag);
  EXPECT_FALSE(spatialLagRegression(gal, data.y, data.x, lag, true));
  DiagnosticReport error(49, 3, true, true, ModelType::error);
  EXPECT_FALSE(spatialErrorModelRegression(gal, data.y, data.x, error, true));
  EXPECT_THAT(messages.Take(),
              testing::Each("Message: Error: value does not exist in the weights file"));
}

TEST(Estimators, NewtonStepsLandOnTheMaximum) {
  const Data data;
  const int n = 49;
  auto w = SparseMatrix::FromGal(data.gal, n);
  ASSERT_TRUE(w);
  w->rowStandardize();

  const auto lag = SimulationLag(data.gal, 41, data.y, data.x);
  ASSERT_TRUE(lag);
  // wy is computed while the weights are row-standardized, before symmetrize changes the stored
  // values.
  std::vector<double> wy(n), e0, el, b;
  w->multiply(data.y, wy);
  SquareMatrix p;
  // The residuals of y and of its spatial lag, each regressed on the same covariates, are what
  // LagCorrection needs beside the traces.
  ASSERT_TRUE(OlsBySvd(data.y, data.x, p, e0, b));
  ASSERT_TRUE(OlsBySvd(wy, data.x, p, el, b));
  w->symmetrize();
  // Starts 0.001 from the estimate; near the maximum one Newton step should cover that distance
  // almost exactly.
  const double rho0 = lag->parameter + 0.001;
  Traces traces = run1(*w, rho0, {}, 0, 1);
  const double rho1 = rho0 - LagCorrection(e0, el, rho0, traces.t1, traces.t2);
  // A step of the wrong sign would end 0.002 away.
  EXPECT_NEAR(rho1, lag->parameter, 1e-5);
  // The traces need the symmetric form, while the filtering and multiplying below need the
  // row-standardized one, so each block has to restore it.
  w->unsymmetrize();

  const auto error = EstimateLambda(data.gal, 100, data.y, data.x);
  ASSERT_TRUE(error);
  const double lambda0 = error->parameter + 0.001;
  std::vector<double> beta, u, wu(n), eps(n);
  ASSERT_TRUE(FilteredOls(lambda0, data.y, data.x, *w, beta));
  u = data.y;
  // The residuals use the unfiltered y and x with the coefficients of the filtered fit; the filter
  // is applied to them afterwards, as u - lambda * Wu.
  for (int i = 0; i < n; ++i) u[i] -= beta[0] + beta[1] * data.x[1][i];
  w->multiply(u, wu);
  for (int i = 0; i < n; ++i) eps[i] = u[i] - lambda0 * wu[i];
  w->symmetrize();
  traces = run1(*w, lambda0, {}, 0, 1);
  w->unsymmetrize();
  const double lambda1 =
      lambda0 - ErrorCorrection(eps, wu, traces.t1, traces.t2, data.x, *w, lambda0);
  EXPECT_NEAR(lambda1, error->parameter, 1e-5);
}

TEST(Estimators, ReportProgressToTheEnd) {
  const Data data;
  for (const ModelType model : {ModelType::classic, ModelType::lag, ModelType::error}) {
    std::vector<double> seen;
    const ProgressCallback progress = [&](double done) { seen.push_back(done); };
    // Two columns, and for the spatial models the spatial parameter as well.
    const int k = model == ModelType::classic ? 2 : 3;
    DiagnosticReport report(49, k, true, true, model);
    bool fitted = false;
    if (model == ModelType::classic)
      fitted = olsRegression(&data.gal, data.y, data.x, report, true, true, progress);
    if (model == ModelType::lag)
      fitted = spatialLagRegression(data.gal, data.y, data.x, report, true, progress);
    if (model == ModelType::error)
      fitted = spatialErrorModelRegression(data.gal, data.y, data.x, report, true, progress);
    ASSERT_TRUE(fitted);
    EXPECT_GT(seen.size(), 3u);
    // Progress may repeat a value but not go back, even where an estimator passes from one stage
    // to the next.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 1);
  }
}

}  // namespace
