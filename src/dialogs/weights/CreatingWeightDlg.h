#pragma once

#include <optional>

#include <wx/choice.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>

#include "dialogs/weights/CoordinateChooser.h"
#include "project/ProjectWeights.h"
#include "ui/BaseDlg.h"

/// Builds contiguity or distance weights, writes them to a file, and makes that file the project's
/// current and default weights.
class CreatingWeightDlg : public BaseDlg {
 public:
  CreatingWeightDlg(wxWindow* parent, Project& project);

 private:
  void FillIdChoice();
  void SetUpSpin(wxSpinButton& spin, const wxString& text_name, int value, int max);
  void EnableControls();
  void OnTypeSelected(WeightsType type);
  void OnCreateNewIdClick();

  DistanceMetric Metric() const;
  void UpdateThresholdValues();
  void OnThresholdSlider();
  void OnCThresholdTextEdit();

  void OnCreateClick();
  bool AcceptsIsolates();
  /// The final name, which may be overwritten. Nothing after "Cancel".
  std::optional<wxString> AskOutputPath();
  WeightsSettings Settings() const;
  void SaveWeightsFile(const wxString& path);

  Project& project_;
  wxChoice& id_variable_ = Find<wxChoice>("IDC_IDVARIABLE");
  wxSpinButton& order_ = Find<wxSpinButton>("IDC_SPIN_ORDEROFCONTIGUITY");
  wxChoice& metric_ = Find<wxChoice>("IDC_DISTANCE_METRIC");
  wxTextCtrl& threshold_text_ = Find<wxTextCtrl>("IDC_THRESHOLD_EDIT");
  wxSlider& slider_ = Find<wxSlider>("IDC_THRESHOLD_SLIDER");
  wxSpinButton& num_neighbors_ = Find<wxSpinButton>("IDC_SPIN_KNN");
  CoordinateChooser coordinates_;

  std::optional<WeightsType> weights_type_;
  // The ends of the slider.
  double thres_min_ = 0;
  double thres_max_ = 0;
  /// With more digits than the text shows. Nothing while the text is no number.
  std::optional<double> threshold_;
};
