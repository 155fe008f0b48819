/*
 * Turns the choices made in the dialog into one regression run and keeps what came of it. Entries
 * move between the available variables, the dependent variable and the covariates, and
 * UpdateControls then decides which controls are usable. OnRunClick reads the chosen columns into
 * y and x, picks an estimator by modelType and the weights box, and has it fill a
 * DiagnosticReport. From that record come logReport, through ReportFor, and the series that
 * KeepResults stores for the table. Handlers that change resultsSaveable or logReport do so before
 * UpdateControls runs, because it reads both.
 */
#include "dialogs/regression/RegressionDlg.h"

#include <cmath>

#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "analysis/regression/Ols.h"
#include "analysis/regression/RegressionReport.h"
#include "analysis/regression/SparseMatrix.h"
#include "analysis/regression/SpatialError.h"
#include "analysis/regression/SpatialLag.h"
#include "dialogs/table/SaveToTableDlg.h"
#include "dialogs/weights/SelectWeightDlg.h"
#include "project/Project.h"
#include "project/ProjectSaving.h"
#include "table/DbfGridTableBase.h"
#include "table/UndefinedValues.h"
#include "ui/Controls.h"
#include "ui/MainWindow.h"
#include "ui/MessageBoxes.h"
#include "ui/ProgressDlg.h"
#include "ui/Prompts.h"
#include "util/FileNames.h"
#include "weights/WeightsManager.h"

namespace {

// Steps of the gauge: half of the work stands at 100, and one step is half a percent.
constexpr int kGaugeRange = 200;

void ShowMessage(const wxString& text) {
  ShowMessageBox({UserMessages::Kind::notice, "Message", text});
}

void ShowError(const wxString& text) { ShowMessageBox({UserMessages::Kind::error, "Error", text}); }

// Puts the first `count` names and the mean and spread of y into the record before an estimator
// gets it. `names` needs at least `count` entries and y at least one value, since both sums are
// divided by its size. The deviation divides by n, not n - 1: for 1, 2, 3 the mean is 2, the
// squares add up to 2 and sd_y is sqrt(2 / 3), about 0.816.
void FillRecord(DiagnosticReport& record, const std::vector<wxString>& names, int count,
                const std::vector<double>& y) {
  for (int i = 0; i < count; ++i) record.SetName(i, names[i].utf8_string());
  double sum = 0;
  for (const double v : y) sum += v;
  const double mean = sum / y.size();
  double squares = 0;
  for (const double v : y) squares += (v - mean) * (v - mean);
  record.mean_y = mean;
  record.sd_y = std::sqrt(squares / y.size());
}

}  // namespace

RegressionDlg::RegressionDlg(wxWindow* parent, Project& project)
    : BaseDlg(parent, "IDD_REGRESSION"),
      project_(project),
      table_(*project.GetGridBase()),
      weights_(*project.GetWeightsManager()),
      frames_manager_(*project.GetFramesManager()) {
  StandAmongTheViews();
  gauge_.SetRange(kGaugeRange);
  gauge_.SetValue(0);
  FillWeightsChoice();

  BindButton(*this, "ID_RUN", [this] { OnRunClick(); });
  BindButton(*this, "ID_SAVE_TO_TXT_FILE", [this] { OnSaveToTxtFileClick(); });
  BindButton(*this, "IDC_SAVE_REGRESSION", [this] { OnCSaveRegressionClick(); });
  BindButton(*this, "IDC_BUTTON1", [this] { OnSetDependentClick(); });
  BindButton(*this, "IDC_BUTTON2", [this] { OnAddCovariateClick(); });
  BindButton(*this, "IDC_BUTTON3", [this] { OnRemoveCovariateClick(); });
  BindButton(*this, "IDC_BUTTON4", [this] { OnAddAllCovariatesClick(); });
  BindButton(*this, "IDC_BUTTON5", [this] { OnRemoveAllCovariatesClick(); });
  BindButton(*this, "IDC_RESET", [this] { OnResetClick(); });
  BindButton(*this, "ID_OPEN_WEIGHT", [this] { OnOpenWeightClick(); });
  BindButton(*this, "wxID_CLOSE", [this] { OnCloseClick(); });
  // A double click follows selectionTarget: at 1, the value at the start and after a reset, the
  // entry becomes the dependent variable; at 2 it becomes a covariate.
  variables_.Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
    if (selectionTarget == 1) {
      OnSetDependentClick();
    } else {
      OnAddCovariateClick();
    }
  });
  covariates_.Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnRemoveCovariateClick(); });
  weights_check_.Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnWeightCheckClick(); });
  classic_.Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnModelClick(ModelType::classic); });
  lag_.Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnModelClick(ModelType::lag); });
  error_.Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnModelClick(ModelType::error); });
  // The two report options are just noted here. ReportFor reads them during a run, so a later
  // click does not alter a report already written.
  predicted_check_.Bind(wxEVT_CHECKBOX,
                        [this](wxCommandEvent& event) { showPredicted = event.IsChecked(); });
  covariance_check_.Bind(wxEVT_CHECKBOX,
                         [this](wxCommandEvent& event) { showCovariance = event.IsChecked(); });
  // This path leaves the project's pointer to the destructor, while OnCloseClick clears it at
  // once.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnCloseClick(); }, wxID_CLOSE);

  InitVariableList();
  // Registered last, with the lists already built. The destructor must remove the observer again,
  // or the manager would keep a pointer to a deleted dialog.
  frames_manager_.registerObserver(this);
}

