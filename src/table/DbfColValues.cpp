// A column's values, by the period and by the cell.

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "io/FieldText.h"
#include "table/DateNumber.h"
#include "table/DbfColContainer.h"
#include "table/NumberField.h"
#include "util/NumberText.h"
#include "util/Text.h"
#include "util/UserMessages.h"

namespace {

using Cells = DbfColContainer::Cells;
using IntegerCells = DbfColContainer::IntegerCells;
using RealCells = DbfColContainer::RealCells;

/// Calls `use` with the reals or the integers, and returns its result.
template <class AnyCells, class Use>
auto WithNumbers(AnyCells& cells, Use use) {
  // The test picks the kind held, and both calls of `use` must return the same type. Cells of
  // texts match neither kind, and `std::get` then throws, so callers rule out a column of texts
  // first.
  if (auto* const reals = std::get_if<RealCells>(&cells)) return use(*reals);
  return use(std::get<IntegerCells>(cells));
}

/// Returns how many finite numbers the cells cannot hold, of those not flagged in `undefined`. When
/// `assigned` is given, only the cells that it names change.
template <class To, class From>
int Assign(std::span<const From> numbers, const std::vector<bool>* undefined,
           const std::vector<bool>* assigned, NumberCells<To>& cells) {
  // Each cell starts as a defined 0. Cells skipped below keep that placeholder, which does no harm
  // because `SetValues` then gets `assigned` too and leaves them alone.
  typename NumberCells<To>::Values values{std::vector<To>(numbers.size()),
                                          std::vector<bool>(numbers.size())};
  int beyond = 0;
  for (std::size_t obs = 0; obs < numbers.size(); ++obs) {
    if (assigned && !(*assigned)[obs]) continue;
    const bool flagged = undefined && (*undefined)[obs];
    // A flagged cell still stores its number when the type can hold it, so an undefined cell may
    // carry a value underneath its flag.
    if (const std::optional<To> number = StorableNumber<To>(numbers[obs])) {
      values.numbers[obs] = *number;
      values.undefined[obs] = flagged;
    } else {
      values.undefined[obs] = true;
      // Only a finite, unflagged number counts as lost. For integer cells, 1e300 adds one, while
      // NaN, an infinity or a flagged 1e300 makes the cell undefined without being counted.
      beyond += !flagged && std::isfinite(numbers[obs]);
    }
  }
  if (assigned) {
    cells.SetValues(values, *assigned);
  } else {
    cells.SetValues(std::move(values));
  }
  return beyond;
}

// Splits the number by division: 20240305 / 10000 is 2024, 20240305 / 100 % 100 is 3 and 20240305
// % 100 is 5, which the padding turns into "2024 03 05".
std::string DateText(std::int64_t date) {
  char text[64];
  std::snprintf(text, sizeof text, "%04" PRId64 " %02" PRId64 " %02" PRId64, date / 10000,
                date / 100 % 100, date % 100);
  return text;
}

/// Too many digits give the nearer end of the type.
std::optional<std::int64_t> TypedInteger(std::string_view text) {
  // Once the characters are known to form a whole number, a failed parse below can only mean too
  // many digits, so the fallback to an end of the range never hides a text that is no number.
  if (!GenUtils::ValidIntChars(text)) return std::nullopt;
  using Limits = std::numeric_limits<std::int64_t>;
  // The sign is looked for after trimming, since a leading blank would hide it and send a large
  // negative number to the wrong end of the range.
  const bool negative = GenUtils::Trim(text).starts_with('-');
  return GenUtils::ParseInt64(text).value_or(negative ? Limits::min() : Limits::max());
}

/// A whole number typed into a field of `length` characters that holds none as far from zero.
bool IsBeyondField(std::string_view typed, int length) {
  const std::optional<std::int64_t> number = TypedInteger(typed);
  // The number is too wide when clamping alters it: 1234 in a field of 3 characters does not come
  // back as 1234, but 123 does. A sign takes up a character too, so -123 does not fit there
  // either.
  return number && ClampToField(*number, length) != *number;
}

/// A whole number that 64 bits cannot hold, in a field wide enough for more than they can. In a
/// narrower field the field's own limit is the nearest value that can be kept.
bool IsBeyondInt64InField(std::string_view text, int length) {
  // Text that is no whole number, or one that 64 bits can hold, is left for the other checks to
  // judge.
  if (!GenUtils::ValidIntChars(text) || GenUtils::ParseInt64(text)) return false;
  constexpr int kDigitsBeyondInt64 = std::numeric_limits<std::int64_t>::digits10 + 1;
  const bool negative = GenUtils::Trim(text).starts_with('-');
  // `digits10` is 18 for this type, so 19 digits are the fewest that can go beyond it. A positive
  // number thus needs a field of at least 19 characters and a negative one 20, for its sign. In a
  // field of 18, twenty nines are not refused here but go on to be limited by the field.
  return length - (negative ? 1 : 0) >= kDigitsBeyondInt64;
}

/// As the CSV reader takes a date (see `DateNumber`), or as the grid shows one: "2024 03 05".
std::optional<std::int64_t> TypedDate(std::string_view text) {
  std::string date(GenUtils::Trim(text));
  // The length is tested first, which makes reading characters 4 and 7 valid. Just this one layout
  // is rewritten, "2024 03 05" to "2024-03-05"; any other text goes to `DateNumber` trimmed but
  // otherwise as typed.
  if (date.size() == sizeof "yyyy mm dd" - 1 && date[4] == ' ' && date[7] == ' ') {
    date[4] = date[7] = '-';
  }
  return DateNumber(date);
}

/// Why a cell of that type refuses the text, which is not blank; empty where it takes it.
wxString Refusal(const ColProperties& properties, std::string_view typed) {
  const wxString shown = wxString::FromUTF8(std::string(GenUtils::Trim(typed)));
  const wxString typed_into = wxString::Format("\"%s\" typed into %s ", shown, properties.name);
  switch (properties.type) {
    case ColType::real:
      if (GenUtils::ParseDouble(typed)) return {};
      return typed_into + "is no number, so the cell keeps its value.";
    case ColType::integer:
      // This has to come before `TypedInteger`, which accepts such a number by giving the end of
      // the 64-bit range. In the other order the cell would silently take a value that nobody
      // typed.
      if (IsBeyondInt64InField(typed, properties.field_len)) {
        return "The whole number " + shown +
               " is beyond what 64 bits can hold, so the cell keeps its value.";
      }
      if (TypedInteger(typed)) return {};
      return typed_into + "is no whole number, so the cell keeps its value.";
    case ColType::date:
      if (TypedDate(typed)) return {};
      return typed_into +
             "is no day of the calendar in a form that a date takes (2020-01-05, 2020/01/05, "
             "20200105 or 2020 01 05), so the cell keeps its value.";
    case ColType::string: return {};
  }
  return {};
}

// Each key is computed once, before sorting, and kept beside its observation. A key that is a view
// must therefore point to characters that stay in place until the sort is done.
template <class KeyOf>
std::vector<int> SortByKey(int size, bool ascending, KeyOf key_of) {
  using Entry = std::pair<decltype(key_of(0)), int>;
  std::vector<Entry> entries(size);
  for (int obs = 0; obs < size; ++obs) entries[obs] = {key_of(obs), obs};
  if (ascending) {
    std::ranges::stable_sort(entries, std::less(), &Entry::first);
  } else {
    // Sorting with `greater` rather than reversing an ascending result keeps equal keys in record
    // order. Keys 5, 7, 5 give 1, 0, 2 here; a reversal would give 1, 2, 0.
    std::ranges::stable_sort(entries, std::greater(), &Entry::first);
  }
  std::vector<int> order(size);
  std::ranges::transform(entries, order.begin(), &Entry::second);
  return order;
}

}  // namespace

