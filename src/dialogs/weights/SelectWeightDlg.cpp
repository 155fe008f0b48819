/*
 * Lets the user settle which weights are the project's current ones, and hands those to an
 * analysis. The dialog works directly on the project's `WeightsManager`, so GetGalWeight takes its
 * result from there and needs nothing from the dialog but the return code. ShowManager copies the
 * manager's state into the controls and ends in EnableControls, where the chosen radio button
 * decides which source is live.
 */
#include "dialogs/weights/SelectWeightDlg.h"

#include <optional>

#include <wx/sizer.h>

#include "dialogs/weights/CreatingWeightDlg.h"
#include "project/ProjectWeights.h"
#include "ui/Prompts.h"

SelectWeightDlg::SelectWeightDlg(wxWindow* parent, Project& project)
    : BaseDlg(parent, "IDD_SELECT_WEIGHT"),
      project_(project),
      manager_(*project.GetWeightsManager()) {
  BindChange(from_open_, [this] { EnableControls(); });
  BindChange(from_file_, [this] { EnableControls(); });
  BindButton(*this, "IDC_OPEN_FILEWEIGHT", [this] { OnOpenFileweightClick(); });
  BindButton(*this, "ID_CREATE_WEIGHTS", [this] { OnCreateWeightsClick(); });
  BindButton(*this, "wxID_OK", [this] { OnOkClick(); });
  ShowManager();
}

void SelectWeightDlg::ShowManager() {
  const bool any_open = manager_.GetNumWeights() > 0;
  FillWeightsChoice();
  from_open_.Enable(any_open);
  (any_open ? from_open_ : from_file_).SetValue(true);
  is_default_.SetValue(manager_.IsDefaultWeight());
  EnableControls();
}

void SelectWeightDlg::FillWeightsChoice() {
  open_weights_.Clear();
  for (int i = 0; i < manager_.GetNumWeights(); ++i) open_weights_.Append(manager_.GetFileName(i));
  open_weights_.SetSelection(manager_.GetCurrentIndex());
}

void SelectWeightDlg::EnableControls() {
  const bool from_file = from_file_.GetValue();
  open_weights_.Enable(!from_file);
  path_.Enable(from_file);
  Find("IDC_OPEN_FILEWEIGHT").Enable(from_file);
  // The open weights need no further input, but a file needs a path before it can be accepted.
  ok_.Enable(!from_file || !path_.IsEmpty());
}

void SelectWeightDlg::OnOpenFileweightClick() {
  const std::optional<ChosenFile> chosen = AskFileToOpen(
      this,
      {"Input Weights File", "Weights Files (*.gal, *.gwt)|*.gal;*.gwt", project_.GetMainDir()});
  if (!chosen) return;
  // ChangeValue sends no text event, hence the call of EnableControls below.
  path_.ChangeValue(chosen->path);
  // Scrolls a long path to its end, where the file name is.
  path_.SetInsertionPointEnd();
  EnableControls();
}

void SelectWeightDlg::OnCreateWeightsClick() {
  CreatingWeightDlg(this, project_).ShowModal();
  // With no open weights the controls stay as they were, including a path already chosen.
  if (manager_.GetNumWeights() == 0) return;
  ShowManager();
  // It is the end of a long path that tells it from the others.
  GetSizer()->SetSizeHints(this);
}

void SelectWeightDlg::OnOkClick() {
  if (from_open_.GetValue()) {
    manager_.SetCurrentIndex(open_weights_.GetSelection());
    manager_.SetDefaultWeight(is_default_.GetValue());
  } else if (!OpenWeightsFile(project_, path_.GetValue(), is_default_.GetValue())) {
    // A file that did not read may be mended and tried again; a name of another kind may not.
    if (!IsWeightsFileName(path_.GetValue())) path_.Clear();
    ok_.Disable();
    return;
  }
  EndModal(wxID_OK);
}

std::shared_ptr<GalWeight> GetGalWeight(Project& project, wxWindow* parent) {
  const WeightsManager& manager = *project.GetWeightsManager();
  // The dialog is built only when the current weights are not the default.
  if (!manager.IsDefaultWeight() && SelectWeightDlg(parent, project).ShowModal() != wxID_OK) {
    return nullptr;
  }
  return manager.GetCurrentWeight();
}