RegressionDlg::~RegressionDlg() {
  frames_manager_.removeObserver(this);
  // Destroy deletes a top-level window with a delay, so the project may hold a newer dialog by
  // now; the pointer is cleared just when it is still this one.
  if (project_.regression_dlg == this) project_.regression_dlg = nullptr;
}

void RegressionDlg::FillWeightsChoice() {
  weights_choice_.Clear();
  // Entry i of the choice is set i of the manager. OnRunClick relies on this when it passes the
  // selection on as an index.
  for (int i = 0; i < weights_.GetNumWeights(); ++i) {
    weights_choice_.Append(weights_.GetFileName(i));
  }
  // Without current weights nothing is selected, and UpdateControls then keeps Run disabled while
  // the weights box is ticked.
  if (weights_.GetCurrentIndex() != -1) weights_choice_.SetSelection(weights_.GetCurrentIndex());
}

// Drops the stored series and rebuilds the lists and their lookup maps from the table. The
// dependent variable's text, modelType and the flags are not touched here; OnResetClick sets them
// before it calls this.
void RegressionDlg::InitVariableList() {
  SetGaugeText("");
  variables_.Clear();
  covariates_.Clear();
  names.clear();
  // SetValue on a radio button sends no event, so OnModelClick does not run and modelType has to
  // be set separately.
  classic_.SetValue(true);
  predicted_.clear();
  residuals_.clear();
  prediction_errors_.clear();
  // The n of later runs: the length of the constant column and the number of observations given to
  // the records.
  numObs = project_.GetNumRecords();
  if (numObs <= 0) {
    ShowMessage("Error: no records found in DBF file");
    return;
  }
  numericColIds = table_.FillNumericColIdMap();
  columnOf.clear();
  periodOf.clear();
  for (const int id : numericColIds) {
    const wxString name = table_.GetColName(id);
    if (table_.IsColTimeVariant(id)) {
      // If POP has the periods 1990 and 2000, the list shows "POP (1990)" and "POP (2000)". Both
      // lead to POP in columnOf, while periodOf holds the indices 0 and 1, not the years.
      for (int period = 0; period < table_.GetTimeSteps(); ++period) {
        const wxString entry = name + " (" + table_.GetTimeString(period) + ")";
        variables_.Append(entry);
        columnOf[entry] = name;
        periodOf[entry] = period;
      }
    } else {
      variables_.Append(name);
      // A column without periods is entered in both maps too, under its own name and period 0, so
      // that ReadEntry can treat both kinds alike.
      columnOf[name] = name;
      periodOf[name] = 0;
    }
  }
  y.clear();
  x.clear();
  if (!variables_.IsEmpty()) variables_.SetSelection(0);
  UpdateControls();
}

