// The table as one DBF file, and as a space-time pair.

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>

#include "io/DbfCodePage.h"
#include "io/FieldText.h"
#include "io/WriteError.h"
#include "table/DbfGridTableBase.h"
#include "util/FileNames.h"
#include "util/NumberText.h"
#include "util/StagedFiles.h"
#include "util/Text.h"
#include "util/UserMessages.h"

namespace {

/// A field of the file that is being written, and where its bytes come from.
struct OutputField {
  DbfFieldDesc desc;
  std::function<void(int obs, int period, std::span<char> field)> store;
  /// How the name is shown, where its bytes are not UTF-8.
  const DbfTextDecoding* name_decoding = nullptr;
  /// Of a field of texts: a cell's text as the table holds it, whether it is one of ours, and how
  /// the texts of a period's file are shown.
  std::function<std::string_view(int obs, int period)> text = {};
  std::function<bool(int obs, int period)> own = {};
  std::function<const DbfTextDecoding*(int period)> decoding = {};
  /// The column of the table that it holds, if any.
  int col = -1;
};

OutputField FieldOf(const DbfColContainer& column, int col) {
  OutputField field{column.GetFieldDesc(), std::bind_front(&DbfColContainer::StoreField, &column),
                    &column.GetNameDecoding()};
  field.col = col;
  if (column.Properties().type == ColType::string) {
    field.text = std::bind_front(&DbfColContainer::GetHeldText, &column);
    field.own = std::bind_front(&DbfColContainer::IsOwnText, &column);
    field.decoding = std::bind_front(&DbfColContainer::GetTextDecoding, &column);
  }
  return field;
}

/// Unlike other numbers the ids are left-aligned, and filled with zero bytes.
OutputField TimeField(const TimeTable& time_table) {
  constexpr int kUsualLength = 18;
  DbfFieldDesc desc{time_table.time_field.name, 'N', kUsualLength, 0,
                    time_table.time_field.name_bytes};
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

/// The bytes of a field's name in a file, as `MakeDescriptor` writes them.
std::string NameBytes(const DbfFieldDesc& desc) {
  return desc.name_bytes.empty() ? desc.name.utf8_string() : desc.name_bytes;
}

/// The name stays as it is shown.
void SetNameBytes(DbfFieldDesc& desc, const std::string& bytes) {
  desc.name_bytes = bytes == desc.name.utf8_string() ? std::string() : bytes;
}

/// A field as the file holds it, with the texts of its cells that go into it in another code page,
/// by record.
struct FileField {
  const OutputField* source;
  DbfFieldDesc desc;
  std::vector<std::pair<int, std::string>> recoded = {};
};

/// As many bytes of a name as a descriptor holds.
constexpr std::size_t kNameBytes = kDbfMaxNameLength + 1;

/// The first bytes of a name, cut between two characters, without the blanks that the cut leaves
/// at its end: readers take those for the fill of the descriptor, and a name has none.
std::string CutName(std::string_view bytes, std::size_t length) {
  std::string_view name = CutText(bytes, length);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return std::string(name);
}

/// A name can take more bytes in UTF-8 than a descriptor holds, where its file's code page took
/// fewer. It is then cut between two characters, and, where that gives the name of another field,
/// cut further and numbered; `note` tells of each.
void FitNames(std::vector<FileField>& fields, wxString& note) {
  const auto too_long = [](const FileField& field) {
    return NameBytes(field.desc).size() > kNameBytes;
  };
  std::vector<wxString> taken;
  for (const FileField& field : fields) {
    if (!too_long(field)) taken.push_back(field.desc.name.Upper());
  }
  for (FileField& field : fields) {
    if (!too_long(field)) continue;
    const std::string bytes = NameBytes(field.desc);
    std::string name = CutName(bytes, kNameBytes);
    for (int number = 1; std::ranges::find(taken, wxString::FromUTF8(name).Upper()) != taken.end();
         ++number) {
      const std::string suffix = "_" + std::to_string(number);
      name = CutName(bytes, kNameBytes - suffix.size()) + suffix;
    }
    const wxString whole = field.desc.name;
    // Shortened, the name is shown as it is written.
    if (GenUtils::IsUtf8(name)) {
      field.desc.name = wxString::FromUTF8(name);
      field.desc.name_bytes.clear();
    } else {
      field.desc.name_bytes = name;
    }
    taken.push_back(field.desc.name.Upper());
    note += "\n" + whole + ": " + field.desc.name;
  }
  if (!note.empty()) {
    note =
        "Some field names are saved shorter, for a DBF file holds no more than 11 bytes of a name, "
        "and in UTF-8 they take more:" +
        note;
  }
}

/// Readers that take a field's width from its length byte alone read every field after a wider one
/// from the wrong place. So wide texts go after all other fields, and `note` tells what those
/// readers make of them.
void PutWideTextsLast(std::vector<FileField>& fields, wxString& note) {
  const auto wide = [](const FileField& field) { return field.desc.length > kDbfMaxFieldLength; };
  std::ranges::stable_partition(fields, std::not_fn(wide));
  bool first = true;
  for (const FileField& field : fields) {
    if (!wide(field)) continue;
    constexpr int kLengthByte = 256;
    const int read = field.desc.length % kLengthByte;
    const wxString what =
        !first      ? wxString::Format("%d bytes from the wrong place", read)
        : read == 0 ? wxString::Format("none of its %d bytes", field.desc.length)
                    : wxString::Format("its first %d of %d bytes", read, field.desc.length);
    note += "\n" + field.desc.name + ": " + what;
    first = false;
  }
  if (!note.empty()) {
    note =
        "Texts longer than 255 bytes are saved whole, after all other fields, but programs that "
        "take the width of a field from one byte of its description, such as those built on GDAL, "
        "read them otherwise:" +
        note;
  }
}

/// A record for each observation and, within it, each period.
struct DbfOutput {
  char version;
  const DbfCodePage& code_page;
  int rows;
  int periods;
  std::vector<OutputField> fields = {};
  const DeletedMarks* deleted = nullptr;
  /// By field and then record, the texts that are ours in UTF-8, as they are shown, where the table
  /// holds them otherwise: those from another file that a merge brings, in its code page, and those
  /// of a CSV file that are no UTF-8.
  std::vector<std::unordered_map<int, std::string>> foreign = {};
  /// Once written, where the file holds the texts otherwise than the table.
  std::optional<DbfGridTableBase::WrittenTexts> written = {};

  char Mark(int obs, int period) const {
    if (!deleted || deleted->empty()) return kDbfNotDeleted;
    return (*deleted)[static_cast<std::size_t>(period) * rows + obs] ? kDbfDeleted : kDbfNotDeleted;
  }

  int Records() const { return rows * periods; }

  void FindForeignTexts(const DbfTextDecoding& file) {
    foreign.assign(fields.size(), {});
    for (std::size_t i = 0; i < fields.size(); ++i) {
      OutputField& field = fields[i];
      if (!field.desc.name_bytes.empty() && field.name_decoding && *field.name_decoding != file) {
        field.desc.name_bytes.clear();
      }
      if (field.desc.type != 'C' || !field.text) continue;
      for (int period = 0; period < periods; ++period) {
        const DbfTextDecoding* const decoding = field.decoding(period);
        if (!decoding) continue;
        const bool same_file = *decoding == file;
        for (int obs = 0; obs < rows; ++obs) {
          const std::string_view held = field.text(obs, period);
          if (GenUtils::IsAscii(held)) continue;
          // The typed texts in a file's field are UTF-8 already.
          const bool own = field.own(obs, period);
          if (own ? GenUtils::IsUtf8(held) : same_file) continue;
          foreign[i].emplace(obs * periods + period, decoding->ShownUtf8(held));
        }
      }
    }
  }

  /// As the table holds it, or as it is shown for one in `foreign`.
  std::string_view Text(std::size_t field, int number) const {
    const auto found = foreign[field].find(number);
    if (found != foreign[field].end()) return found->second;
    return fields[field].text(number / periods, number % periods);
  }

  bool IsOwn(std::size_t field, int number) const {
    return foreign[field].contains(number) || fields[field].own(number / periods, number % periods);
  }

  /// Calls `take` with each name and each text that the file will hold, and whether it is ours.
  void ForEachText(const std::function<void(std::string_view, bool own)>& take) const {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const OutputField& field = fields[i];
      take(NameBytes(field.desc), field.desc.name_bytes.empty());
      if (field.desc.type != 'C' || !field.text) continue;
      for (int number = 0; number < Records(); ++number) take(Text(i, number), IsOwn(i, number));
    }
  }

  /// The fields in the order of the file, with their names and texts in its code page, and as wide
  /// as those need.
  std::vector<FileField> FileFields(const DbfTextEncoding& encoding) const {
    std::vector<FileField> file_fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const OutputField& field = fields[i];
      FileField& file_field = file_fields.emplace_back(&field, field.desc);
      if (const auto name =
              encoding.Recoded(NameBytes(field.desc), field.desc.name_bytes.empty())) {
        SetNameBytes(file_field.desc, *name);
      }
      if (field.desc.type != 'C' || !field.text) continue;
      for (int number = 0; number < Records(); ++number) {
        const std::string_view held = Text(i, number);
        const bool own = IsOwn(i, number);
        std::optional<std::string> text = encoding.Recoded(held, own);
        // Ours may take more bytes than the field where they go into another code page than that
        // which they were measured in: UTF-8 in place of the file's, or the file's where their
        // column was grouped into a variable of the other table of a pair, or out of one. The field
        // is then made as wide as they need.
        if (!text && own && (foreign[i].contains(number) || std::ssize(held) > field.desc.length)) {
          text = std::string(held);
        }
        if (text) {
          file_field.desc.length = std::max(file_field.desc.length, static_cast<int>(text->size()));
          file_field.recoded.emplace_back(number, std::move(*text));
        }
      }
    }
    return file_fields;
  }

