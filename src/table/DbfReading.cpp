// Tables from one DBF file, and from a space-time pair.

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>

#include "table/ColumnIds.h"
#include "table/TableReading.h"
#include "util/Text.h"

namespace {

using Columns = std::vector<DbfColContainer>;

/// Where a record goes.
struct Place {
  // Index into the sorted distinct times, or 0 throughout when a table is read on its own.
  int period;
  // Row within the period, from 0 up to the row count less one. It indexes the field arrays
  // unchecked here, so whoever makes a Place must keep it in range.
  int obs;
};

/// Of each place, by period and then observation; empty when no record is marked.
using DeletedMarks = std::vector<bool>;

/// `deleted`, when given, receives the records' marks.
template <class PlaceOf>
std::optional<Columns> ReadColumns(const DbfFileReader& reader, std::span<const int> fields,
                                   int periods, int rows, PlaceOf place_of,
                                   DeletedMarks* deleted = nullptr) {
  // Indexed by position in `fields` and then by period, with each array holding `rows` values of
  // the field's width. A field number that fails the check below ends the call before any record
  // is read.
  std::vector<std::vector<FieldArray>> arrays(fields.size());
  std::vector<int> offsets;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!reader.IsFieldIndexValid(fields[i])) return std::nullopt;
    offsets.push_back(reader.GetFieldOffset(fields[i]));
    const int length = reader.GetFieldDescs()[fields[i]].length;
    for (int period = 0; period < periods; ++period) arrays[i].emplace_back(rows, length);
  }

  // Gets the records block by block, so a single pass over the file fills the arrays of all the
  // fields. `place_of` must give the same answer each time, because it is asked again for each
  // field and for the mark.
  const auto deal_out = [&](const DbfRecordBlock& block) {
    for (int record = block.begin; deleted && record < block.end; ++record) {
      if (block.Record(record).front() != kDbfDeleted) continue;
      // The marks are sized at the first deleted record, all false, so a file without one leaves
      // the vector empty. Indexing before this step would run past its end.
      if (deleted->empty()) deleted->resize(static_cast<std::size_t>(periods) * rows);
      const Place place = place_of(record);
      (*deleted)[static_cast<std::size_t>(place.period) * rows + place.obs] = true;
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
      for (int record = block.begin; record < block.end; ++record) {
        const Place place = place_of(record);
        const std::span<char> field = arrays[i][place.period].Field(place.obs);
        // The offset counts from the start of the record, where the deletion mark stands. Deleted
        // records are copied like the others; only the mark tells them apart.
        block.Record(record).copy(field.data(), field.size(), offsets[i]);
      }
    }
  };
  if (!reader.ReadRecords(deal_out)) return std::nullopt;

  Columns columns;
  columns.reserve(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Takes the arrays over, so this must come after the read has filled them.
    columns.emplace_back(reader.GetFieldDescs()[fields[i]], std::move(arrays[i]),
                         reader.GetTextDecoding());
  }
  return columns;
}

std::vector<int> AllFields(const DbfFileReader& reader) {
  std::vector<int> fields(reader.getNumFields());
  std::iota(fields.begin(), fields.end(), 0);
  return fields;
}

/// Adds a time table to a space table. A step that fails leaves its reason in `error`.
class TimeTableJoin {
 public:
  TimeTableJoin(const DbfFileReader& time, const SpaceTimeKeys& keys, wxString& error)
      : time_(time), keys_(keys), error_(error), places_(time.getNumRecords()) {}

  // The steps depend on their order: FindPeriods fills `time_ids_` and the periods,
  // FindObservations needs `time_ids_` to look for repeated pairs, and AddColumns needs both
  // halves of each place. The table is changed only once every step that can refuse the data has
  // passed. Call it once per object, since the marks are moved out at the end.
  bool AddTo(TableContents& table) {
    if (!time_.IsOk()) return Fail(time_.WithOpenProblem(kUnreadable));
    if (!FindPeriods() || !FindObservations(table.columns[keys_.space_id_field]) ||
        !AddColumns(table)) {
      return false;
    }
    table.time_table = {.path = time_.GetFileName(),
                        .version = time_.GetFileHeader().version,
                        .code_page = time_.GetCodePage(),
                        .space_id_col = keys_.space_id_field,
                        .space_id_field = time_.GetFieldDesc(keys_.time_space_id_field).name,
                        .time_field = time_.GetFieldDesc(keys_.time_field),
                        .time_ids = time_ids_,
                        .deleted = std::move(deleted_)};
    return true;
  }