// Sets which controls are usable from the state of the others, which leads the user from the
// dependent variable to covariates, then weights, then a spatial model. It changes no choice
// itself, so call it after any change to the lists, the weights box or the result flags.
void RegressionDlg::UpdateControls() {
  const bool c = !covariates_.IsEmpty();
  const bool w = weights_check_.GetValue();
  const bool d = !dependent_.IsEmpty();
  // Ticked weights without a chosen set would give OnRunClick wxNOT_FOUND as an index.
  Find("ID_RUN").Enable(c && (!w || weights_choice_.GetSelection() != wxNOT_FOUND));
  // IDC_BUTTON1, which sets the dependent variable, is left out: it is the way to get `d` in the
  // first place.
  for (const char* name : {"IDC_BUTTON2", "IDC_BUTTON3", "IDC_BUTTON4", "IDC_BUTTON5"}) {
    Find(name).Enable(d);
  }
  covariates_.Enable(d);
  weights_check_.Enable(c);
  classic_.Enable(c);
  weights_choice_.Enable(c && w);
  Find("ID_OPEN_WEIGHT").Enable(c && w);
  lag_.Enable(c && w);
  error_.Enable(c && w);
  Find("ID_SAVE_TO_TXT_FILE").Enable(!logReport.empty());
  Find("IDC_SAVE_REGRESSION").Enable(resultsSaveable);
}

// Appends the selected entry of `from` to `to`; the selection keeps its place, or moves to the
// new last entry.
void RegressionDlg::MoveEntry(wxListBox& from, wxListBox& to) {
  const int position = from.GetSelection();
  if (position == wxNOT_FOUND) return;
  // The text is copied before the entry is deleted, as `position` means another entry afterwards.
  to.Append(from.GetString(position));
  from.Delete(position);
  if (from.IsEmpty()) return;
  // With three entries and the last one (2) moved, two remain and min(2, 1) selects 1; after
  // moving entry 0 the selection stays at 0.
  from.SetSelection(std::min(position, static_cast<int>(from.GetCount()) - 1));
}

void RegressionDlg::OnSetDependentClick() {
  const int position = variables_.GetSelection();
  if (position != wxNOT_FOUND) {
    const wxString previous = dependent_.GetValue();
    dependent_.ChangeValue(variables_.GetString(position));
    variables_.Delete(position);
    // The former dependent variable goes back to the list, at its end, so that it can be chosen
    // again and is not lost.
    if (!previous.IsEmpty()) variables_.Append(previous);
    if (!variables_.IsEmpty()) variables_.SetSelection(0);
  }
  selectionTarget = 2;
  UpdateControls();
}

void RegressionDlg::OnAddCovariateClick() {
  MoveEntry(variables_, covariates_);
  UpdateControls();
  selectionTarget = 2;
}

void RegressionDlg::OnRemoveCovariateClick() {
  MoveEntry(covariates_, variables_);
  // One covariate fewer still leaves the last results saveable; an empty list withdraws them.
  if (covariates_.IsEmpty()) resultsSaveable = false;
  UpdateControls();
}

void RegressionDlg::OnAddAllCovariatesClick() {
  for (unsigned i = 0; i < variables_.GetCount(); ++i) covariates_.Append(variables_.GetString(i));
  // Cleared after the copying loop, which reads the entries by index.
  variables_.Clear();
  UpdateControls();
  selectionTarget = 2;
}

void RegressionDlg::OnRemoveAllCovariatesClick() {
  for (unsigned i = 0; i < covariates_.GetCount(); ++i) variables_.Append(covariates_.GetString(i));
  covariates_.Clear();
  // This withdraws saving to the table alone. logReport stays, so the last report can still go to
  // a text file.
  resultsSaveable = false;
  UpdateControls();
  selectionTarget = 2;
}

void RegressionDlg::OnModelClick(ModelType model) {
  // The stored series belong to the model run before, so a click on a model blocks saving them
  // until the next run.
  resultsSaveable = false;
  modelType = model;
  SetGaugeText(" ");
  UpdateControls();
  gauge_.SetValue(0);
}

void RegressionDlg::OnWeightCheckClick() {
  if (!weights_check_.GetValue()) {
    // The spatial models need weights, so unticking the box goes back to classic. The radio button
    // sends no event for this, hence modelType is set by hand.
    classic_.SetValue(true);
    modelType = ModelType::classic;
    resultsSaveable = false;
  }
  UpdateControls();
}

void RegressionDlg::OnOpenWeightClick() {
  SelectWeightDlg dialog(this, project_);
  dialog.SetTitle("Select Weights");
  if (dialog.ShowModal() != wxID_OK) return;
  // Refilled before UpdateControls, which looks at the selection in this choice.
  FillWeightsChoice();
  UpdateControls();
}

