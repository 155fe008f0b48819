/*
 * Keeps the open weights in a list with one current index, which moves when an entry is added or
 * chosen. Both refusals of `AddWeight` come before the first change. Symmetry is worked out on
 * demand and stored in the weights themselves, so it is shared by whoever holds them.
 */
#include "weights/WeightsManager.h"

#include <algorithm>
#include <utility>

bool WeightsManager::AddWeight(std::shared_ptr<GalWeight> weight, bool is_default) {
  const auto slot = std::ranges::find(weights_, weight->file_name, &GalWeight::file_name);
  // A full list still takes weights that replace an entry.
  if (slot == weights_.end() && GetNumWeights() == kMaxWeights) {
    UserMessages::Notice(
        wxString::Format("Error: Can't open more than %d weight files.", kMaxWeights));
    return false;
  }
  if (weight->GetNumObs() != num_obs_) {
    UserMessages::Notice(wxString::Format(
        "Error: attempted to open weights file with %d observations when currently open DBF file "
        "has %d observations.",
        weight->GetNumObs(), num_obs_));
    return false;
  }

  // Without a match this is one past the last entry, so 3 entries grow to 4. It must be taken
  // before `resize`, which may invalidate `slot`.
  current_index_ = static_cast<int>(slot - weights_.begin());
  weights_.resize(std::max(GetNumWeights(), current_index_ + 1));
  weights_[current_index_] = std::move(weight);
  is_default_ = is_default;
  return true;
}

std::shared_ptr<GalWeight> WeightsManager::GetWeight(int index) const {
  return index >= 0 && index < GetNumWeights() ? weights_[index] : nullptr;
}

wxString WeightsManager::GetFileName(int index) const {
  const std::shared_ptr<GalWeight> weight = GetWeight(index);
  return weight ? weight->file_name : wxString();
}

std::shared_ptr<GalWeight> WeightsManager::GetGalWeight(int index) {
  const bool moves = index != current_index_;
  if (SetCurrentIndex(index) && moves) is_default_ = false;
  return GetWeight(index);
}

bool WeightsManager::SetCurrentIndex(int index) {
  if (!GetWeight(index)) return false;
  current_index_ = index;
  return true;
}

bool WeightsManager::CheckSymmetry(GalWeight& weight, const ProgressCallback& progress) {
  if (!weight.symmetric) {
    weight.symmetric = CheckGalSymmetry(weight.gal, progress);
    // The check ends early at the first one-sided pair, so completion is reported here.
    if (progress) progress(1);
  }
  return *weight.symmetric;
}

bool WeightsManager::CheckGalSymmetry(const GalArray& gal, const ProgressCallback& progress) {
  const int num_obs = static_cast<int>(gal.size());
  // At least 1, since fewer than 10 observations would make it 0 and the remainder below
  // undefined.
  const int step = std::max(1, num_obs / 10);
  for (int obs = 0; obs < num_obs; ++obs) {
    if (progress && obs % step == 0) progress(static_cast<double>(obs) / num_obs);
    for (const int neighbor : gal[obs].GetData()) {
      const std::span<const int> others = gal[neighbor].GetData();
      if (std::ranges::find(others, obs) == others.end()) return false;
    }
  }
  return true;
}
