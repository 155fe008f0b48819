/*
 * Reads text through the stream's buffer, so the stream's state bits have to be set by hand.
 */
#include "io/TextLines.h"

#include <istream>
#include <string_view>

std::istream& GetLineAnyEol(std::istream& in, std::string& line) {
  line.clear();
  if (!std::istream::sentry(in, /*noskipws=*/true)) return in;

  // Straight from the buffer, since the stream's own `get` is several times slower.
  constexpr int kEnd = std::istream::traits_type::eof();
  std::streambuf& buffer = *in.rdbuf();
  int c = kEnd;
  try {
    while ((c = buffer.sbumpc()) != kEnd && c != '\n' && c != '\r') line += static_cast<char>(c);
    // The byte after a CR is only looked at, and taken if it is an LF. Thus "a\r\nb" gives two
    // lines and "a\r\rb" three, the middle one empty.
    if (c == '\r' && buffer.sgetc() == '\n') buffer.sbumpc();
  } catch (const std::ios::failure&) {
    in.setstate(std::ios::badbit);
  }
  // A last line without a line end sets just eofbit, so a loop that tests the stream still handles
  // it.
  if (c == kEnd)
    in.setstate(line.empty() ? std::ios::eofbit | std::ios::failbit : std::ios::eofbit);
  return in;
}

void SkipByteOrderMark(std::istream& in) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  std::streambuf& buffer = *in.rdbuf();
  const std::streampos start = in.tellg();
  for (const char c : kMark) {
    if (buffer.sgetc() != static_cast<unsigned char>(c)) {
      in.seekg(start);
      return;
    }
    buffer.sbumpc();
  }
}
