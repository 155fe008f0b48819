#pragma once

#include <wx/string.h>

/// A writer's reason for `StagedFiles::Fail`, worded like the failures of the disk.
inline wxString WriteError(const wxString& path, const wxString& cause) {
  return "Problem writing \"" + path + "\": " + cause;
}
