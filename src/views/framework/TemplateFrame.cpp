/*
 * Makes one view at a time the active one and gives it the main window's Options menu and title.
 * Activation, or a menu choice, leads through RegisterAsActive to InstallActiveView, which builds
 * the menu from an XRC resource, the canvas's additions and the check marks. The static
 * `active_frame_` is shared by the frames and is cleared when the active one is hidden or
 * destroyed. Commands are passed on to the canvas or the legend, and changes of period arrive
 * through `update`. The canvas may be missing, so code that uses it tests for null first.
 */
#include "views/framework/TemplateFrame.h"

#include <algorithm>
#include <utility>

#include <wx/icon.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/xrc/xmlres.h>

#include "ui/GeneralWxUtils.h"
#include "ui/MainWindow.h"
#include "ui/Prompts.h"
#include "ui/Resources.h"
#include "ui/ScreenFit.h"
#include "views/framework/ImageExport.h"
#include "views/framework/TemplateCanvas.h"
#include "views/framework/TemplateLegend.h"
#include "views/framework/TimeStepKey.h"
#include "views/framework/ViewMenus.h"

namespace {

// Both the first position of the sash and the least width that FitLegend asks for.
constexpr int kLegendWidth = 150;
// The splitter applies this to both panes, so it also bounds how far the user can drag the sash.
constexpr int kLeastLegendWidth = 10;

wxFrame* MainFrame() { return MainWindow::Get() ? &MainWindow::Get()->Frame() : nullptr; }

// Choosing a brush also leaves zoom or pan mode, so that the next drag selects with it.
void SelectWith(TemplateCanvas* canvas, BrushType type) {
  if (!canvas) return;
  canvas->SetBrushType(type);
  canvas->SetMouseMode(MouseMode::select);
}

// The two member pointers let one function serve four commands: `current` reads the colour that
// the dialog starts with, and `set` stores the answer. A virtual setter called this way still
// reaches the override of the view. Without an answer the canvas stays as it was.
void AskCanvasColour(TemplateCanvas* canvas, const wxString& title, wxColour CanvasScene::*current,
                     void (TemplateCanvas::*set)(const wxColour&)) {
  if (!canvas) return;
  if (const auto colour = AskColour(&canvas->template_frame, title, canvas->*current)) {
    (canvas->*set)(*colour);
  }
}

}  // namespace

TemplateFrame::TemplateFrame(Project& project, const wxString& name, const wxSize& size,
                             const wxString& options_menu)
    : wxFrame(MainFrame(), wxID_ANY, {}, wxDefaultPosition, size, wxDEFAULT_FRAME_STYLE, name),
      project(project),
      frames_manager_(*project.GetFramesManager()),
      options_menu_(options_menu) {
  SetIcon(wxXmlResource::Get()->LoadIcon("ID_WINDOW_ICON"));
  Bind(wxEVT_ACTIVATE, &TemplateFrame::OnActivate, this);
  // The choice in a pop-up menu passes here on its way to the main window. As the menu closed, the
  // view that has the focus may have been activated once more.
  Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
    RegisterAsActive();
    event.Skip();
  });
  // The hook sees a key before the child that has the focus does, so stepping through the periods
  // works wherever the focus is.
  Bind(wxEVT_CHAR_HOOK, [&project](wxKeyEvent& event) { HandleTimeStepKey(event, &project); });
  KeepOnScreen(*this);
  // Paired with removeObserver in the destructor, so the manager has to outlive the frame.
  frames_manager_.registerObserver(this);
}

TemplateFrame::~TemplateFrame() {
  // Destroying the window can itself cause an activation event, which must not reach a frame that
  // is half gone.
  Unbind(wxEVT_ACTIVATE, &TemplateFrame::OnActivate, this);
  // Covers a frame that is deleted without Destroy; otherwise `active_frame_` would be left
  // dangling. After Destroy it does nothing more.
  DeregisterAsActive();
  frames_manager_.removeObserver(this);
}

