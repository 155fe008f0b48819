#pragma once

#include <map>

#include <wx/modalhook.h>
#include <wx/weakref.h>
#include <wx/window.h>

/// Keeps every modal dialog of the program, message boxes and file prompts included, above the
/// program's other windows for as long as it is shown, and no higher: the window of another program
/// that the user brings forward lies over it as over any other window of this one.
///
/// A window manager keeps a dialog that has no parent, such as the time control, above all the
/// windows of its program, and would leave it over the dialog that the user must answer. The modal
/// dialog is therefore kept over such a window instead of over its own parent while it is shown.
///
/// The program makes one while it runs; it acts from its construction to its destruction.
class ModalDialogsOnTop : private wxModalDialogHook {
 public:
  ModalDialogsOnTop() { Register(); }
  ~ModalDialogsOnTop() override { Unregister(); }
  ModalDialogsOnTop(const ModalDialogsOnTop&) = delete;
  ModalDialogsOnTop& operator=(const ModalDialogsOnTop&) = delete;

 private:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

  /// How a dialog that is shown was before.
  struct Kept {
    /// A box of the platform's own, whose parent was changed.
    bool reparented = false;
    wxWeakRef<wxWindow> parent;
    long style = 0;
  };
  std::map<wxDialog*, Kept> kept_;
};
