/*
 * Checks how work on the numbers 0 to n is divided into ranges, on which thread the ranges run,
 * and what happens when threads cannot be made or the work throws.
 */
#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include <gmock/gmock.h>
#include <pthread.h>

#include "util/RunInRanges.h"

namespace {

using Ranges = std::set<std::pair<int, int>>;

struct Outcome {
  Ranges ranges;
  int on_calling_thread = 0;
};

Outcome Split(int n, int workers) {
  Outcome outcome;
  std::mutex mutex;
  const std::thread::id caller = std::this_thread::get_id();
  const auto note = [&](int begin, int end) {
    // The ranges may run at the same time, and both the set and the count are shared by them.
    const std::lock_guard lock(mutex);
    outcome.ranges.emplace(begin, end);
    outcome.on_calling_thread += std::this_thread::get_id() == caller;
  };
  RunInRanges(n, note, workers);
  return outcome;
}

TEST(RunInRanges, PutsTheLongerRangesFirst) {
  using testing::FieldsAre;
  // Ten over four workers is 2 each with 2 left, so the first two ranges get 3. More workers than
  // numbers make no empty ranges, and a single range runs on the calling thread.
  EXPECT_THAT(Split(10, 4), FieldsAre(Ranges{{0, 3}, {3, 6}, {6, 8}, {8, 10}}, 0));
  EXPECT_THAT(Split(3, 8), FieldsAre(Ranges{{0, 1}, {1, 2}, {2, 3}}, 0));
  EXPECT_THAT(Split(5, 1), FieldsAre(Ranges{{0, 5}}, 1));
  EXPECT_THAT(Split(0, 4), FieldsAre(Ranges{}, 0));
}

TEST(RunInRanges, DoesTheWorkItselfWhenThreadsCannotBeHad) {
  pthread_attr_t usual, impossible;
  pthread_getattr_default_np(&usual);
  pthread_attr_init(&impossible);
  // No address space has room for a stack of 2^60 bytes, so making a thread fails. The setting
  // holds for the whole process and is put back before anything is checked.
  pthread_attr_setstacksize(&impossible, std::size_t{1} << 60);
  pthread_setattr_default_np(&impossible);
  const Outcome outcome = Split(4, 2);
  pthread_setattr_default_np(&usual);

  EXPECT_THAT(outcome, testing::FieldsAre(Ranges{{0, 2}, {2, 4}}, 2));
}

TEST(RunInRanges, PassesAnExceptionOnOnceAllRangesHaveEnded) {
  std::atomic<int> ended = 0;
  const auto work = [&](int begin, int) {
    ++ended;
    if (begin == 1) throw std::bad_alloc();
    if (begin == 2) throw std::logic_error("a later range");
  };
  // The ranges starting at 1 and 2 both throw; the earlier range decides which exception arrives,
  // not the one that threw first.
  EXPECT_THROW(RunInRanges(4, work, 4), std::bad_alloc);
  EXPECT_EQ(ended, 4);
}

}  // namespace
