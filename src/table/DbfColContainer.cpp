// A column's making and its properties. Its values are in DbfColValues.cpp.

#include "table/DbfColContainer.h"

#include <algorithm>
#include <utility>

#include "io/DbfFieldRules.h"
#include "table/DbfGridTableBase.h"
#include "util/Text.h"
#include "util/UserMessages.h"

namespace {

using Cells = DbfColContainer::Cells;

// Integers and reals share the letter N, so only the decimals tell them apart when `TypeOf` reads
// the field again.
char TypeLetter(ColType type) {
  return type == ColType::string ? 'C' : type == ColType::date ? 'D' : 'N';
}

// The decimals decide between the two number types: N with 4 decimals is a real, N with 0 an
// integer. Any letter not listed, such as L for logical, is shown as text, while the column keeps
// the letter itself in `type_letter_`.
ColType TypeOf(const DbfFieldDesc& field) {
  switch (field.type) {
    case 'N':
    case 'F': return field.decimals > 0 ? ColType::real : ColType::integer;
    case 'D': return ColType::date;
    default: return ColType::string;
  }
}

// New numbers start as defined zeros, but new dates start undefined, since 0 is no day.
Cells NewCells(int size, const ColProperties& properties) {
  if (properties.type == ColType::string) return TextCells(size, properties.field_len);
  const std::vector<bool> undefined(size, properties.type == ColType::date);
  if (properties.type == ColType::real) {
    return DbfColContainer::RealCells({std::vector<double>(size), undefined}, properties.field_len,
                                      properties.decimals);
  }
  DbfColContainer::IntegerCells::Values values{std::vector<std::int64_t>(size), undefined};
  if (properties.type == ColType::date) {
    return DbfColContainer::IntegerCells::Dates(std::move(values), properties.field_len);
  }
  return DbfColContainer::IntegerCells(std::move(values), properties.field_len, 0);
}

// Takes over the fields of one period as they were read. Only texts need the decoding; the default
// case is the integers.
Cells FileCells(FieldArray fields, const ColProperties& properties,
                const DbfTextDecoding& decoding) {
  switch (properties.type) {
    case ColType::string: return TextCells(std::move(fields), decoding);
    case ColType::real: return DbfColContainer::RealCells(std::move(fields), properties.decimals);
    case ColType::date: return DbfColContainer::IntegerCells::Dates(std::move(fields));
    default: return DbfColContainer::IntegerCells(std::move(fields), 0);
  }
}

bool IsWithin(int value, int low, int high) { return value >= low && value <= high; }

wxString CellCount(int count) {
  return wxString::Format(count == 1 ? "%d cell" : "%d cells", count);
}

// Tells of both kinds of loss in one message, a line for each, and shows nothing where neither
// occurred.
void ReportResizeLoss(const DbfColContainer::RealCells::ResizeLoss& loss, const wxString& name,
                      int field_len) {
  wxString text;
  if (loss.emptied > 0) {
    text = wxString::Format(
        "%s of %s %s emptied: a field of %d characters is too short for %s "
        "whole %s.",
        CellCount(loss.emptied), name, loss.emptied == 1 ? "is" : "are", field_len,
        loss.emptied == 1 ? "its" : "their", loss.emptied == 1 ? "number" : "numbers");
  }
  if (loss.clamped > 0) {
    if (!text.empty()) text += "\n";
    text += wxString::Format(
        "%s of %s now %s the nearest number that a field of %d characters "
        "can hold.",
        CellCount(loss.clamped), name, loss.clamped == 1 ? "holds" : "hold", field_len);
  }
  if (!text.empty()) UserMessages::Notice(text);
}

}  // namespace

// The constructor below has made the first period by the time the body runs, and the others are
// copies of it. `time_steps` must be at least 1, or that first period would be dropped too.
DbfColContainer::DbfColContainer(int size, const ColProperties& properties)
    : DbfColContainer(size, properties, NewCells(size, properties)) {
  periods_.resize(properties.time_steps, periods_.front());
}

// Makes one period, whatever `time_steps` says. Since `ValidPeriod` trusts `time_steps`, a caller
// that sets more must add the periods, as the constructor above does.
DbfColContainer::DbfColContainer(int size, const ColProperties& properties, Cells cells)
    : size_(size), properties_(properties), type_letter_(TypeLetter(properties.type)) {
  periods_.push_back(std::move(cells));
}

// Needs at least one period, as the first gives the number of rows; that is read here, before the
// body moves the fields away. The letter of the file is kept, so that an F or L field is described
// with it again.
DbfColContainer::DbfColContainer(const DbfFieldDesc& field, std::vector<FieldArray> periods,
                                 const DbfTextDecoding& decoding)
    : size_(periods.front().Size()),
      type_letter_(field.type),
      name_bytes_(field.name_bytes),
      name_decoding_(decoding) {
  const ColType type = TypeOf(field);
  const int decimals = type == ColType::date ? 0 : field.decimals;
  // The displayed decimals start as those of the field. This must come before the loop, where
  // `FileCells` reads the type and decimals from `properties_`.
  properties_ = {field.name, type,     field.length,
                 decimals,   decimals, static_cast<int>(periods.size())};
  periods_.reserve(periods.size());
  for (FieldArray& fields : periods) {
    periods_.push_back(FileCells(std::move(fields), properties_, decoding));
  }
}

// Dates do not count as numbers, although `IntegerCells` holds them.
bool DbfColContainer::IsNumeric() const {
  return properties_.type == ColType::real || properties_.type == ColType::integer;
}

DbfFieldDesc DbfColContainer::GetFieldDesc() const {
  return {properties_.name, type_letter_, properties_.field_len, properties_.decimals, name_bytes_};
}

