#include "weights/WeightsReader.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "io/InputFile.h"
#include "io/TextLines.h"
#include "table/DbfGridTableBase.h"
#include "util/NumberText.h"
#include "util/Text.h"
#include "util/UserMessages.h"
#include "weights/RowsById.h"

namespace {

/// Nothing for one that is missing or no integer.
using Id = std::optional<std::int64_t>;

/// Thrown from wherever a file turns out to be unusable.
struct Refusal {
  wxString message;
};

wxString Text(std::int64_t number) { return std::to_string(number); }

/// A text file as lines of words.
class WordLines {
 public:
  explicit WordLines(const wxString& path) : path_(path), file_(path) {
    if (!file_) throw Refusal{"Problem opening \"" + path + "\""};
  }

  /// Goes to line 1, be it blank or not.
  void Rewind() {
    file_.clear();
    file_.seekg(0);
    line_number_ = 0;
    ReadLine();
  }

  /// Passes over blank lines. At the end of the file it is false, and there are no more words.
  bool NextLine() {
    while (ReadLine()) {
      if (!rest_.empty()) return true;
    }
    return false;
  }

  /// Empty at the end of the line.
  std::string_view NextWord() {
    const auto end = std::ranges::find_if(rest_, GenUtils::IsBlank);
    const std::string_view word(rest_.begin(), end);
    rest_ = GenUtils::Trim({end, rest_.end()});
    return word;
  }

  Id NextNumber() { return GenUtils::ParseInt64(NextWord()); }

  std::int64_t LineNumber() const { return line_number_; }

 private:
  bool ReadLine() {
    const bool found = !GetLineAnyEol(file_, line_).fail();
    if (file_.bad()) throw Refusal{"Problem reading \"" + path_ + "\""};
    rest_ = GenUtils::Trim(line_);
    line_number_ += found;
    return found;
  }

  const wxString path_;
  InputFile file_;
  std::string line_;
  std::string_view rest_;
  std::int64_t line_number_ = 0;
};

/// What the two formats share: the first line, and the meaning of the ids.
class WeightsFile : public WordLines {
 public:
  /// `out_of_range` is how the format words an id that lies outside the record order.
  WeightsFile(const wxString& path, const DbfGridTableBase& table, const char* out_of_range)
      : WordLines(path), out_of_range_(out_of_range), num_obs_(table.GetNumberRows()) {
    Rewind();
    const std::int64_t first = NextNumber().value_or(0);
    const std::int64_t second = NextNumber().value_or(0);
    if (const std::int64_t stated = second == 0 ? first : second; stated != num_obs_) {
      throw Refusal{"The number of observations specified in chosen weights file is " +
                    Text(stated) + ", but the number in the current DBF Table is " +
                    Text(num_obs_) + ", which is incompatible."};
    }
    NextWord();  // The layer's name is for people.
    if (second != 0) key_ = GenUtils::FromFileBytes(NextWord());
    if (!IsInRecordOrder()) UseKey(table);
  }

  int NumObs() const { return num_obs_; }

  /// Such a file is read twice: `NoteId` for its ids, then `UseRecordOrder`, which rewinds it.
  bool IsInRecordOrder() const { return key_.empty(); }

  void NoteId(Id id) {
    if (!id) throw UnknownId(id);
    smallest_ = std::min(smallest_.value_or(*id), *id);
    largest_ = std::max(largest_.value_or(*id), *id);
  }

  void UseRecordOrder() {
    const std::int64_t smallest = smallest_.value_or(0);
    const std::int64_t largest = largest_.value_or(0);
    const auto span = static_cast<std::uint64_t>(largest) - static_cast<std::uint64_t>(smallest);
    if (!std::cmp_equal(span, num_obs_ - 1)) {
      throw Refusal{"Record order specified, but found minimum and maximum observation values of " +
                    Text(smallest) + " and " + Text(largest) +
                    " which is incompatible with number of observations specified in first line "
                    "of weights file: " +
                    Text(num_obs_) + "."};
    }
    std::vector<std::int64_t> ids(num_obs_);
    for (int row = 0; row < num_obs_; ++row) ids[row] = smallest + row;
    rows_ = RowsById::Of(ids);
    Rewind();
  }

