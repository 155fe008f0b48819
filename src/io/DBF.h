#pragma once

#include <vector>

#include <wx/string.h>

#include "io/DbfFormat.h"

/// The record streams describe their fields as every other reader and writer does.
using DBF_field = DbfFieldDesc;

/// `count` integer fields of eight digits called `name`, the first with "ID" appended.
std::vector<DBF_field> MakeNumericFieldArray(const wxString& name, int count);

/// What `iDBF` and `oDBF` share: the fields of a table, and a cursor that goes through them record
/// after record.
class DBF {
 public:
  const wxString& GetFileName() const { return file_name_; }
  int GetNumRecords() const { return num_records_; }
  int GetNumFields() const { return static_cast<int>(fields_.size()); }

  const DBF_field& GetField(int i) const { return fields_[i]; }
  char GetFieldType(int i) const { return fields_[i].type; }
  int GetFieldLength(int i) const { return fields_[i].length; }
  int GetFieldDecimals(int i) const { return fields_[i].decimals; }

  std::vector<wxString> GetFieldNames() const { return Each(&DBF_field::name); }
  std::vector<char> GetFieldTypes() const { return Each(&DBF_field::type); }
  std::vector<int> GetFieldLengths() const { return Each(&DBF_field::length); }
  std::vector<int> GetFieldDecimalsArray() const { return Each(&DBF_field::decimals); }

  /// A line for each field: name, type, length and decimals.
  wxString GetFieldInfoText() const;

 protected:
  /// The table is the .dbf that belongs with `name`.
  explicit DBF(const wxString& name, std::vector<DBF_field> fields = {}, int num_records = 0);
  ~DBF() = default;

  void NextField();

  const wxString file_name_;
  std::vector<DBF_field> fields_;
  int num_records_;
  int current_record_ = 0;
  int current_field_ = 0;

 private:
  template <class Value>
  std::vector<Value> Each(Value DBF_field::*member) const {
    std::vector<Value> values;
    for (const DBF_field& field : fields_) values.push_back(field.*member);
    return values;
  }
};
