#pragma once

#include <wx/string.h>

/// Copies a table, adding a numeric field that counts the records from 1. It comes ahead of the
/// field at `position`, or at the nearer end when there is none. `output` may be `input`.
[[nodiscard]] bool InsertIdFieldIntoDbf(const wxString& input, const wxString& output, int position,
                                        const wxString& field_name, wxString& error);
