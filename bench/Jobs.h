#pragma once

#include <functional>
#include <span>

#include "bench/Inputs.h"

/// A job with its inputs loaded. Only `run` is timed, and it is called several times.
struct Trial {
  int num_records;
  std::function<void()> run;
};

struct Job {
  const char* name;
  Trial (*prepare)(const Inputs& inputs);
};

/// Each goes through the code that the program itself uses.
std::span<const Job> AllJobs();
