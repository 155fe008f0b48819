#pragma once

#include <cstdlib>

#include "util/NumberText.h"

/// The whole number that the environment variable holds, as $PLEXA_FUZZ_RUNS and $PLEXA_FUZZ_SEED
/// do; `otherwise` where it holds none.
inline int EnvironmentNumber(const char* name, int otherwise) {
  const char* const text = std::getenv(name);
  return static_cast<int>(GenUtils::ParseInt64(text ? text : "").value_or(otherwise));
}
