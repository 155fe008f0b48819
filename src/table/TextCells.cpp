#include "table/TextCells.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <wx/string.h>

#include "io/FieldText.h"
#include "util/Text.h"

namespace {

std::string_view Cut(std::string_view text, std::size_t length) {
  if (text.size() <= length) return text;
  return GenUtils::IsUtf8(text) ? CutText(text, length) : text.substr(0, length);
}

}  // namespace

std::string_view TextCells::OwnTexts::Get(int obs) const {
  return UpToZeroByte(std::string_view(bytes).substr(starts[obs], room[obs]));
}

void TextCells::OwnTexts::Set(int obs, std::string_view text) {
  if (text.size() > room[obs]) {
    // Then `text` may be one of ours, which the bytes could move away from.
    const std::string copy(text);
    unused += room[obs];
    starts[obs] = bytes.size();
    room[obs] = static_cast<std::uint32_t>(copy.size());
    bytes += copy;
    if (unused > bytes.size() / 2) Compact();
    return;
  }
  char* const field = bytes.data() + starts[obs];
  // An empty text may have no bytes at all.
  if (!text.empty()) std::memmove(field, text.data(), text.size());
  std::fill(field + text.size(), field + room[obs], '\0');
}

void TextCells::OwnTexts::Compact() {
  std::string kept;
  kept.reserve(bytes.size() - unused);
  for (std::size_t obs = 0; obs < starts.size(); ++obs) {
    const std::string_view text = Get(static_cast<int>(obs));
    starts[obs] = kept.size();
    room[obs] = static_cast<std::uint32_t>(text.size());
    kept += text;
  }
  bytes = std::move(kept);
  unused = 0;
}

TextCells::TextCells(FieldArray fields, DbfTextDecoding decoding)
    : fields_(std::move(fields)),
      decoding_(std::move(decoding)),
      length_(fields_.Length()),
      alignment_(Alignment::left) {}

TextCells::TextCells(int size, int length)
    : fields_(0, 0),
      own_{.starts = std::vector<std::uint64_t>(size), .room = std::vector<std::uint32_t>(size)},
      length_(length),
      alignment_(Alignment::right) {}

std::string_view TextCells::Get(int obs) const {
  return alignment_ == Alignment::left ? fields_.Text(obs) : own_.Get(obs);
}

std::string_view TextCells::Text(int obs) const {
  std::string_view text = Get(obs);
  if (alignment_ == Alignment::left) {
    while (text.ends_with(' ')) text.remove_suffix(1);
  }
  return text;
}

void TextCells::Set(int obs, std::string_view text) {
  if (alignment_ == Alignment::right) {
    // A zero byte would end our own text there in any case.
    own_.Set(obs, Cut(UpToZeroByte(text), length_));
    return;
  }
  const std::span<char> field = fields_.Field(obs);
  text = Cut(text, field.size());
  std::ranges::fill(field, ' ');
  std::ranges::copy(text, field.begin());
}

void TextCells::Resize(int length) {
  if (alignment_ == Alignment::right) {
    length_ = length;
    for (int obs = 0; obs < std::ssize(own_.starts); ++obs) {
      if (const std::string_view text = own_.Get(obs); std::ssize(text) > length) Set(obs, text);
    }
    return;
  }
  const TextCells old =
      std::exchange(*this, TextCells(FieldArray(fields_.Size(), length), decoding_));
  for (int obs = 0; obs < old.fields_.Size(); ++obs) {
    // The fill after a file's text is not part of it. Blanks before it stay where the text fits,
    // and are otherwise taken for the fill of a writer that puts texts last in their fields.
    std::string_view text = old.Text(obs);
    if (std::ssize(text) > length) text = GenUtils::Trim(text);
    Set(obs, text);
  }
}

void TextCells::Store(int obs, std::span<char> field) const {
  if (alignment_ == Alignment::left) {
    std::ranges::copy(fields_.Bytes(obs), field.begin());
    return;
  }
  // The fill after the text, where readers take it for no part of it.
  const std::string_view text = Get(obs);
  std::ranges::fill(field, ' ');
  std::ranges::copy(text, field.begin());
}
