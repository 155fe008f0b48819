#pragma once

#include <vector>

#include "table/TimePeriods.h"
#include "ui/BaseDlg.h"

class Project;

/// Turns a project of one period into a space-time one: the table is saved as a space table and a
/// new time table, with a period for each time id that the user lists. Every column keeps its one
/// period. It ends with OK only once the project has been converted.
class CreateSpTmProjectDlg : public BaseDlg {
 public:
  CreateSpTmProjectDlg(wxWindow* parent, Project& project);

 private:
  void InitFieldChoices();
  void UpdateCreateButton();
  void OnIntegerTxtChange();
  void OnOutputTimeDbfBtn();
  void OnAddNewFieldBtn();
  void OnOkClick();
  void ShowError(const wxString& text);
  void SelectField(const wxString& name);

  Project& project_;
  TimePeriods periods_;
  std::vector<int> col_ids_;  ///< Of the id choice's entries.
};