void RegressionDlg::OnResetClick() {
  logReport.clear();
  selectionTarget = 1;
  numNames = 0;
  resultsSaveable = false;
  reportReady = false;
  modelType = ModelType::classic;
  // Has to happen before InitVariableList, whose UpdateControls call disables the covariate
  // controls when this text is empty.
  dependent_.ChangeValue("");
  InitVariableList();
}

void RegressionDlg::SetGaugeText(const wxString& text) { gauge_text_.SetLabel(text); }

// Takes the done fraction from an estimator while OnRunClick is still working. Values outside 0 to
// 1 are clamped, and the gauge is repainted just when it gains a whole step: 0.5 gives 100, and
// 0.503 gives 100.6, cut to 100, so nothing is painted.
void RegressionDlg::ShowProgress(double done) {
  const int value = static_cast<int>(std::clamp(done, 0.0, 1.0) * kGaugeRange);
  if (value == gauge_.GetValue()) return;
  gauge_.SetValue(value);
  PaintDuringWork(gauge_);
}

bool RegressionDlg::ReadEntry(const wxString& entry, std::vector<double>& values) {
  // An entry missing from the maps is taken as a plain column name at period 0. Testing count
  // first keeps operator[] from adding an empty entry.
  const wxString column = columnOf.count(entry) ? columnOf[entry] : entry;
  // The id is looked up by name at each run, because columns may have been deleted or moved since
  // the list was built.
  const int id = table_.FindColId(column);
  if (id == DbfGridTableBase::kNoColumn) {
    ShowError("Variable " + column +
              " is no longer in the Table.  Please close and reopen the "
              "Regression Dialog to synchronize with Table data.");
    return false;
  }
  const int period = periodOf.count(entry) ? periodOf[entry] : 0;
  // The estimators would take an undefined value for 0.
  if (const std::optional<wxString> error = UndefinedValuesError(table_, id, period)) {
    ShowError(*error);
    SetGaugeText("");
    return false;
  }
  values = table_.GetColDataForTime(id, period);
  return true;
}

// Writes the report text for `model`. It takes y, the dependent variable's name and the weights
// box from the dialog as they stand, so it belongs right after the fit, while these still match
// the record.
std::string RegressionDlg::ReportFor(ModelType model, const wxString& data_set,
                                     const wxString& weights, const DiagnosticReport& record, int n,
                                     int k) const {
  ReportContext context{data_set.utf8_string(), weights.utf8_string(),
                        dependent_.GetValue().utf8_string(), y};
  context.weights_used = weights_check_.GetValue();
  context.show_predicted = showPredicted;
  context.show_covariance = showCovariance;
  if (model == ModelType::lag) return LagReport(context, record, n, k);
  if (model == ModelType::error) return ErrorReport(context, record, n, k);
  return ClassicalReport(context, record, n, k);
}

void RegressionDlg::printAndShowClassicalResults(const wxString& data_set, const wxString& weights,
                                                 const DiagnosticReport& record, int n, int k) {
  // Nothing is shown here, nor in the two methods below: OnRunClick hands logReport to the main
  // window once the results are kept.
  logReport = ReportFor(ModelType::classic, data_set, weights, record, n, k);
}

void RegressionDlg::printAndShowLagResults(const wxString& data_set, const wxString& weights,
                                           const DiagnosticReport& record, int n, int k) {
  logReport = ReportFor(ModelType::lag, data_set, weights, record, n, k);
}

void RegressionDlg::printAndShowErrorResults(const wxString& data_set, const wxString& weights,
                                             const DiagnosticReport& record, int n, int k) {
  logReport = ReportFor(ModelType::error, data_set, weights, record, n, k);
}

void RegressionDlg::KeepResults(const DiagnosticReport& record) {
  // Kept with the results, since modelType follows the radio buttons and may differ by the time
  // the user saves.
  results_model_ = modelType;
  const wxString dependent = dependent_.GetValue().Strip(wxString::both);
  const int dependent_col = table_.FindColId(columnOf.count(dependent) ? columnOf[dependent] : "");
  results_period_.reset();
  if (dependent_col != DbfGridTableBase::kNoColumn && table_.IsColTimeVariant(dependent_col)) {
    // The column was found through columnOf, and InitVariableList fills both maps together, so the
    // key exists here.
    results_period_ = periodOf[dependent];
  }
  predicted_ = record.GetPredicted();
  residuals_ = record.GetResiduals();
  prediction_errors_ = record.GetPredictionErrors();
  reportReady = true;
  resultsSaveable = true;
}

