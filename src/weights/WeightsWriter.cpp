/*
 * Writes neighbour lists as GAL or GWT text, with ids in place of row numbers. SaveGal and SaveGwt
 * check their arguments and pass Save a callback that formats one observation. Save writes the
 * header, runs the callback for rows 0 to n - 1 in order, and commits the staged file at the end.
 */
#include "weights/WeightsWriter.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "util/FileNames.h"
#include "util/NumberText.h"
#include "util/StagedFiles.h"
#include "util/Text.h"

namespace {

constexpr char kLineEnd[] = "\r\n";

/// Were it none or several, a reader would take the wrong word for the key.
std::string AsOneWord(const wxString& name) {
  std::string word = name.empty() ? "_" : name.utf8_string();
  std::ranges::replace_if(word, GenUtils::IsBlank, '_');
  return word;
}

/// `append_row(row, text)` adds the lines of one observation to `text`.
template <class AppendRow>
bool Save(const wxString& path, const wxString& layer_name, const wxString& key_name,
          std::size_t num_obs, AppendRow append_row, wxString* error) {
  if (key_name.empty() || num_obs == 0) return false;

  StagedFiles files;
  std::ostream& out = files.Open(path);
  out << "0 " << std::to_string(num_obs) << ' ' << AsOneWord(layer_name) << ' '
      << key_name.utf8_string() << kLineEnd;
  std::string text;
  // A failed stream ends the loop early; Commit then decides the result.
  for (std::size_t row = 0; row < num_obs && out; ++row) {
    // The callbacks only append, so without this each row would repeat all those before it.
    text.clear();
    append_row(row, text);
    out << text;
  }
  if (files.Commit()) return true;
  if (error) *error = files.Error();
  return false;
}

}  // namespace

bool SaveGal(const GalArray& gal, const wxString& layer_path, const wxString& path,
             const wxString& key_name, std::span<const std::int64_t> ids, wxString* error) {
  // The sizes must match because `ids` is indexed by row and by neighbour without a bounds check.
  if (layer_path.empty() || path.empty() || ids.size() != gal.size()) return false;

  const auto append_row = [&](std::size_t row, std::string& text) {
    text += std::to_string(ids[row]) + ' ' + std::to_string(gal[row].Size()) + kLineEnd;
    // With ids 10, 20, 30 and the list {1, 2}, row 0 gives "10 2" and then "30 20".
    for (int position = gal[row].Size() - 1; position >= 0; --position) {
      text += std::to_string(ids[gal[row].GetNeighbor(position)]);
      if (position > 0) text += ' ';
    }
    text += kLineEnd;
  };
  // A second extension goes too: the layer my.areas.shp is called "my".
  const wxString layer_name = GenUtils::GetFileNameNoExt(layer_path);
  return Save(GenUtils::SwapExtension(path, "gal"), layer_name.substr(0, layer_name.rfind('.')),
              key_name, ids.size(), append_row, error);
}

bool SaveGwt(const GwtArray& gwt, const wxString& layer_path, const wxString& path,
             const wxString& key_name, std::span<const std::int64_t> ids, wxString* error) {
  constexpr int kWeightDigits = 9;
  constexpr std::size_t kWeightWidth = 18;
  if (layer_path.empty() || path.empty() || ids.size() != gwt.size()) return false;

  const auto append_row = [&](std::size_t row, std::string& text) {
    const std::string origin = std::to_string(ids[row]) + ' ';
    for (const auto& [neighbor, weight] : gwt[row].GetData()) {
      const std::string number = GenUtils::GeneralText(weight, kWeightDigits);
      text.append(origin).append(std::to_string(ids[neighbor]));
      // The weight is right-aligned: "0.5" gets 1 + 18 - 3 = 16 blanks. The min keeps the unsigned
      // subtraction from wrapping on a longer number and leaves one blank.
      text.append(1 + kWeightWidth - std::min(number.size(), kWeightWidth), ' ');
      text.append(number).append(kLineEnd);
    }
  };
  // Only the last extension goes here: my.areas.shp is called "my.areas".
  return Save(GenUtils::SwapExtension(path, "gwt"), GenUtils::GetFileNameNoExt(layer_path),
              key_name, ids.size(), append_row, error);
}