  int RowOf(Id id) const {
    const std::optional<int> row = id ? rows_->Find(*id) : std::nullopt;
    if (!row) throw UnknownId(id);
    return *row;
  }

 private:
  void UseKey(const DbfGridTableBase& table) {
    const auto refusal = [&](const char* fault) {
      return Refusal{"Specified key value field \"" + key_ + "\" " + fault};
    };
    const int col = table.FindColId(key_);
    if (col == DbfGridTableBase::kNoColumn) {
      throw refusal("on first line of weights file not found in currently loaded DBF Table.");
    }
    if (table.GetColType(col) != ColType::integer) {
      throw refusal(
          "on first line of weights file is not an integer type in the currently loaded DBF "
          "Table.");
    }
    rows_ = RowsById::Of(table.Column(col).GetInt64Vec());
    if (!rows_) {
      throw refusal("in weights file contains duplicate values in the currently loaded DBF Table.");
    }
  }

  Refusal UnknownId(Id id) const {
    const wxString fault =
        IsInRecordOrder()
            ? wxString(out_of_range_) + " allowed observation range of 1 through " + Text(num_obs_)
            : "does not exist in field \"" + key_ + " of the DBF Table";
    return {"On line " + Text(LineNumber()) + " of weights file, observation id " +
            Text(id.value_or(0)) + " encountered which " + fault + "."};
  }

  const char* const out_of_range_;
  const int num_obs_;
  wxString key_;
  Id smallest_;
  Id largest_;
  std::optional<RowsById> rows_;
};

GalArray ParseGal(const wxString& path, const DbfGridTableBase& table) {
  WeightsFile file(path, table, "out");
  if (file.IsInRecordOrder()) {
    while (file.NextLine()) {
      file.NoteId(file.NextNumber());
      if (file.NextNumber() > 0) file.NextLine();
    }
    file.UseRecordOrder();
  }

  GalArray gal(file.NumObs());
  std::vector<int> neighbors;
  while (file.NextLine()) {
    const int row = file.RowOf(file.NextNumber());
    const std::int64_t count = file.NextNumber().value_or(0);
    if (count > 0) file.NextLine();
    // The count is believed only as far as ids follow.
    neighbors.clear();
    while (std::ssize(neighbors) < count) neighbors.push_back(file.RowOf(file.NextNumber()));
    gal[row] = GalElement(neighbors);
  }
  return gal;
}

GalArray ParseGwt(const wxString& path, const DbfGridTableBase& table) {
  WeightsFile file(path, table, "is out of");
  if (file.IsInRecordOrder()) {
    while (file.NextLine()) {
      file.NoteId(file.NextNumber());
      file.NoteId(file.NextNumber());
    }
    file.UseRecordOrder();
  }

  GalArray gal(file.NumObs());
  while (file.NextLine()) {
    const Id origin = file.NextNumber();
    // When both ids are unknown, the message names the neighbour.
    const int neighbor = file.RowOf(file.NextNumber());
    gal[file.RowOf(origin)].Push(neighbor);
  }
  return gal;
}

template <class Parse>
std::optional<GalArray> Read(Parse parse, const wxString& path, const DbfGridTableBase& table) try {
  return parse(path, table);
} catch (const Refusal& refusal) {
  UserMessages::Error(refusal.message);
  return std::nullopt;
}

}  // namespace

namespace WeightUtils {

std::optional<GalArray> ReadGal(const wxString& path, const DbfGridTableBase& table) {
  return Read(ParseGal, path, table);
}

std::optional<GalArray> ReadGwtAsGal(const wxString& path, const DbfGridTableBase& table) {
  return Read(ParseGwt, path, table);
}

}  // namespace WeightUtils
