/*
 * Turns a typed list of time ids into sorted, distinct numbers, or into a status that says why it
 * cannot, which `CountText` then puts into words.
 */
#include "table/TimePeriods.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include <wx/tokenzr.h>

#include "util/NumberText.h"

namespace {

std::optional<std::int32_t> ParseInt32(const wxString& word) {
  // Parsed in 64 bits first, so that 2147483648 is refused by the range check and does not wrap.
  const std::optional<std::int64_t> value = GenUtils::ParseInt64(word.utf8_string());
  if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
      *value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*value);
}

}  // namespace

TimePeriods ParseTimePeriods(const wxString& text) {
  TimePeriods periods;
  wxStringTokenizer words(text, " \t\r\n", wxTOKEN_STRTOK);
  while (words.HasMoreTokens()) {
    const std::optional<std::int32_t> id = ParseInt32(words.GetNextToken());
    if (!id) {
      periods.status = TimePeriods::Status::invalid;
      return periods;
    }
    periods.ids.push_back(*id);
  }
  // Checked before duplicates, so a list with both problems reports this one. Exactly
  // `kMaxPeriods` ids still pass.
  if (periods.ids.size() > TimePeriods::kMaxPeriods) {
    periods.status = TimePeriods::Status::too_many;
    return periods;
  }
  // Sorting puts equal ids side by side: 3 1 3 becomes 1 3 3.
  std::ranges::sort(periods.ids);
  if (std::ranges::adjacent_find(periods.ids) != periods.ids.end()) {
    periods.status = TimePeriods::Status::duplicate;
  }
  return periods;
}

wxString TimePeriods::CountText() const {
  wxString count;
  switch (status) {
    // An empty list is ok too and shows 0, though `IsValid` refuses it.
    case Status::ok: count << ids.size(); break;
    case Status::invalid: count = "invalid"; break;
    case Status::duplicate: count = "duplicate"; break;
    case Status::too_many: count = "too many"; break;
  }
  return "Current number time periods: " + count;
}
