/*
 * Works and reads the controls of a dialog for a test. Most of the functions that work a control
 * look it up through `Usable`, set its value directly, and then pass the matching event to its
 * handlers with `Send`. `TypeKeys` and `CloseWithKey` use real key presses instead, which go to
 * the active window and arrive later, so both wait before and after them. The functions that read
 * a control need it neither shown nor enabled.
 */
#include "support/gui/Forms.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "support/gui/Input.h"
#include "ui/Controls.h"

namespace {

/// Fails the test, and is null, unless the user could work such a control.
template <class Control>
Control* Usable(wxWindow& dialog, const wxString& name) {
  // A control of another class gives null here too, and so the same failure as a missing one.
  auto* control = dynamic_cast<Control*>(dialog.FindWindow(wxXmlResource::GetXRCID(name)));
  if (control && control->IsShownOnScreen() && control->IsEnabled()) return control;
  ADD_FAILURE() << name.utf8_string() << " is missing, hidden or disabled";
  return nullptr;
}

// The event is processed at once and not queued, so the handlers have run when this returns.
void Send(wxWindow& control, wxEventType type, int value) {
  wxCommandEvent event(type, control.GetId());
  event.SetEventObject(&control);
  event.SetInt(value);
  control.HandleWindowEvent(event);
}

void WaitForKeyboard(wxWindow& dialog) {
  // The cast to a reference throws if the outermost window is not a top-level one.
  auto& window = dynamic_cast<wxTopLevelWindow&>(*wxGetTopLevelParent(&dialog));
  WaitUntil("\"" + window.GetTitle().utf8_string() + "\" to be active, for the keyboard",
            [&] { return window.IsActive(); });
}

}  // namespace

void TypeText(wxWindow& dialog, const wxString& name, const wxString& text) {
  wxWindow* control = Usable<wxWindow>(dialog, name);
  if (auto* spin = dynamic_cast<wxSpinCtrl*>(control)) {
    spin->SetValue(text);
    // The event carries the number that the control made of the text, which may differ from it, as
    // when the text is beyond the control's range.
    Send(*spin, wxEVT_TEXT, spin->GetValue());
  } else if (control) {
    // `ChangeValue` sends no event, unlike `SetValue`, so handlers see just the one sent below.
    dynamic_cast<wxTextEntry&>(*control).ChangeValue(text);
    Send(*control, wxEVT_TEXT, 0);
  }
}

void TypeKeys(wxWindow& dialog, const wxString& name, const char* keys) {
  wxWindow* entry = Usable<wxWindow>(dialog, name);
  if (!entry) return;
  WaitForKeyboard(dialog);
  entry->SetFocus();
  // Selecting everything and deleting it first makes the new keys replace the old text, not add to
  // it.
  PressKey('a', wxMOD_CONTROL);
  PressKey(WXK_DELETE);
  wxUIActionSimulator().Text(keys);

  // Keys arrive in order, so this one tells that the others have.
  bool done = false;
  // Looks on without taking the key away: `Skip` lets the entry handle it as well.
  const auto on_key = [&](wxKeyEvent& event) {
    done = done || event.GetKeyCode() == WXK_END;
    event.Skip();
  };
  entry->Bind(wxEVT_KEY_UP, on_key);
  // End moves the cursor and leaves the text as it is.
  PressKey(WXK_END);
  WaitUntil(
      "the key that ends the typing in " + name.utf8_string(), [&] { return done; },
      [&] {
        const auto* text = dynamic_cast<const wxTextEntry*>(entry);
        return text ? "the entry holding \"" + text->GetValue().utf8_string() + "\""
                    : std::string("an entry that holds no text");
      });
  // The handler refers to `done`, which ends with this call, so it must not stay bound.
  entry->Unbind(wxEVT_KEY_UP, on_key);
}

void ChooseItem(wxWindow& dialog, const wxString& name, const wxString& item) {
  auto* list = Usable<wxControlWithItems>(dialog, name);
  if (!list) return;
  const int index = list->FindString(item, true);
  // This leaves only `ChooseItem`. The caller goes on, with the test marked as failed.
  ASSERT_NE(index, wxNOT_FOUND) << name.utf8_string() << " has no item " << item.utf8_string();

  list->SetSelection(index);
  // `SetSelection` sends no event, so one is sent by hand. Handlers are bound to the event type of
  // the control's class, and a choice is what remains if it is neither a list box nor a combo box.
  wxEventType type = wxEVT_CHOICE;
  if (dynamic_cast<wxListBox*>(list)) type = wxEVT_LISTBOX;
  if (dynamic_cast<wxComboBox*>(list)) type = wxEVT_COMBOBOX;
  Send(*list, type, index);
}

