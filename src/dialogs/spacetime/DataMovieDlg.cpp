/*
 * Plays through the records of a numeric column in order of value and shows each step as a
 * selection in the project. A chosen column passes through InitFieldChoices, which settles name
 * and period, then Reload, which sorts the (value, record index) pairs and applies the slider's
 * present position again. Player reports later moves to ChangePosNum, which looks the rank up in
 * that sorted list and replaces the shared selection. The list has to be built before a position
 * can designate a record; while it is empty, every position clears the selection.
 */
#include "dialogs/spacetime/DataMovieDlg.h"

#include <algorithm>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "project/Project.h"
#include "util/NumberText.h"

namespace {

// With DelayMs this gives 1000 ms at speed 0, 287 ms at speed 50 and 50 ms at speed 100.
constexpr Player::Pace kPace = {.spread_ms = 950, .fastest_ms = 50};

}  // namespace

DataMovieDlg::DataMovieDlg(Project& project)
    : BaseDlg(nullptr, "ID_DATA_MOVIE_DLG"),
      project_(project),
      player_(*this, project, kPace, [this](int position, bool) { ChangePosNum(position); }),
      num_obs_(project.GetGridBase()->GetNumberRows()) {
  // The window manager keeps it over every window of the program, the menus that it covers too.
  OpenClearOfTheMenus();
  if (!project.GetGridBase()->IsSpaceTime()) {
    Find("ID_FIELD_CHOICE_TM").Hide();
    Find("ID_TIME_LABEL").Hide();
  }
  player_.Reset(num_obs_, 0);

  BindChange(Find("ID_FIELD_CHOICE"), [this] { OnFieldChoice(); });
  BindChange(Find("ID_FIELD_CHOICE_TM"), [this] { Reload(); });
  auto& cumulative = Find<wxCheckBox>("ID_CUMULATIVE");
  BindChange(cumulative, [this, &cumulative] { is_cumulative_ = cumulative.GetValue(); });
  BindChange(Find("ID_ASCENDING"), [this] { OnOrderClick(true); });
  BindChange(Find("ID_DESCENDING"), [this] { OnOrderClick(false); });

  InitFieldChoices();
  // Registering with the frames manager is also what lets Of() find this window, since it searches
  // that manager's observers.
  project.GetFramesManager()->registerObserver(this);
  project.GetTableState()->registerObserver(this);
  SetMinSize(wxSize(100, 50));
}

DataMovieDlg::~DataMovieDlg() {
  // Play has to end while the child controls still exist, because Stop relabels the play button.
  // After that, neither manager may keep a pointer to this dialog.
  player_.Stop();
  project_.GetFramesManager()->removeObserver(this);
  project_.GetTableState()->removeObserver(this);
}

void DataMovieDlg::InitFieldChoices() {
  const DbfGridTableBase& table = *project_.GetGridBase();
  auto& fields = Find<wxChoice>("ID_FIELD_CHOICE");
  auto& periods = Find<wxChoice>("ID_FIELD_CHOICE_TM");
  // Both selections are read before the lists are cleared, as clearing loses them. The column is
  // found again by name, ignoring case, because its place in the list may have changed; the period
  // is kept by index.
  const wxString cur_fc_str = fields.GetStringSelection();
  const int period = periods.GetSelection();

  periods.Clear();
  for (const wxString& time : table.GetTimeStrings()) periods.Append(time);
  // If index 3 was selected and only three periods are left, nothing is selected here, and a
  // time-variant column then falls back to period 0 below.
  if (period != wxNOT_FOUND && period < static_cast<int>(periods.GetCount())) {
    periods.SetSelection(period);
  }
  fields.Clear();
  for (const wxString& name : table.FillNumericNameList()) {
    fields.Append(name);
    if (name.IsSameAs(cur_fc_str, false)) fields.SetSelection(fields.GetCount() - 1);
  }

  const bool is_time_variant = table.IsColTimeVariantByName(cur_fc_str);
  if (is_time_variant && periods.GetSelection() == wxNOT_FOUND) periods.SetSelection(0);
  const bool found = fields.GetSelection() != wxNOT_FOUND;
  if (found) {
    cur_field_name_ = cur_fc_str;
    cur_field_time_ = is_time_variant ? periods.GetSelection() : 0;
  } else {
    cur_field_name_.clear();
    // Without a column there is nothing to rank, so play may not go on ticking.
    player_.Stop();
  }
  EnableControls(found);
}

