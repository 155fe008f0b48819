#include "table/TableMerge.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <tuple>
#include <utility>

#include "io/DbfFieldRules.h"
#include "table/TableReading.h"
#include "util/NumberText.h"
#include "util/Text.h"

namespace {

/// The place of each key among `keys`, which must outlive it. Open addressing keeps a lookup to
/// one or two reads from memory where a node for each key would take several, which matters once
/// a million keys no longer fit in the cache.
class KeyIndex {
 public:
  static constexpr int kAbsent = -1;

  explicit KeyIndex(std::span<const std::string> keys) : keys_(keys) {
    std::size_t size = 2;
    while (size < 2 * keys.size()) size *= 2;
    slots_.resize(size);
    const std::vector<std::uint64_t> hashes = Hashes(keys);
    for (int place = 0; place < std::ssize(keys); ++place) {
      Prefetch(hashes, place + kLookAhead);
      Slot& slot = Probe(hashes[place], keys[place]);
      if (slot.place != kAbsent) {
        has_duplicate_ = true;
        return;
      }
      slot = {hashes[place], place};
    }
  }

  /// The places of `keys` in turn, `kAbsent` for those not indexed.
  std::vector<int> FindAll(std::span<const std::string> keys) const {
    const std::vector<std::uint64_t> hashes = Hashes(keys);
    std::vector<int> places(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
      Prefetch(hashes, i + kLookAhead);
      places[i] = const_cast<KeyIndex*>(this)->Probe(hashes[i], keys[i]).place;
    }
    return places;
  }

  bool HasDuplicate() const { return has_duplicate_; }

 private:
  struct Slot {
    std::uint64_t hash = 0;
    int place = kAbsent;
  };

  /// Lookups in a row ask for their slots this far ahead, so that memory serves several at once.
  static constexpr std::size_t kLookAhead = 8;

  static std::vector<std::uint64_t> Hashes(std::span<const std::string> keys) {
    std::vector<std::uint64_t> hashes(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
      hashes[i] = std::hash<std::string_view>()(keys[i]);
    }
    return hashes;
  }

  void Prefetch(const std::vector<std::uint64_t>& hashes, std::size_t i) const {
    if (i < hashes.size()) __builtin_prefetch(&slots_[hashes[i] & (slots_.size() - 1)]);
  }

  /// The slot of the key, or the empty one where it would go.
  Slot& Probe(std::uint64_t hash, std::string_view key) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.place == kAbsent || (slot.hash == hash && keys_[slot.place] == key)) return slot;
    }
  }

  std::span<const std::string> keys_;
  std::vector<Slot> slots_;
  bool has_duplicate_ = false;
};

/// A column's keys, and the observations whose cells hold none.
struct ColumnKeys {
  std::vector<std::string> keys;
  std::vector<int> missing;
  /// Whole numbers that 64 bits cannot hold, which would all look missing.
  std::vector<int> beyond_int64;
  std::string first_beyond;
};

/// By the value that the field stores, so that the same number or text matches however a file has
/// written it: with leading zeros, other decimals, another encoding or a sign on zero. A result
/// computed since the table was read matches what its field saves, not the digits beyond. Reals
/// with more digits than a double holds are told apart by them.
ColumnKeys KeysOf(const DbfColContainer& column) {
  const ColProperties& properties = column.Properties();
  ColumnKeys keys;
  keys.keys.resize(column.Size());
  std::string field(properties.field_len, ' ');
  for (int obs = 0; obs < column.Size(); ++obs) {
    std::string& key = keys.keys[obs];
    if (properties.type == ColType::string) {
      key = GenUtils::Trim(column.GetValueText(obs, 0));
    } else {
      column.StoreField(obs, 0, field);
      if (properties.type == ColType::real) {
        // By the digits, not the double, which may hold fewer than a field has.
        if (GenUtils::ParseDouble(field)) key = GenUtils::PlainText(GenUtils::DigitsWritten(field));
      } else if (const std::optional<std::int64_t> integer = GenUtils::ParseInt64(field)) {
        key = std::to_string(*integer);
      } else if (GenUtils::ValidIntChars(field)) {
        if (keys.beyond_int64.empty()) keys.first_beyond = GenUtils::Trim(field);
        keys.beyond_int64.push_back(obs);
        continue;
      }
    }
    if (key.empty()) keys.missing.push_back(obs);
  }
  return keys;
}

