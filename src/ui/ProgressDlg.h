#pragma once

#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/string.h>

#include "ui/BaseDlg.h"
#include "util/UserMessages.h"

/// A gauge and a line of text for work that holds the GUI thread. Each change is painted at once,
/// while the user's input waits until the work is done.
///
///     ProgressDlg progress(this, "Weights Symmetry Check");
///     progress.Show();
///     progress.StatusUpdate(0, "Checking Symmetry...");
///     Check(weights, progress.Callback());
class ProgressDlg : public BaseDlg {
 public:
  ProgressDlg(wxWindow* parent, const wxString& title);

  /// `done` is cut to the range from 0 to 1.
  void SetProgress(double done);
  void SetStatusMsg(const wxString& text);
  void StatusUpdate(double done, const wxString& text);

  /// Calls `SetProgress`. For the GUI thread, and while the dialog lives.
  ProgressCallback Callback();

 private:
  void PaintNow();

  wxGauge* gauge_;
  wxStaticText* status_text_;
};

/// Paints what has changed in `window` at once, in the midst of work that holds the GUI thread.
/// The user's input waits, and so do clicks on close boxes.
void PaintDuringWork(wxWindow& window);
