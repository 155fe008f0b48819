#pragma once

#include <memory>

#include <wx/menu.h>
#include <wx/string.h>

/// Loads the XRC files and pictures of resources/, which are compiled into the program. The PNG
/// handler and the XRC handlers must be registered first.
void InitXmlResource();

/// A fresh copy of the menu of that name; null when there is none.
std::unique_ptr<wxMenu> LoadMenuResource(const wxString& name);
