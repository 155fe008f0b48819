#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <wx/string.h>

/// An empty folder that is removed again with all that it holds. Its name has a blank, a dot and a
/// letter beyond ASCII, so that every test meets them.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  wxString Path(const wxString& name) const;

  /// Returns the file's path.
  wxString Write(const wxString& name, std::string_view bytes) const;
  std::string Read(const wxString& name) const;

  /// The bytes of every file by its name, hidden files included.
  std::map<std::string, std::string> Contents() const;

 private:
  std::filesystem::path folder_;
};

/// Throws when the file cannot be opened.
std::string ReadBytes(const wxString& path);
