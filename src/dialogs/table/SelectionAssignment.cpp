/*
 * Two tick boxes with a number entry each feed one target column, and a change in any of these
 * controls calls the dialog's callback. The dialog is expected to ask `CanApply` before it calls
 * `Apply`, since `Apply` takes the target column without testing for it. Both go through
 * `Group::Value`, so the test and the writing agree on what counts as a value. A column added from
 * here becomes the target if the chooser offers it.
 */
#include "dialogs/table/SelectionAssignment.h"

#include <utility>

#include "dialogs/table/DataViewerAddColDlg.h"
#include "project/Project.h"
#include "table/ColumnWriting.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "util/NumberText.h"

std::optional<GivenNumber> CheckedGivenNumber(wxTextCtrl& entry) {
  const std::optional<double> number = CheckedNumber(entry);
  if (!number) return std::nullopt;
  // A double would round a whole number of more than 15 digits.
  return GivenNumber(*number, GenUtils::ParseInt64(entry.GetValue().utf8_string()));
}

// The entry is read before the box is looked at, so a bad number is marked even while its box is
// not ticked.
std::optional<GivenNumber> SelectionAssignment::Group::Value() const {
  const std::optional<GivenNumber> number = CheckedGivenNumber(entry);
  return check_box.GetValue() ? number : std::nullopt;
}

SelectionAssignment::SelectionAssignment(wxWindow& dialog, Project& project,
                                         std::function<void()> on_change)
    : project_(project),
      target_(project, FindControl<wxChoice>(dialog, "ID_SAVE_FIELD_CHOICE"),
              FindControl<wxChoice>(dialog, "ID_SAVE_FIELD_CHOICE_TM"),
              {.columns = ColumnSet::numeric_targets,
               .period_label = &FindControl(dialog, "ID_SAVE_FIELD_STATIC_TM")}),
      selected_{FindControl<wxCheckBox>(dialog, "ID_SEL_CHECK_BOX"),
                FindControl<wxTextCtrl>(dialog, "ID_SEL_VAL_TEXT")},
      unselected_{FindControl<wxCheckBox>(dialog, "ID_UNSEL_CHECK_BOX"),
                  FindControl<wxTextCtrl>(dialog, "ID_UNSEL_VAL_TEXT")} {
  for (const Group& group : {selected_, unselected_}) {
    AllowNumbers(group.entry);
    BindChange(group.entry, on_change);
    BindChange(group.check_box, on_change);
  }
  // The callback is moved here, after the loop has handed copies to the four controls. Moved any
  // earlier, it would leave them an empty function.
  target_.OnChange(std::move(on_change));
  BindButton(dialog, "ID_ADD_FIELD", [this, &dialog] { OnAddFieldButton(dialog); });
}

bool SelectionAssignment::CanApply() {
  int ticked = 0;
  int valid = 0;
  for (const Group& group : {selected_, unselected_}) {
    ticked += group.check_box.GetValue();
    valid += group.Value().has_value();
  }
  // An unticked group adds to neither count, so its text cannot block the button. With both boxes
  // ticked and one bad number, `ticked` is 2 and `valid` is 1, and the answer is no.
  return project_.GetNumRecords() > 0 && target_.Column() && ticked > 0 && valid == ticked;
}

void SelectionAssignment::Apply() {
  DbfGridTableBase& table = *project_.GetGridBase();
  // A group that is not ticked passes an empty value here.
  AssignBySelection(table.Column(target_.Column().value()), target_.Period(),
                    project_.GetHighlightState()->GetHighlight(), selected_.Value(),
                    unselected_.Value());
  table.RefreshView();
  ShowMessageBox(
      {UserMessages::Kind::notice, "Success", "Values assigned to target field successfully."});
}

void SelectionAssignment::OnAddFieldButton(wxWindow& dialog) {
  DataViewerAddColDlg add(&dialog, *project_.GetGridBase(),
                          {.name = "SELECT", .time_variant = false});
  // The user may have added a column of a kind that is no numeric target, which the chooser would
  // not list.
  if (add.ShowModal() == wxID_OK && target_.Offers(add.GetColId())) target_.Choose(add.GetColId());
}
