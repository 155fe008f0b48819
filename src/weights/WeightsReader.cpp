#include "weights/WeightsReader.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "io/InputFile.h"
#include "io/TextLines.h"
#include "table/ColumnIds.h"
#include "table/DbfGridTableBase.h"
#include "util/FileNames.h"
#include "util/NumberText.h"
#include "util/Text.h"
#include "util/UserMessages.h"
#include "weights/RowsById.h"

namespace {

/// An id as it stands in the file, and its value when it is an integer.
struct Id {
  std::string_view word;  ///< Until the next line is read; empty when the line has ended.
  std::optional<std::int64_t> value;
};

/// Thrown from wherever a file turns out to be unusable.
struct Refusal {
  wxString message;
  bool names_file = false;
};

wxString Text(std::int64_t number) { return std::to_string(number); }

/// A text file as lines of words.
class WordLines {
 public:
  explicit WordLines(const wxString& path) : path_(path), file_(path) {
    if (!file_) throw Refusal{GenUtils::FileProblem("Problem opening", path, file_.Error()), true};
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

  Id NextNumber() {
    const std::string_view word = NextWord();
    return {word, GenUtils::ParseInt64(word)};
  }

  std::int64_t LineNumber() const { return line_number_; }

 private:
  bool ReadLine() {
    const bool found = !GetLineAnyEol(file_, line_).fail();
    if (file_.bad()) {
      throw Refusal{
          GenUtils::FileProblem("Problem reading", path_, file_.Error() ? file_.Error() : EIO),
          true};
    }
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
    const std::int64_t first = HeaderNumber();
    const std::int64_t second = HeaderNumber();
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

  /// The number of neighbours that a GAL record gives the observation `own`, on the line at hand.
  std::int64_t NextNeighborCount(std::string_view own) {
    const Id count = NextNumber();
    if (count.word.empty()) {
      throw Refusal{OnLine(LineNumber()) + "observation id " + GenUtils::FromFileBytes(own) +
                    " is given no number of neighbours."};
    }
    if (!count.value || *count.value < 0) throw NotANumber(count, "neighbours");
    return *count.value;
  }

  /// Such a file is read twice: `NoteId` for its ids, then `UseRecordOrder`, which rewinds it.
  bool IsInRecordOrder() const { return key_.empty(); }

  void NoteId(const Id& id) {
    if (!id.value) throw Unreadable(id, LineNumber());
    smallest_ = std::min(smallest_.value_or(*id.value), *id.value);
    largest_ = std::max(largest_.value_or(*id.value), *id.value);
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
    ids_.resize(num_obs_);
    for (int row = 0; row < num_obs_; ++row) ids_[row] = smallest + row;
    rows_ = RowsById::Of(ids_);
    Rewind();
  }

  int RowOf(const Id& id) const {
    if (!id.value) throw Unreadable(id, LineNumber());
    const std::optional<int> row = FindRow(*id.value);
    if (!row) throw UnknownId(*id.value, LineNumber());
    return *row;
  }

  /// The id of a row, as the file names it.
  std::int64_t IdOf(int row) const { return ids_[row]; }

  std::optional<int> FindRow(std::int64_t id) const { return rows_->Find(id); }
  void PrefetchRow(std::int64_t id) const { rows_->Prefetch(id); }

  Refusal UnknownId(std::int64_t id, std::int64_t line) const {
    const wxString fault =
        IsInRecordOrder()
            ? wxString(out_of_range_) + " allowed observation range of 1 through " + Text(num_obs_)
            : "does not exist in field \"" + key_ + " of the DBF Table";
    return {"On line " + Text(line) + " of weights file, observation id " + Text(id) +
            " encountered which " + fault + "."};
  }

  /// An id that is missing from its line or that is no integer.
  static Refusal Unreadable(const Id& id, std::int64_t line) {
    if (id.word.empty()) return {OnLine(line) + "an observation id is missing."};
    return {OnLine(line) + "\"" + GenUtils::FromFileBytes(id.word) +
            "\" is not an observation id."};
  }

  /// A number of the first line, or of neighbours, that is no whole number or is out of range.
  Refusal NotANumber(const Id& number, const char* of) const {
    return {OnLine(LineNumber()) + "\"" + GenUtils::FromFileBytes(number.word) +
            "\" is not a number of " + of + "."};
  }

  /// A neighbour line with fewer ids than its record gives, or none where one was due.
  static Refusal ShortList(std::string_view own, std::int64_t count, std::int64_t listed,
                           bool has_line, std::int64_t line) {
    const wxString fault = has_line ? "its neighbour line lists " + Text(listed) + "."
                                    : wxString("no neighbour line follows.");
    return {OnLine(line) + "observation id " + GenUtils::FromFileBytes(own) + " is given " +
            Text(count) + (count == 1 ? " neighbour" : " neighbours") + ", but " + fault};
  }

  static wxString OnLine(std::int64_t line) {
    return "On line " + Text(line) + " of weights file, ";
  }

 private:
  /// 0 when it is missing, as in the older form of the line, or in an empty file.
  std::int64_t HeaderNumber() {
    const Id number = NextNumber();
    if (number.word.empty()) return 0;
    if (!number.value) throw NotANumber(number, "observations");
    return *number.value;
  }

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
    if (const std::optional<wxString> problem = MissingIdsProblem(table.Column(col))) {
      throw Refusal{"Specified key value field \"" + key_ + "\" of the currently loaded DBF Table" +
                    *problem + ". A record without an id matches none of the weights file."};
    }
    ids_ = table.Column(col).GetInt64Vec();
    rows_ = RowsById::Of(ids_);
    if (!rows_) {
      throw refusal("in weights file contains duplicate values in the currently loaded DBF Table.");
    }
  }

  const char* const out_of_range_;
  const int num_obs_;
  wxString key_;
  std::optional<std::int64_t> smallest_;
  std::optional<std::int64_t> largest_;
  std::vector<std::int64_t> ids_;  ///< By row.
  std::optional<RowsById> rows_;
};

/// How often a kind of doubtful entry was met, and the first row where it was.
struct Suspect {
  void Note(int at_row, int neighbor_row = -1) {
    if (count++ == 0) {
      row = at_row;
      neighbor = neighbor_row;
    }
  }

