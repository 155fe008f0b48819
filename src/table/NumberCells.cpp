/*
 * Holds one period of numbers in up to two forms, the field bytes and the parsed numbers with
 * their undefined flags, and converts between them on demand. Cells built from bytes are parsed
 * one at a time by single reads, or all together by the first call that needs the whole array,
 * which then keeps the result. Cells built from numbers have no bytes until some cell needs digits
 * that its number cannot carry. Single-cell edits write to whichever forms are present, while
 * replacing or resizing the whole period drops the old bytes. At least one form is present at any
 * time, and several methods dereference one form because an earlier call has just filled it.
 */
#include "table/NumberCells.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "table/NumberField.h"
#include "util/NumberText.h"
#include "util/Text.h"

namespace {

template <class Number>
constexpr bool kIsReal = std::is_same_v<Number, double>;

template <class Number>
std::optional<Number> Parse(std::string_view text) {
  if constexpr (kIsReal<Number>) {
    return GenUtils::ParseDouble(text);
  } else {
    return GenUtils::ParseInt64(text);
  }
}

/// What an undefined cell holds.
template <class Number>
Number LeadingNumber(std::string_view text) {
  if constexpr (kIsReal<Number>) {
    return GenUtils::LeadingDouble(text).value_or(0);
  } else {
    return GenUtils::LeadingInt64(text).value_or(0);
  }
}

/// A whole number that 64 bits cannot hold.
bool IsBeyondInt64Text(std::string_view text) {
  // The text has the characters of an integer and still does not parse: 9223372036854775807 fits,
  // while 9223372036854775808 does not.
  return GenUtils::ValidIntChars(text) && !GenUtils::ParseInt64(text);
}

}  // namespace

template <class Number>
NumberCells<Number>::NumberCells(FieldArray fields, int decimals)
    : length_(fields.Length()), decimals_(decimals), fields_(std::move(fields)) {}

template <class Number>
NumberCells<Number>::NumberCells(Values values, int length, int decimals, DigitsOrigin origin)
    : length_(length), decimals_(decimals), origin_(origin), values_(std::move(values)) {}

template <class Number>
NumberCells<Number> NumberCells<Number>::Dates(
    FieldArray fields) requires std::is_same_v<Number, std::int64_t> {
  NumberCells dates(std::move(fields), 0);
  dates.zero_is_none_ = true;
  return dates;
}

// The constructor sets no flags for zeros, so they are marked here. The switch has to be on first,
// because `MarkNone` tests through `IsNone`, which finds nothing while it is off.
template <class Number>
NumberCells<Number> NumberCells<Number>::Dates(
    Values values, int length) requires std::is_same_v<Number, std::int64_t> {
  NumberCells dates(std::move(values), length, 0);
  dates.zero_is_none_ = true;
  dates.MarkNone(*dates.values_);
  return dates;
}

// Although const, the first call writes the mutable cache. The bytes stay beside it, so unchanged
// cells can still be stored as they were read.
template <class Number>
auto NumberCells<Number>::GetValues() const -> const Values& {
  if (values_) return *values_;

  Values values{std::vector<Number>(fields_->Size()), std::vector<bool>(fields_->Size())};
  for (int obs = 0; obs < fields_->Size(); ++obs) {
    const std::string_view text = fields_->Text(obs);
    if (const std::optional<Number> number = Read(text)) {
      values.numbers[obs] = *number;
    } else {
      // The flag, not this number, says that the cell is empty. A date of eight zeros ends up here
      // too, as `Read` rejects it.
      values.numbers[obs] = LeadingNumber<Number>(text);
      values.undefined[obs] = true;
    }
  }
  return values_.emplace(std::move(values));
}

template <class Number>
void NumberCells<Number>::SetValues(Values values) {
  MarkNone(values);
  values_ = std::move(values);
  fields_.reset();
  origin_ = DigitsOrigin::arithmetic;
}

template <class Number>
void NumberCells<Number>::SetValues(const Values& values, const std::vector<bool>& assigned) {
  // With every cell assigned, or none to assign, the whole period is replaced: the bytes go and
  // the digits count as arithmetic. A partial assignment keeps both the bytes and the origin.
  if (std::ranges::find(assigned, false) == assigned.end()) {
    SetValues(values);
    return;
  }
  // Called for its effect: the loop writes through `values_`, which may not have been filled yet.
  GetValues();
  for (std::size_t obs = 0; obs < assigned.size(); ++obs) {
    if (!assigned[obs]) continue;
    values_->numbers[obs] = values.numbers[obs];
    values_->undefined[obs] = values.undefined[obs] || IsNone(values.numbers[obs]);
    if (fields_) {
      // The bytes get the number as the field can hold it, while `values_` keeps it in full. With
      // 2 decimals, 1.239 is stored as 1.24, and `CellsLosingDigits` later finds the loss by
      // comparing the two.
      Format(values_->undefined[obs] ? std::nullopt : std::optional(values.numbers[obs]),
             fields_->Field(obs));
    }
  }
}