 private:
  static constexpr char kUnreadable[] = "Error: could not open time DBF for reading";
  static constexpr char kTimeTable[] = "the time table";

  bool FindPeriods() {
    std::vector<std::int64_t> times(places_.size());
    std::vector<bool> undefined;
    // An empty table has to stop here, because the remainder taken below would otherwise divide by
    // zero distinct times. One field cannot serve as both time and space id.
    if (times.empty() || keys_.time_field == keys_.time_space_id_field ||
        !time_.ReadColumnInt64(keys_.time_field, times, &undefined)) {
      return Fail("Error: unable to read time column data");
    }
    // A missing time would be taken for 0, and make a period of its own.
    if (!NoneMissing(undefined, "the time field " + time_.GetFieldDesc(keys_.time_field).name,
                     kTimeTable)) {
      return false;
    }
    time_ids_ = times;
    std::ranges::sort(time_ids_);
    time_ids_.erase(std::ranges::unique(time_ids_).begin(), time_ids_.end());
    // With 2 distinct times, 6 records pass and 7 are refused.
    if (times.size() % time_ids_.size() != 0) {
      return Fail(wxString::Format(
          "Error: the number of time DBF records must be a multiple of  the number of time column "
          "values.\nNumber of time dbf records: %zu, number of unique time values: %zu",
          times.size(), time_ids_.size()));
    }
    // The period is the position of the record's time in the sorted list. Times 2010, 2000, 2010
    // give the list 2000, 2010 and the periods 1, 0, 1, so the records may come in any order.
    for (std::size_t record = 0; record < times.size(); ++record) {
      places_[record].period =
          static_cast<int>(std::ranges::lower_bound(time_ids_, times[record]) - time_ids_.begin());
    }
    return true;
  }

  bool FindObservations(const DbfColContainer& space_ids) {
    // A missing id would be taken for 0, and join the records of the time table that have none.
    if (const std::optional<wxString> problem = MissingIdsProblem(space_ids)) {
      return Fail("Error: the space id field " + space_ids.Properties().name + *problem +
                  " of the space table.");
    }
    std::unordered_map<std::int64_t, int> obs_of_id(space_ids.Size());
    // Numbers the ids in row order, which makes the value found for an id its row in the space
    // table.
    for (int obs = 0; const std::int64_t id : space_ids.GetInt64Vec()) {
      if (!obs_of_id.emplace(id, obs++).second) return Fail("Error: duplicate space id found");
    }
    std::vector<std::int64_t> ids(places_.size());
    std::vector<bool> undefined;
    if (!time_.ReadColumnInt64(keys_.time_space_id_field, ids, &undefined)) {
      return Fail(kUnreadable);
    }
    if (!NoneMissing(undefined,
                     "the space id field " + time_.GetFieldDesc(keys_.time_space_id_field).name,
                     kTimeTable)) {
      return false;
    }
    for (std::size_t record = 0; record < ids.size(); ++record) {
      const auto found = obs_of_id.find(ids[record]);
      if (found == obs_of_id.end()) {
        return Fail("Error: Table space id " + std::to_string(ids[record]) +
                    " not found in time table.");
      }
      places_[record].obs = found->second;
    }
    return RefuseRepeatedPairs(ids);
  }

  /// A second record of a pair would take the place of the first without a word. The repeat named
  /// is the earliest record that repeats one before it.
  bool RefuseRepeatedPairs(std::span<const std::int64_t> ids) {
    // Sorting compares the members in order, `pair` and then `record`, so equal pairs end up side
    // by side with their earliest record first. Swapping the members would break the search for
    // runs below.
    struct Entry {
      std::uint64_t pair;
      std::size_t record;
      auto operator<=>(const Entry&) const = default;
    };
    std::vector<Entry> entries(places_.size());
    for (std::size_t record = 0; record < places_.size(); ++record) {
      const Place place = places_[record];
      // Unique for each pair because the period is below the number of times: with 3 times,
      // observation 2 in period 1 gives 2 * 3 + 1 = 7.
      entries[record] = {static_cast<std::uint64_t>(place.obs) * time_ids_.size() + place.period,
                         record};
    }
    std::ranges::sort(entries);
    std::optional<std::pair<std::size_t, std::size_t>> repeat;  // The first record and its repeat.
    // Each turn covers one run of equal pairs, from `start` up to but not including `end`.
    for (std::size_t start = 0, end = 0; start < entries.size(); start = end) {
      for (end = start + 1; end < entries.size() && entries[end].pair == entries[start].pair;)
        ++end;
      // The second entry of a run is its earliest repeat. If records 0 to 4 have pairs 7, 4, 4, 7,
      // 7, the run of 4 gives records 1 and 2; the run of 7 has its first repeat at record 3,
      // which is later, so 1 and 2 stay. The message counts from one and names 2 and 3.
      if (end - start > 1 && (!repeat || entries[start + 1].record < repeat->second)) {
        repeat = {entries[start].record, entries[start + 1].record};
      }
    }
    if (!repeat) return true;
    const auto [first, second] = *repeat;
    return Fail(wxString::Format(
        "Error: duplicate space id and time found: space id %lld at time %lld, in time records %zu "
        "and %zu",
        static_cast<long long>(ids[second]),
        static_cast<long long>(time_ids_[places_[second].period]), first + 1, second + 1));
  }

