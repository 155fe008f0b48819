#include "io/FieldText.h"

#include <charconv>
#include <cmath>

#include "util/Text.h"

namespace {

template <class Number>
std::optional<Number> Leading(std::string_view text) {
  text = GenUtils::Trim(text);
  // from_chars takes no plus sign.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number number{};
  if (std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc()) return {};
  return number;
}

bool ContinuesCharacter(char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::optional<double> LeadingDouble(std::string_view text) {
  const std::optional<double> number = Leading<double>(text);
  return number && std::isfinite(*number) ? number : std::nullopt;
}

std::optional<std::int64_t> LeadingInt64(std::string_view text) {
  return Leading<std::int64_t>(text);
}

std::string_view CutText(std::string_view text, std::size_t length) {
  if (text.size() <= length) return text;
  while (length > 0 && ContinuesCharacter(text[length])) --length;
  return text.substr(0, length);
}
