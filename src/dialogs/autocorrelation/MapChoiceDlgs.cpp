/*
 * Turns the ticks of two modal dialogs into plain values. Each Ask shows its dialog and reads the
 * controls only after OK, so a closed dialog yields nullopt and not a set of false flags. A
 * request with no box ticked still comes back as a value, which callers can tell by Any.
 */
#include "dialogs/autocorrelation/MapChoiceDlgs.h"

#include <algorithm>

LisaWhat2OpenDlg::LisaWhat2OpenDlg(wxWindow* parent) : BaseDlg(parent, "IDD_LISAWINDOWS2OPEN") {}

std::optional<LisaWindows> LisaWhat2OpenDlg::Ask() {
  if (ShowModal() != wxID_OK) return std::nullopt;
  return LisaWindows{.open_sig_map = sig_map_check_.GetValue(),
                     .open_cluster_map = cluster_map_check_.GetValue(),
                     .open_moran_scatter = moran_check_.GetValue()};
}

bool GetisOrdMaps::Any() const {
  return std::ranges::any_of(by_type, [](bool map) { return map; });
}

GetisOrdMaps GetisOrdMaps::Of(bool gi, bool gi_star, bool significance_maps, bool normal_p,
                              bool row_standardize) {
  GetisOrdMaps maps{.row_standardize = row_standardize};
  // The type number encodes three choices. Type 5, for instance, is G* since 5 is not below 4, a
  // cluster map since 5 % 4 is 1, and of normal p-values since it is odd, so it needs gi_star and
  // normal_p but not significance_maps.
  for (int type = 0; type < 8; ++type) {
    const bool statistic = type < 4 ? gi : gi_star;
    const bool is_cluster_map = type % 4 < 2;
    const bool is_perm = type % 2 == 0;
    maps.by_type[type] =
        statistic && (is_cluster_map || significance_maps) && (is_perm || normal_p);
  }
  return maps;
}

GetisOrdChoiceDlg::GetisOrdChoiceDlg(wxWindow* parent) : BaseDlg(parent, "IDD_GETIS_ORD_CHOICE") {}

std::optional<GetisOrdMaps> GetisOrdChoiceDlg::Ask() {
  if (ShowModal() != wxID_OK) return std::nullopt;
  return GetisOrdMaps::Of(gi_check_.GetValue(), gi_star_check_.GetValue(),
                          sig_maps_check_.GetValue(), norm_p_val_check_.GetValue(),
                          w_row_stand_radio_.GetValue());
}
