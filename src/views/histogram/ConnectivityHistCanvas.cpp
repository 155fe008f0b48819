/*
 * Counts the neighbours of each observation once, in the constructor, and draws, selects and saves
 * from those counts. They are kept by observation in `num_nbrs_`, for the selection and the table,
 * and sorted in `sorted_data_`, for the statistics and the bins. The number of isolates decides
 * whether the warning, the room for it and the menu item for selecting them are there.
 */
#include "views/histogram/ConnectivityHistCanvas.h"

#include <algorithm>
#include <cstdint>

#include "dialogs/table/SaveToTableDlg.h"
#include "drawing/MyText.h"
#include "ui/GeneralWxUtils.h"
#include "util/FileNames.h"
#include "views/framework/TemplateFrame.h"

ConnectivityHistCanvas::ConnectivityHistCanvas(TemplateFrame& frame, Project& project,
                                               const GalWeight& weights)
    : BarCanvas(frame, project, ViewVariables(*project.GetGridBase())),
      weights_name_(GenUtils::GetFileNameNoExt(weights.file_name)) {
  std::vector<double> counts;
  for (int id = 0; id < num_obs; ++id) {
    num_nbrs_.push_back(weights.gal[id].Size());
    counts.push_back(num_nbrs_.back());
    if (num_nbrs_.back() == 0) ++num_isolates_;
  }
  // The sample and its statistics must be ready before `Rebuild`, and the sample may not be empty,
  // as its ends are read below.
  sorted_data_ = GenUtils::SortSample(counts);
  data_stats_.CalculateFromSortedSample(sorted_data_);
  hinge_stats_.CalculateHingeStats(sorted_data_);

  // One interval for each number of neighbours.
  const double least = sorted_data_.front().first;
  const double most = sorted_data_.back().first;
  // Counts from 0 to 6 give 6 - 0 + 1 = 7 intervals. When all counts are equal there is one, and
  // beyond 200 different values an interval covers several.
  const int one_each = least == most ? 1 : std::min(200, static_cast<int>(most - least) + 1);
  InitIntervals(one_each, BinModel::MaxNumIntervals(num_obs));
  Rebuild();
}

BinModel ConnectivityHistCanvas::MakeBins(int num_ivals) const {
  const std::vector<SortedSample> periods = {sorted_data_};
  // The upper end is one past the largest count, so that this count gets a full interval too: 0 to
  // 7 in 7 intervals makes each one wide, with 6 in the last. `IsLastIntervalClosed` is false to
  // match.
  return BinModel(periods, sorted_data_.front().first, sorted_data_.back().first + 1, num_ivals,
                  highlight_state.GetHighlight());
}

wxString ConnectivityHistCanvas::GetCanvasTitle() const {
  return "Connectivity Histogram - " + weights_name_;
}

wxString ConnectivityHistCanvas::IsolatesWarning() const {
  if (!HasIsolates()) return {};
  wxString warning;
  // Reads "1 observation is neighborless" or "3 observations are neighborless".
  return warning << "Warning: " << num_isolates_ << " observation"
                 << (num_isolates_ < 2 ? " is " : "s are ") << "neighborless. See Options menu.";
}

void ConnectivityHistCanvas::AddBackgroundExtras() {
  if (!HasIsolates()) return;
  // `ExtraTopMargin` reserves room under the same condition.
  AddShape(background_shps, MyText(IsolatesWarning(), PlexaConst::small_font,
                                   {shps_orig.Bmax.x / 2, shps_orig.Bmax.y}, 0, MyText::h_center,
                                   MyText::v_bottom, 0, -15));
}

void ConnectivityHistCanvas::SetCheckMarks(wxMenu& menu) const {
  BarCanvas::SetCheckMarks(menu);
  GeneralWxUtils::EnableMenuItemInMenu(&menu, XRCID("ID_SELECT_ISOLATES"), HasIsolates());
}

void ConnectivityHistCanvas::SelectIsolates() {
  highlight_state.Select(SelectMode::replace, [this](int id) { return num_nbrs_[id] == 0; });
}

void ConnectivityHistCanvas::SaveConnectivityToTable() {
  std::vector<std::int64_t> counts(num_nbrs_.begin(), num_nbrs_.end());
  const SaveToTableEntry entry{.int_vals = &counts,
                               .label = "Connectivity of " + weights_name_,
                               .default_name = "NUM_NBRS",
                               .type = ColType::integer};
  // The entry points to the local `counts`, which outlives the dialog because `ShowModal` returns
  // only once it is closed.
  SaveToTableDlg(&template_frame, project, "Save Connectivity to Table", {entry}).ShowModal();
}
