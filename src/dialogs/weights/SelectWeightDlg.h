#pragma once

#include <memory>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>

#include "ui/BaseDlg.h"

class GalWeight;
class Project;
class WeightsManager;

/// Chooses among the open weights, or opens or creates others. After "OK" the choice is the current
/// entry of the project's `WeightsManager`, whose default flag is as the user ticked it.
class SelectWeightDlg : public BaseDlg {
 public:
  SelectWeightDlg(wxWindow* parent, Project& project);

 private:
  /// Starts from the open weights if there are any, and else from a file.
  void ShowManager();
  void FillWeightsChoice();
  void EnableControls();
  void OnOpenFileweightClick();
  void OnCreateWeightsClick();
  void OnOkClick();

  Project& project_;
  WeightsManager& manager_;

  wxRadioButton& from_open_ = Find<wxRadioButton>("IDC_RADIO_OPENWEIGHT1");
  wxChoice& open_weights_ = Find<wxChoice>("IDC_CURRENTUSED_W");
  wxRadioButton& from_file_ = Find<wxRadioButton>("IDC_RADIO_OPENWEIGHT2");
  wxTextCtrl& path_ = Find<wxTextCtrl>("IDC_EDIT_FILEWEIGHT");
  wxCheckBox& is_default_ = Find<wxCheckBox>("IDC_CHECK_DEFAULT");
  wxWindow& ok_ = Find("wxID_OK");
};

/// The weights for an analysis: the current ones, which the user chooses first unless they are the
/// default. Null after "Close".
std::shared_ptr<GalWeight> GetGalWeight(Project& project, wxWindow* parent);
