// Feeds damaged files to every reader in Readers.cpp. Each must refuse them cleanly or give a
// consistent result, and never crash, hang or take memory out of proportion to them.
//
// $PLEXA_FUZZ_RUNS sets the number of runs for each reader. A run's damage depends on its number
// alone. After a crash or a hang, the files that caused it are still in the temporary folder.

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <new>

#include <gmock/gmock.h>
#include <sys/time.h>

#include "mutation/MemoryLimit.h"
#include "mutation/Mutator.h"
#include "mutation/Readers.h"
#include "util/FileNames.h"
#include "util/NumberText.h"

namespace {

std::int64_t NumRuns() {
  constexpr int kDefaultRuns = 3000;
  const char* const text = std::getenv("PLEXA_FUZZ_RUNS");
  return GenUtils::ParseInt64(text ? text : "").value_or(kDefaultRuns);
}

/// Ends the process with SIGPROF once it has computed for that long; never, for 0. A busy machine
/// does not use up processor time.
void StopAfter(int seconds) {
  const itimerval timer{.it_interval = {}, .it_value = {.tv_sec = seconds, .tv_usec = 0}};
  setitimer(ITIMER_PROF, &timer, nullptr);
}

bool ReadWithinLimits(const Reader& reader, const FileSet& files, const TempFolder& folder) {
  constexpr int kBytesForBuffers = 1 << 19;
  constexpr int kBytesPerByte = 256;
  constexpr int kSecondsOfAHang = 20;

  // What an earlier run left, such as a types file beside a CSV file, would be read with these.
  for (const auto& [name, bytes] : folder.Contents()) {
    if (!files.contains(name)) std::filesystem::remove(GenUtils::NativePath(folder.Path(name)));
  }
  std::int64_t size = 0;
  for (const auto& [name, bytes] : files) {
    folder.Write(name, bytes);
    size += std::ssize(bytes);
  }

  bool accepted = false;
  bool exceeded = true;
  StopAfter(kSecondsOfAHang);
  try {
    const std::int64_t beyond = reader.bytes_beyond ? reader.bytes_beyond(files) : 0;
    const MemoryLimit limit(kBytesForBuffers + beyond + kBytesPerByte * size);
    accepted = reader.read(folder);
    exceeded = limit.WasExceeded();
  } catch (const std::bad_alloc&) {
  }
  StopAfter(0);
  EXPECT_FALSE(exceeded) << "memory out of proportion to " << size << " bytes";
  return accepted;
}

class Mutation : public testing::TestWithParam<Reader> {};

TEST_P(Mutation, EndsInARefusalOrAConsistentResult) {
  const Reader& reader = GetParam();
  const TempFolder folder;
  for (const FileSet& sample : reader.samples)
    ASSERT_TRUE(ReadWithinLimits(reader, sample, folder));

  for (std::int64_t run = 0; run < NumRuns(); ++run) {
    Mutator mutator(static_cast<unsigned>(run));
    FileSet files = reader.samples[mutator.Below(reader.samples.size())];
    auto& [name, bytes] = *std::next(files.begin(), mutator.Below(files.size()));
    bytes = mutator.Damage(bytes);

    ReadWithinLimits(reader, files, folder);
    ASSERT_FALSE(HasFailure()) << "run " << run << ", " << name << ": "
                               << testing::PrintToString(bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(, Mutation, testing::ValuesIn(AllReaders()),
                         testing::PrintToStringParamName());

TEST(MemoryLimit, StopsWhatPassesIt) {
  const MemoryLimit limit(10'000);
  std::vector<char> first(6000);
  EXPECT_FALSE(limit.WasExceeded());
  EXPECT_THROW(first.reserve(7000), std::bad_alloc);
  EXPECT_TRUE(limit.WasExceeded());
}

}  // namespace
