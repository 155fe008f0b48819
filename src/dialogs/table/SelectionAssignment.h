#pragma once

#include <functional>
#include <optional>

#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include "dialogs/ColumnChooser.h"
#include "table/ColumnWriting.h"

/// The number in `entry`, which is marked when it is none.
std::optional<GivenNumber> CheckedGivenNumber(wxTextCtrl& entry);

/// Works the controls of the box "Assign Values to Currently Selected / Unselected" in a dialog.
/// The button that applies them is the dialog's own.
class SelectionAssignment {
 public:
  /// `on_change` is called whenever `CanApply` may have changed.
  SelectionAssignment(wxWindow& dialog, Project& project, std::function<void()> on_change);

  /// Marks the values that are not numbers.
  bool CanApply();
  /// Writes the values and tells the user so.
  void Apply();

 private:
  /// The selected observations, or the others.
  struct Group {
    wxCheckBox& check_box;
    wxTextCtrl& entry;

    /// Nothing unless the box is ticked.
    std::optional<GivenNumber> Value() const;
  };

  void OnAddFieldButton(wxWindow& dialog);

  Project& project_;
  ColumnChooser target_;
  Group selected_;
  Group unselected_;
};
