#pragma once

#include <vector>

#include "analysis/regression/GrowVector.h"
#include "analysis/regression/Weights.h"

/// det(I - rho M) as a product of factors, each the coefficients c0 = 1, c1, ... of a polynomial
/// or a power series in rho, for the symmetric form M of row-standardised weights. Connected
/// components are factored apart; a small one, or one that cannot be split, gives the exact
/// polynomial of its dense matrix; a larger one is split at a level of a breadth-first level
/// structure, whose nodes, eliminated one at a time, each give a series of at most
/// `series_terms` coefficients, and its two parts are factored in turn.
///
/// One estimation owns one set of factors.
struct DetFactors {
  std::vector<GrowVector<double>> factors;
  int series_terms = 0;
};

/// Empties the factors. The series keep m = max(max_terms, 6) coefficients, one fewer when m is
/// even, and n + 1 when n is smaller.
void ResetDetFactors(DetFactors& det, int max_terms, int n);

/// Appends the factors of the matrix given by `rows` (indices from 0), which it reorders and
/// shortens.
void FactorDeterminant(DetFactors& det, PairRows& rows);

/// T = T x S, keeping no more coefficients than T's capacity.
void MultiplyTruncated(GrowVector<double>& target, const GrowVector<double>& source);

/// The coefficients of det(I - rho A) of a dense b by b matrix, by Danilevsky's reduction to
/// companion form.
GrowVector<double> DanilevskyPolynomial(std::vector<std::vector<double>> a);