  bool AddColumns(TableContents& table) {
    std::vector<int> fields = AllFields(time_);
    // The two key fields do not become columns; their details go into `time_table` instead.
    // Erasing is by value, so the other fields keep their file order.
    std::erase(fields, keys_.time_space_id_field);
    std::erase(fields, keys_.time_field);
    std::optional<Columns> columns = ReadColumns(
        time_, fields, static_cast<int>(time_ids_.size()), table.rows,
        [&](int record) { return places_[record]; }, &deleted_);
    if (!columns) return Fail(kUnreadable);
    for (DbfColContainer& column : *columns) {
      table.columns.emplace_back(std::move(column)).from_time_table = true;
    }
    return true;
  }

  bool Fail(const wxString& reason) {
    error_ = reason;
    return false;
  }

  /// Fails with a message that names the records of `table` that `field` has no value in.
  bool NoneMissing(const std::vector<bool>& undefined, const wxString& field, const char* table) {
    std::vector<int> missing;
    for (int record = 0; record < std::ssize(undefined); ++record) {
      if (undefined[record]) missing.push_back(record);
    }
    return missing.empty() || Fail("Error: " + field + " has no value in " +
                                   GenUtils::RecordsText(missing) + " of " + table + ".");
  }

  // Held by reference, like `error_`, so both must outlive this object.
  const DbfFileReader& time_;
  const SpaceTimeKeys keys_;
  wxString& error_;
  // Sorted and without duplicates; a period is an index into it.
  std::vector<std::int64_t> time_ids_;
  std::vector<Place> places_;  ///< By record.
  DeletedMarks deleted_;
};

}  // namespace

std::optional<Columns> ReadDbfColumns(const DbfFileReader& reader, std::span<const int> fields,
                                      std::span<const int> obs_of_record) {
  if (!reader.IsOk()) return std::nullopt;
  // An empty `obs_of_record` keeps file order. Otherwise it needs an entry for each record, below
  // the record count: 2, 0, 1 puts record 0 in row 2. No marks are asked for, so the caller does
  // not learn which records are deleted.
  return ReadColumns(reader, fields, 1, reader.getNumRecords(), [&](int record) {
    return Place{0, obs_of_record.empty() ? record : obs_of_record[record]};
  });
}

// Deleted records keep their rows and are flagged in `deleted`, so row numbers equal record
// numbers.
std::optional<TableContents> ReadDbfTable(const DbfFileReader& reader) {
  if (!reader.IsOk()) return std::nullopt;
  DeletedMarks deleted;
  std::optional<Columns> columns = ReadColumns(
      reader, AllFields(reader), 1, reader.getNumRecords(),
      [](int record) {
        return Place{0, record};
      },
      &deleted);
  if (!columns) return std::nullopt;
  return TableContents{.rows = reader.getNumRecords(),
                       .columns = std::move(*columns),
                       .file = {TableFile::dbf, reader.GetFileName(),
                                reader.GetFileHeader().version, reader.GetCodePage()},
                       .deleted = std::move(deleted)};
}

std::optional<TableContents> ReadSpaceTimeTable(const DbfFileReader& space,
                                                const DbfFileReader& time,
                                                const SpaceTimeKeys& keys, wxString& error) {
  std::optional<TableContents> table = ReadDbfTable(space);
  // The join uses the space id field as an index into the table's columns, which works because
  // ReadDbfTable makes one column per field in file order. The index is therefore checked before
  // the join starts.
  if (!table || !space.IsFieldIndexValid(keys.space_id_field)) {
    error = space.WithOpenProblem("Error: could not open space DBF for reading");
    return std::nullopt;
  }
  if (!TimeTableJoin(time, keys, error).AddTo(*table)) return std::nullopt;
  return table;
}
