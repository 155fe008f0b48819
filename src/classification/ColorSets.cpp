/*
 * Turns a colour scheme and a number of categories into a list of colours. PickColorSet clamps the
 * count first, and the helpers rely on that, since they index their tables without checking. Two
 * schemes read a row of a fixed table and one takes entries of the shared palette. Whatever scheme
 * is left works on the caller's own colours.
 */
#include "classification/ColorSets.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "drawing/PlexaConst.h"

namespace CatClassification {
namespace {

/// Row n - 1 holds the colours of n categories, as 0xRRGGBB.
using ColorTable = std::uint32_t[kMaxNumCats][kMaxNumCats];

// clang-format off
constexpr ColorTable kSequential = {
    {0xD95F0E},
    {0xFEC44F, 0xD95F0E},
    {0xFFF7BC, 0xFEC44F, 0xD95F0E},
    {0xFFFFD4, 0xFED98E, 0xFE9929, 0xCC4C02},
    {0xFFFFD4, 0xFED98E, 0xFE9929, 0xD95F0E, 0x993404},
    {0xFFFFD4, 0xFEE391, 0xFEC44F, 0xFE9929, 0xD95F0E, 0x993404},
    {0xFFFFD4, 0xFEE391, 0xFEC44F, 0xFE9929, 0xEC7014, 0xCC4C02, 0x8C2D04},
    {0xFFFFE5, 0xFFF7BC, 0xFEE391, 0xFEC44F, 0xFE9929, 0xEC7014, 0xCC4C02, 0x8C2D04},
    {0xFFFFE5, 0xFFF7BC, 0xFEE391, 0xFEC44F, 0xFE9929, 0xEC7014, 0xCC4C02, 0x993404, 0x662506},
    {0xFFFFE5, 0xFFF7BC, 0xFEE391, 0xFEC44F, 0xFE9929, 0xEC7014, 0xCC4C02, 0x993404, 0x662506,
     0x501105},
};

// From the third row on, rows of odd length have a neutral colour in the middle. Rows of even
// length have none, so there the centre falls between two classes.
constexpr ColorTable kDiverging = {
    {0x67A9CF},
    {0x67A9CF, 0xEF8A62},
    {0x67A9CF, 0xF7F7F7, 0xEF8A62},
    {0x0571B0, 0x92C5DE, 0xF4A582, 0xCA0020},
    {0x0571B0, 0x92C5DE, 0xF7F7F7, 0xF4A582, 0xCA0020},
    {0x2166AC, 0x67A9CF, 0xD1E5F0, 0xFDDBC7, 0xEF8A62, 0xB2182B},
    {0x2166AC, 0x67A9CF, 0xD1E5F0, 0xF7F7F7, 0xFDDBC7, 0xEF8A62, 0xB2182B},
    {0x2166AC, 0x4393C3, 0x92C5DE, 0xD1E5F0, 0xFDDBC7, 0xF4A582, 0xD6604D, 0xB2182B},
    {0x2166AC, 0x4393C3, 0x92C5DE, 0xD1E5F0, 0xF7F7F7, 0xFDDBC7, 0xF4A582, 0xD6604D, 0xB2182B},
    {0x053061, 0x2166AC, 0x4393C3, 0x92C5DE, 0xD1E5F0, 0xFDDBC7, 0xF4A582, 0xD6604D, 0xB2182B,
     0x67001F},
};
// clang-format on

std::vector<wxColour> RowOf(const ColorTable& table, int num_cats) {
  std::vector<wxColour> colors;
  // Rows are padded with zeros up to the full width, and the padding would come out as black. So 3
  // categories read row 2 and stop after 3 entries.
  for (const std::uint32_t rgb : std::span(table[num_cats - 1]).first(num_cats)) {
    // 0xFEC44F becomes 254, 196, 79. The red part needs no mask, because nothing lies above it.
    colors.emplace_back(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
  }
  return colors;
}

std::vector<wxColour> QualitativeColors(int num_cats) {
  const auto& palette = PlexaConst::qualitative_colors;
  // The palette pairs a light and a dark shade of each hue. One or two categories get dark ones.
  if (num_cats == 1) return {palette[1]};
  if (num_cats == 2) return {palette[1], palette[3]};
  // Three categories get both shades of the first hue and the light one of the second.
  return {palette.begin(), palette.begin() + num_cats};
}

}  // namespace

int ClampNumCats(int num_cats) { return std::clamp(num_cats, 1, kMaxNumCats); }

std::vector<wxColour> PickColorSet(ColorScheme scheme, int num_cats,
                                   std::vector<wxColour> custom_colors) {
  const int n = ClampNumCats(num_cats);
  switch (scheme) {
    case sequential_color_scheme: return RowOf(kSequential, n);
    case diverging_color_scheme: return RowOf(kDiverging, n);
    case qualitative_color_scheme: return QualitativeColors(n);
    // The list was passed by value, so resizing it leaves the caller's own as it was.
    default: custom_colors.resize(n, wxColour(0, 0, 255)); return custom_colors;
  }
}

}  // namespace CatClassification
