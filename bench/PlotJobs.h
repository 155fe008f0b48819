/*
 * Declares jobs that time cartogram steps and plot redraws.
 */
#pragma once

#include "bench/Jobs.h"

Trial CartogramIteration(const Inputs& inputs);
Trial ParallelRedraw(const Inputs& inputs);
Trial Plot3dFrame(const Inputs& inputs);
