#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <wx/string.h>

#include "io/DbfFormat.h"
#include "table/FieldArray.h"
#include "table/NumberCells.h"
#include "table/TextCells.h"

class DbfGridTableBase;

/// A date is the number yyyymmdd.
enum class ColType { real = 1, integer, string, date };

/// Indexed [period][observation].
template <class Value>
using ByPeriod = std::vector<std::vector<Value>>;

/// All about a column but its values.
struct ColProperties {
  wxString name;
  ColType type = ColType::real;
  int field_len = 0;
  int decimals = 0;
  int displayed_decimals = 0;
  int time_steps = 1;  ///< 1, or the table's.
};

/// One column of the table, with a value and an undefined flag for each period and observation.
/// What was read from a file is written back byte for byte, except where it has been changed.
///
/// A period that the column does not have means period 0. Even reading is for one thread at a time.
class DbfColContainer {
 public:
  using RealCells = NumberCells<double>;
  using IntegerCells = NumberCells<std::int64_t>;  ///< Dates too.
  using Cells = std::variant<RealCells, IntegerCells, TextCells>;

  static constexpr int kMaxTextLength = 254;
  static constexpr int kMaxNumberLength = 20;
  /// The widest field of whole numbers that GDAL, and every program built on it, reads as
  /// integers; it reads a wider one as reals, and so rounds numbers beyond 2^53.
  static constexpr int kWidestIntegerLength = 18;
  static constexpr int kMaxDecimals = 15;
  static constexpr int kDateLength = 8;

  /// Zeros, empty texts or undefined dates.
  DbfColContainer(int size, const ColProperties& properties);
  /// One period, of the kind and the sizes that `properties` name.
  DbfColContainer(int size, const ColProperties& properties, Cells cells);
  /// A field of a file, with its bytes for each period, whose texts are shown as `decoding` has
  /// them. See `ReadDbfColumns`.
  DbfColContainer(const DbfFieldDesc& field, std::vector<FieldArray> periods,
                  const DbfTextDecoding& decoding = {});

  DbfColContainer(DbfColContainer&&) = default;
  DbfColContainer& operator=(DbfColContainer&&) = default;

  const ColProperties& Properties() const { return properties_; }
  int Size() const { return size_; }
  bool IsNumeric() const;
  /// How a DBF file describes the column.
  DbfFieldDesc GetFieldDesc() const;
  /// How the name is shown, where its bytes in the file were not UTF-8.
  const DbfTextDecoding& GetNameDecoding() const { return name_decoding_; }

  /// False, with nothing changed, for a name or sizes that a DBF field of this type cannot have,
  /// and for a space-time id field or its name. What stays as it is, is not tested, since other
  /// programs make fields beyond our limits. Only a real column has decimals to change, and only a
  /// change of length or decimals touches the values. Says how many numbers a field made too
  /// short for them changes: those beyond 64 bits are emptied, others become the nearest that fit.
  [[nodiscard]] bool ChangeProperties(const wxString& name, int field_len, int decimals,
                                      int displayed_decimals);

  // Empty for a column of texts or dates. An undefined cell gives whatever number it holds.
  std::vector<double> GetDoubleVec(int period = 0) const;
  std::vector<std::int64_t> GetInt64Vec(int period = 0) const;
  ByPeriod<double> GetDoubleArray() const;

  /// The cells of a column of texts as they are shown, and of any other as a file would hold them.
  std::vector<wxString> GetStringVec(int period = 0) const;
  /// The cells of any column as a file would hold them, without their fill: keys to match by.
  std::vector<std::string> GetTrimmedTexts(int period = 0) const;

  /// A text is never undefined.
  std::vector<bool> GetUndefined(int period = 0) const;
  ByPeriod<bool> GetUndefinedArray() const;
  /// For each cell of an integer column, the digits of a whole number beyond 64 bits that it
  /// holds, or nothing. Such a cell counts as undefined, yet a file holds its digits. Empty when no
  /// cell holds one.
  std::vector<std::string> GetLongWholes(int period = 0) const;
  /// Whether some cell of the period holds a number: a defined one, or such a whole number. For
  /// numeric columns.
  bool HoldsNumbers(int period = 0) const;

  // These do nothing to a space-time id field, or with a wrong number of values.