// The canvas is stored first because UpdateView takes the title from it. The Options menu is not
// installed here: the frame is not yet active, and becomes so by the activation that follows Show.
void TemplateFrame::ShowCanvas(TemplateCanvas* canvas) {
  template_canvas = canvas;
  DisplayStatusBar(true);
  UpdateView();
  Show();
}

void TemplateFrame::ShowCanvasWithLegend(TemplateCanvas* canvas) {
  template_legend = new TemplateLegend(this, *canvas);
  legend_splitter_ = SplitVertically(template_legend, canvas, kLegendWidth, kLeastLegendWidth);
  legend_splitter_->Bind(wxEVT_SPLITTER_SASH_POS_CHANGING,
                         [this](wxSplitterEvent&) { legend_splitter_ = nullptr; });
  // Stays bound after the user has moved the sash; FitLegend then returns at its first line. Skip
  // lets the splitter lay out its panes as usual.
  legend_splitter_->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    FitLegend();
  });
  ShowCanvas(canvas);
}

wxSplitterWindow* TemplateFrame::SplitVertically(wxWindow* left, wxWindow* right, int sash,
                                                 int least_width) {
  // Starts at the full client size, so that there is room for the sash where it is asked for. The
  // panes must become children of the splitter before it can split them.
  auto* splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, GetClientSize(),
                                        wxSP_3D | wxSP_LIVE_UPDATE);
  splitter->SetMinimumPaneSize(least_width);
  left->Reparent(splitter);
  right->Reparent(splitter);
  splitter->SplitVertically(left, right, sash);
  return splitter;
}

void TemplateFrame::FitLegend() {
  if (!legend_splitter_) return;
  // Wide enough for its rows, but never more than half the frame, or a small frame would be left
  // with a canvas too narrow for its own labels.
  const int half = GetClientSize().x / 2;
  const int sash = legend_splitter_->GetSashPosition();
  // The present sash is one of the candidates, so the legend does not shrink when its labels do.
  // In a client area 800 wide, rows of 210 move a sash of 150 to 210, and it stays there if the
  // rows fall to 90. Only a smaller frame takes width back: at 300 the limit is 150.
  const int wanted = std::min(std::max({template_legend->RowsWidth(), kLegendWidth, sash}), half);
  // In a client area 12 wide, half is 6, and the sash goes to 10 instead.
  if (wanted != sash) legend_splitter_->SetSashPosition(std::max(wanted, kLeastLegendWidth));
}

void TemplateFrame::DisplayStatusBar(bool show) {
  if (show == IsStatusBarVisible()) return;
  if (show) {
    CreateStatusBar();
  } else {
    wxStatusBar* bar = GetStatusBar();
    // Detached before it is destroyed, or the frame would keep a pointer to a dead bar, and
    // IsStatusBarVisible would still say true.
    SetStatusBar(nullptr);
    bar->Destroy();
  }
  // The client area has changed its height, so the children need a new layout.
  SendSizeEvent();
}

// The active view.

void TemplateFrame::OnActivate(wxActivateEvent& event) {
  event.Skip();
  // Losing activation changes nothing. A view therefore stays the active one while the user works
  // in the main window's menus.
  if (!event.GetActive()) return;
  RegisterAsActive();
  if (template_canvas) template_canvas->SetFocus();
}

void TemplateFrame::RegisterAsActive() {
  // An event can arrive after the frame has been closed.
  if (!MainWindow::Get() || active_frame_ == this || !IsShown()) return;
  // Set before InstallActiveView, which works on `active_frame_`. The early return for a frame
  // that is already active spares the menu bar a rebuild at each menu event.
  active_frame_ = this;
  InstallActiveView();
}

void TemplateFrame::DeregisterAsActive() {
  if (active_frame_ != this) return;
  // Cleared first, so that the main window finds no active view when it updates itself. Closing a
  // view that is not active leaves the menu of the active one alone.
  active_frame_ = nullptr;
  if (MainWindow::Get()) MainWindow::Get()->UpdateToolbarAndMenus();
}