  std::int64_t count = 0;
  int row = -1;
  int neighbor = -1;
};

/// The weights of a GWT file that are 0 or below, or not finite numbers, and the first as it
/// stands. Their pairs are neighbours like any other.
struct DoubtfulWeights {
  void Note(std::string_view weight, std::int64_t at_line) {
    const std::optional<double> value = GenUtils::ParseDouble(weight);
    if (value && *value > 0) return;
    if (count++ == 0) {
      first = GenUtils::FromFileBytes(weight);
      line = at_line;
    }
  }

  std::int64_t count = 0;
  wxString first;
  std::int64_t line = 0;
};

/// What looks like a mistake in lists that are still used as they stand: a neighbour that a list
/// holds more than once, and an observation among its own neighbours. `repeated` counts the records
/// that replace an earlier record's list. Empty when there is nothing.
wxString SuspicionsWarning(const WeightsFile& file, const GalArray& gal, const Suspect& repeated,
                           const DoubtfulWeights& weights = {}) {
  Suspect twice;
  Suspect self;
  std::vector<int> sorted;
  for (int row = 0; row < std::ssize(gal); ++row) {
    const std::span<const int> list = gal[row].GetData();
    sorted.assign(list.begin(), list.end());
    std::ranges::sort(sorted);
    for (std::size_t i = 1; i < sorted.size(); ++i) {
      if (sorted[i] == sorted[i - 1]) twice.Note(row, sorted[i]);
    }
    if (std::ranges::binary_search(sorted, row)) self.Note(row);
  }

  const auto id = [&](int row) { return "id " + Text(file.IdOf(row)); };
  wxString text;
  const auto add = [&](std::int64_t count, const char* kind, const wxString& first) {
    if (count > 0) text += "\n- " + wxString(kind) + Text(count) + " (the first: " + first + ").";
  };
  add(repeated.count,
      "records that repeat the id of an earlier record, whose list then replaces the earlier one: ",
      repeated.count > 0 ? id(repeated.row) : "");
  add(twice.count, "neighbours listed again in the same list, which count again: ",
      twice.count > 0 ? id(twice.neighbor) + " in the list of " + id(twice.row) : "");
  add(self.count,
      "observations listed as their own neighbour: ", self.count > 0 ? id(self.row) : "");
  add(weights.count,
      "weights of 0 or below, or that are not finite numbers, whose pairs are neighbours all the "
      "same: ",
      "\"" + weights.first + "\" on line " + Text(weights.line));
  if (text.empty()) return {};
  return "The weights file is used as it stands, but it holds what may be mistakes:" + text;
}

/// The ids of a GAL file as they stand: a record's own id, then those of its neighbours.
///
/// They are looked up only once all are read. In a large file whose records lie in no order, a
/// look-up as each id is read waits on memory every time; in one sweep the waits overlap.
struct GalIds {
  struct Record {
    std::int64_t line;            ///< Of its own id.
    std::int64_t neighbors_line;  ///< Of its neighbours.
    std::size_t end;              ///< In `ids`, where the next record begins.
  };

  std::size_t Begin(std::size_t record) const { return record == 0 ? 0 : records[record - 1].end; }

  /// Of the id at `position`.
  std::int64_t LineOf(std::size_t position) const {
    const auto record = std::ranges::upper_bound(records, position, {}, &Record::end);
    return position == Begin(record - records.begin()) ? record->line : record->neighbors_line;
  }

