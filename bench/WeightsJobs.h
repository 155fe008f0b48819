/*
 * Declares the benchmark trials that build spatial weights or read them.
 */
#pragma once

#include "bench/Jobs.h"

Trial ThiessenContiguity(const Inputs& inputs);
/// From the files.
Trial QueenContiguity(const Inputs& inputs);
Trial SixNearest(const Inputs& inputs);
Trial DistanceBand(const Inputs& inputs);
Trial ReadGal(const Inputs& inputs);
