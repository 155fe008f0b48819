/*
 * Checks how a text of period ids becomes a sorted list, a count to display and a verdict on
 * whether the list can be used. A malformed, repeated or excessive list shows a word in place of
 * the number.
 */
#include <gmock/gmock.h>

#include "table/TimePeriods.h"

using testing::ElementsAre;

namespace {

TEST(TimePeriods, AreSortedAndCountedOrSayWhatIsWrong) {
  const struct {
    const char* text;
    const char* count;
    bool valid;
  } cases[] = {
      {"", "0", false},
      {" \t\r\n", "0", false},
      {"2000 1995\n2005", "3", true},
      {"-5 0 5", "3", true},
      {"1995 1995", "duplicate", false},
      {"1995 x 2000", "invalid", false},
      {"1995 2000x", "invalid", false},
      {"2147483647 -2147483648", "2", true},
      {"2147483648", "invalid", false},
      {"1.5", "invalid", false},
  };
  for (const auto& [text, count, valid] : cases) {
    const TimePeriods periods = ParseTimePeriods(text);
    EXPECT_EQ(periods.CountText(), wxString("Current number time periods: ") + count) << text;
    // An empty text has the plain count 0 and is still not valid, so the count text alone does not
    // show that a list is usable.
    EXPECT_EQ(periods.IsValid(), valid) << text;
  }
  EXPECT_THAT(ParseTimePeriods("2000 1995 2005").ids, ElementsAre(1995, 2000, 2005));
}

TEST(TimePeriods, HaveAtMostTenThousand) {
  wxString text;
  for (int id = 0; id < TimePeriods::kMaxPeriods; ++id) text << id << ' ';
  EXPECT_TRUE(ParseTimePeriods(text).IsValid());
  // The ids 0 to kMaxPeriods - 1 fill the limit exactly; -1 is new and well formed, so only the
  // count can refuse it.
  EXPECT_EQ(ParseTimePeriods(text + "-1").CountText(), "Current number time periods: too many");
}

}  // namespace