  /// A value that is not finite becomes undefined, and every other defined; so does one beyond
  /// what 64 bits can hold in an integer column. Returns how many of those there were. For numeric
  /// columns.
  int SetFromDoubleVec(std::span<const double> values, int period = 0);
  void SetFromInt64Vec(std::span<const std::int64_t> values, int period = 0);
  /// An undefined cell is saved as blanks. A text that is flagged is emptied. A cell whose flag
  /// stays as it was keeps its bytes.
  void SetUndefined(const std::vector<bool>& undefined, int period = 0);
  /// Gives the cells that `assigned` names their value, or leaves them undefined where `undefined`
  /// says so, as `SetFromDoubleVec` would. Every other cell stays as it is, bytes and all. Returns
  /// how many finite values an integer column could not hold.
  int SetCells(std::span<const double> values, const std::vector<bool>& undefined,
               const std::vector<bool>& assigned, int period = 0);
  void SetCells(std::span<const std::int64_t> values, const std::vector<bool>& undefined,
                const std::vector<bool>& assigned, int period = 0);

  /// Gives the cells of an integer column the digits that `digits` has for them, of whole numbers
  /// beyond 64 bits, where the field is wide enough, and leaves them undefined. Returns how many
  /// it gave.
  int SetLongWholes(const std::vector<std::string>& digits, int period = 0);

  /// Takes period 0 of `source`, bytes, values and flags. False, with nothing changed, unless the
  /// two agree in size, type and length, and as reals in decimals too.
  [[nodiscard]] bool CopyFrom(const DbfColContainer& source, int period);

  // One cell.

  /// As the grid shows it: a real of a file with the digits of its field, rounded by them where the
  /// column shows fewer decimals. Empty when it is undefined.
  wxString GetCellText(int obs, int period) const;
  /// All that the table holds of it, as UTF-8: a text as it is shown, without the blanks that
  /// fill the field of a file (see `TextCells::Text`), a real with the digits of its file's field
  /// or else the fewest that read back as it, and never as a whole number, a date as the eight
  /// digits yyyymmdd, the digits of a whole
  /// number beyond 64 bits as its field keeps them, and nothing for any other undefined value. Not
  /// what a file may hold, such as the asterisks of a missing number.
  std::string GetValueText(int obs, int period) const;
  /// The bytes of a text as the table holds them, without the blanks that fill the field of a
  /// file; empty for a cell of any other type.
  std::string_view GetHeldText(int obs, int period) const;
  /// Whether a text is one of ours rather than its file's bytes; see `TextCells::IsOwn`.
  bool IsOwnText(int obs, int period) const;
  /// How the bytes of a period's texts from its file are shown; null for a column of any other
  /// type.
  const DbfTextDecoding* GetTextDecoding(int period) const;
  /// As the user typed it: blanks make the cell undefined. A number or date cell keeps its value
  /// where the text is no number or date, and says so; a number that its field cannot hold gives
  /// the nearest that it can, with a notice that names it as the field holds it. A text is cut to
  /// what its field holds once saved, with a notice.
  void SetCellText(int obs, int period, const wxString& text);
  /// As a file holds it. `field` has the column's length.
  void StoreField(int obs, int period, std::span<char> field) const;
  /// A file that is the table's from now on holds the column as it is shown, with its name as
  /// `name_bytes` where they are given, and its texts `length` bytes wide, those in `texts` (by
  /// record, of `periods` periods) as they have them, and shows them as `decoding` does: the column
  /// holds them so too. See `TextCells::TakeWritten`.
  void TakeWritten(int length, const std::optional<std::string>& name_bytes,
                   std::span<const std::pair<int, std::string>> texts, int periods,
                   const DbfTextDecoding& decoding);
  /// The numbers, of all the periods, that a file would hold with fewer digits than the column.
  LostDigits CellsLosingDigits() const;

  /// The observations by their values in period 0, and in record order where those are equal.
  /// Undefined values count as 0, and texts go by the codes of the characters shown, without their
  /// fill.
  std::vector<int> SortedObservations(bool ascending) const;

  /// Which file of a space-time pair the column came from, as one period cannot tell.
  bool from_time_table = false;

 private:
  friend class DbfGridTableBase;

  int ValidPeriod(int period) const;
  bool AllowsSizes(int field_len, int decimals) const;
  RealCells::ResizeLoss Resize(int field_len, int decimals);
  template <class Number>
  std::vector<Number> GetNumbers(int period) const;
  template <class Number>
  int SetNumbers(std::span<const Number> values, int period,
                 const std::vector<bool>* undefined = nullptr,
                 const std::vector<bool>* assigned = nullptr);
  bool IsIdField(const wxString& name) const;
  bool IsWritable() const { return !IsIdField(properties_.name); }
  /// How the code page that the table is saved in holds a text.
  DbfTextDecoding SavedTexts() const;
  void MarkChanged();

  int size_;
  ColProperties properties_;
  char type_letter_;
  std::string name_bytes_;  ///< See `DbfFieldDesc::name_bytes`.
  DbfTextDecoding name_decoding_;
  std::vector<Cells> periods_;
  DbfGridTableBase* table_ = nullptr;  ///< Null until a table adopts the column.
};
