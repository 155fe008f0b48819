#include "views/categories/CatClassifFrame.h"

#include <algorithm>

#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

#include "ui/ScreenFit.h"
#include "views/categories/CatClassifHistCanvas.h"
#include "views/categories/CatClassifPanel.h"

namespace {

const wxSize kEditorSize(780, 520);
constexpr int kLeastPaneWidth = 20;
constexpr int kScrollStep = 10;

}  // namespace

CatClassifFrame::CatClassifFrame(Project& project)
    : TemplateFrame(project, "CatClassifFrame", kEditorSize,
                    "ID_CAT_CLASSIF_HIST_VIEW_MENU_OPTIONS"),
      editor_canvas_(new CatClassifHistCanvas(*this, project)),
      editor_side_(new wxPanel(this)),
      editor_pane_(new wxScrolledWindow(editor_side_)),
      editor_panel_(new CatClassifPanel(project, *editor_canvas_, editor_pane_)) {
  // On a screen too small for all the rows, they scroll; the row of buttons under them, which the
  // panel ends with, stays in sight below them.
  wxSizer* buttons = editor_panel_->FindWindow(wxID_CLOSE)->GetContainingSizer();
  editor_panel_->GetSizer()->Detach(buttons);
  for (wxSizerItem* item : buttons->GetChildren()) {
    if (item->GetWindow()) item->GetWindow()->Reparent(editor_side_);
  }
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(editor_panel_, 1, wxEXPAND);
  editor_pane_->SetSizer(sizer);
  editor_pane_->SetScrollRate(kScrollStep, kScrollStep);
  auto* side = new wxBoxSizer(wxVERTICAL);
  side->Add(editor_pane_, 1, wxEXPAND);
  side->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, FromDIP(5));
  editor_side_->SetSizer(side);

  const wxSize panel = editor_panel_->GetBestSize();
  const int rows_and_buttons = panel.y + buttons->GetMinSize().y + FromDIP(10);
  SplitVertically(editor_side_, editor_canvas_, panel.x, kLeastPaneWidth);
  SetMinSize({300, 500});
  ShowCanvas(editor_canvas_);
  // The size is a least one: the rows of the panel must be in sight where the screen allows, and
  // they scroll where it does not.
  const wxSize client = GetClientSize();
  SetClientSize(client.x, std::max(client.y, rows_and_buttons));
  // Grown after it was first put in its place.
  PlaceClearOfMainWindow(*this);
}

CatClassifFrame* CatClassifFrame::Open(Project& project) {
  if (!project.GetGridBase()) return nullptr;
  for (FramesManagerObserver* observer : project.GetFramesManager()->getCopyObservers()) {
    if (auto* editor = dynamic_cast<CatClassifFrame*>(observer)) {
      editor->Show();
      editor->Iconize(false);
      editor->Maximize(false);
      editor->Raise();
      return editor;
    }
  }
  return new CatClassifFrame(project);
}

CatClassifState* CatClassifFrame::PromptNew(const CatClassifDef& def,
                                            const wxString& suggested_title,
                                            const wxString& var_name, int var_time) {
  return editor_panel_->PromptNew(def, suggested_title, var_name, var_time);
}

void CatClassifFrame::ChangeThemeType(CatClassifType type) {
  editor_panel_->CopyFromExisting(type);
}