template <class Number>
std::vector<Number> DbfColContainer::GetNumbers(int period) const {
  // This test must precede `WithNumbers`, which throws for texts. It also turns away dates,
  // although they are kept in integer cells.
  if (!IsNumeric()) return {};
  std::vector<Number> numbers(size_);
  WithNumbers(periods_[ValidPeriod(period)], [&](const auto& cells) {
    std::ranges::transform(cells.GetValues().numbers, numbers.begin(),
                           [](auto number) { return ConvertNumber<Number>(number); });
  });
  return numbers;
}

std::vector<double> DbfColContainer::GetDoubleVec(int period) const {
  return GetNumbers<double>(period);
}

std::vector<std::int64_t> DbfColContainer::GetInt64Vec(int period) const {
  return GetNumbers<std::int64_t>(period);
}

ByPeriod<double> DbfColContainer::GetDoubleArray() const {
  // A column that is not numeric gets no periods at all, rather than a row of empty ones.
  ByPeriod<double> values(IsNumeric() ? periods_.size() : 0);
  for (int period = 0; period < std::ssize(values); ++period) values[period] = GetDoubleVec(period);
  return values;
}

std::vector<wxString> DbfColContainer::GetStringVec(int period) const {
  std::vector<wxString> texts(size_);
  std::string field(properties_.field_len, ' ');
  for (int obs = 0; obs < size_; ++obs) {
    if (properties_.type == ColType::string) {
      texts[obs] = GetCellText(obs, period);
    } else {
      // One buffer serves all the cells, so what is taken from it has to be copied before the next
      // cell overwrites it.
      StoreField(obs, period, field);
      texts[obs] = GenUtils::FromFileBytes(UpToZeroByte(field));
    }
  }
  return texts;
}

