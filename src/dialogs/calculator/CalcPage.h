#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>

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
  /// Lists the project's weights again, on a page that offers them, keeping the one chosen.
  void RefreshWeights();
  /// Has this page know the columns that "Add Variable" of `other` made, and the other way round.
  void ShareAddedColumns(const CalcPage& other) { added_columns_ = other.added_columns_; }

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

  /// Lists the project's weights in `weights`, the current ones chosen when they are the default,
  /// and lets "ID_OPEN_WEIGHT" open more, after which `on_weights_opened` is called.
  void OfferWeights(wxChoice& weights, std::function<void()> on_weights_opened);

  void ShowError(const wxString& message) const;
  std::optional<CalcTarget> Target() const;
  /// `CalculateOverPeriods` into the table. A column of reals that "Add Variable" made, until a
  /// calculation has given it results, has its field made to hold their digits.
  CalcOutcome Calculate(CalcTarget target, std::span<const CalcOperand> operands,
                        const CalcStep& step);
  Project& project_;
  DbfGridTableBase& table_;
  wxTextCtrl* formula_ = nullptr;
  wxChoice* weights_ = nullptr;

 private:
  bool Load(wxWindow* notebook, const wxString& resource);
  void OnAddColumnClick();

  const bool loaded_;
  /// By name, since a column added before others moves them on.
  std::shared_ptr<std::set<wxString>> added_columns_ = std::make_shared<std::set<wxString>>();

 protected:
  ColumnChooser result_;
};
