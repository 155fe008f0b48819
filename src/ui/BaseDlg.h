#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include "ui/Controls.h"

/// What every dialog does alike. When it is first shown it fits itself around the controls that are
/// not hidden, and is centred, or else opens clear of the main window's menus. One that the screen
/// cannot hold has its controls scroll instead.
/// Enter presses `wxID_OK` unless another button is the default. Escape and the close box press
/// `wxID_CLOSE` or `wxID_CANCEL`, and `wxID_OK` only when there is neither; a dialog with none of
/// the three closes on Escape as it does by its close box.
///
/// The resource is loaded before the members of a derived class are made, so they can be
/// references:
///
///     wxTextCtrl& name_ = Find<wxTextCtrl>("ID_TEXT_NEW_NAME");
class BaseDlg : public wxDialog {
 public:
  /// Throws when there is no such resource.
  BaseDlg(wxWindow* parent, const wxString& resource);

  bool Show(bool show = true) override;

 protected:
  /// For a dialog that makes its controls itself.
  BaseDlg(wxWindow* parent, const wxString& title, long style);

  template <class Control = wxWindow>
  Control& Find(const wxString& name) const {
    return FindControl<Control>(*this, name);
  }

  /// For a dialog that the user works in beside the views, called before it is first shown: it
  /// opens clear of the main window's menus and toolbar, as a new view does, its controls scrolling
  /// where the room there is too small for them.
  void OpenClearOfTheMenus();

  /// The same, and the dialog is stacked among the views.
  void StandAmongTheViews();

  /// Asks a question to which "No" is the default answer.
  [[nodiscard]] bool Confirm(const wxString& title, const wxString& question);

 private:
  void SetUpKeys();
  void FitAndPlace();

  bool was_shown_ = false;
  bool clear_of_menus_ = false;
};