bool TemplateFrame::InstallActiveView() {
  if (!active_frame_ || !MainFrame()) return false;
  active_frame_->UpdateOptionMenuItems();
  MainFrame()->SetTitle(active_frame_->GetTitle());
  return true;
}

bool TemplateFrame::Show(bool show) {
  if (!show) DeregisterAsActive();
  // Only the first showing places the frame; one that is hidden and shown again stays where it
  // was. Because `show` is tested first, hiding a frame that was never shown does not use up the
  // flag.
  if (show && !std::exchange(was_shown_, true)) PlaceClearOfMainWindow(*this);
  return wxFrame::Show(show);
}

// Hide goes through Show(false), which also gives up the active place.
bool TemplateFrame::Destroy() {
  // The frame lives on until the program is next idle, and must get no command meanwhile.
  Hide();
  return wxFrame::Destroy();
}

void TemplateFrame::SetTitle(const wxString& title) {
  wxFrame::SetTitle(title);
  if (active_frame_ == this && MainFrame()) MainFrame()->SetTitle(title);
}

// Following the canvas.

void TemplateFrame::update(FramesManager*) {
  // The canvas comes first, because the title and the legend's rows are then read from it.
  if (template_canvas) template_canvas->TitleOrTimeChange();
  // The menu stays: it may be open while a timer steps through the periods.
  UpdateTitle();
  if (template_legend) template_legend->UpdateRows();
}

// If FitLegend moves the sash, the legend's size event runs UpdateRows again, and the title is
// wrapped to the new width.
void TemplateFrame::UpdateView() {
  UpdateTitle();
  if (template_legend) template_legend->UpdateRows();
  FitLegend();
  UpdateOptionMenuItems();
}

void TemplateFrame::UpdateTitle() {
  if (template_canvas) SetTitle(template_canvas->GetCanvasTitle());
}

// Menus.

void TemplateFrame::UpdateOptionMenuItems() {
  // A view that is not active leaves the menu bar alone. Its menu is built when it becomes active.
  if (active_frame_ != this || !MainFrame()) return;
  GeneralWxUtils::ReplaceMenu(MainFrame()->GetMenuBar(), "Options", BuildOptionsMenu());
}

void TemplateFrame::DisplayRightClickMenu(wxWindow& window, const wxPoint& position) {
  // The temporary menu lives until the whole call has returned, and so for as long as it is open.
  ShowPopupMenu(window, *BuildOptionsMenu(), position);
}

void TemplateFrame::ShowPopupMenu(wxWindow& window, wxMenu& menu, const wxPoint& position) {
  // A drag may still hold the pointer, and the menu would then not get the mouse.
  if (wxWindow* holder = GetCapture()) holder->ReleaseMouse();
  RegisterAsActive();
  window.PopupMenu(&menu, position);
}

// Built afresh for the menu bar and for each pop-up, so both show the same state. The check marks
// come last, when the added items are there to be marked.
std::unique_ptr<wxMenu> TemplateFrame::BuildOptionsMenu() const {
  std::unique_ptr<wxMenu> menu = LoadMenuResource(options_menu_);
  AddTimeVariantOptionsToMenu(*menu);
  AppendCustomCategories(*menu, *project.GetCatClassifManager());
  SetCheckMarks(*menu);
  return menu;
}

void TemplateFrame::AddTimeVariantOptionsToMenu(wxMenu& menu) const {
  if (template_canvas) template_canvas->AddTimeVariantOptionsToMenu(menu);
}

