#pragma once

#include <span>
#include <string_view>

#include "table/FieldArray.h"

/// One period of a column of texts, which are kept as bytes whatever their encoding.
class TextCells {
 public:
  /// Cells from a file, which are shown with their fill. A text that is set is left-aligned.
  explicit TextCells(FieldArray fields);
  /// Empty cells of our own, which are shown as they were set, blanks and all, and written
  /// right-aligned.
  TextCells(int size, int length);

  std::string_view Get(int obs) const;
  /// A text that is too long is cut, between two characters if it is UTF-8.
  void Set(int obs, std::string_view text);

  /// The fill goes before any of a text does.
  void Resize(int length);

  void Store(int obs, std::span<char> field) const;

 private:
  enum class Alignment { left, right };

  /// Our own texts are kept left-aligned and filled with zero bytes, which no text holds, so that
  /// their own blanks stay apart from the fill.
  FieldArray fields_;
  Alignment alignment_;
};
