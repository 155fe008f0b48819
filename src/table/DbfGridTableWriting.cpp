// The table as one DBF file, and as a space-time pair.

#include <algorithm>
#include <functional>
#include <ostream>
#include <span>
#include <string>

#include "io/WriteError.h"
#include "table/DbfGridTableBase.h"
#include "util/FileNames.h"
#include "util/NumberText.h"
#include "util/StagedFiles.h"

namespace {

/// A field of the file that is being written, and where its bytes come from.
struct OutputField {
  DbfFieldDesc desc;
  std::function<void(int obs, int period, std::span<char> field)> store;
};

OutputField FieldOf(const DbfColContainer& column) {
  return {column.GetFieldDesc(), std::bind_front(&DbfColContainer::StoreField, &column)};
}

/// Unlike other numbers the ids are left-aligned, and filled with zero bytes.
OutputField TimeField(const TimeTable& time_table) {
  constexpr int kUsualLength = 18;
  DbfFieldDesc desc{time_table.time_field.name, 'N', kUsualLength, 0,
                    time_table.time_field.name_is_latin1};
  std::vector<std::string> texts;
  for (const std::int64_t id : time_table.time_ids) {
    desc.length =
        std::max(desc.length, static_cast<int>(texts.emplace_back(std::to_string(id)).size()));
  }
  for (std::string& text : texts) text.resize(desc.length, '\0');
  return {desc, [texts](int, int period, std::span<char> field) {
            std::ranges::copy(texts[period], field.begin());
          }};
}

/// By period and then observation, as in `TableContents` and `TimeTable`.
using DeletedMarks = std::vector<bool>;

/// A record for each observation and, within it, each period.
struct DbfOutput {
  char version;
  int rows;
  int periods;
  std::vector<OutputField> fields = {};
  const DeletedMarks* deleted = nullptr;

  char Mark(int obs, int period) const {
    if (!deleted || deleted->empty()) return kDbfNotDeleted;
    return (*deleted)[static_cast<std::size_t>(period) * rows + obs] ? kDbfDeleted : kDbfNotDeleted;
  }

  void Write(StagedFiles& files, const wxString& path) const {
    std::vector<DbfFieldDesc> descs;
    for (const OutputField& field : fields) descs.push_back(field.desc);
    DbfFileHeader header{.version = version};
    header.SetDate();
    if (!header.SetCounts(std::int64_t{rows} * periods, descs)) {
      return files.Fail(DbfTooLargeError(path));
    }

    std::ostream& out = files.Open(path);
    WriteDbfHeader(out, header, descs);
    std::string record(header.length_each_record, kDbfNotDeleted);
    for (int number = 0; number < header.num_records && out; ++number) {
      record.front() = Mark(number / periods, number % periods);
      std::span<char> rest = std::span(record).subspan(sizeof kDbfNotDeleted);
      for (const OutputField& field : fields) {
        field.store(number / periods, number % periods, rest.first(field.desc.length));
        rest = rest.subspan(field.desc.length);
      }
      out << record;
    }
    out.put(kDbfEndMark);
  }
};

/// Judged by the bytes that would be written, since those are what joins the pair when it is
/// opened.
bool HasUniqueIds(const DbfColContainer& column) {
  std::vector<std::int64_t> ids;
  for (const std::string& text : column.GetTrimmedTexts()) {
    ids.push_back(GenUtils::LeadingInt64(text).value_or(0));
  }
  std::ranges::sort(ids);
  return std::ranges::adjacent_find(ids) == ids.end();
}

}  // namespace

void DbfGridTableBase::WriteToDbf(StagedFiles& files, const wxString& path) const {
  GuardCsvFile(files, path);
  DbfOutput output{file_.version, GetNumberRows(), 1, {}, &deleted_};
  for (const int col : FillColIdMap()) output.fields.push_back(FieldOf(Column(col)));
  output.Write(files, path);
}

void DbfGridTableBase::WriteToSpaceTimeDbf(StagedFiles& files, const wxString& space_path,
                                           const wxString& time_path) const {
  TimeTable time_table = time_table_.value();
  time_table.path = time_path;
  WritePair(files, space_path, time_table);
}

void DbfGridTableBase::WritePair(StagedFiles& files, const wxString& space_path,
                                 const TimeTable& time_table) const {
  GuardCsvFile(files, space_path);
  GuardCsvFile(files, time_table.path);

  const int periods = static_cast<int>(time_table.time_ids.size());
  OutputField id = FieldOf(Column(time_table.space_id_col));
  id.desc.type = 'N';
  DbfOutput space{file_.version, GetNumberRows(), 1, {id}, &deleted_};
  DbfOutput time{time_table.version,
                 GetNumberRows(),
                 periods,
                 {id, TimeField(time_table)},
                 &time_table.deleted};
  for (const int col : FillColIdMap()) {
    if (col == time_table.space_id_col) continue;
    const bool in_time_table = periods > 1 ? IsColTimeVariant(col) : Column(col).from_time_table;
    (in_time_table ? time : space).fields.push_back(FieldOf(Column(col)));
  }
  space.Write(files, space_path);
  time.Write(files, time_table.path);
}

void DbfGridTableBase::GuardCsvFile(StagedFiles& files, const wxString& path) const {
  if (file_.format == TableFile::csv && GenUtils::IsSameFile(path, file_.path)) {
    files.Fail(WriteError(path, "a CSV file cannot be saved over. Please use File > Save As."));
  }
}

void DbfGridTableBase::MarkSaved(const wxString& path, const wxString& time_path) {
  file_.format = TableFile::dbf;
  file_.path = path;
  if (time_table_) time_table_->path = time_path;
  changed_since_last_save_ = false;
}

bool DbfGridTableBase::ConvertToSpaceTime(const wxString& space_path, const wxString& time_path,
                                          int id_col, const wxString& time_field_name,
                                          const std::vector<std::int64_t>& time_ids,
                                          wxString& error) {
  TimeTable time_table{.path = time_path,
                       .version = file_.version,
                       .space_id_col = id_col,
                       .space_id_field = GetColName(id_col),
                       .time_field = {time_field_name},
                       .time_ids = time_ids};
  // The new records of an observation copy its mark.
  if (!deleted_.empty()) {
    for (std::size_t period = 0; period < time_ids.size(); ++period) {
      time_table.deleted.insert(time_table.deleted.end(), deleted_.begin(), deleted_.end());
    }
  }
  StagedFiles files;
  if (IsTimeVariant() || time_ids.empty()) {
    files.Fail("The periods of the Table cannot be changed to these.");
  } else if (!HasUniqueIds(Column(id_col))) {
    files.Fail(GetColName(id_col) + " has duplicate values.");
  } else {
    WritePair(files, space_path, time_table);
  }
  if (!files.Commit()) {
    error = files.Error();
    return false;
  }
  time_table_ = time_table;
  curr_time_step = 0;
  MarkSaved(space_path, time_path);
  return true;
}
