#pragma once

#include <functional>
#include <optional>
#include <stdexcept>

#include <wx/listbox.h>
#include <wx/string.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/window.h>
#include <wx/xrc/xmlres.h>

// Finding, hearing and reading the controls of a dialog or a panel.

/// The control of that XRC name, at any depth. Throws when there is none of that type, which is a
/// mistake in the resource.
template <class Control = wxWindow>
Control& FindControl(const wxWindow& holder, const wxString& name) {
  auto* control = dynamic_cast<Control*>(holder.FindWindow(wxXmlResource::GetXRCID(name)));
  if (!control) throw std::logic_error("No control of the expected type: " + name.utf8_string());
  return *control;
}

/// `action` takes the place of whatever the toolkit would do for the button.
void BindButton(const wxWindow& holder, const wxString& name, std::function<void()> action);

/// Makes the button show `text` in a box titled "Help".
void BindHelpButton(const wxWindow& holder, const wxString& name, const wxString& text);

/// Calls `action` when the user changes a text entry, a check box, a radio button or a choice.
void BindChange(wxWindow& control, const std::function<void()>& action);

// What may be typed into an entry. Pasted text is not held to it, so read with care all the same.
void AllowOnly(wxTextCtrl& entry, const wxString& characters);
void AllowDigits(wxTextCtrl& entry);
void AllowNumbers(wxTextCtrl& entry);

/// Shows the text in red unless it is valid.
void MarkValidity(wxTextCtrl& entry, bool is_valid);

// The number in the entry, if that is all it holds. These mark any other text as invalid.
std::optional<double> CheckedNumber(wxTextCtrl& entry);
std::optional<int> CheckedInteger(wxTextCtrl& entry, int min, int max);

/// Appends the selected entry of `from`, or all of them, to `to`, and takes them out of `from`.
/// Without a selection nothing moves.
void MoveListItems(wxListBox& from, wxListBox& to, bool all);

/// Runs work that may take a while under the busy cursor. Show what came of it afterwards, when the
/// cursor is back.
template <class Work>
auto WhileBusy(Work work) {
  const wxBusyCursor busy;
  return work();
}