  std::vector<std::int64_t> ids;
  std::vector<Record> records;
};

GalArray ParseGal(const wxString& path, const DbfGridTableBase& table, wxString& warning) {
  WeightsFile file(path, table, "out");
  if (file.IsInRecordOrder()) {
    while (file.NextLine()) {
      const Id own = file.NextNumber();
      file.NoteId(own);
      if (file.NextNeighborCount(own.word) > 0) file.NextLine();
    }
    file.UseRecordOrder();
  }

  // A fault met while reading waits until the ids before it are known to exist, so that the first
  // fault in the file is the one reported.
  GalIds file_ids;
  // As a rule there is a record for each observation.
  file_ids.records.reserve(file.NumObs());
  std::optional<Refusal> fault;
  const auto take = [&](const Id& id) {
    if (!id.value) throw WeightsFile::Unreadable(id, file.LineNumber());
    file_ids.ids.push_back(*id.value);
  };
  GalIds::Record record{};
  try {
    while (file.NextLine()) {
      record.line = file.LineNumber();
      record.neighbors_line = record.line;
      const Id own = file.NextNumber();
      take(own);
      // Named in a refusal, after the line that it stands on has gone.
      const std::string own_word(own.word);
      const std::int64_t count = file.NextNeighborCount(own_word);
      const bool has_line = count > 0 && file.NextLine();
      record.neighbors_line = file.LineNumber();
      // The count is believed only as far as ids follow.
      for (std::int64_t neighbor = 0; neighbor < count; ++neighbor) {
        const Id id = file.NextNumber();
        if (id.word.empty()) {
          throw WeightsFile::ShortList(own_word, count, neighbor, has_line, file.LineNumber());
        }
        take(id);
      }
      record.end = file_ids.ids.size();
      file_ids.records.push_back(record);
    }
  } catch (Refusal& refusal) {
    fault = std::move(refusal);
    record.end = file_ids.ids.size();
    file_ids.records.push_back(record);
  }

  // Each id gives way to its row.
  std::vector<std::int64_t>& rows = file_ids.ids;
  constexpr std::size_t kLookAhead = 16;
  for (std::size_t position = 0; position < rows.size(); ++position) {
    if (position + kLookAhead < rows.size()) file.PrefetchRow(rows[position + kLookAhead]);
    const std::optional<int> row = file.FindRow(rows[position]);
    if (!row) throw file.UnknownId(rows[position], file_ids.LineOf(position));
    rows[position] = *row;
  }
  if (fault) throw *fault;

  // Where a row has several records, the last counts. Filled in row order, the lists also lie in
  // memory in that order.
  constexpr std::size_t kNone = -1;
  std::vector<std::size_t> latest(file.NumObs(), kNone);
  Suspect repeated;
  for (std::size_t record = 0; record < file_ids.records.size(); ++record) {
    const auto row = static_cast<int>(rows[file_ids.Begin(record)]);
    if (latest[row] != kNone) repeated.Note(row);
    latest[row] = record;
  }
  GalArray gal(file.NumObs());
  for (int row = 0; row < file.NumObs(); ++row) {
    if (latest[row] == kNone) continue;
    const auto own = rows.begin() + static_cast<std::ptrdiff_t>(file_ids.Begin(latest[row]));
    const auto end = rows.begin() + static_cast<std::ptrdiff_t>(file_ids.records[latest[row]].end);
    std::vector<int> neighbors(end - own - 1);
    std::ranges::transform(own + 1, end, neighbors.begin(),
                           [](std::int64_t neighbor) { return static_cast<int>(neighbor); });
    gal[row] = GalElement(std::move(neighbors));
  }
  warning = SuspicionsWarning(file, gal, repeated);
  return gal;
}

GalArray ParseGwt(const wxString& path, const DbfGridTableBase& table, wxString& warning) {
  WeightsFile file(path, table, "is out of");
  if (file.IsInRecordOrder()) {
    while (file.NextLine()) {
      file.NoteId(file.NextNumber());
      file.NoteId(file.NextNumber());
    }
    file.UseRecordOrder();
  }

  GalArray gal(file.NumObs());
  DoubtfulWeights weights;
  while (file.NextLine()) {
    const Id origin = file.NextNumber();
    // When both ids are unknown, the message names the neighbour.
    const int neighbor = file.RowOf(file.NextNumber());
    gal[file.RowOf(origin)].Push(neighbor);
    // A pair without a weight is one of the weights that are dropped.
    if (const std::string_view weight = file.NextWord(); !weight.empty()) {
      weights.Note(weight, file.LineNumber());
    }
  }
  warning = SuspicionsWarning(file, gal, {}, weights);
  return gal;
}

template <class Parse>
std::optional<GalArray> Read(Parse parse, const wxString& path, const DbfGridTableBase& table) try {
  wxString warning;
  GalArray gal = parse(path, table, warning);
  if (!warning.empty()) UserMessages::Notice(warning);
  return gal;
} catch (const Refusal& refusal) {
  // The file dialog that chose the file has gone by then.
  UserMessages::Error(refusal.names_file ? refusal.message
                                         : "The weights file \"" + path + "\" cannot be used.\n" +
                                               refusal.message);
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
