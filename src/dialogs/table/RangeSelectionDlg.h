#pragma once

#include <wx/textctrl.h>

#include "dialogs/ColumnChooser.h"
#include "dialogs/table/SelectionAssignment.h"
#include "ui/BaseDlg.h"

/// "Selection Dialog": selects the observations whose values lie in a range or are undefined,
/// inverts or draws the selection, and then assigns values by it. It stays open until closed.
class RangeSelectionDlg : public BaseDlg {
 public:
  RangeSelectionDlg(wxWindow* parent, Project& project);

 private:
  void UpdateSelectionButtons();
  void UpdateApplyButton();
  void SelectionMade();

  void OnApplySelClick();
  void OnSelUndefClick();
  void OnInvertSelClick();
  void OnRandomSelClick();

  Project& project_;
  bool selection_made_ = false;
  wxTextCtrl& min_ = Find<wxTextCtrl>("ID_MIN_TEXT");
  wxTextCtrl& max_ = Find<wxTextCtrl>("ID_MAX_TEXT");
  ColumnChooser variable_;
  SelectionAssignment assignment_;
};
