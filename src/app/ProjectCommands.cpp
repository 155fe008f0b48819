#include "app/ProjectCommands.h"

#include <tuple>

#include <wx/msgdlg.h>
#include <wx/xrc/xmlres.h>

#include "app/ProjectPrompts.h"
#include "dialogs/convert/ExportCsvDlg.h"
#include "dialogs/table/DataViewerAddColDlg.h"
#include "dialogs/table/SaveSelectionDlg.h"
#include "dialogs/variables/VariableSettingsDlg.h"
#include "dialogs/weights/CreatingWeightDlg.h"
#include "dialogs/weights/SelectWeightDlg.h"
#include "project/ProjectSaving.h"
#include "views/table/NewTableViewerFrame.h"

namespace {

/// For a dialog that does all its work itself.
template <class Dialog>
void Run(wxWindow* parent, Project& project) {
  Dialog(parent, project).ShowModal();
}

void OnSaveProject(wxWindow*, Project& project) { std::ignore = SaveProject(project); }

void OnOpenNewTable(wxWindow* parent, Project& project) {
  NewTableViewerFrame* view = NewTableViewerFrame::Of(project);
  if (!view) {
    wxMessageBox(
        "The Table should always be open, although somtimes it is hidden while the project is "
        "open.  This condition has been violated.  Please report this to the program developers.",
        "Warning", wxOK | wxICON_WARNING, parent);
    view = new NewTableViewerFrame(project);
  }
  view->Show();
  view->Iconize(false);
  view->Maximize(false);
  view->Raise();
}

void OnMoveSelectedToTop(wxWindow*, Project& project) {
  project.GetGridBase()->MoveSelectedToTop();
  project.GetGridBase()->RefreshView();
}

void OnClearSelection(wxWindow*, Project& project) { project.GetGridBase()->ClearSelection(); }

void OnAddNeighborsToSelection(wxWindow* parent, Project& project) {
  if (!TemplateFrame::GetActiveFrame()) return;
  if (!project.GetWeightsManager()->GetCurrentWeight()) GetGalWeight(project, parent);
  project.AddNeighborsToSelection();
}

void OnAddCol(wxWindow* parent, Project& project) {
  DataViewerAddColDlg(parent, *project.GetGridBase()).ShowModal();
}

void OnSetDefaultVariableSettings(wxWindow* parent, Project& project) {
  VariableSettingsDlg(parent, project, VariableRequest::Numbered(Project::kNumDefaultVars)).Ask();
}

const struct {
  const char* id;
  void (*run)(wxWindow* parent, Project& project);
} kProjectCommands[] = {
    // File.
    {"ID_SAVE_PROJECT", OnSaveProject},
    {"ID_SAVE_AS_PROJECT", AskSaveProjectAs},

    // Tools.
    {"ID_TOOLS_WEIGHTS_OPEN", Run<SelectWeightDlg>},
    {"ID_TOOLS_WEIGHTS_CREATE", Run<CreatingWeightDlg>},
    {"ID_EXPORT_TO_CSV_FILE", Run<ExportCsvDlg>},

    // Table.
    {"IDM_NEW_TABLE", OnOpenNewTable},
    {"ID_NEW_TABLE_MOVE_SELECTED_TO_TOP", OnMoveSelectedToTop},
    {"ID_NEW_TABLE_CLEAR_SELECTION", OnClearSelection},
    {"ID_ADD_NEIGHBORS_TO_SELECTION", OnAddNeighborsToSelection},
    {"ID_SAVE_SELECTED_TO_COLUMN", Run<SaveSelectionDlg>},
    {"ID_NEW_TABLE_ADD_COLUMN", OnAddCol},
    {"ID_SET_DEFAULT_VARIABLE_SETTINGS", OnSetDefaultVariableSettings},
};

}  // namespace

void BindProjectCommands(wxFrame& main_window, Project* (*open_project)()) {
  for (const auto& command : kProjectCommands) {
    const auto run = [&main_window, &command, open_project](wxCommandEvent&) {
      if (Project* project = open_project()) command.run(&main_window, *project);
    };
    main_window.Bind(wxEVT_MENU, run, XRCID(command.id));
  }
}
