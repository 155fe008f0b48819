#include "dialogs/regression/RegressionReportDlg.h"

#include <memory>

#include <wx/fontdlg.h>
#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

#include "ui/GeneralWxUtils.h"
#include "ui/Resources.h"
#include "ui/ScreenFit.h"

wxIMPLEMENT_DYNAMIC_CLASS(RegressionReportDlg, wxDialog);

RegressionReportDlg::RegressionReportDlg(wxWindow* parent, const wxString& report)
    : report_(report) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  SetParent(parent);
  CreateControls();
  // The report scrolls in its text, which may shrink to a small screen. Nor is the window to be
  // fitted to the screen again as it shows, over the size that its place left it.
  SetLayoutAdaptationMode(wxDIALOG_ADAPTATION_MODE_DISABLED);
  KeepOnScreen(*this);
  StackAmongTheViews(*this);
  Centre(wxBOTH);
  text_->AppendText(report_);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
  for (wxWindow* window : {static_cast<wxWindow*>(this), static_cast<wxWindow*>(text_)}) {
    window->Bind(wxEVT_RIGHT_UP, &RegressionReportDlg::OnMouseEvent, this);
  }
  // The text control would offer its own editing menu on the press, which does not fit a report
  // that cannot be edited.
  text_->Bind(wxEVT_RIGHT_DOWN, [](wxMouseEvent&) {});
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnFontChange(); }, XRCID("ID_FONT"));
}

void RegressionReportDlg::CreateControls() {
  wxXmlResource::Get()->LoadDialog(this, GetParent(), "IDD_REGRESSION_REPORT");
  text_ = XRCCTRL(*this, "ID_TEXTCTRL1", wxTextCtrl);
  wxTextAttr style = text_->GetDefaultStyle();
  wxFont font(GeneralWxUtils::isMac() ? 14 : 10, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL,
              wxFONTWEIGHT_NORMAL);
  if (GeneralWxUtils::isUnix()) {
    font.SetEncoding(wxFONTENCODING_UTF8);
    font.SetFaceName("Monospace");
  }
  style.SetFont(font);
  text_->SetDefaultStyle(style);
}

void RegressionReportDlg::ShowFromStart(wxTopLevelWindow* from) {
  PlaceClearOfMainWindow(*this, from);
  Show();
  text_->SetSelection(0, 0);
  text_->SetInsertionPoint(0);
  text_->ShowPosition(0);
}

void RegressionReportDlg::OnMouseEvent(wxMouseEvent& event) {
  const std::unique_ptr<wxMenu> menu = LoadMenuResource("ID_REPORT_VIEW_MENU_CONTEXT");
  if (!menu) return;
  wxWindow* window = static_cast<wxWindow*>(event.GetEventObject());
  wxPoint at = event.GetPosition();
  if (window != this) at = ScreenToClient(window->ClientToScreen(at));
  PopupMenu(menu.get(), at);
}

void RegressionReportDlg::OnFontChange() {
  wxFontData data;
  wxFontDialog dialog(this, data);
  if (dialog.ShowModal() != wxID_OK) return;
  wxTextAttr style;
  text_->GetStyle(0, style);
  style.SetFont(dialog.GetFontData().GetChosenFont(), wxTEXT_ATTR_FONT);
  text_->SetStyle(0, static_cast<long>(report_.length()), style);
}
