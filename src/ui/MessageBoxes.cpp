#include "ui/MessageBoxes.h"

#include <wx/dialog.h>
#include <wx/generic/msgdlgg.h>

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

void ShowBox(const UserMessages::Message& message, long icon) {
  // GTK's own box leaves the title bar empty when the caption is the toolkit's default, "Message",
  // which is the caption of every notice. The toolkit's drawn box shows any caption.
  wxGenericMessageDialog box(InnermostModalDialog(), message.text, message.title,
                             wxOK | wxCENTRE | icon);
  box.ShowModal();
}

}  // namespace

void ShowMessageBox(const UserMessages::Message& message) {
  ShowBox(message, message.kind == UserMessages::Kind::error ? wxICON_ERROR : wxICON_INFORMATION);
}

// The drawn box shows the icon of its style, and none without one; `wxICON_NONE` would give it the
// error icon.
void ShowPlainMessageBox(const UserMessages::Message& message) { ShowBox(message, 0); }