// Reads the data, checks the weights, fits the model, then writes the report and keeps the
// results. An early return for unreadable columns or unsuitable weights leaves the last report and
// series in place, whereas a failed fit resets the whole dialog.
void RegressionDlg::OnRunClick() {
  SetGaugeText("calculating...");
  const int nX = static_cast<int>(covariates_.GetCount());
  names.assign(nX + 3, "");
  const bool w = weights_check_.GetValue();
  const wxString dep = dependent_.GetValue();

  if (modelType == ModelType::lag) {
    // The name is cut to 12 characters: POPULATION1 becomes W_POPULATION.
    names[0] = wxString("W_" + dep).Left(12);
    names[1] = "CONSTANT";
    for (int i = 0; i < nX; ++i) names[i + 2] = covariates_.GetString(i);
  } else {
    names[0] = "CONSTANT";
    for (int i = 0; i < nX; ++i) names[i + 1] = covariates_.GetString(i);
    if (modelType == ModelType::error) names[nX + 1] = "LAMBDA";
  }
  // Must agree with the size given to the record. With two covariates, classic has 3 names
  // (CONSTANT and both); lag adds W_ in front and error adds LAMBDA at the end, which makes 4.
  numNames = modelType == ModelType::classic ? nX + 1 : nX + 2;

  const int n = numObs;
  // Column 0 of x is all ones, the constant term, and covariate i follows as column i + 1.
  // Assigning also drops what an interrupted run left behind.
  x.assign(1, std::vector<double>(n, 1.0));
  if (nX > 0) covariates_.SetSelection(0);
  for (int i = 0; i < nX; ++i) {
    if (!ReadEntry(covariates_.GetString(i), x.emplace_back())) return;
  }
  if (!ReadEntry(dep.Strip(wxString::both), y)) return;
  // Counts the columns of x, constant included. The spatial models get a record of k + 1 for their
  // extra coefficient, but their reports are still given k.
  const int k = nX + 1;

  // The message comes first; the reset then empties the lists, the report and the stored series.
  auto failed = [this](const wxString& message) {
    ShowMessage(message);
    reportReady = false;
    OnResetClick();
    SetGaugeText("");
  };
  const ProgressCallback progress = [this](double done) { ShowProgress(done); };
  const wxString data_set = table_.GetTableName();

  if (w) {
    const int entry = weights_choice_.GetSelection();
    // Held as a shared pointer through the run, as the estimators work on its neighbour lists.
    const std::shared_ptr<GalWeight> weight = weights_.GetGalWeight(entry);
    if (!weight) {
      ShowMessage(
          "Error: Only weights files in GAL format, or weights files internernally "
          "converted to GAL format supported.");
      return;
    }
    const wxString weights_name = GenUtils::GetFileName(weights_.GetFileName(entry));
    // A neighbour that is no observation would fail every estimator; say so once, here.
    if (!CheckNeighborIndices(weight->gal, n)) {
      SetGaugeText("");
      return;
    }
    if (modelType == ModelType::classic) {
      // Classic stays ordinary least squares with weights too. It differs from the run without
      // them in the neighbour lists passed and in the second flag, which the record and the
      // estimator must be given alike.
      DiagnosticReport record(n, k, true, true, ModelType::classic);
      FillRecord(record, names, numNames, y);
      if (!WhileBusy(
              [&] { return olsRegression(&weight->gal, y, x, record, true, true, progress); })) {
        return failed("Error: the inverse matrix is ill-conditioned");
      }
      printAndShowClassicalResults(data_set, weights_name, record, n, k);
      KeepResults(record);
    } else {
      // The flag just decides whether a progress window accompanies a check. The decision to go on
      // rests on the call after it.
      if (!weight->symmetric) {
        ProgressDlg check(this, "Weights Symmetry Check");
        check.Show();
        check.StatusUpdate(0, "Checking Symmetry...");
        WeightsManager::CheckSymmetry(*weight, check.Callback());
        check.StatusUpdate(1, "Finished");
      }
      if (!WeightsManager::CheckSymmetry(*weight)) {
        ShowMessage(
            "Only symmetric weights are supported for this operation, please choose a "
            "symmetric weights file. You can still choose Classic regression for "
            "non-symmetric weights.");
        SetGaugeText("");
        return;
      }
      DiagnosticReport record(n, k + 1, true, true, modelType);
      FillRecord(record, names, numNames, y);
      const bool fitted = WhileBusy([&] {
        return modelType == ModelType::lag
                   ? spatialLagRegression(weight->gal, y, x, record, true, progress)
                   : spatialErrorModelRegression(weight->gal, y, x, record, true, progress);
      });
      if (!fitted) return failed("Error: the inverse matrix is ill-conditioned.");
      if (modelType == ModelType::lag) {
        printAndShowLagResults(data_set, weights_name, record, n, k);
      } else {
        printAndShowErrorResults(data_set, weights_name, record, n, k);
      }
      KeepResults(record);
    }
  } else {
    // OnWeightCheckClick returns to classic when the box is cleared, so this is a guard for a
    // spatial model left without weights.
    if (modelType != ModelType::classic) {
      ShowMessage("wrong model number");
      SetGaugeText("");
      return;
    }
    DiagnosticReport record(n, k, true, false, ModelType::classic);
    FillRecord(record, names, numNames, y);
    if (!WhileBusy([&] { return olsRegression(nullptr, y, x, record, true, false, progress); })) {
      return failed("Error: the inverse matrix is ill-conditioned.");
    }
    printAndShowClassicalResults(data_set, "", record, n, k);
    KeepResults(record);
  }

  if (MainWindow* main = MainWindow::Get())
    main->DisplayRegression(wxString::FromUTF8(logReport), *this);
  // Runs after KeepResults, so that both save buttons become usable.
  UpdateControls();
  SetGaugeText("done");
}