/// Why a key column cannot be matched, before its values are compared.
wxString KeysProblem(const ColumnKeys& keys, const wxString& side, const wxString& name) {
  const wxString field = "Chosen " + side + " merge key field " + name;
  if (!keys.beyond_int64.empty()) {
    return field + " holds a whole number beyond what 64 bits can hold in " +
           GenUtils::RecordsText(keys.beyond_int64) + ": " +
           GenUtils::FromFileBytes(keys.first_beyond) + ".";
  }
  if (!keys.missing.empty()) {
    return field + " has no value in " + GenUtils::RecordsText(keys.missing) +
           ". A record without a key matches none.";
  }
  return {};
}

const char* const kUniqueKeys =
    " contains duplicate values. Key fields must contain all unique values.";

}  // namespace

std::optional<std::vector<int>> MatchMergeKeys(std::span<const std::string> table_keys,
                                               const wxString& table_key_name,
                                               std::span<const std::string> file_keys,
                                               const wxString& file_key_name, wxString& error) {
  const KeyIndex table_index(table_keys);
  if (table_index.HasDuplicate()) {
    error = "Chosen table merge key field " + table_key_name + kUniqueKeys;
    return std::nullopt;
  }
  // With the table's keys unique, a record whose key names an observation already taken repeats
  // an earlier one. Keys that the table lacks may repeat too, which only a failed match makes
  // worth looking for.
  std::vector<int> obs_of_record;
  obs_of_record.reserve(file_keys.size());
  std::vector<bool> is_taken(table_keys.size(), false);
  bool matches = file_keys.size() == table_keys.size();
  bool repeats = false;
  for (const int obs : table_index.FindAll(file_keys)) {
    if (obs == KeyIndex::kAbsent) {
      matches = false;
    } else if (is_taken[obs]) {
      repeats = true;
      break;
    } else {
      is_taken[obs] = true;
      obs_of_record.push_back(obs);
    }
  }
  if (repeats || (!matches && KeyIndex(file_keys).HasDuplicate())) {
    error = "Chosen DBF merge key field " + file_key_name + kUniqueKeys;
    return std::nullopt;
  }
  if (!matches) {
    error =
        "The set of values in the two chosen key fields do not match exactly.  Please choose "
        "keys with matching sets of values.";
    return std::nullopt;
  }
  return obs_of_record;
}

std::optional<std::vector<int>> MatchMergeKeys(const DbfGridTableBase& table, int col,
                                               const wxString& col_name,
                                               const DbfFileReader& reader, int field,
                                               const wxString& field_name, wxString& error) {
  const int fields[] = {field};
  std::optional<std::vector<DbfColContainer>> file_key = ReadDbfColumns(reader, fields);
  if (!file_key) {
    error = "There was a problem reading the DBF file.";
    return std::nullopt;
  }
  if (file_key->front().Properties().type != table.GetColType(col)) {
    error = "Chosen merge key field " + col_name + " and " + field_name +
            " are not of the same type.  Please choose compatible merge key fields.";
    return std::nullopt;
  }
  const ColumnKeys table_keys = KeysOf(table.Column(col));
  const ColumnKeys file_keys = KeysOf(file_key->front());
  for (const auto& [keys, side, name] :
       {std::tuple{&table_keys, "table", col_name}, {&file_keys, "DBF", field_name}}) {
    if (wxString problem = KeysProblem(*keys, side, name); !problem.empty()) {
      error = std::move(problem);
      return std::nullopt;
    }
  }
  return MatchMergeKeys(table_keys.keys, col_name, file_keys.keys, field_name, error);
}

bool MergeTable(DbfGridTableBase& table, const DbfFileReader& reader,
                std::span<const MergedField> fields, std::span<const int> obs_of_record,
                wxString& error) {
  if (reader.getNumRecords() != table.GetNumberRows()) {
    error = "There was a problem reading the DBF file.";
    return false;
  }
  std::vector<int> indices;
  for (const MergedField& field : fields) indices.push_back(field.field);
  std::optional<std::vector<DbfColContainer>> columns =
      ReadDbfColumns(reader, indices, obs_of_record);
  if (!columns) {
    error = "There was a problem reading the DBF file.";
    return false;
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    DbfColContainer& column = (*columns)[i];
    const ColProperties& properties = column.Properties();
    const wxString& name = fields[i].name;
    if (table.ColNameExists(name) || table.IsSpaceTimeIdField(name) ||
        !column.ChangeProperties(name, properties.field_len, properties.decimals,
                                 properties.displayed_decimals)) {
      error = "\"" + name + "\" cannot name a column of the table.";
      return false;
    }
  }
  for (DbfColContainer& column : *columns) {
    if (!table.AdoptCol(table.GetNumberCols(), std::move(column))) {
      // The checks above leave nothing that the table could refuse.
      error = "There was a problem reading the DBF file.";
      return false;
    }
  }
  return true;
}
