/*
 * Explains why a column's cells cannot serve as ids, sorting the undefined ones by their stored
 * text into missing values and whole numbers that overflow 64 bits.
 */
#include "table/ColumnIds.h"

#include <string>
#include <vector>

#include "util/NumberText.h"
#include "util/Text.h"

std::optional<wxString> MissingIdsProblem(const DbfColContainer& column, int period) {
  const std::vector<bool> undefined = column.GetUndefined(period);
  std::vector<int> missing;
  std::vector<int> beyond_int64;
  std::string first_beyond;
  std::string field(column.Properties().field_len, ' ');
  for (int obs = 0; obs < std::ssize(undefined); ++obs) {
    if (!undefined[obs]) continue;
    column.StoreField(obs, period, field);
    const std::string_view digits = GenUtils::Trim(field);
    // Digits that will not parse are too large, as 9223372036854775808 is, one above the int64
    // maximum.
    if (GenUtils::ValidIntChars(digits) && !GenUtils::ParseInt64(digits)) {
      if (beyond_int64.empty()) first_beyond = digits;
      beyond_int64.push_back(obs);
    } else {
      missing.push_back(obs);
    }
  }
  // Overflowing numbers are reported first; missing cells are then left unmentioned.
  if (!beyond_int64.empty()) {
    return " holds a whole number beyond what 64 bits can hold in " +
           GenUtils::RecordsText(beyond_int64) + ": " + GenUtils::FromFileBytes(first_beyond);
  }
  if (!missing.empty()) return " has no value in " + GenUtils::RecordsText(missing);
  return std::nullopt;
}