std::vector<std::string> DbfColContainer::GetTrimmedTexts(int period) const {
  std::vector<std::string> texts(size_);
  std::string field(properties_.field_len, ' ');
  for (int obs = 0; obs < size_; ++obs) {
    // Texts go through the field as well, so the keys are bytes as a file would hold them and may
    // differ from what `GetStringVec` gives for the same cells.
    StoreField(obs, period, field);
    texts[obs] = GenUtils::Trim(UpToZeroByte(field));
  }
  return texts;
}

std::vector<bool> DbfColContainer::GetUndefined(int period) const {
  // Answered without `WithNumbers`, which has no case for texts: one false flag for each
  // observation.
  if (properties_.type == ColType::string) return std::vector<bool>(size_);
  return WithNumbers(periods_[ValidPeriod(period)],
                     [](const auto& cells) { return cells.GetValues().undefined; });
}

ByPeriod<bool> DbfColContainer::GetUndefinedArray() const {
  ByPeriod<bool> flags(periods_.size());
  for (int period = 0; period < std::ssize(flags); ++period) flags[period] = GetUndefined(period);
  return flags;
}

std::vector<std::string> DbfColContainer::GetLongWholes(int period) const {
  std::vector<std::string> digits;
  const auto* const integers = std::get_if<IntegerCells>(&periods_[ValidPeriod(period)]);
  // Dates are integer cells too, so the kind of the cells alone does not settle it and the type is
  // tested as well.
  if (!integers || properties_.type != ColType::integer) return digits;
  for (int obs = 0; obs < size_; ++obs) {
    const std::string_view number = integers->LongWhole(obs);
    if (number.empty()) continue;
    // The result is sized only at the first find, which is how an empty vector comes to mean that
    // no cell holds such a number. With three cells and a find in the second, the first and third
    // entries are empty strings.
    if (digits.empty()) digits.resize(size_);
    digits[obs] = number;
  }
  return digits;
}

bool DbfColContainer::HoldsNumbers(int period) const {
  const std::vector<bool> undefined = GetUndefined(period);
  // The digits are searched for only if every cell is undefined, because a single defined cell
  // already settles the answer.
  return std::ranges::find(undefined, false) != undefined.end() || !GetLongWholes(period).empty();
}

