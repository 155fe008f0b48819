/*
 * Maps the steps of a view to table periods. The variable at `ref_var_index_` defines the steps by
 * its span from `time_min` to `time_max`, and a negative index means that there is a single step
 * 0. Synchronized variables move with that reference, and the others stay in their period.
 * Whatever changes the sync flags or the list must end with `RefreshTimeVariantState`, or the
 * steps would be counted by an outdated reference.
 */
#include "views/framework/ViewVariables.h"

#include <algorithm>
#include <utility>

ViewVariables::ViewVariables(const DbfGridTableBase& table, std::vector<Plexa::VarInfo> var_info,
                             std::span<const int> col_ids)
    : table_(&table), var_info_(std::move(var_info)) {
  for (const int col : col_ids) data_.push_back(table.GetColData(col));
  RefreshTimeVariantState();
}

wxString ViewVariables::GetNameWithTime(int var) const {
  if (var < 0 || var >= size()) return {};
  const Plexa::VarInfo& info = var_info_[var];
  if (!info.is_time_variant) return info.name;
  return info.name + " (" + table_->GetTimeString(info.time) + ")";
}

int ViewVariables::NumSteps() const {
  if (ref_var_index_ < 0) return 1;
  // Both ends count: periods 1 to 3 make three steps, and period 3 is step 2.
  return var_info_[ref_var_index_].time_max - var_info_[ref_var_index_].time_min + 1;
}

int ViewVariables::Step() const {
  if (ref_var_index_ < 0) return 0;
  return var_info_[ref_var_index_].time - var_info_[ref_var_index_].time_min;
}

std::optional<int> ViewVariables::ShownPeriod(int var) const {
  if (var >= 0 && var < size() && var_info_[var].is_time_variant) return var_info_[var].time;
  // Also reached when `var` is out of range.
  const auto varies = std::ranges::find_if(var_info_, &Plexa::VarInfo::is_time_variant);
  if (varies == var_info_.end()) return std::nullopt;
  return varies->time;
}

int ViewVariables::PeriodAt(int var, int step) const {
  const Plexa::VarInfo& info = var_info_[var];
  // With `time_min` 1, step 2 is period 3; an unsynchronized variable in period 4 gives 4 at every
  // step.
  return info.sync_with_global_time ? info.time_min + step : info.time;
}

std::vector<SortedSample> ViewVariables::SortedSamples(int var) const {
  std::vector<SortedSample> samples;
  for (int step = 0; step < NumSteps(); ++step) {
    // An unsynchronized variable has the same values at each step, so its first sample is copied
    // instead of being sorted again.
    const bool moves = step == 0 || var_info_[var].sync_with_global_time;
    samples.push_back(moves ? GenUtils::SortSample(ValuesAt(var, step)) : samples.front());
  }
  return samples;
}

bool ViewVariables::FollowGlobalTime() {
  if (ref_var_index_ < 0) return false;
  const Plexa::VarInfo& reference = var_info_[ref_var_index_];
  // With a span of 1 to 3, a table at period 5 leaves the view at 3, and a further move to 6
  // changes nothing.
  const int period = std::clamp(table_->curr_time_step, reference.time_min, reference.time_max);
  if (period == reference.time) return false;
  for (Plexa::VarInfo& info : var_info_) {
    // In period 2, a variable with the offset 1 goes to 3.
    if (info.sync_with_global_time) info.time = period + info.ref_time_offset;
  }
  return true;
}

void ViewVariables::ToggleSync(int var) {
  if (var < 0 || var >= size() || !var_info_[var].is_time_variant) return;
  var_info_[var].sync_with_global_time = !var_info_[var].sync_with_global_time;
  RefreshTimeVariantState();
}

void ViewVariables::ToggleFixedScale(int var) {
  if (var >= 0 && var < size()) var_info_[var].fixed_scale = !var_info_[var].fixed_scale;
}

void ViewVariables::Truncate(int count) {
  if (count < size()) var_info_.resize(count);
  // Checked apart from `var_info_`, as a view without columns has no data and `resize` would add
  // empty entries.
  if (count < std::ssize(data_)) data_.resize(count);
  RefreshTimeVariantState();
}

void ViewVariables::RefreshTimeVariantState() {
  ref_var_index_ = GenUtils::UpdateVarInfoSecondaryAttribs(var_info_);
}
