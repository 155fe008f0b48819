#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// The number yyyymmdd of a date written as eight digits, as a date field holds it, or as
/// YYYY-MM-DD or YYYY/MM/DD, as GDAL reads and writes dates, with blanks around it. Eight zeros,
/// as GDAL writes a missing date, are 0. Nothing for a day that the Gregorian calendar does not
/// have.
std::optional<std::int64_t> DateNumber(std::string_view text);
