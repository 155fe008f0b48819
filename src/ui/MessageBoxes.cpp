#include "ui/MessageBoxes.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>

namespace {

/// The dialog that the user is working in. Without one the toolkit takes the active window.
wxWindow* InnermostModalDialog() {
  wxWindow* innermost = nullptr;
  for (wxWindow* window : wxTopLevelWindows) {
    const auto* dialog = dynamic_cast<const wxDialog*>(window);
    if (dialog && dialog->IsModal()) innermost = window;
  }
  return innermost;
}

}  // namespace

void ShowMessageBox(const UserMessages::Message& message) {
  const bool is_error = message.kind == UserMessages::Kind::error;
  wxMessageBox(message.text, message.title, wxOK | (is_error ? wxICON_ERROR : wxICON_INFORMATION),
               InnermostModalDialog());
}
