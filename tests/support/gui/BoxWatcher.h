#pragma once

#include <wx/modalhook.h>
#include <wx/msgdlg.h>

/// Notes the icon of the last message box, and leaves the answer to the scripted user.
class BoxWatcher : private wxModalDialogHook {
 public:
  BoxWatcher() { Register(); }
  ~BoxWatcher() override { Unregister(); }

  wxString title;
  /// Its `wxICON_*` style, or `wxICON_NONE`.
  long icon = 0;

 private:
  int Enter(wxDialog* dialog) override {
    if (const auto* box = dynamic_cast<const wxMessageDialogBase*>(dialog)) {
      title = box->GetTitle();
      icon = box->GetEffectiveIcon();
    }
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}
};
