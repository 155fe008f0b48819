#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "table/FieldArray.h"
#include "table/NumberField.h"

/// One period of a column of reals (`double`), or of integers or dates (`std::int64_t`).
///
/// Cells from a file stay the file's bytes, and so are written back unchanged, until the period is
/// replaced or resized. Editing a cell changes the bytes of that cell alone. They are parsed when
/// all the numbers are first asked for.
template <class Number>
class NumberCells {
 public:
  struct Values {
    std::vector<Number> numbers;  ///< An undefined cell may hold any finite number.
    std::vector<bool> undefined;
  };

  NumberCells(FieldArray fields, int decimals);
  /// Reals that a text wrote, such as a file, have all of their digits counted by
  /// `CellsLosingDigits`.
  NumberCells(Values values, int length, int decimals,
              DigitsOrigin origin = DigitsOrigin::arithmetic);

  /// Dates, the numbers yyyymmdd, of which 0 is none: GDAL and other programs write a missing date
  /// as eight zeros. Such a cell is undefined wherever its value is taken, and a file's bytes of it
  /// are written back as they are.
  static NumberCells Dates(FieldArray fields) requires std::is_same_v<Number, std::int64_t>;
  static NumberCells Dates(Values values, int length) requires std::is_same_v<Number, std::int64_t>;

  const Values& GetValues() const;
  /// Values that are computed.
  void SetValues(Values values);
  /// Gives the cells that `assigned` names their numbers and flags from `values`. Every other cell
  /// stays as it is, bytes and all, and the digits of the numbers count as before.
  void SetValues(const Values& values, const std::vector<bool>& assigned);
  /// Parses no other cell.
  std::optional<Number> Get(int obs) const;
  /// The text of the cell's field when its number is the one read from it, as that of a file that
  /// has not been changed: digits that a double may not hold.
  std::optional<std::string_view> FieldText(int obs) const;
  /// A number is clamped to the field.
  void Set(int obs, std::optional<Number> number);
  /// A number as a text writes it, such as one typed, which `ParseDouble` takes: the field keeps
  /// its digits, as those of a file, with no more decimals than it has, and fewer where the whole
  /// part needs the room, rounded by the digits, half away from zero. The cell's number is then the
  /// one that the field holds, for every use: 2.675 in a field of 2 decimals is 2.68. False where
  /// even its whole part is too wide, and the field keeps the nearest number that it can hold.
  /// Blanks empty the cell.
  [[nodiscard]] bool SetWritten(int obs,
                                std::string_view text) requires std::is_same_v<Number, double>;

  struct ResizeLoss {
    int emptied = 0;  ///< Whole numbers beyond 64 bits that the field is too short for.
    int clamped = 0;
  };
  /// Clamps every number to the new field. A whole number beyond 64 bits keeps its digits where
  /// the new field is wide enough for them.
  ResizeLoss Resize(int length, int decimals);

  /// The digits of a whole number beyond 64 bits that a cell holds from a file, without the
  /// blanks around them; empty for any other cell. Such a cell counts as undefined.
  std::string_view LongWhole(int obs) const;
  /// Gives cells the digits of such numbers, which must fit the field.
  void SetLongWholes(std::span<const std::pair<int, std::string_view>> digits);

  void Store(int obs, std::span<char> field) const;
  /// The defined numbers that the bytes that `Store` gives would not read back as: reals too long
  /// for the field, and whole numbers too wide for it.
  LostDigits CellsLosingDigits() const;

 private:
  /// What a cell's text, or a number that it is given, stands for.
  std::optional<Number> Read(std::string_view text) const;
  bool IsNone(Number number) const { return zero_is_none_ && number == 0; }
  void MarkNone(Values& values) const;
  void Format(std::optional<Number> number, std::span<char> field) const;
  /// Gives the cells bytes of their own, as a file would hold them, where they have none.
  void HoldBytes();
  void PutLongWhole(int obs, std::string_view digits);

  int length_;
  int decimals_;
  DigitsOrigin origin_ = DigitsOrigin::arithmetic;
  bool zero_is_none_ = false;
  std::optional<FieldArray> fields_;
  /// Never absent together with `fields_`, and in step with it when both are there.
  mutable std::optional<Values> values_;
};