void TemplateFrame::SetCheckMarks(wxMenu& menu) const {
  if (!template_canvas) return;
  const TemplateCanvas& canvas = *template_canvas;
  CheckMenuItems(menu, {{"ID_SELECT_WITH_RECT", canvas.GetBrushType() == BrushType::rectangle},
                        {"ID_SELECT_WITH_CIRCLE", canvas.GetBrushType() == BrushType::circle},
                        {"ID_SELECT_WITH_LINE", canvas.GetBrushType() == BrushType::line},
                        {"ID_SELECTION_MODE", canvas.GetMouseMode() == MouseMode::select},
                        {"ID_ZOOM_MODE", canvas.GetMouseMode() == MouseMode::zoom},
                        {"ID_PAN_MODE", canvas.GetMouseMode() == MouseMode::pan},
                        {"ID_FIT_TO_WINDOW_MODE", canvas.GetFitToWindowMode()},
                        {"ID_FIXED_ASPECT_RATIO_MODE", canvas.GetFixedAspectRatioMode()},
                        {"ID_SELECTABLE_OUTLINE_VISIBLE", canvas.selectable_outline_visible},
                        {"ID_DISPLAY_STATUS_BAR", IsStatusBarVisible()}});
  // The view comes after the common items, so it has the last word on its own menu.
  canvas.SetCheckMarks(menu);
}

// Commands.

void TemplateFrame::OnSelectWithRect() { SelectWith(template_canvas, BrushType::rectangle); }

void TemplateFrame::OnSelectWithCircle() { SelectWith(template_canvas, BrushType::circle); }

void TemplateFrame::OnSelectWithLine() { SelectWith(template_canvas, BrushType::line); }

void TemplateFrame::OnSelectionMode() {
  if (template_canvas) template_canvas->SetMouseMode(MouseMode::select);
}

void TemplateFrame::OnZoomMode() {
  if (template_canvas) template_canvas->SetMouseMode(MouseMode::zoom);
}

void TemplateFrame::OnPanMode() {
  if (template_canvas) template_canvas->SetMouseMode(MouseMode::pan);
}

void TemplateFrame::OnFitToWindowMode() {
  if (template_canvas) template_canvas->SetFitToWindowMode(!template_canvas->GetFitToWindowMode());
}

void TemplateFrame::OnFixedAspectRatioMode() {
  if (!template_canvas) return;
  template_canvas->SetFixedAspectRatioMode(!template_canvas->GetFixedAspectRatioMode());
}

void TemplateFrame::OnSelectableOutlineVisible() {
  if (!template_canvas) return;
  template_canvas->SetSelectableOutlineVisible(!template_canvas->selectable_outline_visible);
}

void TemplateFrame::TimeSyncVariableToggle(int var_index) {
  if (template_canvas) template_canvas->TimeSyncVariableToggle(var_index);
}

void TemplateFrame::OnSaveCanvasImageAs() {
  if (template_canvas) ExportImage(*template_canvas, project, project.GetMainName() + GetName());
}

void TemplateFrame::OnCopyImageToClipboard() {
  if (template_canvas) CopyToClipboard(template_canvas->GetPicture());
}

void TemplateFrame::OnCopyLegendToClipboard() {
  if (template_legend) CopyToClipboard(template_legend->GetPicture());
}

void TemplateFrame::OnLegendBackgroundColor() {
  if (!template_legend) return;
  const wxColour current = template_legend->GetBackgroundColour();
  if (const auto colour = AskColour(this, "Legend Background Color", current)) {
    template_legend->SetBackgroundColour(*colour);
    // OnDraw chooses the ink by the background, so the text may change its colour as well.
    template_legend->Refresh();
  }
}

void TemplateFrame::OnCanvasBackgroundColor() {
  AskCanvasColour(template_canvas, "Background Color", &CanvasScene::canvas_background_color,
                  &TemplateCanvas::SetCanvasBackgroundColor);
}

void TemplateFrame::OnSelectableFillColor() {
  AskCanvasColour(template_canvas, "Fill Color", &CanvasScene::selectable_fill_color,
                  &TemplateCanvas::SetSelectableFillColor);
}

void TemplateFrame::OnSelectableOutlineColor() {
  AskCanvasColour(template_canvas, "Outline Color", &CanvasScene::selectable_outline_color,
                  &TemplateCanvas::SetSelectableOutlineColor);
}

void TemplateFrame::OnHighlightColor() {
  AskCanvasColour(template_canvas, "Highlight Color", &CanvasScene::highlight_color,
                  &TemplateCanvas::SetHighlightColor);
}
