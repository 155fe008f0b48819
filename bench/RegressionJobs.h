#pragma once

#include "bench/Jobs.h"

// Y on X1, X2 and X3 over the queen contiguity of the cells.

/// OLS with every classical and spatial test.
Trial OlsSpatialDiagnostics(const Inputs& inputs);
/// The spatial lag model and its report.
Trial MaximumLikelihoodLag(const Inputs& inputs);
/// The spatial error model and its report.
Trial MaximumLikelihoodError(const Inputs& inputs);
