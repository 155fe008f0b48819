#pragma once

#include <string>
#include <vector>

#include <wx/string.h>
#include <wx/window.h>

// Filling in and reading the controls of a dialog, by their XRC names. A control that is to be
// worked must be shown and enabled, and sends the event that it would for a user. Input.h has
// `PressButton`.

/// Replaces the text of an entry, a combo box or a spin control, as pasting would.
void TypeText(wxWindow& dialog, const wxString& name, const wxString& text);
/// The same with real keys, which the entry may refuse. For letters and digits.
void TypeKeys(wxWindow& dialog, const wxString& name, const char* keys);
/// In a choice, a combo box or a list box.
void ChooseItem(wxWindow& dialog, const wxString& name, const wxString& item);
void DoubleClickItem(wxWindow& dialog, const wxString& name, const wxString& item);
/// A check box or a radio button.
void Tick(wxWindow& dialog, const wxString& name, bool ticked = true);

/// The text of an entry, the chosen item of a list, or else the label, as it is shown.
std::string TextOf(const wxWindow& dialog, const wxString& name);
/// What the accessibility layer calls the control, as a screen reader would say it.
std::string AccessibleName(const wxWindow& dialog, const wxString& name);
std::vector<std::string> ItemsOf(const wxWindow& dialog, const wxString& name);
bool IsTicked(const wxWindow& dialog, const wxString& name);
bool IsEnabled(const wxWindow& dialog, const wxString& name);
bool IsShown(const wxWindow& dialog, const wxString& name);
bool IsMarkedInvalid(const wxWindow& dialog, const wxString& name);

/// Presses a real key in the dialog, and waits until that has closed it.
void CloseWithKey(wxWindow& dialog, int key);
