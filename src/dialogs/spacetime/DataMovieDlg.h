#pragma once

#include <wx/string.h>

#include "dialogs/spacetime/Player.h"
#include "linking/FramesManager.h"
#include "linking/TableState.h"
#include "ui/BaseDlg.h"
#include "util/Sample.h"

class Project;

/// Ranks the observations by a variable and walks the shared selection through the ranking. Slider
/// position 0 selects nothing, and position p the observation of rank p, or with "Cumulative" those
/// of ranks 1 to p. One a project, without a parent; it closes with the project.
class DataMovieDlg : public BaseDlg, public FramesManagerObserver, public TableStateObserver {
 public:
  explicit DataMovieDlg(Project& project);
  ~DataMovieDlg() override;

  /// The one that is open for the project, if any.
  static DataMovieDlg* Of(const Project& project) { return FindAmongFrames<DataMovieDlg>(project); }

  void update(FramesManager*) override {}
  /// Offers the columns as they now are.
  void update(TableState*) override { InitFieldChoices(); }

  /// Moves to a position and selects what it designates.
  void ChangePosNum(int new_pos_num);

  const Player& GetPlayer() const { return player_; }

 private:
  void InitFieldChoices();
  void EnableControls(bool enable);
  void InitNewFieldChoice();
  void UpdateObsValueText(int pos_num);
  void OnFieldChoice();
  void OnOrderClick(bool ascending);
  void Reload();

  Project& project_;
  Player player_;
  const int num_obs_;
  SortedSample data_sorted_;
  wxString cur_field_name_;
  int cur_field_time_ = 0;
  bool is_ascending_ = true;
  bool is_cumulative_ = true;
};
