#include "ui/ModalDialogsOnTop.h"

#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/generic/msgdlgg.h>
#include <wx/toplevel.h>

namespace {

/// A dialog of the program, other than `dialog`, that the window manager keeps above the others:
/// one shown without a parent. The last one made, when there are several.
wxDialog* ToolWindowOver(const wxDialog& dialog) {
  wxDialog* found = nullptr;
  for (wxWindow* window : wxTopLevelWindows) {
    auto* tool = dynamic_cast<wxDialog*>(window);
    if (tool && tool != &dialog && !tool->GetParent() && !tool->IsModal() && tool->IsShown() &&
        !tool->IsBeingDeleted() && tool->GetHandle()) {
      found = tool;
    }
  }
  return found;
}

/// The window that the toolkit keeps the dialog over by its parent.
GtkWindow* OwnTransientParent(const wxDialog& dialog) {
  if (dialog.GetWindowStyleFlag() & wxDIALOG_NO_PARENT) return nullptr;
  const wxWindow* parent = dialog.GetParent() ? wxGetTopLevelParent(dialog.GetParent()) : nullptr;
  return parent && parent->GetHandle() ? GTK_WINDOW(parent->GetHandle()) : nullptr;
}

}  // namespace

int ModalDialogsOnTop::Enter(wxDialog* dialog) {
  wxDialog* tool = ToolWindowOver(*dialog);
  if (!tool || kept_.contains(dialog)) return wxID_NONE;
  if (!dialog->GetHandle()) {
    // The toolkit's drawn box makes its window only after this, and then asks again.
    if (dynamic_cast<wxGenericMessageDialog*>(dialog)) return wxID_NONE;
    // The platform's own box makes its window after this too, over its parent, and is never a
    // child of it.
    kept_[dialog] = {.reparented = true, .parent = dialog->GetParent(), .style = 0};
    dialog->SetParent(tool);
    return wxID_NONE;
  }
  kept_[dialog] = {.reparented = false, .parent = nullptr, .style = dialog->GetWindowStyleFlag()};
  // Unless told that it has no parent, the toolkit would keep the dialog over its parent again as
  // it shows it.
  dialog->SetWindowStyleFlag(dialog->GetWindowStyleFlag() | wxDIALOG_NO_PARENT);
  gtk_window_set_transient_for(GTK_WINDOW(dialog->GetHandle()), GTK_WINDOW(tool->GetHandle()));
  return wxID_NONE;
}

void ModalDialogsOnTop::Exit(wxDialog* dialog) {
  const auto found = kept_.find(dialog);
  if (found == kept_.end()) return;
  const Kept kept = found->second;
  kept_.erase(found);
  if (kept.reparented) {
    dialog->SetParent(kept.parent);
    return;
  }
  // A dialog that is kept may be shown again, and then not modally.
  dialog->SetWindowStyleFlag(kept.style);
  gtk_window_set_transient_for(GTK_WINDOW(dialog->GetHandle()), OwnTransientParent(*dialog));
}
