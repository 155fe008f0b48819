/*
 * Splits an index range into nearly equal parts, runs them on threads and gathers their exceptions
 * until all have ended.
 */
#include "util/RunInRanges.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

int DefaultWorkerCount() {
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void RunInRanges(int n, const std::function<void(int begin, int end)>& work, int workers) {
  if (n <= 0) return;
  const int ranges = std::clamp(workers, 1, n);
  if (ranges == 1) return work(0, n);

  std::vector<std::exception_ptr> failures(ranges);
  const auto begin_of = [&](int range) {
    // For n = 10 and 3 ranges the bounds are 0, 4, 7 and 10.
    return range * (n / ranges) + std::min(range, n % ranges);
  };
  const auto run = [&](int range) {
    try {
      work(begin_of(range), begin_of(range + 1));
    } catch (...) {
      // An exception that left a thread's function would end the program. Each range has its own
      // slot, so no lock is needed.
      failures[range] = std::current_exception();
    }
  };

  std::vector<std::jthread> threads;
  threads.reserve(ranges);
  for (int range = 0; range < ranges; ++range) {
    try {
      threads.emplace_back(run, range);
    } catch (const std::system_error&) {
      run(range);
    }
  }
  for (std::jthread& thread : threads) thread.join();

  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}