template <class Number>
std::optional<Number> NumberCells<Number>::Get(int obs) const {
  if (!values_) return Read(fields_->Text(obs));
  if (values_->undefined[obs]) return std::nullopt;
  return values_->numbers[obs];
}

template <class Number>
std::optional<std::string_view> NumberCells<Number>::FieldText(int obs) const {
  if (!fields_) return std::nullopt;
  const std::string_view text = fields_->Text(obs);
  const std::optional<Number> number = Read(text);
  // The two forms may differ after a partial assignment, and then the text is not that of the
  // cell's number.
  if (!number || (values_ && (values_->undefined[obs] || values_->numbers[obs] != *number))) {
    return std::nullopt;
  }
  return text;
}

template <class Number>
void NumberCells<Number>::Set(int obs, std::optional<Number> number) {
  if (number && IsNone(*number)) number.reset();
  if (fields_) {
    Format(number, fields_->Field(obs));
    // Reading back makes the number the one that the field shows: 123456 in an integer field of 4
    // characters becomes 9999. Without bytes, only the clamp below applies, and a real keeps
    // decimals beyond the field's.
    number = Read(fields_->Text(obs));
  }
  if (values_) {
    values_->numbers[obs] = ClampToField(number.value_or(0), length_);
    values_->undefined[obs] = !number;
  }
}

template <class Number>
bool NumberCells<Number>::SetWritten(
    int obs, std::string_view text) requires std::is_same_v<Number, double> {
  const std::optional<double> number = Read(text);
  if (!number) {
    Set(obs, number);
    return true;
  }
  const GenUtils::DecimalDigits digits = GenUtils::DigitsWritten(GenUtils::Trim(text));
  std::string held;
  // Decimals are given up one at a time until the text fits. In a field of length 5 with 2
  // decimals, 1234.56 is tried as 1234.56, then 1234.6, and is held as 1235.
  for (int decimals = decimals_; decimals >= 0 && held.empty(); --decimals) {
    std::string fixed = GenUtils::FixedText(digits, decimals);
    if (std::ssize(fixed) <= length_) held = std::move(fixed);
  }
  const bool fits = !held.empty();
  if (!fits) {
    std::string field(length_, ' ');
    Format(number, field);
    held = GenUtils::Trim(field);
  }
  const std::optional<double> held_number = Read(held);
  // A double holds fifteen digits as they were written, and its field is written from it.
  constexpr std::ptrdiff_t kSureDigits = std::numeric_limits<double>::digits10;
  if (!fields_ && std::ssize(GenUtils::DigitsWritten(held).digits) <= kSureDigits) {
    Set(obs, held_number);
    return fits;
  }
  // From here on the digits live in the bytes, since the number alone may not reproduce them. If
  // the period had none, every cell gets its bytes now, formatted from its number.
  HoldBytes();
  const std::span<char> field = fields_->Field(obs);
  std::ranges::fill(field, ' ');
  std::ranges::copy(held, field.end() - std::ssize(held));
  if (values_) {
    values_->numbers[obs] = held_number.value_or(0);
    values_->undefined[obs] = !held_number;
  }
  return fits;
}

template <class Number>
auto NumberCells<Number>::Resize(int length, int decimals) -> ResizeLoss {
  // A copy, as the numbers are changed below while the old bytes are still being read.
  Values values = GetValues();
  ResizeLoss loss;
  for (std::size_t obs = 0; obs < values.numbers.size(); ++obs) {
    Number& number = values.numbers[obs];
    const Number clamped = ClampToField(number, length);
    // Undefined cells are clamped too, but not counted, as no defined value changes.
    loss.clamped += clamped != number && !values.undefined[obs];
    number = clamped;
  }

  // Such digits are held only as the bytes of their field.
  std::vector<std::pair<int, std::string_view>> long_numbers;
  if (fields_ && !kIsReal<Number>) {
    for (int obs = 0; obs < fields_->Size(); ++obs) {
      const std::string_view text = fields_->Text(obs);
      if (!values.undefined[obs] || !IsBeyondInt64Text(text)) continue;
      const std::string_view digits = GenUtils::Trim(text);
      if (std::ssize(digits) <= length) {
        long_numbers.emplace_back(obs, digits);
      } else {
        ++loss.emptied;
      }
    }
  }
  // The views in `long_numbers` point into this object's bytes, so their digits must be copied
  // into `resized` before the assignment below releases those bytes.
  NumberCells resized(std::move(values), length, decimals, origin_);
  resized.zero_is_none_ = zero_is_none_;
  resized.SetLongWholes(long_numbers);
  *this = std::move(resized);
  return loss;
}

