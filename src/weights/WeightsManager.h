#pragma once

#include <memory>
#include <vector>

#include <wx/string.h>

#include "util/UserMessages.h"
#include "weights/PlexaWeight.h"

/// The weights that the user has opened or created in a project, one of which is current. A view
/// shares the weights that it was made with, and keeps them when their file is created anew.
class WeightsManager {
 public:
  static constexpr int kMaxWeights = 30;

  explicit WeightsManager(int num_obs) : num_obs_(num_obs) {}

  /// Makes `weight` current, in the place of an entry with the same file name if there is one.
  /// A refusal is reported to the user and changes nothing.
  [[nodiscard]] bool AddWeight(std::shared_ptr<GalWeight> weight, bool is_default);

  int GetNumObs() const { return num_obs_; }
  int GetNumWeights() const { return static_cast<int>(weights_.size()); }

  // An index that names no entry gives null, an empty text or false.

  std::shared_ptr<GalWeight> GetWeight(int index) const;
  wxString GetFileName(int index) const;
  /// Also makes the entry current, and clears the default flag if it was not.
  std::shared_ptr<GalWeight> GetGalWeight(int index);
  bool SetCurrentIndex(int index);

  /// -1 until there is an entry.
  int GetCurrentIndex() const { return current_index_; }
  std::shared_ptr<GalWeight> GetCurrentWeight() const { return GetWeight(current_index_); }
  wxString GetCurrentFileName() const { return GetFileName(current_index_); }

  /// Whether commands use the current entry without asking.
  bool IsDefaultWeight() const { return is_default_; }
  void SetDefaultWeight(bool is_default) { is_default_ = is_default; }

  /// Whether every observation is a neighbour of each of its neighbours. Worked out only once.
  static bool CheckSymmetry(GalWeight& weight, const ProgressCallback& progress = {});

 private:
  static bool CheckGalSymmetry(const GalArray& gal, const ProgressCallback& progress);

  int num_obs_;
  std::vector<std::shared_ptr<GalWeight>> weights_;
  int current_index_ = -1;
  bool is_default_ = false;
};
