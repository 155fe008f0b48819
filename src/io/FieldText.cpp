/*
 * Shortens UTF-8 text to a byte limit, moving the cut back to where a character starts.
 */
#include "io/FieldText.h"

namespace {

bool ContinuesCharacter(char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::string_view CutText(std::string_view text, std::size_t length) {
  if (text.size() <= length) return text;
  while (length > 0 && ContinuesCharacter(text[length])) --length;
  return text.substr(0, length);
}
