/*
 * Fills in the parts of view menus that depend on the data: time options for the variables, the
 * titles of custom classifications, and check marks. Items made here take their ids from the
 * ranges in `MenuIds`, where the offset from `first` is the index of the variable or title. Items
 * from the XRC file are found by name.
 */
#include "views/framework/ViewMenus.h"

#include <algorithm>

#include <wx/control.h>
#include <wx/xrc/xmlres.h>

#include "ui/GeneralWxUtils.h"

namespace {

constexpr struct {
  const char* submenu;
  const char* create_new;
  IdRange ids;
} kThemeMenus[] = {
    {"ID_CAT_CLASSIF_A_MENU", "ID_NEW_CUSTOM_CAT_CLASSIF_A", MenuIds::kCustomCatClassifA},
    {"ID_CAT_CLASSIF_B_MENU", "ID_NEW_CUSTOM_CAT_CLASSIF_B", MenuIds::kCustomCatClassifB},
    {"ID_CAT_CLASSIF_C_MENU", "ID_NEW_CUSTOM_CAT_CLASSIF_C", MenuIds::kCustomCatClassifC},
};

}  // namespace

wxString PlainMenuLabel(wxString text) {
  // A tab would start a shortcut and "&" would mark a mnemonic. "R&D" thus becomes "R&&D", which
  // is drawn as "R&D".
  text.Replace("\t", " ");
  // The toolkit allows no label only for its stock items.
  return text.empty() ? wxString(" ") : wxControl::EscapeMnemonics(text);
}

namespace {

wxMenu* CheckItemsMenu(const std::vector<CheckItem>& items) {
  auto* submenu = new wxMenu;
  for (const auto& [id, text, checked] : items) {
    // The help text takes `text` unescaped, since mnemonics have no meaning there.
    submenu->AppendCheckItem(id, PlainMenuLabel(text), text)->Check(checked);
  }
  return submenu;
}

}  // namespace

void PrependCheckItems(wxMenu& menu, const wxString& label, const std::vector<CheckItem>& items) {
  menu.Prepend(wxID_ANY, label, CheckItemsMenu(items), label);
}

void AddTimeSyncOptions(wxMenu& menu, std::span<const Plexa::VarInfo> var_info, MenuEnd end) {
  std::vector<CheckItem> items;
  for (int i = 0; i < std::min<int>(var_info.size(), MenuIds::kTimeSync.count); ++i) {
    // Skipped variables still use up their number, so that an id leads straight back to the index.
    // If only variable 1 of two varies in time, its item has the id 6999 + 1 = 7000.
    if (!var_info[i].is_time_variant) continue;
    items.push_back({MenuIds::kTimeSync.first + i,
                     "Synchronize " + var_info[i].name + " with Time Control",
                     var_info[i].sync_with_global_time});
  }
  if (items.empty()) return;
  const wxString label = "Time Variable Options";
  if (end == MenuEnd::top) {
    PrependCheckItems(menu, label, items);
  } else {
    menu.AppendSubMenu(CheckItemsMenu(items), label, label);
  }
}

void AppendCustomCategories(wxMenu& menu, const CatClassifManager& manager) {
  const std::vector<wxString> titles = manager.GetTitles();
  for (const auto& [name, create_new, ids] : kThemeMenus) {
    const wxMenuItem* entry = menu.FindItem(XRCID(name));
    wxMenu* submenu = entry ? entry->GetSubMenu() : nullptr;
    // A menu may have just some of the three submenus.
    if (!submenu) continue;
    // Items are appended without a look at what is there, so a second call on the same menu would
    // list them twice.
    submenu->AppendSeparator();
    submenu->Append(XRCID(create_new), "Create New Custom",
                    "Create new custom categories classification.");
    // With 35 titles the first 30 are listed, for the first submenu under the ids 9999 to 10028.
    for (int i = 0; i < std::min<int>(titles.size(), ids.count); ++i) {
      submenu->Append(ids.first + i, PlainMenuLabel(titles[i]));
    }
  }
}

void CheckMenuItems(wxMenu& menu, std::initializer_list<CheckMark> marks) {
  for (const auto& [name, checked] : marks) {
    GeneralWxUtils::CheckMenuItemInMenu(&menu, XRCID(name), checked);
  }
}

int ThemeItem::Id(const wxString& prefix) const { return wxXmlResource::GetXRCID(prefix + name); }

void CheckThemeItems(wxMenu& menu, CatClassifType theme, const wxString& prefix) {
  for (const ThemeItem& item : kThemeItems) {
    // Sets the mark either way, so the one of the previous theme is cleared too.
    GeneralWxUtils::CheckMenuItemInMenu(&menu, item.Id(prefix), item.theme == theme);
  }
}
