#pragma once

#include "dialogs/spacetime/Player.h"
#include "linking/FramesManager.h"
#include "ui/BaseDlg.h"

class Project;

/// Moves the project's current period, and follows it when it is moved elsewhere. One a project,
/// without a parent; it closes with the project.
class TimeChooserDlg : public BaseDlg, public FramesManagerObserver {
 public:
  explicit TimeChooserDlg(Project& project);
  ~TimeChooserDlg() override;

  /// The one that is open for the project, if any.
  static TimeChooserDlg* Of(const Project& project) {
    return FindAmongFrames<TimeChooserDlg>(project);
  }

  void update(FramesManager* frames) override;
  /// Shows the period everywhere.
  void ChangeTime(int new_time);

  const Player& GetPlayer() const { return player_; }

 private:
  void ShowLabel(int period);
  void Announce();

  Project& project_;
  Player player_;
  bool is_notifying_ = false;
};
