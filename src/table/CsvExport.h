#pragma once

#include <wx/string.h>

class DbfGridTableBase;

/// The file beside a CSV file that names the type of each column.
wxString CsvTypesFile(const wxString& csv_path);

/// Writes every period of every column as the table holds it (see `DbfColContainer::GetValueText`),
/// with every text in quotes: the columns in the grid's order, the records in their own. The type
/// of each column goes to `CsvTypesFile`, which reading honours. The result is what to tell the
/// user, and is empty after success.
[[nodiscard]] wxString ExportTableToCsv(const DbfGridTableBase& table, const wxString& path,
                                        bool include_names);
