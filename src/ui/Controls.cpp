/*
 * Connects actions to controls, restricts and checks what entries hold, and moves items between
 * lists. The checked readers parse the text, colour the entry by the outcome, and return a number
 * only when it is valid.
 */
#include "ui/Controls.h"

#include <cstdint>
#include <utility>

#include <wx/button.h>
#include <wx/valtext.h>

#include "ui/MessageBoxes.h"
#include "util/NumberText.h"

void BindButton(const wxWindow& holder, const wxString& name, std::function<void()> action) {
  FindControl<wxButton>(holder, name)
      .Bind(wxEVT_BUTTON, [action = std::move(action)](wxCommandEvent&) { action(); });
}

void BindHelpButton(const wxWindow& holder, const wxString& name, const wxString& text) {
  BindButton(holder, name, [text] { ShowMessageBox({UserMessages::Kind::notice, "Help", text}); });
}

// Command events travel from a control up to its parents, so `control` may also be a panel that
// holds the entries. `SetValue` sends a text event too: an action that calls it on such an entry
// runs again.
void BindChange(wxWindow& control, const std::function<void()>& action) {
  for (const auto& type : {wxEVT_TEXT, wxEVT_CHECKBOX, wxEVT_RADIOBUTTON, wxEVT_CHOICE}) {
    control.Bind(type, [action](wxCommandEvent& event) {
      // Lets other handlers, and the toolkit itself, still receive the event.
      event.Skip();
      action();
    });
  }
}

void AllowOnly(wxTextCtrl& entry, const wxString& characters) {
  wxTextValidator validator(wxFILTER_INCLUDE_CHAR_LIST);
  validator.SetCharIncludes(characters);
  entry.SetValidator(validator);
}

void AllowDigits(wxTextCtrl& entry) { entry.SetValidator(wxTextValidator(wxFILTER_DIGITS)); }

void AllowNumbers(wxTextCtrl& entry) { entry.SetValidator(wxTextValidator(wxFILTER_NUMERIC)); }

void MarkValidity(wxTextCtrl& entry, bool is_valid) {
  // The theme's own colour stands for black, which a dark theme would not show.
  entry.SetForegroundColour(is_valid || entry.IsEmpty() ? wxNullColour : *wxRED);
}

std::optional<double> CheckedNumber(wxTextCtrl& entry) {
  const std::optional<double> number = GenUtils::ParseDouble(entry.GetValue().utf8_string());
  MarkValidity(entry, number.has_value());
  return number;
}

std::optional<int> CheckedInteger(wxTextCtrl& entry, int min, int max) {
  const std::optional<std::int64_t> number = GenUtils::ParseInt64(entry.GetValue().utf8_string());
  // Compared in 64 bits, before the cast: within 0 to 100, 4294967297 is refused instead of being
  // narrowed to 1.
  const bool is_valid = number && *number >= min && *number <= max;
  MarkValidity(entry, is_valid);
  return is_valid ? std::optional(static_cast<int>(*number)) : std::nullopt;
}

void MoveListItems(wxListBox& from, wxListBox& to, bool all) {
  if (all) {
    for (unsigned i = 0; i < from.GetCount(); ++i) to.Append(from.GetString(i));
    from.Clear();
  } else if (const int item = from.GetSelection(); item != wxNOT_FOUND) {
    to.Append(from.GetString(item));
    // Comes after the copy, since `item` then no longer stands for the same entry.
    from.Delete(item);
  }
}
