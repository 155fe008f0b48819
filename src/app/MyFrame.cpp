/*
 * Runs the main window and the life of the one open project. Commands are bound by resource name
 * in the constructor; the opening ones go through OpenProject, which closes the current project,
 * asks for a new one and hands it to SetProjectOpen. CloseProject undoes that: views first, then
 * the project, then the menus. UpdateToolbarAndMenus follows every change of project_p_, so that
 * the menus match what is open.
 */
#include "app/MyFrame.h"

#include <utility>
#include <vector>

#include <wx/icon.h>
#include <wx/msgdlg.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>
#include <wx/xrc/xmlres.h>

#include "app/CommandRules.h"
#include "app/ProjectCommands.h"
#include "app/ProjectPrompts.h"
#include "app/ViewCommands.h"
#include "dialogs/regression/RegressionDlg.h"
#include "dialogs/regression/RegressionReportDlg.h"
#include "ui/BaseDlg.h"
#include "ui/GeneralWxUtils.h"
#include "ui/Resources.h"
#include "ui/ScreenFit.h"
#include "util/TraceLogger.h"
#include "views/framework/TemplateFrame.h"
#include "views/framework/TimeStepKey.h"
#include "views/map/MapNewFrame.h"
#include "views/table/NewTableViewerFrame.h"

namespace {

constexpr const char* kTitle = "Plexa";
constexpr long kFixedSizeStyle = wxDEFAULT_FRAME_STYLE & ~(wxRESIZE_BORDER | wxMAXIMIZE_BOX);

bool Confirm(wxWindow* parent, const wxString& title, const wxString& question) {
  return wxMessageBox(question, title, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, parent) == wxYES;
}

/// At once: the toolkit would keep a closed window until it is next idle, when the project is gone.
void DeleteWindows(const FramesManager& frames) {
  // Weak references, because closing or deleting one window can take others with it; the reference
  // to such a window turns null instead of dangling. An observer that is not a window is null from
  // the start, and both loops pass it over, as deleting null does nothing.
  std::vector<wxWeakRef<wxTopLevelWindow>> windows;
  for (FramesManagerObserver* observer : frames.getCopyObservers()) {
    windows.emplace_back(dynamic_cast<wxTopLevelWindow*>(observer));
  }
  for (const auto& window : windows) {
    if (window) window->Close(/*force=*/true);
  }
  for (const auto& window : windows) delete window.get();
}

}  // namespace

MyFrame::MyFrame(const wxPoint& position)
    : wxFrame(nullptr, wxID_ANY, kTitle, position, wxDefaultSize, kFixedSizeStyle) {
  wxXmlResource& resources = *wxXmlResource::Get();
  SetIcon(resources.LoadIcon("ID_WINDOW_ICON"));
  SetMenuBar(resources.LoadMenuBar("ID_SHARED_MAIN_MENU"));
  SetToolBar(resources.LoadToolBar(this, "ToolBar"));

  // The theme decides how wide a tool is, and those that do not fit, here or on a narrow screen,
  // vanish into an overflow menu.
  SetClientSize(GetToolBar()->GetBestSize().x, 1);
  KeepOnScreen(*this);

  BindCommands();
  BindChoiceTools();
  // GetProject is passed as a function and not called: no project exists yet, and theFrame is set
  // only after this constructor has returned.
  BindProjectCommands(*this, GetProject);
  BindViewCommands(*this);
  UpdateToolbarAndMenus();
}

MyFrame::~MyFrame() {
  // Done while theFrame is still set, so that GetProject keeps working for views that are being
  // deleted. After OnClose the project is already gone and this returns at once.
  CloseProject();
  theFrame = nullptr;
}

void MyFrame::UpdateToolbarAndMenus() {
  ApplyCommandRules(*this, ProjectState::Of(project_p_.get()));
  if (TemplateFrame::InstallActiveView()) return;
  SetTitle(kTitle);
  GeneralWxUtils::ReplaceMenu(GetMenuBar(), "Options", LoadMenuResource("ID_DEFAULT_MENU_OPTIONS"));
}

void MyFrame::MirrorMenuBar(wxMenu& menu) {
  for (wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) continue;
    // Matched by id, which XRCID makes equal for equal names in both menus. An item with no twin
    // keeps the state it was loaded with.
    if (const wxMenuItem* twin = GetMenuBar()->FindItem(item->GetId())) {
      item->Enable(twin->IsEnabled());
    }
  }
}

void MyFrame::BindCommands() {
  const struct {
    const char* id;
    void (MyFrame::*handler)();
  } commands[] = {
      {"ID_OPEN_SHAPE_FILE", &MyFrame::OnOpenShapefile},
      {"ID_OPEN_TABLE_ONLY", &MyFrame::OnOpenTableOnly},
      {"ID_OPEN_SPACE_TIME_SHAPEFILE", &MyFrame::OnOpenSpaceTimeShapefile},
      {"ID_OPEN_SPACE_TIME_TABLE_ONLY", &MyFrame::OnOpenSpaceTimeTableOnly},
      {"ID_CLOSE_ALL", &MyFrame::OnCloseAll},
      {"wxID_EXIT", &MyFrame::OnQuit},
      {"wxID_ABOUT", &MyFrame::OnAbout},
      {"ID_REGRESSION_CLASSIC", &MyFrame::OnRegressionClassic},
  };
  for (const auto& command : commands) {
    // The lambda copies the command, as the array ends with this function while the binding stays
    // for the life of the window.
    Bind(
        wxEVT_MENU, [=, this](wxCommandEvent&) { (this->*command.handler)(); }, XRCID(command.id));
  }

  Bind(wxEVT_CLOSE_WINDOW, &MyFrame::OnClose, this);
  Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) { HandleTimeStepKey(event, GetProject()); });
  // The table changes in many places, none of which then has to think of "Save".
  Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
    // Without Skip, idle handlers further along, the toolkit's own among them, would not get the
    // event.
    event.Skip();
    GeneralWxUtils::EnableMenuItem(GetMenuBar(), XRCID("ID_SAVE_PROJECT"),
                                   ProjectState::Of(project_p_.get()).can_save);
  });
}

