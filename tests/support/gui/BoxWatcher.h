#pragma once

#include <wx/modalhook.h>
#include <wx/msgdlg.h>

/// Notes the last message box, and leaves the answer to the scripted user.
class BoxWatcher : private wxModalDialogHook {
 public:
  BoxWatcher() { Register(); }
  ~BoxWatcher() override { Unregister(); }

  wxString title;
  /// Whether the box shows an icon. One that the toolkit draws shows one for any icon style, and
  /// that of an error for `wxICON_NONE`.
  bool has_icon = false;

 private:
  int Enter(wxDialog* dialog) override {
    if (const auto* box = dynamic_cast<const wxMessageDialogBase*>(dialog)) {
      title = box->GetTitle();
      has_icon = (box->GetMessageDialogStyle() & wxICON_MASK) != 0;
    }
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}
};
