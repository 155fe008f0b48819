#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include <wx/defs.h>
#include <wx/menu.h>
#include <wx/string.h>

#include "classification/CatClassifManager.h"
#include "classification/CatClassifType.h"
#include "util/VarInfo.h"

/// The ids of a family of menu items that are made in code: item `i` has the id `first + i`.
struct IdRange {
  int first;
  int count = 1;

  constexpr int last() const { return first + count - 1; }
};

namespace MenuIds {

inline constexpr IdRange kCategoryColor{6000};
inline constexpr IdRange kTimeSync{6999, 1000};    ///< By the index of the variable.
inline constexpr IdRange kFixedScale{7999, 4};     ///< Likewise.
inline constexpr IdRange kPlotsPerView{8999, 10};  ///< From one plot on.
inline constexpr IdRange kPlotsPerViewOther{9099};
inline constexpr IdRange kPlotsPerViewAll{9199};
// The custom classifications: for the view itself, its rows and its columns.
inline constexpr IdRange kCustomCatClassifA{9999, 30};
inline constexpr IdRange kCustomCatClassifB{10099, 30};
inline constexpr IdRange kCustomCatClassifC{10199, 30};

// The ids of XRC names are negative, and the toolkit's stock ids end at `wxID_HIGHEST`.
static_assert([] {
  int taken = wxID_HIGHEST;
  for (const IdRange& ids :
       {kCategoryColor, kTimeSync, kFixedScale, kPlotsPerView, kPlotsPerViewOther, kPlotsPerViewAll,
        kCustomCatClassifA, kCustomCatClassifB, kCustomCatClassifC}) {
    if (ids.first <= taken) return false;
    taken = ids.last();
  }
  return true;
}());

}  // namespace MenuIds

/// The label that shows `text` as it is, without a mnemonic or a shortcut.
wxString PlainMenuLabel(wxString text);

struct CheckItem {
  int id;
  wxString text;
  bool checked;
};

/// Puts a submenu of these items at the top of `menu`.
void PrependCheckItems(wxMenu& menu, const wxString& label, const std::vector<CheckItem>& items);

enum class MenuEnd { top, bottom };

/// "Time Variable Options", when any of the variables varies in time.
void AddTimeSyncOptions(wxMenu& menu, std::span<const Plexa::VarInfo> var_info,
                        MenuEnd end = MenuEnd::top);

/// Completes those submenus of themes that `menu` has. Only as many classifications are listed as
/// there are ids for.
void AppendCustomCategories(wxMenu& menu, const CatClassifManager& manager);

struct CheckMark {
  const char* name;  ///< Of the item in the XRC file.
  bool checked;
};

/// Passes over the items that `menu` does not have.
void CheckMenuItems(wxMenu& menu, std::initializer_list<CheckMark> marks);

/// An item that every menu of themes has. Its XRC name is the menu's prefix followed by `name`.
struct ThemeItem {
  static constexpr const char* kOwnTheme = "ID_MAPANALYSIS_";

  CatClassifType theme;
  const char* name;

  int Id(const wxString& prefix = kOwnTheme) const;
};

inline constexpr ThemeItem kThemeItems[] = {
    {CatClassifType::themeless, "THEMELESS"},
    {CatClassifType::quantile, "CHOROPLETH_QUANTILE"},
    {CatClassifType::percentile, "CHOROPLETH_PERCENTILE"},
    {CatClassifType::hinge_15, "HINGE_15"},
    {CatClassifType::hinge_30, "HINGE_30"},
    {CatClassifType::std_dev, "CHOROPLETH_STDDEV"},
    {CatClassifType::unique_values, "UNIQUE_VALUES"},
    {CatClassifType::natural_breaks, "NATURAL_BREAKS"},
    {CatClassifType::equal_intervals, "EQUAL_INTERVALS"},
};

/// None is checked for a theme that has no item.
void CheckThemeItems(wxMenu& menu, CatClassifType theme,
                     const wxString& prefix = ThemeItem::kOwnTheme);
