#include "ui/ModalDialogsOnTop.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/weakref.h>

namespace {

void KeepAbove(wxDialog& dialog, bool above) {
  const long style = dialog.GetWindowStyleFlag();
  dialog.SetWindowStyleFlag(above ? style | wxSTAY_ON_TOP : style & ~wxSTAY_ON_TOP);
}

}  // namespace

int ModalDialogsOnTop::Enter(wxDialog* dialog) {
  // Set before the window is shown, the window manager puts it there at once.
  if (dialog->GetHandle()) {
    KeepAbove(*dialog, true);
    return wxID_NONE;
  }
  // The toolkit's own message boxes and file prompts make their window only when they are asked to
  // show, after this. One that was answered without being shown is gone by then.
  wxTheApp->CallAfter([shown = wxWeakRef<wxDialog>(dialog)] {
    if (shown && shown->GetHandle()) KeepAbove(*shown, true);
  });
  return wxID_NONE;
}

void ModalDialogsOnTop::Exit(wxDialog* dialog) {
  // A dialog that is kept may be shown again, and then not modally.
  KeepAbove(*dialog, false);
}
