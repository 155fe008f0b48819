#pragma once

#include "bench/Jobs.h"

Trial ThiessenContiguity(const Inputs& inputs);
