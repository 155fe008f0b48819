#pragma once

#include <deque>
#include <optional>
#include <vector>

#include <wx/choice.h>
#include <wx/string.h>

#include "classification/CatClassifType.h"
#include "dialogs/ColumnChooser.h"
#include "ui/BaseDlg.h"
#include "util/VarInfo.h"

enum class VariableForm {
  plain,
  /// An event and a base variable, and the theme of their map. Any base is accepted.
  rate_map,
  /// An event and a base variable that the empirical Bayes standardisation can take.
  standardized_rate,
};

struct VariableRequest {
  wxString title;
  std::vector<wxString> labels;  ///< One for each variable, of which there are one to four.
  VariableForm form = VariableForm::plain;

  /// Labelled "First Variable (X)" and so on.
  static VariableRequest Numbered(int count, const wxString& title = "Variable Settings");
  static VariableRequest EventAndBase(const wxString& title,
                                      VariableForm form = VariableForm::plain);
};

/// The vectors are in the order of the request's labels.
struct ChosenVariables {
  std::vector<int> col_ids;
  std::vector<Plexa::VarInfo> var_info;
  std::vector<wxString> shown_names;                ///< With the period, as in "POP (2001)".
  CatClassifType theme = CatClassifType::quantile;  ///< Chosen only in the form `rate_map`.
};

/// Asks for the numeric columns that a view or an analysis is to work on. It starts from the
/// project's default variables, and "OK" makes the choices the new defaults.
class VariableSettingsDlg : public BaseDlg {
 public:
  VariableSettingsDlg(wxWindow* parent, Project& project, const VariableRequest& request);

  /// Shows the dialog. Nothing comes back after "Cancel".
  std::optional<ChosenVariables> Ask();

 private:
  void AddVariable(const wxString& label);
  void SizeLists();
  void OnOkClick();
  void StoreDefaults();
  /// Empty when the choices can be used.
  wxString ReasonToRefuse() const;

  Project& project_;
  const DbfGridTableBase& table_;
  const VariableForm form_;
  std::deque<ColumnChooser> variables_;
  wxChoice& theme_choice_ = Find<wxChoice>("ID_THEMATIC");
};
