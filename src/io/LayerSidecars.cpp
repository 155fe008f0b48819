#include "io/LayerSidecars.h"

#include <algorithm>
#include <initializer_list>

#include "util/FileNames.h"

namespace {

/// Those of the extensions beside `shp` that exist, each file once: on a file system that ignores
/// case, two names can be one file.
std::vector<wxString> Existing(const wxString& shp, std::initializer_list<const char*> extensions) {
  std::vector<wxString> paths;
  for (const char* extension : extensions) {
    const wxString path = GenUtils::SwapExtension(shp, extension);
    const auto same = [&](const wxString& other) { return GenUtils::IsSameFile(path, other); };
    // A link is taken away, and what it leads to stays.
    if (GenUtils::IsFileOrLink(path) && std::ranges::none_of(paths, same)) paths.push_back(path);
  }
  return paths;
}

}  // namespace

std::vector<wxString> ExistingSpatialIndexes(const wxString& shp) {
  return Existing(shp, {"qix", "sbn", "sbx"});
}

std::vector<wxString> ExistingPrjAndCpg(const wxString& shp) {
  return Existing(shp, {"prj", "PRJ", "cpg", "CPG"});
}

void RemoveWith(StagedFiles& files, std::span<const wxString> paths) {
  for (const wxString& path : paths) files.Remove(path);
}
