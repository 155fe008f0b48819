#include "table/TextCells.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include <wx/string.h>

#include "io/FieldText.h"
#include "util/Text.h"

namespace {

std::string_view Cut(std::string_view text, std::size_t length) {
  if (text.size() <= length) return text;
  const bool is_utf8 = !wxString::FromUTF8(text.data(), text.size()).empty();
  return is_utf8 ? CutText(text, length) : text.substr(0, length);
}

}  // namespace

TextCells::TextCells(FieldArray fields) : fields_(std::move(fields)), alignment_(Alignment::left) {}

TextCells::TextCells(int size, int length) : fields_(size, length), alignment_(Alignment::right) {}

std::string_view TextCells::Get(int obs) const {
  const std::string_view text = fields_.Text(obs);
  if (alignment_ == Alignment::left) return text;
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

void TextCells::Set(int obs, std::string_view text) {
  const std::span<char> field = fields_.Field(obs);
  text = Cut(text, field.size());
  std::ranges::fill(field, ' ');
  const std::size_t start = alignment_ == Alignment::left ? 0 : field.size() - text.size();
  std::ranges::copy(text, field.begin() + start);
}

void TextCells::Resize(int length) {
  const FieldArray old = std::exchange(fields_, FieldArray(fields_.Size(), length));
  for (int obs = 0; obs < old.Size(); ++obs) Set(obs, GenUtils::Trim(old.Text(obs)));
}

void TextCells::Store(int obs, std::span<char> field) const {
  std::ranges::copy(fields_.Bytes(obs), field.begin());
}