int DbfColContainer::SetLongWholes(const std::vector<std::string>& digits, int period) {
  if (properties_.type != ColType::integer || !IsWritable() || std::ssize(digits) != size_) {
    return 0;
  }
  std::vector<std::pair<int, std::string_view>> fitting;
  for (int obs = 0; obs < size_; ++obs) {
    const std::string& number = digits[obs];
    // Digits that the field has no room for are passed over and not counted, such as 20 digits for
    // a field of 19. Their cells stay as they were.
    if (!number.empty() && std::ssize(number) <= properties_.field_len) {
      // The views point into `digits`, which outlives the call that uses them.
      fitting.emplace_back(obs, number);
    }
  }
  // With nothing to give, the column is left unmarked as well as unchanged.
  if (fitting.empty()) return 0;
  std::get<IntegerCells>(periods_[ValidPeriod(period)]).SetLongWholes(fitting);
  MarkChanged();
  return static_cast<int>(fitting.size());
}

template <class Number>
int DbfColContainer::SetNumbers(std::span<const Number> values, int period,
                                const std::vector<bool>* undefined,
                                const std::vector<bool>* assigned) {
  // A null pointer means that the flags were not given, which is allowed. Flags that are given
  // must cover every observation, since `Assign` indexes them without a check of its own.
  const auto fits = [&](const std::vector<bool>* flags) {
    return !flags || std::ssize(*flags) == size_;
  };
  // Everything is tested before the first change, so a refused call leaves the column whole. Its 0
  // looks the same to the caller as a call in which every number could be held.
  if (!IsNumeric() || !IsWritable() || std::ssize(values) != size_ || !fits(undefined) ||
      !fits(assigned)) {
    return 0;
  }
  const int beyond = WithNumbers(periods_[ValidPeriod(period)], [&](auto& cells) {
    return Assign(values, undefined, assigned, cells);
  });
  MarkChanged();
  return beyond;
}

int DbfColContainer::SetFromDoubleVec(std::span<const double> values, int period) {
  return SetNumbers(values, period);
}

void DbfColContainer::SetFromInt64Vec(std::span<const std::int64_t> values, int period) {
  std::ignore = SetNumbers(values, period);
}

int DbfColContainer::SetCells(std::span<const double> values, const std::vector<bool>& undefined,
                              const std::vector<bool>& assigned, int period) {
  return SetNumbers(values, period, &undefined, &assigned);
}

void DbfColContainer::SetCells(std::span<const std::int64_t> values,
                               const std::vector<bool>& undefined,
                               const std::vector<bool>& assigned, int period) {
  std::ignore = SetNumbers(values, period, &undefined, &assigned);
}

void DbfColContainer::SetUndefined(const std::vector<bool>& undefined, int period) {
  if (!IsWritable() || std::ssize(undefined) != size_) return;
  Cells& cells = periods_[ValidPeriod(period)];
  if (auto* const texts = std::get_if<TextCells>(&cells)) {
    for (int obs = 0; obs < size_; ++obs) {
      // A false flag does not touch a text, as there is no undefined state to take it out of.
      if (undefined[obs]) texts->Set(obs, {});
    }
  } else {
    WithNumbers(cells, [&](auto& numbers) {
      const auto& old = numbers.GetValues();
      std::vector<bool> changed(size_);
      // Only cells whose flag flips are handed on as changed, which lets the others keep their
      // bytes. Old flags 0, 1, 0 and new flags 0, 1, 1 change the third cell alone.
      for (int obs = 0; obs < size_; ++obs) changed[obs] = old.undefined[obs] != undefined[obs];
      if (std::ranges::find(changed, true) != changed.end()) {
        // The old numbers go along with the new flags, so a cell that becomes defined again is
        // given the number it held underneath.
        numbers.SetValues({old.numbers, undefined}, changed);
      }
    });
  }
  MarkChanged();
}

