/*
 * Gives a test its own folder on disk and moves whole files in and out of it as bytes. The
 * constructor makes the folder, every path is built on `folder_`, and the destructor deletes it.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "util/FileNames.h"

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  // `mkdtemp` replaces the six X in this string, so the name is only known after the call.
  std::string name = fs::temp_directory_path() / "plexa t\xC3\xA9st.XXXXXX";
  if (!mkdtemp(name.data())) throw std::runtime_error("cannot create " + name);
  folder_ = name;
}

TempFolder::~TempFolder() {
  // With an error code `remove_all` reports a failure instead of throwing, which in a destructor
  // would end the program.
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

wxString TempFolder::Path(const wxString& name) const {
  return wxString::FromUTF8(folder_.native()) + "/" + name;
}

wxString TempFolder::Write(const wxString& name, std::string_view bytes) const {
  std::ofstream out(GenUtils::NativePath(Path(name)), std::ios::binary);
  // The flush brings a failed write to light here, as the stream's destructor would drop it.
  if (!(out << bytes << std::flush)) throw std::runtime_error("cannot write " + name.utf8_string());
  return Path(name);
}

std::string TempFolder::Read(const wxString& name) const { return ReadBytes(Path(name)); }

std::map<std::string, std::string> TempFolder::Contents() const {
  std::map<std::string, std::string> contents;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
    if (!entry.is_regular_file()) continue;
    contents[entry.path().filename()] = ReadBytes(wxString::FromUTF8(entry.path().native()));
  }
  return contents;
}

std::string ReadBytes(const wxString& path) {
  const std::ifstream in(GenUtils::NativePath(path), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.utf8_string());
  std::ostringstream bytes;
  // An empty file sets the fail bit of `bytes`, and the result is then an empty string.
  bytes << in.rdbuf();
  return std::move(bytes).str();
}
