#pragma once

#include <wx/platinfo.h>
#include <wx/string.h>

// The platform tests. They open no window; the rest of this namespace is in ui/GeneralWxUtils.h.
namespace GeneralWxUtils {

wxOperatingSystemId GetOsId();

bool isMac();
bool isWindows();
bool isUnix();
bool isXP();
bool isVista();

/// The folder of the running program: the value of the environment variable `variable` when it has
/// one; else that of `argv0`, taken as an absolute path, as one below `working_folder` or as a name
/// on the PATH. Empty when it is none of these.
wxString FindAppPath(const wxString& argv0, const wxString& working_folder,
                     const wxString& variable);

}  // namespace GeneralWxUtils
