#pragma once

#include <wx/modalhook.h>

/// Keeps every modal dialog of the program, message boxes and file prompts included, above the
/// program's other windows for as long as it is shown. A window manager keeps a tool window that
/// has no parent, such as the time control or a regression report, above all the windows of its
/// program, and would otherwise leave it over the dialog that the user must answer.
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
};
