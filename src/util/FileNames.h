#pragma once

#include <filesystem>

#include <wx/filename.h>
#include <wx/string.h>

// A path is split at its last "/" or, when it holds none, at its last "\".
namespace GenUtils {

/// The path as the file system takes it: in UTF-8, whatever the locale. Open every file through
/// this.
std::filesystem::path NativePath(const wxString& path);

/// What follows the last separator. Empty when there is no separator.
wxString GetFileName(const wxString& path);
/// `GetFileName`, cut before its last ".".
wxString GetFileNameNoExt(const wxString& path);
/// What precedes the last separator. Empty when there is none.
wxString GetFileDirectory(const wxString& path);
/// The extension without its dot. A dot in a folder name, or one that begins the file name, starts
/// no extension.
wxString GetFileExt(const wxString& path);

/// Replaces the extension, or adds one. An empty `extension` changes nothing.
wxString SwapExtension(const wxString& path, const wxString& extension);

/// The file that belongs with `path` and has the given extension in lower or in upper case, so that
/// ZONES.SHP finds ZONES.DBF. When both or neither exist, the case follows that of `path`.
wxString SiblingFile(const wxString& path, const wxString& extension);

/// Whether a plain file has that name, or is where a link of that name leads.
bool IsFile(const wxString& path);
/// Whether a plain file has that name, or is where a link of that name leads without leaving the
/// folder: a file that goes with another one, such as a .cpg, is read only so. One that a link
/// brings from elsewhere is none of the layer's, whatever the folder's sender made it lead to.
bool IsFileInItsFolder(const wxString& path);
/// Whether that name is a link, wherever it leads.
bool IsLink(const wxString& path);
/// Whether a plain file has that name, or a link, wherever it leads: a name that a writer takes.
bool IsFileOrLink(const wxString& path);

/// The file that a chosen name leads to through links, with its folder as the file system knows
/// it, even where a link leads to no file yet: a layer kept as links into a data store is written
/// there. The name itself where it is no link.
wxString FollowLinks(const wxString& path);
std::filesystem::path FollowLinks(const std::filesystem::path& path);
/// Whether the two are one name, or lead to one file.
bool IsSameFile(const wxString& a, const wxString& b);

/// For the user: `problem "path": ` and the system's words for `code`, as in
/// `Problem reading "/maps/zones.shp": No such file or directory`.
wxString FileProblem(const wxString& problem, const wxString& path, int code);

/// Whether all three files of a layer exist. The flags that are given tell which do.
bool ExistsShpShxDbf(const wxFileName& layer, bool* shp_found = nullptr, bool* shx_found = nullptr,
                     bool* dbf_found = nullptr);

}  // namespace GenUtils
