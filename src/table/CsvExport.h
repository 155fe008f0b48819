#pragma once

#include <wx/string.h>

class DbfGridTableBase;

/// Writes every period of every column as the table holds it (see `DbfColContainer::GetValueText`),
/// with every text in quotes: the columns in the grid's order, the records in their own. The result
/// is what to tell the user, and is empty after success.
[[nodiscard]] wxString ExportTableToCsv(const DbfGridTableBase& table, const wxString& path,
                                        bool include_names);