  /// Which of our texts go into UTF-8 beside the file's own in a code page that it does not name:
  /// the fields whose names do, and the records of each field.
  wxString MixedNote(const DbfTextEncoding& encoding, const wxString& path) const {
    constexpr std::size_t kMostRecords = 10;
    wxString list;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const OutputField& field = fields[i];
      if (encoding.IsMixedIn(NameBytes(field.desc), field.desc.name_bytes.empty())) {
        list += "\nthe name " + field.desc.name;
      }
      if (field.desc.type != 'C' || !field.text) continue;
      std::vector<int> records;
      for (int number = 0; number < Records(); ++number) {
        if (encoding.IsMixedIn(Text(i, number), IsOwn(i, number))) records.push_back(number + 1);
      }
      if (records.empty()) continue;
      list += "\n" + field.desc.name + (records.size() == 1 ? ": record " : ": records ");
      for (std::size_t k = 0; k < std::min(records.size(), kMostRecords); ++k) {
        list += wxString::Format(k == 0 ? "%d" : ", %d", records[k]);
      }
      if (records.size() > kMostRecords) {
        list += wxString::Format(" and %d more", static_cast<int>(records.size() - kMostRecords));
      }
    }
    const wxString page = encoding.SourceEncoding().empty()
                              ? wxString("in a code page that the file does not name")
                              : "in the code page that the file named (" +
                                    wxString::FromUTF8(encoding.SourceEncoding()) +
                                    "), which cannot be written here";
    return "These texts of \"" + path +
           "\" are saved in UTF-8, and its other texts as they were, " + page +
           ". So the file names no code page, and programs may show the ones or the others "
           "otherwise:" +
           list;
  }

  /// How the file holds the names and texts of the table's columns.
  void Keep(const DbfTextEncoding& encoding, std::vector<FileField>& file_fields) {
    written.emplace().code_page = encoding.Named();
    for (FileField& field : file_fields) {
      const OutputField& source = *field.source;
      if (source.col < 0) continue;
      DbfGridTableBase::WrittenTexts::Field& kept =
          written->fields.emplace_back(source.col, field.desc.length);
      if (field.desc.name == source.desc.name) kept.name_bytes = NameBytes(field.desc);
      if (field.desc.type == 'C' && source.text) kept.texts = std::move(field.recoded);
    }
  }

  /// Returns what to tell the user once the set is committed.
  /// `known_as` is the name that the table goes by, which may be a link in its folder that leads to
  /// `path`.
  SaveNotes Write(StagedFiles& files, const wxString& path, const wxString& known_as) {
    FindForeignTexts(DbfTextDecoding(code_page));
    const DbfTextEncoding encoding(code_page, std::bind_front(&DbfOutput::ForEachText, this));
    std::vector<FileField> file_fields = FileFields(encoding);
    wxString names_note;
    FitNames(file_fields, names_note);
    wxString wide_note;
    PutWideTextsLast(file_fields, wide_note);

    std::vector<DbfFieldDesc> descs;
    for (const FileField& field : file_fields) descs.push_back(field.desc);
    DbfFileHeader header{.version = version, .language_driver = encoding.Named().language_driver};
    header.SetDate();
    if (!header.SetCounts(std::int64_t{rows} * periods, descs)) {
      files.Fail(DbfTooLargeError(path));
      return {};
    }

    std::ostream& out = files.Open(path, StagedFiles::Links::replace);
    WriteDbfHeader(out, header, descs);
    const auto widened = [](const FileField& field) {
      return field.desc.length != field.source->desc.length;
    };
    const bool as_held = std::ranges::none_of(file_fields, [&](const FileField& field) {
      return !field.recoded.empty() || widened(field);
    });
    std::vector<std::size_t> next_recoded(file_fields.size());
    std::string record(header.length_each_record, kDbfNotDeleted);
    for (int number = 0; number < header.num_records && out; ++number) {
      const int obs = number / periods;
      const int period = number % periods;
      record.front() = Mark(obs, period);
      std::span<char> rest = std::span(record).subspan(sizeof kDbfNotDeleted);
      for (std::size_t i = 0; i < file_fields.size(); ++i) {
        const FileField& field = file_fields[i];
        const std::span<char> bytes = rest.first(field.desc.length);
        rest = rest.subspan(field.desc.length);
        if (as_held) {
          field.source->store(obs, period, bytes);
          continue;
        }
        std::size_t& next = next_recoded[i];
        if (next < field.recoded.size() && field.recoded[next].first == number) {
          std::ranges::fill(bytes, ' ');
          std::ranges::copy(field.recoded[next++].second, bytes.begin());
          continue;
        }
        const int held_length = field.source->desc.length;
        if (held_length < field.desc.length) std::ranges::fill(bytes, ' ');
        field.source->store(obs, period, bytes.first(held_length));
      }
      out << record;
    }
    out.put(kDbfEndMark);
    // The table takes on a field made wider, as the file holds it.
    if (encoding.ChangesCodePage() || encoding.MixesCodePages() ||
        std::ranges::any_of(file_fields, widened)) {
      Keep(encoding, file_fields);
    }

    // Other programs read the .cpg beside the name that they are given, which may be a link to
    // the table written, or the name of that table itself: each says what the table holds. One
    // that is left as it was could name another code page, and readers put it first. One that is a
    // link is replaced, since it may lead to any file of the user's.
    const wxString cpg = GenUtils::SiblingFile(path, "cpg");
    std::vector<wxString> cpgs{cpg};
    if (known_as != path) cpgs.push_back(GenUtils::SiblingFile(known_as, "cpg"));
    if (const std::optional<std::string> cpg_text = encoding.CpgText()) {
      const bool any = encoding.Named().cpg || std::ranges::any_of(cpgs, GenUtils::IsFileOrLink);
      for (const wxString& each : cpgs) {
        if (any) files.Open(each, StagedFiles::Links::replace) << *cpg_text;
      }
    } else {
      // A link is taken away, and what it leads to stays.
      for (const wxString& each : cpgs) {
        if (GenUtils::IsFileOrLink(each)) files.Remove(each);
      }
    }

    SaveNotes notes;
    if (encoding.ChangesCodePage()) {
      notes.push_back("The texts of \"" + path + "\" are saved in UTF-8, as \"" + cpg +
                      "\" says, for the code page of the file that they came from (" +
                      wxString::FromUTF8(encoding.SourceEncoding()) + ") cannot hold them all.");
    }
    if (encoding.MixesCodePages()) notes.push_back(MixedNote(encoding, path));
    if (!names_note.empty()) notes.push_back(names_note);
    if (!wide_note.empty()) notes.push_back(wide_note);
    return notes;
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

auto DbfGridTableBase::WriteToDbf(StagedFiles& files, const wxString& path,
                                  const wxString& known_as) const -> Written {
  GuardCsvFile(files, path);
  DbfOutput output{file_.version, file_.code_page, GetNumberRows(), 1, {}, &deleted_};
  for (const int col : FillColIdMap()) output.fields.push_back(FieldOf(Column(col), col));
  Written written{output.Write(files, path, known_as.empty() ? path : known_as)};
  written.space = std::move(output.written);
  return written;
}

auto DbfGridTableBase::WriteToSpaceTimeDbf(StagedFiles& files, const wxString& space_path,
                                           const wxString& time_path, const KnownAs& known_as) const
    -> Written {
  TimeTable time_table = time_table_.value();
  time_table.path = time_path;
  return WritePair(files, space_path, time_table, known_as);
}

auto DbfGridTableBase::WritePair(StagedFiles& files, const wxString& space_path,
                                 const TimeTable& time_table, const KnownAs& known_as) const
    -> Written {
  GuardCsvFile(files, space_path);
  GuardCsvFile(files, time_table.path);

  const int periods = static_cast<int>(time_table.time_ids.size());
  OutputField id = FieldOf(Column(time_table.space_id_col), time_table.space_id_col);
  id.desc.type = 'N';
  DbfOutput space{file_.version, file_.code_page, GetNumberRows(), 1, {id}, &deleted_};
  // The time table holds a copy of the space table's ids.
  OutputField time_id = id;
  time_id.col = -1;
  DbfOutput time{time_table.version,
                 time_table.code_page,
                 GetNumberRows(),
                 periods,
                 {time_id, TimeField(time_table)},
                 &time_table.deleted};
  for (const int col : FillColIdMap()) {
    if (col == time_table.space_id_col) continue;
    (InTimeTable(Column(col), periods) ? time : space).fields.push_back(FieldOf(Column(col), col));
  }
  const auto or_written = [](const wxString& name, const wxString& path) {
    return name.empty() ? path : name;
  };
  Written written{space.Write(files, space_path, or_written(known_as.space, space_path))};
  std::ranges::copy(time.Write(files, time_table.path, or_written(known_as.time, time_table.path)),
                    std::back_inserter(written.notes));
  written.space = std::move(space.written);
  written.time = std::move(time.written);
  return written;
}

void DbfGridTableBase::GuardCsvFile(StagedFiles& files, const wxString& path) const {
  if (file_.format == TableFile::csv && GenUtils::IsSameFile(path, file_.path)) {
    files.Fail(WriteError(path, "a CSV file cannot be saved over. Please use File > Save As."));
  }
}

void DbfGridTableBase::MarkSaved(const wxString& path, const wxString& time_path, Written written) {
  file_.format = TableFile::dbf;
  file_.path = path;
  if (written.space) TakeWritten(*written.space, file_.code_page, 1);
  if (time_table_) {
    time_table_->path = time_path;
    if (written.time) {
      TakeWritten(*written.time, time_table_->code_page,
                  static_cast<int>(time_table_->time_ids.size()));
    }
  }
  changed_since_last_save_ = false;
}

void DbfGridTableBase::TakeWritten(const WrittenTexts& written, DbfCodePage& code_page,
                                   int periods) {
  code_page = written.code_page;
  const DbfTextDecoding decoding(code_page);
  for (const WrittenTexts::Field& field : written.fields) {
    Column(field.col).TakeWritten(field.length, field.name_bytes, field.texts, periods, decoding);
  }
}

bool DbfGridTableBase::ConvertToSpaceTime(const wxString& space_path, const wxString& time_path,
                                          int id_col, const wxString& time_field_name,
                                          const std::vector<std::int64_t>& time_ids,
                                          wxString& error, const wxString& space_known_as) {
  TimeTable time_table{.path = GenUtils::FollowLinks(time_path),
                       .version = file_.version,
                       .code_page = file_.code_page,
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
  Written written;
  if (IsTimeVariant() || time_ids.empty()) {
    files.Fail("The periods of the Table cannot be changed to these.");
  } else if (!HasUniqueIds(Column(id_col))) {
    files.Fail(GetColName(id_col) + " has duplicate values.");
  } else {
    written = WritePair(files, space_path, time_table, {space_known_as, time_path});
  }
  if (!files.Commit()) {
    error = files.Error();
    return false;
  }
  for (const wxString& note : written.notes) UserMessages::Notice(note);
  time_table.path = time_path;
  time_table_ = time_table;
  curr_time_step = 0;
  MarkSaved(space_path, time_path, std::move(written));
  return true;
}
