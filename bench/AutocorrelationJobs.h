#pragma once

#include "bench/Jobs.h"

/// The permutation tests of `Y` over the queen weights, with 999 permutations.
Trial LocalMoran999(const Inputs& inputs);
Trial GetisOrd999(const Inputs& inputs);
Trial MoranRandomization999(const Inputs& inputs);
