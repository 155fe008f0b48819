#pragma once

#include <wx/dialog.h>
#include <wx/textctrl.h>

/// One regression report in a read-only text window of its own, which outlives the regression
/// dialog. A right click offers another font for the whole report.
class RegressionReportDlg : public wxDialog {
 public:
  RegressionReportDlg() = default;
  RegressionReportDlg(wxWindow* parent, const wxString& report);

  /// Shows the report from its first line, clear of the main window's menus and beside `from`,
  /// which may move across to make room.
  void ShowFromStart(wxTopLevelWindow* from = nullptr);

 private:
  void CreateControls();
  void OnMouseEvent(wxMouseEvent& event);
  void OnFontChange();

  wxTextCtrl* text_ = nullptr;
  wxString report_;

  wxDECLARE_DYNAMIC_CLASS(RegressionReportDlg);
};
