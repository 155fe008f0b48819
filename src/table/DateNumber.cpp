#include "table/DateNumber.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "util/NumberText.h"
#include "util/Text.h"

namespace {

/// Whether yyyymmdd names a day that the Gregorian calendar has.
bool IsDayOfCalendar(std::int64_t yyyymmdd) {
  constexpr std::int64_t kYearAt = 10000;
  constexpr std::int64_t kMonthAt = 100;
  const std::chrono::year year(static_cast<int>(yyyymmdd / kYearAt));
  const std::chrono::month month(static_cast<unsigned>(yyyymmdd / kMonthAt % kMonthAt));
  const std::chrono::day day(static_cast<unsigned>(yyyymmdd % kMonthAt));
  return std::chrono::year_month_day(year, month, day).ok();
}

}  // namespace

std::optional<std::int64_t> DateNumber(std::string_view text) {
  constexpr std::size_t kDigitsLength = 8;
  constexpr std::size_t kSeparatedLength = 10;
  constexpr std::size_t kMonthAt = 4;
  constexpr std::size_t kDayAt = 7;
  text = GenUtils::Trim(text);
  std::string digits(text);
  if (text.size() == kSeparatedLength && (text[kMonthAt] == '-' || text[kMonthAt] == '/') &&
      text[kDayAt] == text[kMonthAt]) {
    digits.erase(kDayAt, 1);
    digits.erase(kMonthAt, 1);
  }
  if (digits.size() != kDigitsLength || !std::ranges::all_of(digits, GenUtils::IsDigit)) {
    return std::nullopt;
  }
  const std::int64_t number = *GenUtils::ParseInt64(digits);
  // Eight zeros are a missing date, as GDAL writes one; any other must be a day of the calendar.
  if (number == 0 || IsDayOfCalendar(number)) return number;
  return std::nullopt;
}
