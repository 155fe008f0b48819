/*
 * Builds a space table and a time table as DBF bytes in memory, whose records share the ids 10 and
 * 20.
 */
#include "support/TableBytes.h"

std::string Undated(const std::string& dbf) {
  // Bytes 1 to 3 of a DBF header hold the date of the last update.
  return Patched(dbf, 1, DbfBytes({}, {}).substr(1, 3));
}

std::string TimeId(const std::string& digits) { return Patched(std::string(18, '\0'), 0, digits); }

std::string SpaceBytes() {
  return DbfBytes({{"NAME", 'C', 2}, {"ID", 'N', 3}}, {{"aa", "20"}, {"bb", "10"}});
}

std::string TimeBytes() {
  return TimeBytes(
      {{"2002", "4", "10"}, {"2001", "1", "20"}, {"2002", "2", "20"}, {"2001", "3", "10"}});
}

std::string TimeBytes(const std::vector<RowBytes>& rows) {
  return DbfBytes({{"YEAR", 'N', 4}, {"POP", 'N', 5}, {"ID", 'N', 6}}, rows);
}