void DataMovieDlg::EnableControls(bool enable) {
  const DbfGridTableBase& table = *project_.GetGridBase();
  Find("ID_FIELD_CHOICE_TM")
      .Enable(table.IsColTimeVariantByName(Find<wxChoice>("ID_FIELD_CHOICE").GetStringSelection()));
  player_.Enable(enable);
  if (enable) return;
  // This moves the slider alone; the project's selection stays as it is.
  player_.ShowPosition(0);
  for (const char* name : {"ID_MIN_TXT", "ID_MAX_TXT", "ID_CUR_OBS_TXT", "ID_CUR_VAL_TXT"}) {
    Find<wxStaticText>(name).SetLabel(" ");
  }
  Layout();
}

void DataMovieDlg::InitNewFieldChoice() {
  if (cur_field_name_.empty()) {
    EnableControls(false);
    return;
  }
  const DbfGridTableBase& table = *project_.GetGridBase();
  const std::vector<double> values =
      table.GetColDataForTime(table.FindColId(cur_field_name_), cur_field_time_);
  data_sorted_.clear();
  // A column that does not yield one value per record leaves the ranking empty, and ChangePosNum
  // then selects nothing.
  if (std::ssize(values) != num_obs_) return;
  // The record index travels with its value through the sort. Values 5, 2, 5 become (2,1), (5,0),
  // (5,2) when ascending and (5,0), (5,2), (2,1) when descending.
  for (int i = 0; i < num_obs_; ++i) data_sorted_.emplace_back(values[i], i);
  // The sort compares values alone; a stable one keeps equal values in record order.
  std::ranges::stable_sort(
      data_sorted_, is_ascending_ ? GenUtils::DblIntPairCmpLess : GenUtils::DblIntPairCmpGreater);
  if (data_sorted_.empty()) return;
  // These are the first and last ranks, not strictly minimum and maximum: in descending order the
  // front holds the largest value, and OnOrderClick swaps the captions to match.
  Find<wxStaticText>("ID_MIN_TXT").SetLabel(GenUtils::DblToStr(data_sorted_.front().first, 3));
  Find<wxStaticText>("ID_MAX_TXT").SetLabel(GenUtils::DblToStr(data_sorted_.back().first, 3));
  Layout();
}

void DataMovieDlg::UpdateObsValueText(int pos_num) {
  auto& obs = Find<wxStaticText>("ID_CUR_OBS_TXT");
  auto& value = Find<wxStaticText>("ID_CUR_VAL_TXT");
  if (pos_num <= 0 || pos_num > std::ssize(data_sorted_)) {
    obs.SetLabel("     ");
    value.SetLabel("     ");
    Layout();
    return;
  }
  const auto& [v, i] = data_sorted_[pos_num - 1];
  obs.SetLabel(wxString::Format("%d", i + 1));
  value.SetLabel(GenUtils::DblToStr(v, 3));
  // The texts change their widths.
  Layout();
}

void DataMovieDlg::ChangePosNum(int new_pos_num) {
  player_.ShowPosition(new_pos_num);
  UpdateObsValueText(new_pos_num);
  HighlightState& selection = *project_.GetHighlightState();
  if (new_pos_num <= 0 || data_sorted_.empty()) {
    selection.UnhighlightAll();
    Refresh();
    return;
  }
  // Whatever else is selected, in any view, is unselected.
  const int last = new_pos_num - 1;
  std::vector<bool> designated(num_obs_, false);
  // Ranks count from 1 and the list from 0. Position 3 takes entries 0 to 2 when cumulative,
  // otherwise entry 2 alone.
  for (int k = 0; k < std::ssize(data_sorted_); ++k) {
    if (is_cumulative_ ? k <= last : k == last) designated[data_sorted_[k].second] = true;
  }
  selection.Select(SelectMode::replace, [&](int obs) { return designated[obs]; });
  Refresh();
}

void DataMovieDlg::OnFieldChoice() {
  InitFieldChoices();
  Reload();
}

void DataMovieDlg::Reload() {
  if (!cur_field_name_.empty() && project_.GetGridBase()->IsColTimeVariantByName(cur_field_name_)) {
    // No selected period reads as -1, which becomes period 0. A column without periods keeps the 0
    // that InitFieldChoices gave it.
    cur_field_time_ = std::max(Find<wxChoice>("ID_FIELD_CHOICE_TM").GetSelection(), 0);
  }
  InitNewFieldChoice();
  if (!cur_field_name_.empty()) ChangePosNum(player_.Position());
}

void DataMovieDlg::OnOrderClick(bool ascending) {
  is_ascending_ = ascending;
  Find<wxStaticText>("ID_MIN_LABEL").SetLabel(ascending ? "min:" : "max:");
  Find<wxStaticText>("ID_MAX_LABEL").SetLabel(ascending ? "max:" : "min:");
  Layout();
  Reload();
}
