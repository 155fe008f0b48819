#include "ui/BaseDlg.h"

#include <stdexcept>
#include <utility>

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

#include "ui/MainWindow.h"
#include "ui/ScreenFit.h"

BaseDlg::BaseDlg(wxWindow* parent, const wxString& resource) {
  if (!wxXmlResource::Get()->LoadDialog(this, parent, resource)) {
    throw std::logic_error("No such dialog: " + resource.utf8_string());
  }
}

BaseDlg::BaseDlg(wxWindow* parent, const wxString& title, long style)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style) {}

bool BaseDlg::Show(bool show) {
  if (show && !std::exchange(was_shown_, true)) {
    SetUpKeys();
    FitAndPlace();
  }
  return wxDialog::Show(show);
}

void BaseDlg::StandAmongTheViews() {
  OpenClearOfTheMenus();
  StackAmongTheViews(*this);
}

void BaseDlg::OpenClearOfTheMenus() { clear_of_menus_ = true; }

bool BaseDlg::Confirm(const wxString& title, const wxString& question) {
  return wxMessageBox(question, title, wxYES_NO | wxCANCEL | wxNO_DEFAULT, this) == wxYES;
}

void BaseDlg::SetUpKeys() {
  auto* ok = dynamic_cast<wxButton*>(FindWindow(wxID_OK));
  if (ok && !GetDefaultItem()) ok->SetDefault();

  // Left to itself the toolkit lets Escape press "OK" when it finds no "Cancel".
  if (GetEscapeId() == wxID_ANY && FindWindow(wxID_CLOSE)) SetEscapeId(wxID_CLOSE);

  // A panel that has no button to close it, such as a player, closes as its close box does.
  if (GetEscapeId() == wxID_ANY && !FindWindow(wxID_CANCEL) && !FindWindow(wxID_CLOSE) && !ok) {
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
      if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers()) {
        Close();
      } else {
        event.Skip();
      }
    });
  }
}

void BaseDlg::FitAndPlace() {
  if (GetSizer()) GetSizer()->SetSizeHints(this);
  // Taller or wider than the screen, its controls move into an area that scrolls, and its row of
  // buttons stays under it where there is one: the row that holds "OK", "Cancel" or "Close".
  AddMainButtonId(wxID_CLOSE);
  if (CanDoLayoutAdaptation()) DoLayoutAdaptation();
  KeepOnScreen(*this);

  if (clear_of_menus_) {
    PlaceClearOfMainWindow(*this);
    // The room there may be smaller than the controls, though the screen is not: they scroll.
    const wxSize room = GetClientSize();
    const wxSize needed = GetSizer() ? GetSizer()->GetMinSize() : room;
    if (!GetLayoutAdaptationDone() && (room.x < needed.x || room.y < needed.y) &&
        DoLayoutAdaptation()) {
      PlaceClearOfMainWindow(*this);
    }
    return;
  }
  // The main window is only a strip near the top of the screen.
  MainWindow* main = MainWindow::Get();
  if (!GetParent() || (main && GetParent() == &main->Frame())) {
    CentreOnScreen();
  } else {
    CentreOnParent();
  }
}
