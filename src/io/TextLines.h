#pragma once

#include <iosfwd>
#include <string>

/// Like `std::getline`, for lines that end in LF, CR or CR LF. When no line is left, `line` is
/// empty and the stream fails.
std::istream& GetLineAnyEol(std::istream& in, std::string& line);

/// Passes over the mark that some programs put at the start of a UTF-8 file. Call it at the start.
void SkipByteOrderMark(std::istream& in);
