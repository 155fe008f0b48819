#include "ui/MessageBoxes.h"

#include <wx/msgdlg.h>

void ShowMessageBox(const UserMessages::Message& message) {
  const bool is_error = message.kind == UserMessages::Kind::error;
  wxMessageBox(message.text, message.title, wxOK | (is_error ? wxICON_ERROR : wxICON_INFORMATION));
}
