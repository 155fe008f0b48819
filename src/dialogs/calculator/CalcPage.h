#pragma once

#include <optional>

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include "analysis/calculator/PeriodWalk.h"
#include "dialogs/ColumnChooser.h"
#include "ui/Controls.h"

class Project;

/// What the pages of the field calculator share: the result column and its period, "Add
/// Variable", the formula text and the messages. Lists follow the table as it changes.
class CalcPage : public wxPanel {
 public:
  /// Loads the panel `resource`, whose controls are named after `prefix`: `prefix`_RESULT and
  /// `prefix`_RESULT_TM.
  CalcPage(wxWindow* notebook, Project& project, const wxString& resource, const wxString& prefix);

  /// Computes into the result column, or says why it cannot.
  virtual void Apply() = 0;
  /// For the pages that offer the project's weights.
  virtual void RefreshWeights() {}

 protected:
  template <class Control = wxWindow>
  Control& Find(const wxString& name) const {
    return FindControl<Control>(*this, name);
  }

  /// Rebuilds the formula text in `formula`, if the page has one.
  void Display();
  /// The right side of the formula, or empty while it is incomplete.
  virtual wxString Expression() const { return {}; }
  /// Said before the whole formula, once there is an expression.
  virtual wxString Preamble() const { return {}; }

  void ShowError(const wxString& message) const;
  std::optional<CalcTarget> Target() const;
  Project& project_;
  DbfGridTableBase& table_;
  wxTextCtrl* formula_ = nullptr;

 private:
  bool Load(wxWindow* notebook, const wxString& resource);
  void OnAddColumnClick();

  const bool loaded_;

 protected:
  ColumnChooser result_;
};

/// The four pages that take their weights from the project.
void RefillWeights(Project& project, wxChoice& weights, bool select_current);