template <class Number>
std::string_view NumberCells<Number>::LongWhole(int obs) const {
  // A defined number means that the cell no longer stands for such digits. The view returned
  // points into the bytes, so it lasts only until they are changed or dropped.
  if (kIsReal<Number> || !fields_ || (values_ && !values_->undefined[obs])) return {};
  const std::string_view text = fields_->Text(obs);
  return IsBeyondInt64Text(text) ? GenUtils::Trim(text) : std::string_view();
}

template <class Number>
void NumberCells<Number>::SetLongWholes(std::span<const std::pair<int, std::string_view>> digits) {
  if (digits.empty()) return;
  // The order matters: `HoldBytes` formats from `values_` when there are no bytes, and
  // `PutLongWhole` then writes to both forms.
  GetValues();
  HoldBytes();
  for (const auto& [obs, number] : digits) PutLongWhole(obs, number);
}

template <class Number>
void NumberCells<Number>::HoldBytes() {
  if (fields_) return;
  // Filled as a local first, because `Store` formats from the numbers only while `fields_` is
  // empty. Had the member been set before the loop, `Store` would copy its blanks instead.
  FieldArray fields(static_cast<int>(values_->numbers.size()), length_);
  for (int obs = 0; obs < fields.Size(); ++obs) Store(obs, fields.Field(obs));
  fields_ = std::move(fields);
}

template <class Number>
void NumberCells<Number>::PutLongWhole(int obs, std::string_view digits) {
  const std::span<char> field = fields_->Field(obs);
  std::ranges::fill(field, ' ');
  std::ranges::copy(digits, field.end() - std::ssize(digits));
  values_->numbers[obs] = LeadingNumber<Number>(digits);
  // The flag marks the digits as not held by the number: `Resize` and `LongWhole` look for long
  // digits only in undefined cells.
  values_->undefined[obs] = true;
}

template <class Number>
void NumberCells<Number>::Store(int obs, std::span<char> field) const {
  if (fields_) {
    // `Bytes` rather than `Text`, so that whatever follows a zero byte is copied as well. `field`
    // needs room for the full length.
    std::ranges::copy(fields_->Bytes(obs), field.begin());
  } else {
    Format(Get(obs), field);
  }
}

template <class Number>
LostDigits NumberCells<Number>::CellsLosingDigits() const {
  // Bytes from a file are saved as they are, and the numbers read from them are theirs.
  if constexpr (!kIsReal<Number>) {
    // A whole number too wide for its field is saved as the nearest that fits.
    if (!values_) return {};
    LostDigits losing;
    for (std::size_t obs = 0; obs < values_->numbers.size(); ++obs) {
      const Number number = values_->numbers[obs];
      if (values_->undefined[obs]) continue;
      // With bytes, the loss is what they read back as: 123456 assigned to a field of 4 characters
      // has the bytes 9999 and counts. Without them, the clamp gives what would be stored.
      const Number saved = fields_ ? Read(fields_->Text(static_cast<int>(obs))).value_or(number)
                                   : ClampToField(number, length_);
      losing.cells += saved != number;
    }
    return losing;
  } else if (!values_) {
    return {};
  } else if (!fields_) {
    return ::CellsLosingDigits(values_->numbers, values_->undefined, length_, decimals_, origin_);
  } else {
    // Those that were given a number have the bytes that the field makes of it. Of a text's
    // numbers, such as a CSV file's, every digit counts there too.
    std::vector<double> assigned;
    for (int obs = 0; obs < fields_->Size(); ++obs) {
      const double number = values_->numbers[obs];
      // A number equal to the one its bytes give is skipped, however many digits the text has. One
      // that differs was assigned and then shortened by the field, as 1.239 to 1.24.
      if (!values_->undefined[obs] && Read(fields_->Text(obs)) != number) {
        assigned.push_back(number);
      }
    }
    return ::CellsLosingDigits(assigned, std::vector<bool>(assigned.size()), length_, decimals_,
                               origin_);
  }
}

template <class Number>
std::optional<Number> NumberCells<Number>::Read(std::string_view text) const {
  const std::optional<Number> number = Parse<Number>(text);
  return number && IsNone(*number) ? std::nullopt : number;
}

// Only adds flags. A cell already undefined stays so, whatever its number.
template <class Number>
void NumberCells<Number>::MarkNone(Values& values) const {
  for (std::size_t obs = 0; obs < values.numbers.size(); ++obs) {
    if (IsNone(values.numbers[obs])) values.undefined[obs] = true;
  }
}

template <class Number>
void NumberCells<Number>::Format(std::optional<Number> number, std::span<char> field) const {
  if (!number) {
    std::ranges::fill(field, ' ');
  } else if constexpr (kIsReal<Number>) {
    StoreNumber(*number, decimals_, field);
  } else {
    StoreNumber(*number, field);
  }
}

// The members are defined in this source file, so other files can link only against the types
// instantiated here. Members whose `requires` clause fails for a type are left out of its
// instantiation.
template class NumberCells<double>;
template class NumberCells<std::int64_t>;
