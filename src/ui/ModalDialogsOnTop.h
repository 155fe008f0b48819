#pragma once

#include <vector>

#include <wx/modalhook.h>
#include <wx/weakref.h>
#include <wx/window.h>

struct _GtkWidget;

/// Keeps every modal dialog of the program, message boxes and file prompts included, above all the
/// program's other windows for as long as it is shown, and no higher: the window of another program
/// that the user brings forward lies over it as over any other window of this one.
///
/// Kept over its parent alone, a dialog would go under any other window of the program that the
/// user brings forward, such as a map clicked by its title bar. The window manager is told instead
/// that the dialog belongs over the whole program. A dialog that has no parent, such as the time
/// control, already stands over the whole program; while one is shown, those are stacked one over
/// the other and the modal dialog over the last of them. A dialog that opens from within another
/// is kept over that one.
///
/// The program makes one while it runs; it acts from its construction to its destruction.
class ModalDialogsOnTop : private wxModalDialogHook {
 public:
  ModalDialogsOnTop() { Register(); }
  ~ModalDialogsOnTop() override;
  ModalDialogsOnTop(const ModalDialogsOnTop&) = delete;
  ModalDialogsOnTop& operator=(const ModalDialogsOnTop&) = delete;

 private:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

  /// As the toolkit is about to put one of its windows on the screen: tells the window manager what
  /// the window is kept over, if it is a modal dialog that opens.
  void Keep(_GtkWidget* widget);
  /// Puts the parentless dialogs back as they were.
  void ReleaseToolWindows();

  /// A modal dialog that is being shown, with the window that the toolkit shows for it once known.
  struct Shown {
    wxDialog* dialog = nullptr;
    _GtkWidget* widget = nullptr;
    bool mapped = false;
  };
  std::vector<Shown> shown_;
  /// The parentless dialogs stacked one over the other while a modal dialog is shown.
  std::vector<wxWeakRef<wxWindow>> tools_;
  unsigned long map_hook_ = 0;
};
