/*
 * Holds one period of a column of texts in one of two layouts, told apart by `alignment_`. Left
 * means a file's fixed-width fields in `fields_`, with non-ASCII texts of ours laid over them
 * through `typed_`; right means our own texts packed in `own_`. Reads go through `Get`, which
 * picks the place, and `Set` cuts a text before it is stored. `TakeWritten` turns either layout
 * into the left one once a file holds the cells.
 */
#include "table/TextCells.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <wx/string.h>

#include "io/FieldText.h"
#include "util/Text.h"

std::string_view TextCells::OwnTexts::Get(int obs) const {
  return UpToZeroByte(std::string_view(bytes).substr(starts[obs], room[obs]));
}

void TextCells::OwnTexts::Set(int obs, std::string_view text) {
  if (text.size() > room[obs]) {
    // Then `text` may be one of ours, which the bytes could move away from.
    const std::string copy(text);
    // The old room is given up, and counts as unused until more than half of the bytes are. A lone
    // cell growing from 4 to 6 bytes leaves 4 of 10 unused; growing on to 9 leaves 10 of 19, and
    // `Compact` brings the bytes back to 9.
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
  // `Get` stops at the first zero byte, so these hide the rest of a longer text that was here
  // before.
  std::fill(field + text.size(), field + room[obs], '\0');
}

void TextCells::OwnTexts::Compact() {
  std::string kept;
  kept.reserve(bytes.size() - unused);
  for (std::size_t obs = 0; obs < starts.size(); ++obs) {
    // Read before `starts` and `room` change, as `Get` finds the text through both.
    const std::string_view text = Get(static_cast<int>(obs));
    starts[obs] = kept.size();
    room[obs] = static_cast<std::uint32_t>(text.size());
    kept += text;
  }
  bytes = std::move(kept);
  unused = 0;
}

// `length_` is read from the member, as the argument has been moved from; this needs `fields_` to
// be declared first.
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

TextCells::TextCells(const TextCells& other)
    : fields_(other.fields_),
      own_(other.own_),
      typed_(other.typed_ ? std::make_unique<Typed>(*other.typed_) : nullptr),
      decoding_(other.decoding_),
      length_(other.length_),
      alignment_(other.alignment_) {}

TextCells& TextCells::operator=(const TextCells& other) {
  // The copy is complete before it is moved in, so a failed allocation leaves these cells as they
  // were.
  if (this != &other) *this = TextCells(other);
  return *this;
}

std::string_view TextCells::Get(int obs) const {
  if (alignment_ == Alignment::right) return own_.Get(obs);
  if (IsTyped(obs)) return typed_->texts.at(obs);
  return fields_.Text(obs);
}

std::string_view TextCells::Text(int obs) const {
  std::string_view text = Get(obs);
  if (alignment_ == Alignment::left) {
    while (text.ends_with(' ')) text.remove_suffix(1);
  }
  return text;
}

bool TextCells::IsOwn(int obs) const { return alignment_ == Alignment::right || IsTyped(obs); }

wxString TextCells::Shown(int obs) const {
  const std::string_view text = Get(obs);
  // Texts laid over a file's fields are UTF-8; the file's bytes and right-aligned cells go through
  // `decoding_`.
  if (alignment_ == Alignment::left && IsOwn(obs))
    return wxString::FromUTF8(text.data(), text.size());
  return decoding_.Shown(text);
}

std::string TextCells::ShownText(int obs) const {
  if (alignment_ == Alignment::left && IsOwn(obs)) return std::string(Text(obs));
  return decoding_.ShownUtf8(Text(obs));
}

bool TextCells::Set(int obs, std::string_view text, const DbfTextDecoding& saved) {
  // A zero byte would end the text there in a file in any case.
  text = UpToZeroByte(text);
  const std::string_view kept = saved.CutEncoded(text, length_);
  if (alignment_ == Alignment::right) {
    own_.Set(obs, kept);
  } else {
    SetField(obs, kept, true);
  }
  // What follows a zero byte is dropped without counting as a cut.
  return kept.size() < text.size();
}

void TextCells::SetField(int obs, std::string_view text, bool own) {
  if (own && !GenUtils::IsAscii(text)) {
    if (!typed_) typed_ = std::make_unique<Typed>(std::vector<bool>(fields_.Size()));
    typed_->marks[obs] = true;
    typed_->texts[obs] = text;
    return;
  }
  // A mark and its text go together: `Get` looks the text up with `at`, and a mark left here would
  // hide the field written below.
  if (IsTyped(obs)) {
    typed_->marks[obs] = false;
    typed_->texts.erase(obs);
  }
  const std::span<char> field = fields_.Field(obs);
  std::ranges::fill(field, ' ');
  std::ranges::copy(text.substr(0, field.size()), field.begin());
}

void TextCells::Resize(int length, const DbfTextDecoding& saved) {
  if (alignment_ == Alignment::right) {
    length_ = length;
    for (int obs = 0; obs < std::ssize(own_.starts); ++obs) {
      if (const std::string_view text = own_.Get(obs); std::ssize(text) > length) {
        own_.Set(obs, saved.CutEncoded(text, length));
      }
    }
    return;
  }
  const TextCells old =
      std::exchange(*this, TextCells(FieldArray(fields_.Size(), length), decoding_));
  for (int obs = 0; obs < old.fields_.Size(); ++obs) {
    // The fill after a file's text is not part of it. Blanks before it stay where the text fits,
    // and are otherwise taken for the fill of a writer that puts texts last in their fields.
    std::string_view text = old.Text(obs);
    // For "  ab", a length of 4 keeps both blanks, while 3 trims them and so keeps all of "ab".
    if (std::ssize(text) > length) text = GenUtils::Trim(text);
    const bool own = old.IsOwn(obs);
    SetField(obs, own ? saved.CutEncoded(text, length) : decoding_.Cut(text, length), own);
  }
}

void TextCells::Store(int obs, std::span<char> field) const {
  if (alignment_ == Alignment::left && !IsOwn(obs)) {
    // The file's bytes are passed on without being decoded. `field` must have room for them, as
    // nothing bounds this copy.
    std::ranges::copy(fields_.Bytes(obs), field.begin());
    return;
  }
  // The fill after the text, where readers take it for no part of it.
  const std::string_view text = Get(obs);
  std::ranges::fill(field, ' ');
  std::ranges::copy(text.substr(0, field.size()), field.begin());
}

void TextCells::TakeWritten(int length, std::span<const std::pair<int, std::string_view>> texts,
                            DbfTextDecoding decoding) {
  if (texts.empty() && !typed_ && alignment_ == Alignment::left && length == length_ &&
      decoding == decoding_) {
    return;
  }
  const int size =
      alignment_ == Alignment::left ? fields_.Size() : static_cast<int>(own_.starts.size());
  FieldArray taken(size, length);
  // Moves on only when its observation comes up, so a text out of order would hold back all those
  // after it.
  auto next = texts.begin();
  for (int obs = 0; obs < size; ++obs) {
    std::string_view bytes;
    if (next != texts.end() && next->first == obs) {
      bytes = (next++)->second;
    } else if (alignment_ == Alignment::left && !IsOwn(obs)) {
      bytes = fields_.Bytes(obs);
    } else {
      bytes = Get(obs);
    }
    // `bytes` may be a view into these cells, which are therefore replaced only after the loop.
    std::ranges::copy(bytes.substr(0, taken.Length()), taken.Field(obs).begin());
  }
  *this = TextCells(std::move(taken), std::move(decoding));
}
