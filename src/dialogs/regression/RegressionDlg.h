#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "analysis/regression/DenseVector.h"
#include "analysis/regression/DiagnosticReport.h"
#include "linking/FramesManager.h"
#include "ui/BaseDlg.h"

class DbfGridTableBase;
class Project;
class WeightsManager;

/// The one front end of regression, at most one a project and modeless. The user chooses the
/// dependent variable and the covariates among the numeric columns (one entry a period), weights
/// and a model, and runs it; every run opens a report window. The results of the last run can be
/// saved into the table, and its report into a text file.
class RegressionDlg : public BaseDlg, public FramesManagerObserver {
 public:
  RegressionDlg(wxWindow* parent, Project& project);
  ~RegressionDlg() override;

  /// The report writers; each replaces the last report.
  void printAndShowClassicalResults(const wxString& data_set, const wxString& weights,
                                    const DiagnosticReport& record, int n, int k);
  void printAndShowLagResults(const wxString& data_set, const wxString& weights,
                              const DiagnosticReport& record, int n, int k);
  void printAndShowErrorResults(const wxString& data_set, const wxString& weights,
                                const DiagnosticReport& record, int n, int k);

 private:
  // The variable lists stay as they were built: a column deleted since is caught at Run.
  void update(FramesManager*) override {}

  void InitVariableList();
  void UpdateControls();
  void FillWeightsChoice();
  void MoveEntry(wxListBox& from, wxListBox& to);

  void OnSetDependentClick();
  void OnAddCovariateClick();
  void OnRemoveCovariateClick();
  void OnAddAllCovariatesClick();
  void OnRemoveAllCovariatesClick();
  void OnModelClick(ModelType model);
  void OnWeightCheckClick();
  void OnOpenWeightClick();
  void OnResetClick();
  void OnRunClick();
  void OnCSaveRegressionClick();
  void OnSaveToTxtFileClick();
  void OnCloseClick();

  /// The column of an entry at its period; false after telling the user that it is gone.
  bool ReadEntry(const wxString& entry, std::vector<double>& values);
  std::string ReportFor(ModelType model, const wxString& data_set, const wxString& weights,
                        const DiagnosticReport& record, int n, int k) const;
  void KeepResults(const DiagnosticReport& record);
  void SetGaugeText(const wxString& text);
  void ShowProgress(double done);

  Project& project_;
  DbfGridTableBase& table_;
  WeightsManager& weights_;
  FramesManager& frames_manager_;

  wxListBox& variables_ = Find<wxListBox>("IDC_LIST_VARIN");
  wxTextCtrl& dependent_ = Find<wxTextCtrl>("IDC_DEPENDENT_VAR");
  wxListBox& covariates_ = Find<wxListBox>("IDC_LIST_VAROUT");
  wxChoice& weights_choice_ = Find<wxChoice>("IDC_CURRENTUSED_W");
  wxCheckBox& weights_check_ = Find<wxCheckBox>("IDC_WEIGHT_CHECK");
  wxRadioButton& classic_ = Find<wxRadioButton>("IDC_RADIO1");
  wxRadioButton& lag_ = Find<wxRadioButton>("IDC_RADIO2");
  wxRadioButton& error_ = Find<wxRadioButton>("IDC_RADIO3");
  wxGauge& gauge_ = Find<wxGauge>("IDC_GAUGE");
  wxStaticText& gauge_text_ = Find<wxStaticText>("IDC_GAUGE_TEXT");
  wxCheckBox& predicted_check_ = Find<wxCheckBox>("ID_PRED_VAL_CB");
  wxCheckBox& covariance_check_ = Find<wxCheckBox>("ID_COEF_VAR_MATRIX_CB");

  ModelType modelType = ModelType::classic;
  std::vector<wxString> names;
  std::vector<double> y;
  Columns x;
  bool resultsSaveable = false;
  bool reportReady = false;
  bool showPredicted = false;
  bool showCovariance = false;
  int selectionTarget = 1;
  int numNames = 0;
  int numObs = 0;
  std::map<wxString, wxString> columnOf;
  std::map<wxString, int> periodOf;
  std::vector<int> numericColIds;
  std::string logReport;

  // The results of the last run, and the model that gave them.
  ModelType results_model_ = ModelType::classic;
  /// That of the dependent variable, when it varies in time.
  std::optional<int> results_period_;
  std::vector<double> predicted_;
  std::vector<double> residuals_;
  std::vector<double> prediction_errors_;
};
