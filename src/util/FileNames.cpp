/*
 * Splits path strings, finds the files of a layer that belong together, and follows links to where
 * they lead. The splitting functions work on text alone, through `LastSeparator` and
 * `ExtensionDot`. Those that ask the file system pass the name through `NativePath` and take an
 * error code, so that a name that cannot be looked up counts as absent and throws nothing.
 * `SiblingFile` joins the two halves: it builds names as text and lets `IsFile` choose between
 * them.
 */
#include "util/FileNames.h"

#include <system_error>

#include "util/Text.h"

namespace GenUtils {
namespace {

std::size_t LastSeparator(const wxString& path) {
  const std::size_t slash = path.rfind('/');
  return slash != wxString::npos ? slash : path.rfind('\\');
}

// The dot must lie beyond the first character of the name: in "/maps/.cpg" both the name and the
// dot are at 6, so there is no extension. In "/maps.d/zones" the dot at 5 is before the name at 8.
std::size_t ExtensionDot(const wxString& path) {
  const std::size_t separator = LastSeparator(path);
  const std::size_t name_start = separator == wxString::npos ? 0 : separator + 1;
  const std::size_t dot = path.rfind('.');
  return dot != wxString::npos && dot > name_start ? dot : wxString::npos;
}

}  // namespace

std::filesystem::path NativePath(const wxString& path) { return path.utf8_string(); }

wxString GetFileName(const wxString& path) {
  const std::size_t separator = LastSeparator(path);
  return separator == wxString::npos ? wxString() : path.substr(separator + 1);
}

// Unlike `ExtensionDot`, this cuts at a leading dot too, so "/maps/.cpg" gives an empty name.
// Without a separator the result is empty, as from `GetFileName`.
wxString GetFileNameNoExt(const wxString& path) {
  const wxString name = GetFileName(path);
  return name.substr(0, name.rfind('.'));
}

wxString GetFileDirectory(const wxString& path) {
  const std::size_t separator = LastSeparator(path);
  return separator == wxString::npos ? wxString() : path.substr(0, separator);
}

wxString GetFileExt(const wxString& path) {
  const std::size_t dot = ExtensionDot(path);
  return dot == wxString::npos ? wxString() : path.substr(dot + 1);
}

wxString SwapExtension(const wxString& path, const wxString& extension) {
  if (extension.empty()) return path;
  // Without an extension the position is `npos`, and `substr` keeps the whole path.
  return path.substr(0, ExtensionDot(path)) + "." + extension;
}

wxString SiblingFile(const wxString& path, const wxString& extension) {
  const wxString own = GetFileExt(path);
  if (own.IsSameAs(extension, /*caseSensitive=*/false)) return path;

  // An extension without letters, or none at all, equals both its upper and its lower form; the
  // second test makes it count as lower case.
  const bool upper = own == own.Upper() && own != own.Lower();
  const wxString alike = SwapExtension(path, upper ? extension.Upper() : extension.Lower());
  const wxString unlike = SwapExtension(path, upper ? extension.Lower() : extension.Upper());
  return !IsFile(alike) && IsFile(unlike) ? unlike : alike;
}

bool IsFile(const wxString& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(NativePath(path), ignored);
}

bool IsFileInItsFolder(const wxString& path) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  const fs::path name = NativePath(path);
  if (!fs::is_symlink(name, ignored)) return IsFile(path);
  std::error_code folder_error;
  std::error_code end_error;
  // A bare name such as "zones.cpg" has an empty parent, which `canonical` cannot resolve, so the
  // name is made absolute first.
  const fs::path folder = fs::canonical(fs::absolute(name, ignored).parent_path(), folder_error);
  const fs::path end = fs::canonical(name, end_error);
  // Both folders are canonical, so they compare equal whichever path led there. A link into a
  // subfolder is refused too, and a link that leads to nothing has already set `end_error`.
  return !folder_error && !end_error && end.parent_path() == folder && IsFile(path);
}

bool IsLink(const wxString& path) {
  std::error_code ignored;
  return std::filesystem::is_symlink(NativePath(path), ignored);
}

bool IsFileOrLink(const wxString& path) {
  std::error_code ignored;
  // The status is of the name itself, so a link that leads nowhere still counts.
  const std::filesystem::file_status status =
      std::filesystem::symlink_status(NativePath(path), ignored);
  return std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status);
}

std::filesystem::path FollowLinks(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  // As many as the system itself follows.
  constexpr int kMostLinks = 40;
  std::error_code error;
  fs::path name = path;
  int links = 0;
  for (; links < kMostLinks && fs::is_symlink(name, error); ++links) {
    // A relative link is read from the folder that holds it; an absolute one replaces the whole
    // path, as `/` does with an absolute right side.
    name = name.parent_path() / fs::read_symlink(name, error);
  }
  if (links == 0) return path;
  // Only the folder is resolved, since the file at the end may not exist yet. If the folder cannot
  // be resolved either, the name reached so far is given as it is.
  const fs::path folder = fs::canonical(fs::absolute(name, error).parent_path(), error);
  return error ? name : folder / name.filename();
}

wxString FollowLinks(const wxString& path) {
  const std::filesystem::path name = NativePath(path);
  const std::filesystem::path end = FollowLinks(name);
  return end == name ? path : FromFileBytes(end.native());
}

bool IsSameFile(const wxString& a, const wxString& b) {
  std::error_code ignored;
  // `equivalent` needs files that exist; for missing ones only the same spelling counts.
  return a == b || std::filesystem::equivalent(NativePath(a), NativePath(b), ignored);
}

wxString FileProblem(const wxString& problem, const wxString& path, int code) {
  return problem + " \"" + path + "\": " + FromFileBytes(std::generic_category().message(code));
}

bool ExistsShpShxDbf(const wxFileName& layer, bool* shp_found, bool* shx_found, bool* dbf_found) {
  const auto look_for = [&](const wxString& extension, bool* flag) {
    const bool found = IsFile(SiblingFile(layer.GetFullPath(), extension));
    if (flag) *flag = found;
    return found;
  };
  // All three searches run before the `&&`, which would otherwise stop at the first missing file
  // and leave the later flags unset.
  const bool shp = look_for("shp", shp_found);
  const bool shx = look_for("shx", shx_found);
  const bool dbf = look_for("dbf", dbf_found);
  return shp && shx && dbf;
}

}  // namespace GenUtils
