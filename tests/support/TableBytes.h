#pragma once

#include <string>
#include <vector>

#include "support/FileBytes.h"

/// The bytes of a DBF file with the date that `DbfBytes` gives, to compare with one of those.
std::string Undated(const std::string& dbf);

/// A time id as a time table holds it.
std::string TimeId(const std::string& digits);

/// The space table of a pair: NAME is aa and bb, and ID 20 and 10.
std::string SpaceBytes();

/// Its time table of YEAR, POP and ID, out of order. In 2001 and 2002, POP is 1 and 2 for the first
/// observation, and 3 and 4 for the second.
std::string TimeBytes();
/// Those fields with other records.
std::string TimeBytes(const std::vector<RowBytes>& rows);
