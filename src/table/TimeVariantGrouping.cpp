/*
 * Joins several columns of a table into one with a period for each. The name and the number of
 * columns are checked first, then a new column is added at the end and filled period by period,
 * and the sources are deleted only once every copy has succeeded.
 */
#include "table/TimeVariantGrouping.h"

#include "io/DbfFieldRules.h"

bool IsGroupable(const DbfGridTableBase& table, int col, int first) {
  if (table.IsColTimeVariant(col) || table.IsSpaceTimeIdField(table.GetColName(col))) return false;
  // With no first column chosen yet, there is nothing to agree with.
  if (first == DbfGridTableBase::kNoColumn) return true;
  const ColProperties& a = table.Column(col).Properties();
  const ColProperties& b = table.Column(first).Properties();
  return a.type == b.type && a.field_len == b.field_len &&
         (a.type != ColType::real || a.decimals == b.decimals);
}

wxString GroupIntoTimeVariant(DbfGridTableBase& table, const std::vector<wxString>& columns,
                              const wxString& name) {
  const wxString new_name = wxString(name).Strip(wxString::both).Upper();
  if (!IsValidDbfFieldName(new_name)) {
    return "Error: \"" + new_name +
           "\" is an invalid field name.  A valid field name is between one and ten characters "
           "long.  The first character must be alphabetic, and the remaining characters can be "
           "either alphanumeric or underscores.";
  }
  // The time table's own fields are hidden, but their names are taken all the same.
  if (table.ColNameExists(new_name) || table.IsSpaceTimeIdField(new_name)) {
    // The listed columns still exist at this point, so grouping POP1 and POP2 under the name POP1
    // is refused too.
    return new_name + " already exists in the Table. Please choose a different name.";
  }

  const wxString copy_failed =
      "An error occurred while copying data into the new time-variant field.  Please report this "
      "error.";
  const int periods = table.GetTimeSteps();
  const int first = columns.empty() ? DbfGridTableBase::kNoColumn : table.FindColId(columns[0]);
  // The order of `columns` decides the periods: the first fills period 0, and there must be
  // exactly one for each.
  if (std::ssize(columns) != periods || first == DbfGridTableBase::kNoColumn) return copy_failed;

  ColProperties properties = table.Column(first).Properties();
  properties.name = new_name;
  properties.time_steps = periods;
  // Only a real column has decimals; whatever another one claims would make a file of reals.
  if (properties.type != ColType::real) properties.decimals = 0;
  properties.displayed_decimals = properties.decimals;
  // At the end, the new column shifts no other, so `first` stays valid through the loop.
  const int target = table.GetNumberCols();
  if (!table.InsertCol(target, properties)) return copy_failed;

  for (int period = 0; period < periods; ++period) {
    const int source = table.FindColId(columns[period]);
    if (source == DbfGridTableBase::kNoColumn || !IsGroupable(table, source, first) ||
        !table.CopyColRawData(source, target, period)) {
      // The sources are still whole here, so removing the partly filled column undoes the work.
      std::ignore = table.DeleteCol(target);
      return copy_failed;
    }
  }
  // Looked up by name each time, since a deletion can shift the columns after it.
  for (const wxString& column : columns) std::ignore = table.DeleteCol(table.FindColId(column));
  table.SetChangedSinceLastSave(true);
  return {};
}
