#include "table/TableMerge.h"

#include <unordered_map>

#include "io/DbfFieldRules.h"
#include "table/TableReading.h"

namespace {

/// Each key's place, or the first key that repeats.
struct KeyPlaces {
  std::unordered_map<std::string_view, int> places;
  bool has_duplicate = false;
};

KeyPlaces PlacesOf(std::span<const std::string> keys) {
  KeyPlaces result;
  result.places.reserve(keys.size());
  for (int i = 0; i < std::ssize(keys); ++i) {
    if (!result.places.emplace(keys[i], i).second) {
      result.has_duplicate = true;
      break;
    }
  }
  return result;
}

const char* const kUniqueKeys =
    " contains duplicate values. Key fields must contain all unique values.";

}  // namespace

std::optional<std::vector<int>> MatchMergeKeys(std::span<const std::string> table_keys,
                                               const wxString& table_key_name,
                                               std::span<const std::string> file_keys,
                                               const wxString& file_key_name, wxString& error) {
  const KeyPlaces table_places = PlacesOf(table_keys);
  if (table_places.has_duplicate) {
    error = "Chosen table merge key field " + table_key_name + kUniqueKeys;
    return std::nullopt;
  }
  if (PlacesOf(file_keys).has_duplicate) {
    error = "Chosen DBF merge key field " + file_key_name + kUniqueKeys;
    return std::nullopt;
  }
  std::vector<int> obs_of_record;
  obs_of_record.reserve(file_keys.size());
  for (const std::string& key : file_keys) {
    const auto place = table_places.places.find(key);
    if (place == table_places.places.end() || file_keys.size() != table_keys.size()) {
      error =
          "The set of values in the two chosen key fields do not match exactly.  Please choose "
          "keys with matching sets of values.";
      return std::nullopt;
    }
    obs_of_record.push_back(place->second);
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
  return MatchMergeKeys(table.Column(col).GetTrimmedTexts(), col_name,
                        file_key->front().GetTrimmedTexts(), field_name, error);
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
