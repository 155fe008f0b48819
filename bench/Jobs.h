#pragma once

#include <functional>
#include <span>

#include "bench/Inputs.h"

/// A job with its inputs loaded. Only `run` is timed, and it is called several times.
struct Trial {
  int num_records;
  std::function<void()> run;
  int repeats = 1;  ///< How often `run` does the job, where once is too short to time.
  std::function<void()> reset{};  ///< Called before each run.
};

struct Job {
  const char* name;
  Trial (*prepare)(const Inputs& inputs);
};

/// Each goes through the code that the program itself uses.
std::span<const Job> AllJobs();