wxString DbfColContainer::GetCellText(int obs, int period) const {
  const Cells& cells = periods_[ValidPeriod(period)];
  if (const auto* const texts = std::get_if<TextCells>(&cells)) return texts->Shown(obs);
  if (const auto* const reals = std::get_if<RealCells>(&cells)) {
    // Never more decimals than the field has: with 2 in the field and 4 displayed, 2 are used.
    const int decimals = std::min(properties_.decimals, properties_.displayed_decimals);
    // A file's digits, of which a double may hold fewer, and rounded by them where fewer are shown.
    if (const std::optional<std::string_view> text = reals->FieldText(obs)) {
      return GenUtils::FixedText(GenUtils::DigitsWritten(*text), decimals);
    }
    const std::optional<double> real = reals->Get(obs);
    if (!real) return "";
    // Any other number by the digits that a double holds of it in the field, as a file's number is
    // and as it is once saved: halves that the double holds a little below or exactly would round
    // otherwise.
    const std::string held = GenUtils::HeldFixedText(*real, properties_.decimals);
    const std::size_t point = held.find('.');
    // Counted from the text itself: "3.14" has its point at 1 and a size of 4, so 4 - 1 - 1 gives
    // 2 decimals.
    const int held_decimals =
        point == std::string::npos ? 0 : static_cast<int>(held.size() - point - 1);
    // Rounds only when there are decimals to drop. A text with as many as are shown, or fewer, is
    // returned as it is, without zeros added.
    return held_decimals > decimals ? GenUtils::FixedText(GenUtils::DigitsWritten(held), decimals)
                                    : held;
  }
  const std::optional<std::int64_t> integer = std::get<IntegerCells>(cells).Get(obs);
  // A whole number beyond 64 bits also ends here and shows as empty, whereas `GetValueText` gives
  // its digits.
  if (!integer) return {};
  return properties_.type == ColType::date ? DateText(*integer) : std::to_string(*integer);
}

std::string DbfColContainer::GetValueText(int obs, int period) const {
  const Cells& cells = periods_[ValidPeriod(period)];
  if (const auto* const texts = std::get_if<TextCells>(&cells)) return texts->ShownText(obs);
  if (const auto* const reals = std::get_if<RealCells>(&cells)) {
    const std::optional<double> real = reals->Get(obs);
    if (!real) return "";
    // A file's digits, of which a double may hold fewer, and never as a whole number.
    if (const std::optional<std::string_view> text = reals->FieldText(obs)) {
      std::string digits = GenUtils::PlainText(GenUtils::DigitsWritten(*text));
      // Digits without a point get one, so that 12 becomes "12.0" and still reads as a real.
      return digits.find('.') == std::string::npos ? digits + ".0" : digits;
    }
    return GenUtils::RealText(*real);
  }
  const std::optional<std::int64_t> integer = std::get<IntegerCells>(cells).Get(obs);
  if (!integer && properties_.type == ColType::integer) {
    // A whole number beyond 64 bits is missing to every command, yet its field keeps its digits.
    std::string field(properties_.field_len, ' ');
    StoreField(obs, period, field);
    // The field of an undefined cell may also hold blanks or asterisks; those are no whole number
    // and give an empty text.
    return GenUtils::ValidIntChars(field) ? std::string(GenUtils::Trim(field)) : "";
  }
  if (!integer) return "";
  // A date is eight digits, as its field holds it, with the zeros of a year before 1000.
  if (properties_.type == ColType::date && *integer >= 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%08" PRId64, *integer);
    return text;
  }
  return std::to_string(*integer);
}

std::string_view DbfColContainer::GetHeldText(int obs, int period) const {
  const auto* const texts = std::get_if<TextCells>(&periods_[ValidPeriod(period)]);
  return texts ? texts->Text(obs) : std::string_view();
}

bool DbfColContainer::IsOwnText(int obs, int period) const {
  const auto* const texts = std::get_if<TextCells>(&periods_[ValidPeriod(period)]);
  return texts && texts->IsOwn(obs);
}

const DbfTextDecoding* DbfColContainer::GetTextDecoding(int period) const {
  const auto* const texts = std::get_if<TextCells>(&periods_[ValidPeriod(period)]);
  // The pointer leads into the period's own cells, so it must not be kept beyond them.
  return texts ? &texts->Decoding() : nullptr;
}