// Checks everything before it changes anything, so that false leaves the column as it was.
// Decimals given for a column that is not real are ignored, not refused.
bool DbfColContainer::ChangeProperties(const wxString& name, int field_len, int decimals,
                                       int displayed_decimals) {
  if (properties_.type != ColType::real) {
    decimals = properties_.decimals;
    displayed_decimals = properties_.displayed_decimals;
  }
  const bool renames = name != properties_.name;
  const bool resizes = field_len != properties_.field_len || decimals != properties_.decimals;
  // Only what differs is checked: a column keeps a name or size from a file that would be refused
  // as a new one.
  if (!IsWritable() || (renames && (!IsValidDbfFieldName(name) || IsIdField(name))) ||
      (resizes && !AllowsSizes(field_len, decimals)) ||
      (displayed_decimals != properties_.displayed_decimals &&
       !IsWithin(displayed_decimals, 0, kMaxDecimals))) {
    return false;
  }

  // Runs before the new name is set, so the message shows the name that the column had until now.
  if (resizes) ReportResizeLoss(Resize(field_len, decimals), properties_.name, field_len);
  // A valid name is ASCII.
  if (renames) name_bytes_.clear();
  properties_.name = name;
  properties_.displayed_decimals = displayed_decimals;
  MarkChanged();
  return true;
}

bool DbfColContainer::AllowsSizes(int field_len, int decimals) const {
  switch (properties_.type) {
    case ColType::real:
      // A pair is allowed only if the correction would leave it unchanged.
      return CorrectDbfFieldLengthDecimals(field_len, decimals) ==
             DbfRealFormat{field_len, decimals};
    case ColType::integer: return IsWithin(field_len, 1, kMaxNumberLength);
    case ColType::string: return IsWithin(field_len, 1, kMaxTextLength);
    default: return field_len == kDateLength;
  }
}

// Checks nothing itself: the sizes must have passed `AllowsSizes`. Losses add up over the periods,
// so 2 cells emptied in one and 3 in another are told as 5. Texts add nothing to the count.
auto DbfColContainer::Resize(int field_len, int decimals) -> RealCells::ResizeLoss {
  RealCells::ResizeLoss loss;
  const auto add = [&](const auto& period) {
    loss.emptied += period.emptied;
    loss.clamped += period.clamped;
  };
  for (Cells& cells : periods_) {
    if (auto* const reals = std::get_if<RealCells>(&cells)) {
      add(reals->Resize(field_len, decimals));
    } else if (auto* const integers = std::get_if<IntegerCells>(&cells)) {
      add(integers->Resize(field_len, decimals));
    } else {
      std::get<TextCells>(cells).Resize(field_len, SavedTexts());
    }
  }
  properties_.field_len = field_len;
  properties_.decimals = decimals;
  // Logical and memo fields, which we show as texts, have one length only.
  if (properties_.type == ColType::string) type_letter_ = TypeLetter(ColType::string);
  return loss;
}

// Takes the first period of `source` into one period here. Type and sizes must agree, because the
// cells are laid out for their field; names and displayed decimals may differ.
bool DbfColContainer::CopyFrom(const DbfColContainer& source, int period) {
  const ColProperties& other = source.properties_;
  if (!IsWritable() || source.size_ != size_ || other.type != properties_.type ||
      other.field_len != properties_.field_len ||
      (other.type == ColType::real && other.decimals != properties_.decimals)) {
    return false;
  }
  periods_[ValidPeriod(period)] = source.periods_.front();
  MarkChanged();
  return true;
}

// A period out of range means the first one, not an error.
int DbfColContainer::ValidPeriod(int period) const {
  return period >= 0 && period < properties_.time_steps ? period : 0;
}

bool DbfColContainer::IsIdField(const wxString& name) const {
  return table_ && table_->IsSpaceTimeIdField(name);
}

DbfTextDecoding DbfColContainer::SavedTexts() const {
  return table_ ? DbfTextDecoding(table_->SavedCodePage(*this)) : DbfTextDecoding();
}

void DbfColContainer::MarkChanged() {
  if (table_) table_->SetChangedSinceLastSave(true);
}

// The texts of all periods come in one sequence, with the periods of a row side by side: with 3
// periods, number 7 is row 2 of period 1, as 7 / 3 is 2 and 7 % 3 is 1.
void DbfColContainer::TakeWritten(int length, const std::optional<std::string>& name_bytes,
                                  std::span<const std::pair<int, std::string>> texts, int periods,
                                  const DbfTextDecoding& decoding) {
  if (name_bytes) {
    // An ASCII name needs no bytes of its own, so empty stands for it.
    name_bytes_ = GenUtils::IsAscii(*name_bytes) ? std::string() : *name_bytes;
    name_decoding_ = decoding;
  }
  // Fields shown as texts under another letter stop here, with only their name updated.
  if (properties_.type != ColType::string || type_letter_ != TypeLetter(ColType::string)) return;
  // The field may grow here but never shrinks.
  const int taken_length = std::max(length, properties_.field_len);
  for (int period = 0; period < std::min(periods, static_cast<int>(periods_.size())); ++period) {
    std::vector<std::pair<int, std::string_view>> of_period;
    for (const auto& [number, bytes] : texts) {
      if (number % periods == period) of_period.emplace_back(number / periods, bytes);
    }
    // A period without texts in the list is still passed on, so that it takes the new length as
    // well.
    std::get<TextCells>(periods_[period]).TakeWritten(taken_length, of_period, decoding);
  }
  properties_.field_len = taken_length;
}