void RegressionDlg::OnCSaveRegressionClick() {
  const int n = project_.GetNumRecords();
  const wxString prefix = results_model_ == ModelType::classic ? "OLS_"
                          : results_model_ == ModelType::lag   ? "LAG_"
                                                               : "ERR_";
  // Copies are resized to the present number of records, which cuts surplus values or pads with
  // zeros and leaves the stored series as they were.
  std::vector<double> predicted(predicted_), residuals(residuals_), errors(prediction_errors_);
  predicted.resize(n);
  residuals.resize(n);
  errors.resize(n);
  // The entries point at the local vectors, which must live until ShowModal returns. The default
  // names, such as OLS_PREDIC, have exactly the ten characters a DBF field name may have.
  std::vector<SaveToTableEntry> entries = {
      {.dbl_vals = &predicted, .label = "Predicted Value", .default_name = prefix + "PREDIC"},
      {.dbl_vals = &residuals, .label = "Residual", .default_name = prefix + "RESIDU"},
  };
  if (results_model_ != ModelType::classic) {
    entries.push_back(
        {.dbl_vals = &errors, .label = "Prediction Error", .default_name = prefix + "PRDERR"});
  }
  SaveToTableDlg dialog(this, project_, "Save Regression Results", entries, results_period_);
  dialog.SetSize(FromDIP(wxSize(400, 400)));
  dialog.ShowModal();
  table_.RefreshView();
}

void RegressionDlg::OnSaveToTxtFileClick() {
  if (!reportReady) return;
  const std::optional<ChosenFile> chosen = AskFileToSave(
      this, {"Regression Output Text File", "TXT files (*.txt)|*.txt", project_.GetMainDir()});
  if (!chosen) return;
  wxFileName name(chosen->path);
  // Any other extension is replaced, report.csv becoming report.txt. The path may thus be one the
  // file dialog never asked about, so the question about overwriting is put here.
  name.SetExt("txt");
  const wxString path = name.GetFullPath();
  if (!SparesProjectFile(project_, path)) return;
  if (name.FileExists() && wxMessageBox(path + " already exists.  Ok to overwrite?", "Overwrite?",
                                        wxYES_NO | wxCANCEL | wxNO_DEFAULT, this) != wxYES) {
    return;
  }
  // The old file stays whole until the new one is safely written.
  wxString error;
  if (!SaveReportText(path, logReport, error))
    ShowError("Unable to overwrite " + path + "\n" + error);
}

void RegressionDlg::OnCloseClick() {
  // Cleared before Destroy, whose deletion comes later, so that the project no longer leads to a
  // closing dialog.
  project_.regression_dlg = nullptr;
  Destroy();
}