void MyFrame::BindChoiceTools() {
  const struct {
    const char* id;
    const char* menu;
    // A string and not a pointer, so that it can be joined to the literals in the trace calls.
    std::string traced_as;
  } tools[] = {
      {"ID_OPEN_CHOICES", "ID_OPEN_CHOICES_MENU", "MyFrame::OnOpenChoices"},
      {"ID_MAP_CHOICES", GeneralWxUtils::isMac() ? "ID_MAP_CHOICES" : "ID_MAP_CHOICES_NO_ICONS",
       "MyFrame::OnMapChoices"},
      {"ID_COND_PLOT_CHOICES", "ID_COND_MENU", "MyFrame::OnCondPlotChoices"},
      {"ID_MORAN_MENU", "ID_MORAN_MENU", "MyFrame::OnMoranMenuChoices"},
      {"ID_LISA_MENU", "ID_LISA_MENU", "MyFrame::OnLisaMenuChoices"},
  };
  for (const auto& tool : tools) {
    const auto show = [=, this](wxCommandEvent&) {
      TRACE_MESSAGE("Entering " + tool.traced_as);
      ShowChoices(tool.menu);
      TRACE_MESSAGE("Exiting " + tool.traced_as);
    };
    Bind(wxEVT_MENU, show, XRCID(tool.id));
  }
}

void MyFrame::ShowChoices(const wxString& menu_name) {
  const std::unique_ptr<wxMenu> menu = LoadMenuResource(menu_name);
  // A freshly loaded menu has the states of the resource file, not those that the command rules
  // have set.
  MirrorMenuBar(*menu);
  PopupMenu(menu.get());
}

void MyFrame::OnAbout() { BaseDlg(this, "IDD_ABOUTBOX").ShowModal(); }

void MyFrame::OnRegressionClassic() {
  if (project_p_ && project_p_->regression_dlg) return;
  if (!project_p_) OnOpenTableOnly();
  if (!project_p_) return;
  auto* dialog = new RegressionDlg(this, *project_p_);
  project_p_->regression_dlg = dialog;
  dialog->Show();
}

void MyFrame::DisplayRegression(wxString report, wxTopLevelWindow& from) {
  auto* window = new RegressionReportDlg(this, report);
  window->ShowFromStart(&from);
}

// The open project.

void MyFrame::OnOpenShapefile() { OpenProject(AskShapefileProject); }

void MyFrame::OnOpenTableOnly() { OpenProject(AskTableProject); }

void MyFrame::OnOpenSpaceTimeShapefile() { OpenProject(AskSpaceTimeShapefileProject); }

void MyFrame::OnOpenSpaceTimeTableOnly() { OpenProject(AskSpaceTimeTableProject); }

void MyFrame::OpenProject(std::unique_ptr<Project> (*ask)(wxWindow* parent)) {
  // The old project goes before the prompt, as SetProjectOpen expects none to be open; cancelling
  // the prompt then leaves no project open.
  if (!OnCloseMap()) return;
  if (std::unique_ptr<Project> project = ask(this)) SetProjectOpen(std::move(project));
}

void MyFrame::SetProjectOpen(std::unique_ptr<Project> project) {
  project_p_ = std::move(project);
  UpdateToolbarAndMenus();

  // The table view is created in either case, but not shown when a map opens instead;
  // OnOpenNewTable in ProjectCommands.cpp expects to find it.
  auto* table_view = new NewTableViewerFrame(*project_p_);
  if (project_p_->IsTableOnlyProject()) {
    table_view->Show();
  } else {
    new MapNewFrame(*project_p_);
  }
}

bool MyFrame::HasUnsavedChanges() const {
  return project_p_ && project_p_->GetGridBase()->ChangedSinceLastSave();
}

bool MyFrame::OnCloseMap() {
  if (HasUnsavedChanges() &&
      !Confirm(this, "Close with unsaved Table changes?",
               "Ok to close current project?  There have been changes to the Table since it was "
               "last saved. To save your work, go to File > Save")) {
    return false;
  }
  CloseProject();
  return true;
}

void MyFrame::CloseProject() {
  if (!project_p_) return;
  // The views are built on a reference to the project, so they must be gone before reset destroys
  // it.
  DeleteWindows(*project_p_->GetFramesManager());
  project_p_.reset();
  UpdateToolbarAndMenus();
}

void MyFrame::OnClose(wxCloseEvent& event) {
  // Unsaved changes bring the stronger question, a project without any the plain one, and with no
  // project open the window closes unasked.
  const bool may_exit =
      HasUnsavedChanges()
          ? Confirm(this, "Exit with unsaved Table changes?",
                    "Ok to Exit Plexa?  The current Table has unsaved changes. To save your work, "
                    "go to File > Save")
          : !project_p_ || Confirm(this, "Exit?", "Ok to Exit?");
  if (!may_exit) {
    if (event.CanVeto()) event.Veto();
    return;
  }
  // Destroy puts off the deletion of a frame until idle time, whereas the project and its views
  // are closed here at once.
  CloseProject();
  Destroy();
}
