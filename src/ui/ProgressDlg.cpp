/*
 * Shows a gauge and a line of text while work keeps the program from returning to its event loop.
 * Each setter compares the new state with what is shown and, only if it differs, repaints at once
 * by letting the pending UI events through.
 */
#include "ui/ProgressDlg.h"

#include <algorithm>

#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/sizer.h>

namespace {

constexpr int kGaugeRange = 200;

/// The toolkit counts a click on a close box among the events that paint. Obeying one in the midst
/// of the work would take its window or its project away.
class CloseBoxesIgnored : private wxEventFilter {
 public:
  // The filter sees the events of the whole program, so it should live only as long as the yield
  // it guards.
  CloseBoxesIgnored() { wxEvtHandler::AddFilter(this); }
  ~CloseBoxesIgnored() override { wxEvtHandler::RemoveFilter(this); }

 private:
  int FilterEvent(wxEvent& event) override {
    return event.GetEventType() == wxEVT_CLOSE_WINDOW ? Event_Ignore : Event_Skip;
  }
};

}  // namespace

ProgressDlg::ProgressDlg(wxWindow* parent, const wxString& title)
    : BaseDlg(parent, title, wxCAPTION | wxSYSTEM_MENU),
      gauge_(new wxGauge(this, XRCID("gauge"), kGaugeRange)),
      status_text_(new wxStaticText(this, XRCID("staticText"), "Progress...", wxDefaultPosition,
                                    wxDefaultSize,
                                    wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE)) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->SetMinSize(FromDIP(wxSize(300, 90)));
  sizer->AddStretchSpacer();
  sizer->Add(gauge_, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, FromDIP(50)));
  sizer->Add(status_text_, wxSizerFlags().Expand().Border(wxALL, 10));
  sizer->AddStretchSpacer();
  SetSizer(sizer);
}

void ProgressDlg::SetProgress(double done) {
  // The cast rounds down: 0.5 gives 100, and 0.503 gives 100 again, so nothing is repainted.
  // Values above 1 stop at 200; negative ones and NaN give 0.
  const int position = done > 0 ? static_cast<int>(std::min(done, 1.0) * kGaugeRange) : 0;
  if (position == gauge_->GetValue()) return;
  gauge_->SetValue(position);
  PaintNow();
}

void ProgressDlg::SetStatusMsg(const wxString& text) {
  if (text == status_text_->GetLabelText()) return;
  status_text_->SetLabelText(text);
  PaintNow();
}

void ProgressDlg::StatusUpdate(double done, const wxString& text) {
  SetStatusMsg(text);
  SetProgress(done);
}

ProgressCallback ProgressDlg::Callback() {
  // Holds a bare pointer to the dialog, so it must not be called once the dialog is gone.
  return [this](double done) { SetProgress(done); };
}

void ProgressDlg::PaintNow() { PaintDuringWork(*this); }

void PaintDuringWork(wxWindow& window) {
  const CloseBoxesIgnored guard;
  // Events of other categories, such as timers, stay queued until the work is over.
  if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->YieldFor(wxEVT_CATEGORY_UI);
  window.Update();
}
