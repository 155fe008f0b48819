/*
 * Finds menus and items and changes their state, text or place. The public functions look up their
 * target through helpers that accept null, so a failed lookup passes along the chain as null and
 * comes out as false. Menus are found by title, items by id.
 */
#include "ui/GeneralWxUtils.h"

#include "util/TraceLogger.h"

namespace GeneralWxUtils {
namespace {

int FindMenuPosition(const wxMenuBar* bar, const wxString& title) {
  return bar ? bar->FindMenu(title) : wxNOT_FOUND;
}

template <class MenuOrBar>
wxMenuItem* FindItem(MenuOrBar* menus, int id) {
  return menus ? menus->FindItem(id) : nullptr;
}

bool Enable(wxMenuItem* item, bool enable) {
  if (!item) return false;
  item->Enable(enable);
  return true;
}

bool Check(wxMenuItem* item, bool check) {
  // The toolkit allows `Check` only on checkable items, so others are turned away first.
  if (!item || !item->IsCheckable()) return false;
  item->Check(check);
  return true;
}

// Separators do not count, so a menu that is empty or holds nothing else gives false.
bool HasEnabledItem(const wxMenu& menu) {
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (!item->IsSeparator() && item->IsEnabled()) return true;
  }
  return false;
}

}  // namespace

wxMenu* FindMenu(wxMenuBar* bar, const wxString& title) {
  const int position = FindMenuPosition(bar, title);
  return position == wxNOT_FOUND ? nullptr : bar->GetMenu(position);
}

bool ReplaceMenu(wxMenuBar* bar, const wxString& title, std::unique_ptr<wxMenu> menu) {
  const int position = FindMenuPosition(bar, title);
  if (position == wxNOT_FOUND || !menu) {
    TRACE_MESSAGE("Exiting GeneralWxUtils::ReplaceMenu in unexpected way!");
    return false;
  }
  // The bar takes ownership of the new menu and hands back the old one, which must be deleted
  // here.
  delete bar->Replace(position, menu.release(), title);
  bar->SetMenuLabel(position, title);
  return true;
}

bool EnableMenuAll(wxMenuBar* bar, const wxString& title, bool enable) {
  wxMenu* menu = FindMenu(bar, title);
  EnableMenuRecursive(menu, enable);
  return menu != nullptr;
}

void EnableMenuRecursive(wxMenu* menu, bool enable) {
  if (!menu) return;
  for (wxMenuItem* item : menu->GetMenuItems()) {
    if (!item->IsSeparator()) item->Enable(enable);
    // Null for an item without a submenu, which ends the descent. The entry of a submenu is itself
    // switched along with the items below it.
    EnableMenuRecursive(item->GetSubMenu(), enable);
  }
}

bool EnableMenuItem(wxMenuBar* bar, int id, bool enable) {
  return Enable(FindItem(bar, id), enable);
}

bool EnableMenuItemInMenu(wxMenu* menu, int id, bool enable) {
  return Enable(FindItem(menu, id), enable);
}

bool EnableMenuItemByTitle(wxMenuBar* bar, const wxString& title, int id, bool enable) {
  const wxMenu* menu = FindMenu(bar, title);
  // Searched for in the whole bar; the title decides only which menu's entries are brought into
  // step below.
  wxMenuItem* item = FindItem(bar, id);
  if (!menu || !Enable(item, enable)) return false;

  const wxMenu* holder = item->GetMenu();
  for (wxMenuItem* entry : menu->GetMenuItems()) {
    // With two enabled items in the submenu, disabling one leaves its entry enabled and disabling
    // the other greys it. For an item directly in the titled menu no entry matches, and nothing
    // more changes.
    if (entry->GetSubMenu() == holder) entry->Enable(HasEnabledItem(*holder));
  }
  return true;
}

bool CheckMenuItem(wxMenuBar* bar, int id, bool check) { return Check(FindItem(bar, id), check); }

bool CheckMenuItemInMenu(wxMenu* menu, int id, bool check) {
  return Check(FindItem(menu, id), check);
}

bool SetMenuItemText(wxMenu* menu, int id, const wxString& text) {
  wxMenuItem* item = FindItem(menu, id);
  if (!item) return false;
  item->SetItemLabel(text);
  return true;
}

}  // namespace GeneralWxUtils