void DoubleClickItem(wxWindow& dialog, const wxString& name, const wxString& item) {
  // A user's double click selects the item first, so the handlers see the selection before the
  // double click.
  ChooseItem(dialog, name, item);
  auto& list = FindControl<wxListBox>(dialog, name);
  Send(list, wxEVT_LISTBOX_DCLICK, list.FindString(item, true));
}

void Tick(wxWindow& dialog, const wxString& name, bool ticked) {
  wxWindow* control = Usable<wxWindow>(dialog, name);
  if (auto* radio = dynamic_cast<wxRadioButton*>(control)) {
    radio->SetValue(ticked);
    // The event's number is 1 for ticked and 0 for not, as handlers read it with `IsChecked`.
    Send(*radio, wxEVT_RADIOBUTTON, ticked);
  } else if (control) {
    dynamic_cast<wxCheckBox&>(*control).SetValue(ticked);
    Send(*control, wxEVT_CHECKBOX, ticked);
  }
}

std::string TextOf(const wxWindow& dialog, const wxString& name) {
  const wxControl* control = &FindControl<wxControl>(dialog, name);
  wxString text = control->GetLabelText();
  // A combo box is both a text entry and a list of items. Entries are tested first, so it gives
  // the text it shows, even if that is none of its items.
  if (const auto* entry = dynamic_cast<const wxTextEntry*>(control)) {
    text = entry->GetValue();
  } else if (const auto* spin = dynamic_cast<const wxSpinCtrl*>(control)) {
    text = spin->GetTextValue();
  } else if (const auto* list = dynamic_cast<const wxItemContainer*>(control)) {
    text = list->GetStringSelection();
  }
  return text.utf8_string();
}

std::string AccessibleName(const wxWindow& dialog, const wxString& name) {
  // Through the toolkit's own libraries, which are loaded already, without their headers.
  using GetAccessible = void* (*)(void*);
  using GetName = const char* (*)(void*);
  const auto accessible =
      reinterpret_cast<GetAccessible>(dlsym(RTLD_DEFAULT, "gtk_widget_get_accessible"));
  const auto name_of = reinterpret_cast<GetName>(dlsym(RTLD_DEFAULT, "atk_object_get_name"));
  // Both functions are looked up by name while the test runs, so a toolkit without them fails the
  // test here instead of calling null.
  if (!accessible || !name_of) {
    ADD_FAILURE() << "no accessibility layer";
    return {};
  }
  const char* text = name_of(accessible(FindControl<wxWindow>(dialog, name).GetHandle()));
  // A control without an accessible name gives null, which becomes an empty string.
  return text ? text : "";
}

std::vector<std::string> ItemsOf(const wxWindow& dialog, const wxString& name) {
  std::vector<std::string> items;
  for (const wxString& item : FindControl<wxControlWithItems>(dialog, name).GetStrings()) {
    items.push_back(item.utf8_string());
  }
  return items;
}

bool IsTicked(const wxWindow& dialog, const wxString& name) {
  const auto* radio = dynamic_cast<const wxRadioButton*>(&FindControl(dialog, name));
  return radio ? radio->GetValue() : FindControl<wxCheckBox>(dialog, name).GetValue();
}

bool IsEnabled(const wxWindow& dialog, const wxString& name) {
  return FindControl(dialog, name).IsEnabled();
}

bool IsShown(const wxWindow& dialog, const wxString& name) {
  // This is also false for a control that is itself shown but lies in a hidden parent.
  return FindControl(dialog, name).IsShownOnScreen();
}

bool IsMarkedInvalid(const wxWindow& dialog, const wxString& name) {
  return FindControl(dialog, name).GetForegroundColour() == *wxRED;
}

void CloseWithKey(wxWindow& dialog, int key) {
  WaitForKeyboard(dialog);
  // A window that destroys itself on closing may be gone by then.
  const wxWeakRef<wxWindow> window(&dialog);
  PressKey(key);
  // Hiding counts as closing, because a modal dialog is often only hidden and its owner destroys
  // it later.
  WaitUntil("\"" + dialog.GetLabel().utf8_string() + "\" to close at a key",
            [&] { return !window || !window->IsShown(); });
}
