#pragma once

#include <array>
#include <optional>

#include <wx/checkbox.h>
#include <wx/radiobut.h>

#include "ui/BaseDlg.h"

/// The windows of a local Moran request.
struct LisaWindows {
  bool open_sig_map = false;
  bool open_cluster_map = false;
  bool open_moran_scatter = false;

  bool Any() const { return open_sig_map || open_cluster_map || open_moran_scatter; }
};

/// "What windows to open?" for the local Moran commands.
class LisaWhat2OpenDlg : public BaseDlg {
 public:
  explicit LisaWhat2OpenDlg(wxWindow* parent);

  /// Nothing comes back after "Close".
  std::optional<LisaWindows> Ask();

 private:
  wxCheckBox& sig_map_check_ = Find<wxCheckBox>("IDC_CHECK1");
  wxCheckBox& cluster_map_check_ = Find<wxCheckBox>("IDC_CHECK2");
  wxCheckBox& moran_check_ = Find<wxCheckBox>("IDC_CHECK3");
};

/// The Getis-Ord maps of a request, by their map type: G for 0 to 3 and G* for 4 to 7, cluster
/// maps for 0, 1, 4 and 5, pseudo p-values for the even types.
struct GetisOrdMaps {
  std::array<bool, 8> by_type{};
  bool row_standardize = true;

  /// In the order in which they open: those of normal p-values first.
  static constexpr std::array<int, 8> kOpeningOrder = {1, 3, 5, 7, 0, 2, 4, 6};

  bool Any() const;

  /// G and G* as ticked, with their significance maps and their maps of normal p-values when those
  /// are ticked too.
  static GetisOrdMaps Of(bool gi, bool gi_star, bool significance_maps, bool normal_p,
                         bool row_standardize);
};

/// "Local G Statistics Maps".
class GetisOrdChoiceDlg : public BaseDlg {
 public:
  explicit GetisOrdChoiceDlg(wxWindow* parent);

  /// Nothing comes back after "Close".
  std::optional<GetisOrdMaps> Ask();

 private:
  wxCheckBox& gi_check_ = Find<wxCheckBox>("IDC_GI_CHECK");
  wxCheckBox& gi_star_check_ = Find<wxCheckBox>("IDC_GI_STAR_CHECK");
  wxCheckBox& sig_maps_check_ = Find<wxCheckBox>("IDC_SIG_MAPS_CHECK");
  wxCheckBox& norm_p_val_check_ = Find<wxCheckBox>("IDC_NORM_P_VAL_CHECK");
  wxRadioButton& w_row_stand_radio_ = Find<wxRadioButton>("IDC_W_ROW_STAND");
};
