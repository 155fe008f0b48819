/*
 * Drives the time control and the animation dialog through their named controls and checks what
 * reaches the shared project. The fixture observes the project's frames manager and notes the
 * table's current period at each update, so a test can assert the exact run of announcements.
 * Dialogs are made with new, then closed or destroyed, and Pump follows so that their deferred
 * deletion can take place.
 */
#include <gmock/gmock.h>
#include <wx/slider.h>

#include "dialogs/spacetime/DataMovieDlg.h"
#include "dialogs/spacetime/TimeChooserDlg.h"
#include "gui/dialogs/DialogTest.h"
#include "support/GridProject.h"
#include "support/Selection.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Moves a slider as a user's drag would.
void Drag(wxWindow& dialog, const char* name, int value) {
  // SetValue sends no event in wxWidgets, so one is built by hand and given to the slider. The
  // value is set first, so that a handler reads the same number from control and event.
  auto& slider = FindControl<wxSlider>(dialog, name);
  slider.SetValue(value);
  wxCommandEvent event(wxEVT_SLIDER, slider.GetId());
  event.SetInt(value);
  event.SetEventObject(&slider);
  slider.ProcessWindowEvent(event);
}

// The observer base is private, so only the fixture's own members can pass `this` to the frames
// manager; the test bodies, being derived classes, go through OpenPeriods.
class PlayerDlgs : public DialogTest, FramesManagerObserver {
 protected:
  /// Four periods, 2000 to 2003, of a row of three cells.
  void OpenPeriods(int periods = 4) {
    project = GridProject(folder, 1, 3, {{"A", ByPeriod<double>(periods, {3, 1, 2})}});
    project->GetFramesManager()->registerObserver(this);
  }

  // Unregisters before the base class tears down, so that the manager is not left with a pointer
  // to a dead observer.
  void TearDown() override {
    if (project) project->GetFramesManager()->removeObserver(this);
    DialogTest::TearDown();
  }

  void update(FramesManager*) override { announced.push_back(Table().curr_time_step); }

  std::vector<int> announced;
};

TEST_F(PlayerDlgs, PaceFollowsTheSpeedSlider) {
  OpenPeriods();
  auto* control = new TimeChooserDlg(*project);
  auto* movie = new DataMovieDlg(*project);
  // The pace is not linear in the slider: halfway between 3000 and 200 ms lies 1600, yet speed 50
  // must give 900. The animation has its own range, 1000 to 50 ms.
  const struct {
    int speed, time_ms, movie_ms;
  } cases[] = {{33, 1432, 468}, {0, 3000, 1000}, {50, 900, 287}, {100, 200, 50}};
  for (const auto& [speed, time_ms, movie_ms] : cases) {
    Drag(*control, "ID_SPEED_SLIDER", speed);
    Drag(*movie, "ID_SPEED_SLIDER", speed);
    EXPECT_EQ(control->GetPlayer().DelayMs(), time_ms) << speed;
    EXPECT_EQ(movie->GetPlayer().DelayMs(), movie_ms) << speed;
  }
  control->Destroy();
  movie->Destroy();
  Pump();
}

TEST_F(PlayerDlgs, TheTimeControlPlaysToTheEndWithoutLoopAndFollowsOthers) {
  OpenPeriods();
  auto* control = new TimeChooserDlg(*project);
  control->Show();
  EXPECT_EQ(TextOf(*control, "ID_MIN_TXT"), "2000");
  EXPECT_EQ(TextOf(*control, "ID_MAX_TXT"), "2003");
  Drag(*control, "ID_SPEED_SLIDER", 100);
  Tick(*control, "ID_LOOP", false);
  Drag(*control, "ID_SLIDER", 1);
  EXPECT_THAT(announced, ElementsAre(1));

  // Play takes its first step, from 1 to 2, without a wait. The wait below covers the step to 3,
  // where play stops by itself as Loop is off.
  PressButton(*control, "ID_PLAY");
  EXPECT_EQ(TextOf(*control, "ID_PLAY"), "||");
  EXPECT_EQ(Table().curr_time_step, 2);
  WaitUntil([&] { return !control->GetPlayer().IsPlaying(); });
  EXPECT_THAT(announced, ElementsAre(1, 2, 3));
  EXPECT_EQ(TextOf(*control, "ID_PLAY"), ">");
  EXPECT_EQ(TextOf(*control, "ID_CUR_TXT"), "2003");

  // The first step of play wraps round, Loop or not; dragging stops play.
  PressButton(*control, "ID_PLAY");
  EXPECT_EQ(Table().curr_time_step, 0);
  Drag(*control, "ID_SLIDER", 2);
  EXPECT_FALSE(control->GetPlayer().IsPlaying());
  Tick(*control, "ID_REVERSE");
  // Reverse is ticked, yet this button still goes from 2 to 3: the setting does not turn it round.
  PressButton(*control, "ID_STEP_FORWARD");
  EXPECT_THAT(announced, ElementsAre(1, 2, 3, 0, 2, 3));

  // Moved elsewhere, the control follows without a second announcement.
  project->StepTime(1);
  EXPECT_EQ(control->GetPlayer().Position(), 0);
  EXPECT_EQ(TextOf(*control, "ID_CUR_TXT"), "2000");
  EXPECT_THAT(announced, ElementsAre(1, 2, 3, 0, 2, 3, 0));
  control->Close();
  Pump();
  EXPECT_EQ(TimeChooserDlg::Of(*project), nullptr);
}