void DbfColContainer::SetCellText(int obs, int period, const wxString& text) {
  if (!IsWritable()) return;
  Cells& cells = periods_[ValidPeriod(period)];
  const std::string typed = text.utf8_string();
  const bool blank = GenUtils::IsEmptyOrSpaces(typed);
  // Blank text skips the refusal, since it is the way to make a cell undefined. A refused text
  // returns here, before the cell or the changed mark is touched.
  if (const wxString refusal = blank ? wxString() : Refusal(properties_, typed); !refusal.empty()) {
    UserMessages::Error(refusal);
    return;
  }
  bool fits = true;
  switch (properties_.type) {
    case ColType::real: fits = std::get<RealCells>(cells).SetWritten(obs, typed); break;
    case ColType::integer:
      fits = !IsBeyondField(typed, properties_.field_len);
      // Blank text holds no number, so `Set` receives an empty optional and the cell becomes
      // undefined. The same goes for a date.
      std::get<IntegerCells>(cells).Set(obs, TypedInteger(typed));
      break;
    case ColType::date: std::get<IntegerCells>(cells).Set(obs, TypedDate(typed)); break;
    case ColType::string:
      // `Set` returns true when it had to cut the text. The limit is in bytes of the code page
      // that the table is saved in, so a text can be cut even if it has no more characters than
      // the field has bytes.
      if (std::get<TextCells>(cells).Set(obs, typed, SavedTexts())) {
        UserMessages::Notice(
            wxString::Format("The text typed into %s is cut to the %d bytes that its field holds.",
                             properties_.name, properties_.field_len));
      }
      break;
  }
  if (!fits) {
    // The cell keeps the nearest number that its field holds, as the file will hold it.
    std::string field(properties_.field_len, ' ');
    // Read back after the cell was set, so the notice names what the field really holds: for 1234
    // typed into a field of 3 characters, the nearest number that fits, 999.
    StoreField(obs, period, field);
    const std::string held(GenUtils::Trim(field));
    UserMessages::Notice(
        wxString::Format("The number typed into %s does not fit its field, which keeps %s.",
                         properties_.name, wxString::FromUTF8(held)));
  }
  MarkChanged();
}

void DbfColContainer::StoreField(int obs, int period, std::span<char> field) const {
  std::visit([&](const auto& cells) { cells.Store(obs, field); }, periods_[ValidPeriod(period)]);
}

LostDigits DbfColContainer::CellsLosingDigits() const {
  LostDigits losing;
  // The type is tested rather than the kind of cells, because dates share the integer cells and
  // texts would make `WithNumbers` throw.
  if (properties_.type != ColType::real && properties_.type != ColType::integer) return losing;
  for (const Cells& cells : periods_) {
    WithNumbers(cells, [&](const auto& numbers) { losing += numbers.CellsLosingDigits(); });
  }
  return losing;
}

std::vector<int> DbfColContainer::SortedObservations(bool ascending) const {
  if (const auto* const texts = std::get_if<TextCells>(&periods_.front())) {
    // The order of UTF-8 bytes is that of the characters. Only the texts that are not ASCII need
    // to be made that.
    std::vector<std::string> shown(size_);
    // The keys are views, some of them into `shown`. That vector has its full size from the start
    // and each call fills only its own entry, so no string moves while the sort still reads it.
    return SortByKey(size_, ascending, [&](int obs) {
      const std::string_view text = GenUtils::Trim(texts->Get(obs));
      if (GenUtils::IsAscii(text)) return text;
      shown[obs] = texts->ShownText(obs);
      return GenUtils::Trim(shown[obs]);
    });
  }
  return WithNumbers(periods_.front(), [&](const auto& cells) {
    const auto& values = cells.GetValues();
    // The flag decides, not the number underneath, which an undefined cell may still hold. Values
    // -2, undefined and 3 therefore sort ascending as 0, 1, 2.
    return SortByKey(size_, ascending,
                     [&](int obs) { return values.undefined[obs] ? 0 : values.numbers[obs]; });
  });
}
