#pragma once

#include <vector>

#include <wx/string.h>

#include "table/DbfGridTableBase.h"

/// Whether `col` may join a new space-time variable whose first period is `first`: the two agree
/// in type and length, and as reals in decimals too. A space-time id field may never join one.
bool IsGroupable(const DbfGridTableBase& table, int col, int first);

/// Makes one column of the listed columns, a period each, named `name` (trimmed and in upper case),
/// and deletes them. An empty result means success; otherwise it is the whole error text, and the
/// table is as it was.
wxString GroupIntoTimeVariant(DbfGridTableBase& table, const std::vector<wxString>& columns,
                              const wxString& name);
