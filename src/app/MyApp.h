#pragma once

#include <wx/app.h>

#include "ui/MessageBoxes.h"
#include "ui/ModalDialogsOnTop.h"
#include "util/UserMessages.h"

/// The program. It keeps no settings: every start is the same.
class MyApp : public wxApp {
 public:
  bool OnInit() override;
  int OnExit() override;
  /// Tells the user, and carries on: the project may hold work that is not saved.
  bool OnExceptionInMainLoop() override;
  /// The toolkit lets the exceptions of delayed calls through.
  void ProcessPendingEvents() override;

  /// Creates and shows `MyFrame::theFrame`. The program ends when that is gone.
  void OpenMainWindow();

 private:
  const UserMessages::Listener message_boxes_{ShowMessageBox};
  const ModalDialogsOnTop modal_dialogs_on_top_;
  bool reporting_exception_ = false;
};
