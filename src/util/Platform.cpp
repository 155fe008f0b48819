/*
 * Tells which operating system the program runs on and finds the folder that it was started from.
 * The family tests mask one cached id, while the tests for a Windows release fetch the version
 * numbers again at each call. The folder search tries its sources in a fixed order and ends at the
 * first that fits.
 */
#include "util/Platform.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace GeneralWxUtils {
namespace {

struct Version {
  int major = 0;
  int minor = 0;
};

Version OsVersion() {
  Version version;
  wxGetOsVersion(&version.major, &version.minor);
  return version;
}

}  // namespace

wxOperatingSystemId GetOsId() {
  static const wxOperatingSystemId id = wxGetOsVersion();
  return id;
}

bool isMac() { return GetOsId() & wxOS_MAC; }
bool isWindows() { return GetOsId() & wxOS_WINDOWS; }
bool isUnix() { return GetOsId() & wxOS_UNIX; }
bool isXP() { return isWindows() && OsVersion().major == 5; }
bool isVista() { return isWindows() && OsVersion().major == 6 && OsVersion().minor == 0; }

wxString FindAppPath(const wxString& argv0, const wxString& working_folder,
                     const wxString& variable) {
  // A variable that is set but empty counts as absent, so the search goes on.
  if (wxString value; !variable.empty() && wxGetEnv(variable, &value) && !value.empty()) {
    return value;
  }
  if (wxIsAbsolutePath(argv0)) return wxPathOnly(argv0);

  const wxString below = wxFileName::DirName(working_folder).GetPathWithSep() + argv0;
  if (wxFileExists(below)) return wxPathOnly(below);

  wxPathList folders;
  folders.AddEnvList("PATH");
  return wxPathOnly(folders.FindAbsoluteValidPath(argv0));
}

}  // namespace GeneralWxUtils
