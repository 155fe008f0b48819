#pragma once

#include <memory>

#include <wx/menu.h>
#include <wx/string.h>

#include "util/Platform.h"

// Menu helpers. A title is given without its mnemonic. Each returns false, and changes nothing,
// when the bar, the menu or the item is not there.
namespace GeneralWxUtils {

wxMenu* FindMenu(wxMenuBar* bar, const wxString& title);

/// Puts `menu` in the place of the menu with that title.
bool ReplaceMenu(wxMenuBar* bar, const wxString& title, std::unique_ptr<wxMenu> menu);

/// Every item of the menu, and of its submenus at any depth.
bool EnableMenuAll(wxMenuBar* bar, const wxString& title, bool enable);
void EnableMenuRecursive(wxMenu* menu, bool enable);

bool EnableMenuItem(wxMenuBar* bar, int id, bool enable);
bool EnableMenuItemInMenu(wxMenu* menu, int id, bool enable);

/// When the item lies in a direct submenu of the titled menu, the entry of that submenu is kept in
/// step: enabled as long as any of its items is.
bool EnableMenuItemByTitle(wxMenuBar* bar, const wxString& title, int id, bool enable);

/// Also false for an item that cannot be checked.
bool CheckMenuItem(wxMenuBar* bar, int id, bool check);
bool CheckMenuItemInMenu(wxMenu* menu, int id, bool check);

bool SetMenuItemText(wxMenu* menu, int id, const wxString& text);

}  // namespace GeneralWxUtils
