#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "io/DbfCodePage.h"
#include "table/FieldArray.h"

/// One period of a column of texts, which are kept as bytes whatever their encoding. Each cell
/// holds either its file's bytes, in the code page of the file, or a text of our own in UTF-8.
class TextCells {
 public:
  /// Cells from a file, which are shown with their fill, as `decoding` has them. A text that is set
  /// is left-aligned.
  explicit TextCells(FieldArray fields, DbfTextDecoding decoding = {});
  /// Empty cells of our own, which are shown as they were set, blanks and all, and written
  /// left-aligned, as a file's texts are. They take the memory of their texts, not that of the
  /// longest.
  TextCells(int size, int length);
  TextCells(const TextCells& other);
  TextCells& operator=(const TextCells& other);
  TextCells(TextCells&&) noexcept = default;
  TextCells& operator=(TextCells&&) noexcept = default;
  ~TextCells() = default;

  std::string_view Get(int obs) const;
  /// Without the blanks that fill a file's field, which are no part of its text. Our own texts keep
  /// all of theirs.
  std::string_view Text(int obs) const;
  /// As the grid shows it: `Get` in the code page of its file.
  wxString Shown(int obs) const;
  /// `Text` as it is shown, in UTF-8.
  std::string ShownText(int obs) const;
  /// How the bytes of the file's cells are shown.
  const DbfTextDecoding& Decoding() const { return decoding_; }
  /// Whether the cell holds a text of ours rather than its file's bytes. The bytes of ours are
  /// UTF-8 where they were set, and those of a CSV file where they were read from one.
  bool IsOwn(int obs) const;

  /// A text of ours, in UTF-8, which is cut between two characters where it takes more bytes than
  /// the field holds in the code page that the table is saved in, `saved`, or in UTF-8 where that
  /// cannot hold it, as the save then writes it. True when it is cut.
  bool Set(int obs, std::string_view text, const DbfTextDecoding& saved = {});

  /// The fill goes before any of a text does. A text too long for `length` is cut between two
  /// characters: a file's in its code page, one of ours as `Set` cuts it.
  void Resize(int length, const DbfTextDecoding& saved = {});

  void Store(int obs, std::span<char> field) const;

  /// A file that is the table's from now on holds the cells as `Store` gives them, or as `texts`
  /// has them, by observation in ascending order, where it holds them otherwise, in fields of
  /// `length` bytes, no fewer than the cells', and shows them as `decoding` does. From now on they
  /// are that file's cells, as a reopened file's would be, and are shown as before.
  void TakeWritten(int length, std::span<const std::pair<int, std::string_view>> texts,
                   DbfTextDecoding decoding);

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

  /// Writes over a file's field. An ASCII text is the same in every code page, and so takes no
  /// mark.
  void SetField(int obs, std::string_view text, bool own);

  /// Texts from a file, with their fill of blanks.
  FieldArray fields_;
  OwnTexts own_;
  /// Of a file's cells, those that hold a text of ours that is not ASCII: a mark each, and the
  /// texts, which may take more bytes than the field.
  struct Typed {
    std::vector<bool> marks;
    std::unordered_map<int, std::string> texts;
  };

  bool IsTyped(int obs) const { return typed_ && typed_->marks[obs]; }

  /// Null while all hold the file's bytes, so that a column costs no more than its file's bytes.
  std::unique_ptr<Typed> typed_;
  DbfTextDecoding decoding_;
  int length_;
  Alignment alignment_;
};
