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

TextCells::TextCells(int size, int length)
    : fields_(size, length, '\0'), alignment_(Alignment::right) {}

std::string_view TextCells::Get(int obs) const { return fields_.Text(obs); }

void TextCells::Set(int obs, std::string_view text) {
  const std::span<char> field = fields_.Field(obs);
  const bool is_own = alignment_ == Alignment::right;
  // A zero byte would end our own text there in any case.
  text = Cut(is_own ? UpToZeroByte(text) : text, field.size());
  std::ranges::fill(field, is_own ? '\0' : ' ');
  std::ranges::copy(text, field.begin());
}

void TextCells::Resize(int length) {
  const TextCells old = std::exchange(*this, alignment_ == Alignment::left
                                                 ? TextCells(FieldArray(fields_.Size(), length))
                                                 : TextCells(fields_.Size(), length));
  for (int obs = 0; obs < old.fields_.Size(); ++obs) {
    // The fill of a file's text is not part of it.
    Set(obs, alignment_ == Alignment::left ? GenUtils::Trim(old.Get(obs)) : old.Get(obs));
  }
}

void TextCells::Store(int obs, std::span<char> field) const {
  if (alignment_ == Alignment::left) {
    std::ranges::copy(fields_.Bytes(obs), field.begin());
    return;
  }
  const std::string_view text = Get(obs);
  std::ranges::fill(field, ' ');
  std::ranges::copy(text, field.end() - text.size());
}
