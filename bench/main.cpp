// The program behind scripts/bench. It runs one job, so that the peak memory is that job's own.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "bench/Jobs.h"
#include "util/NumberText.h"

namespace {

constexpr const char* kUsage = "usage: plexa_bench list | generate FOLDER RECORDS | run FOLDER JOB";

// Times three runs and takes the middle one, so that a single odd run does not count: 0.9, 0.5 and
// 0.6 seconds give 0.6. With 10 repeats inside each run the result is 0.06.
double MedianSeconds(const Trial& trial) {
  std::array<double, 3> seconds;
  for (double& time : seconds) {
    // Done before the clock starts, so that its cost stays out of the time.
    if (trial.reset) trial.reset();
    const auto start = std::chrono::steady_clock::now();
    trial.run();
    time = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  std::ranges::sort(seconds);
  return seconds[1] / trial.repeats;
}

long PeakMegabytes() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives this figure in kilobytes.
  return usage.ru_maxrss / 1024;
}

void Generate(const Inputs& inputs, const std::string& records) {
  constexpr int kMostRecords = 10'000'000;
  // Text that does not parse becomes 0 and fails the range check below, whose upper bound also
  // lets the count fit an int.
  const std::int64_t count = GenUtils::ParseInt64(records).value_or(0);
  if (count < 1 || count > kMostRecords) throw std::runtime_error("Bad record count " + records);
  inputs.Generate(static_cast<int>(count));
}

void Run(const Inputs& inputs, const std::string& name) {
  const std::span<const Job> jobs = AllJobs();
  const auto job = std::ranges::find(jobs, name, &Job::name);
  if (job == jobs.end()) throw std::runtime_error("There is no job " + name);

  const Trial trial = job->prepare(inputs);
  const double seconds = MedianSeconds(trial);
  // The peak is read after the runs and covers the preparation too.
  std::printf("%s,%d,%.4f,%ld\n", job->name, trial.num_records, seconds, PeakMegabytes());
}

}  // namespace

int main(int argc, char** argv) try {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "list") {
    for (const Job& job : AllJobs()) std::puts(job.name);
  } else if (args.size() == 3 && args[0] == "generate") {
    Generate(Inputs(wxString::FromUTF8(args[1])), args[2]);
  } else if (args.size() == 3 && args[0] == "run") {
    Run(Inputs(wxString::FromUTF8(args[1])), args[2]);
  } else {
    // Wrong arguments end in the handler below like any other error, with the message on stderr
    // and a failing exit code.
    throw std::runtime_error(kUsage);
  }
  return EXIT_SUCCESS;
} catch (const std::exception& error) {
  std::fprintf(stderr, "%s\n", error.what());
  return EXIT_FAILURE;
}
