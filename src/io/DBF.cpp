/*
 * Makes runs of like numeric fields, and moves the cursor of a table and lists its fields as text.
 */
#include "io/DBF.h"

#include <utility>

#include "util/FileNames.h"

std::vector<DBF_field> MakeNumericFieldArray(const wxString& name, int count) {
  constexpr int kLength = 8;
  std::vector<DBF_field> fields(count, {name, 'N', kLength, 0});
  if (!fields.empty()) fields.front().name += "ID";
  return fields;
}

DBF::DBF(const wxString& name, std::vector<DBF_field> fields, int num_records)
    : file_name_(GenUtils::SiblingFile(name, "dbf")),
      fields_(std::move(fields)),
      num_records_(num_records) {}

// With three fields, the step after field 2 of record 0 is field 0 of record 1. Nothing here stops
// at `num_records_`.
void DBF::NextField() {
  if (++current_field_ < GetNumFields()) return;
  current_field_ = 0;
  ++current_record_;
}

wxString DBF::GetFieldInfoText() const {
  wxString text;
  for (const DBF_field& field : fields_) {
    // By way of unsigned char, a byte above 127 stays positive where char is signed.
    const wxUniChar type = static_cast<int>(static_cast<unsigned char>(field.type));
    text +=
        wxString::Format("%12s  %c  %3d   %2d\n", field.name, type, field.length, field.decimals);
  }
  return text;
}
