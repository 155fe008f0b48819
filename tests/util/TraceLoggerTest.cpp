/*
 * Checks that trace macros write to a shared, replaceable stream, which swallows output by
 * default, and that lines from several threads do not get mixed up.
 */
#include <gmock/gmock.h>

#include "util/RunInRanges.h"
#include "util/TraceLogger.h"

namespace {

TEST(TraceLogger, DiscardsEverythingWithoutFailing) {
  TRACE_MESSAGE(std::string(100'000, 'x'));
  EXPECT_TRUE(TraceLogger::stream->good());
}

TEST(TraceLogger, KeepsTheLinesOfSeveralThreadsWhole) {
  std::stringstream trace;
  // The stream is shared by the whole process, so it is put back before the assertions, which
  // could leave the test early.
  std::ostream* const usual = std::exchange(TraceLogger::stream, &trace);
  const auto work = [](int begin, int end) {
    for (int i = begin; i < end; ++i) {
      TRACE_MESSAGE("In Worker::Entry");
      TRACE_VALUE(i >= 0);
    }
  };
  RunInRanges(200, work, 4);
  TraceLogger::stream = usual;

  int lines = 0;
  for (std::string line; std::getline(trace, line); ++lines) {
    ASSERT_THAT(line,
                testing::MatchesRegex(R"(\[[0-9:]{8}\.[0-9]{3}, line [0-9]+\] : In Worker::Entry|)"
                                      R"(.*TraceLoggerTest\.cpp \[[0-9]+\] : i >= 0 = 1)"));
  }
  // Each of the 200 steps writes one message and one value: 2 * 200 = 400 lines.
  EXPECT_EQ(lines, 400);
}

}  // namespace
