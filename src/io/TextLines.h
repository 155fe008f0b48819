#pragma once

#include <iosfwd>
#include <string>

/// Like `std::getline`, for lines that end in LF, CR or CR LF. When no line is left, `line` is
/// empty and the stream fails.
std::istream& GetLineAnyEol(std::istream& in, std::string& line);
