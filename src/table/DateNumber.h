#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// Whether yyyymmdd names a day that the Gregorian calendar has.
bool IsDayOfCalendar(std::int64_t yyyymmdd);

/// The number yyyymmdd of a date written as eight digits, as a date field holds it, or as
/// YYYY-MM-DD or YYYY/MM/DD, as GDAL reads and writes dates, with blanks around it. Eight zeros,
/// as GDAL writes a missing date, are 0. Nothing for a day that no calendar has.
std::optional<std::int64_t> DateNumber(std::string_view text);