TEST_F(PlayerDlgs, OnePeriodStillAnnouncesEachStep) {
  OpenPeriods(1);
  auto* control = new TimeChooserDlg(*project);
  control->Show();
  // With one period a step wraps from 0 to 0, so an update does not imply that the period changed.
  PressButton(*control, "ID_STEP_FORWARD");
  PressButton(*control, "ID_STEP_BACK");
  EXPECT_THAT(announced, ElementsAre(0, 0));
  control->Destroy();
  Pump();
}

TEST_F(PlayerDlgs, TheAnimationFollowsTheTableAndStopsWhenItsVariableGoes) {
  OpenPeriods(2);
  auto* movie = new DataMovieDlg(*project);
  movie->Show();
  for (const char* name : {"ID_MIN_TXT", "ID_MAX_TXT", "ID_CUR_OBS_TXT", "ID_CUR_VAL_TXT"}) {
    EXPECT_EQ(TextOf(*movie, name), " ") << name;
  }
  EXPECT_TRUE(IsShown(*movie, "ID_FIELD_CHOICE_TM"));
  ChooseItem(*movie, "ID_FIELD_CHOICE", "A");
  EXPECT_THAT(ItemsOf(*movie, "ID_FIELD_CHOICE_TM"), ElementsAre("2000", "2001"));
  EXPECT_EQ(TextOf(*movie, "ID_FIELD_CHOICE_TM"), "2000");
  EXPECT_EQ(TextOf(*movie, "ID_MIN_TXT"), "1");
  EXPECT_EQ(TextOf(*movie, "ID_MAX_TXT"), "3");

  // With Loop off, play ends on the last position, everything selected.
  Drag(*movie, "ID_SPEED_SLIDER", 100);
  Tick(*movie, "ID_LOOP", false);
  PressButton(*movie, "ID_PLAY");
  // Records join in order of value: A holds 3, 1, 2, so record 1, with the smallest, is selected
  // first.
  EXPECT_THAT(Selected(*project->GetHighlightState()), ElementsAre(1));
  WaitUntil([&] { return !movie->GetPlayer().IsPlaying(); });
  EXPECT_EQ(movie->GetPlayer().Position(), 3);
  EXPECT_THAT(Selected(*project->GetHighlightState()), ElementsAre(0, 1, 2));

  // Loop is on again, so play would not end by itself; that it has stopped after the delete is due
  // to the loss of A.
  Tick(*movie, "ID_LOOP");
  PressButton(*movie, "ID_PLAY");
  ASSERT_TRUE(Table().DeleteCol(Table().FindColId("A")));
  EXPECT_FALSE(movie->GetPlayer().IsPlaying());
  EXPECT_FALSE(IsEnabled(*movie, "ID_PLAY"));
  EXPECT_THAT(ItemsOf(*movie, "ID_FIELD_CHOICE"), ElementsAre("POLYID", "AREA", "PERIMETER"));
  movie->Close();
  Pump();
}

}  // namespace

TEST_F(PlayerDlgs, EscapeClosesEitherPlayerAsItsCloseBoxWould) {
  OpenPeriods();
  auto* control = new TimeChooserDlg(*project);
  control->Show();
  CloseWithKey(*control, WXK_ESCAPE);
  Pump();
  EXPECT_EQ(TimeChooserDlg::Of(*project), nullptr);

  auto* movie = new DataMovieDlg(*project);
  movie->Show();
  CloseWithKey(*movie, WXK_ESCAPE);
  Pump();
  EXPECT_EQ(DataMovieDlg::Of(*project), nullptr);
}
