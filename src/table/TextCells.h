#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <wx/string.h>

#include "io/DbfCodePage.h"
#include "table/FieldArray.h"

/// One period of a column of texts, which are kept as bytes whatever their encoding.
class TextCells {
 public:
  /// Cells from a file, which are shown with their fill, as `decoding` has them. A text that is set
  /// is left-aligned.
  explicit TextCells(FieldArray fields, DbfTextDecoding decoding = {});
  /// Empty cells of our own, which are shown as they were set, blanks and all, and written
  /// left-aligned, as a file's texts are. They take the memory of their texts, not that of the
  /// longest.
  TextCells(int size, int length);

  std::string_view Get(int obs) const;
  /// Without the blanks that fill a file's field, which are no part of its text. Our own texts keep
  /// all of theirs.
  std::string_view Text(int obs) const;
  /// As the grid shows it: `Get` in the code page of its file.
  wxString Shown(int obs) const { return decoding_.Shown(Get(obs)); }
  /// `Text` as it is shown, in UTF-8.
  std::string ShownText(int obs) const { return decoding_.ShownUtf8(Text(obs)); }
  /// How the bytes of the cells that are not UTF-8 are shown.
  const DbfTextDecoding& Decoding() const { return decoding_; }

  /// A text that is too long is cut, between two characters if it is UTF-8.
  void Set(int obs, std::string_view text);

  /// The fill goes before any of a text does.
  void Resize(int length);

  void Store(int obs, std::span<char> field) const;

 private:
  enum class Alignment { left, right };

  /// Our own texts, one after another in `bytes`. A cell has `room[obs]` bytes from
  /// `starts[obs]` on, the text and then zero bytes, which no text holds. A text that does not fit
  /// its room goes to the end, and the bytes that are left behind are gathered up from time to
  /// time.
  struct OwnTexts {
    std::string bytes = {};
    std::vector<std::uint64_t> starts = {};
    std::vector<std::uint32_t> room = {};
    std::size_t unused = 0;

    std::string_view Get(int obs) const;
    void Set(int obs, std::string_view text);
    void Compact();
  };

  /// Texts from a file, with their fill of blanks.
  FieldArray fields_;
  OwnTexts own_;
  DbfTextDecoding decoding_;
  int length_;
  Alignment alignment_;
};
