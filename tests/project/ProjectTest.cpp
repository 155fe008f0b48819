/*
 * Checks how a Project spreads a selection along its weights and steps through time periods. Both
 * tests attach a Counter to an observed subject, drive the project and compare the number of
 * notifications as well as the resulting state, so a step that changes nothing must also stay
 * silent.
 */
#include <gmock/gmock.h>

#include "project/Project.h"
#include "project/ProjectLoading.h"
#include "support/Selection.h"
#include "support/TableBytes.h"

namespace {

using testing::ElementsAre;

// Registers itself for exactly its own lifetime, so it must be destroyed before the subject.
template <class Subject>
class Counter : public Observer<Subject> {
 public:
  explicit Counter(Subject* subject) : subject_(subject) { subject_->registerObserver(this); }
  ~Counter() override { subject_->removeObserver(this); }

  void update(Subject*) override { ++updates; }

  int updates = 0;

 private:
  Subject* subject_;
};

TEST(Project, AddsTheNeighboursOfTheSelectionAndNotTheirs) {
  Project project(5);
  HighlightState& selection = *project.GetHighlightState();
  selection.SendDelta({0, 2}, {});
  const Counter counter(&selection);
  project.AddNeighborsToSelection();
  EXPECT_EQ(counter.updates, 0) << "without weights";

  // From {0, 2} the first call adds 1, the second adds 3 through 1, and the third finds nothing
  // new, hence two updates.
  const GalArray gal = {GalElement({1, 2}), GalElement({3}), GalElement({1}), {}, {}};
  ASSERT_TRUE(
      project.GetWeightsManager()->AddWeight(std::make_shared<GalWeight>("w.gal", gal), false));
  project.AddNeighborsToSelection();
  EXPECT_THAT(selection.GetNewlyHighlighted(), ElementsAre(1));
  project.AddNeighborsToSelection();
  project.AddNeighborsToSelection();
  EXPECT_THAT(Selected(selection), ElementsAre(0, 1, 2, 3));
  EXPECT_EQ(counter.updates, 2);
}

TEST(Project, TimeStepsRoundAndRound) {
  const TempFolder folder;
  const auto project = LoadDbfProject(folder.Write("t.dbf", SpaceBytes())).project;
  DbfGridTableBase& table = *project->GetGridBase();
  const Counter counter(project->GetFramesManager());
  project->StepTime(1);
  EXPECT_EQ(counter.updates, 0) << "with one period";

  wxString error;
  ASSERT_TRUE(table.ConvertToSpaceTime(folder.Path("t.dbf"), folder.Path("t_time.dbf"), 1, "TIME",
                                       {1, 2, 3}, error));
  // Three periods wrap both ways: 0 - 1 gives 2, then 2 + 1 gives 0.
  for (const auto& [step, period] : {std::pair{-1, 2}, {1, 0}, {1, 1}}) {
    project->StepTime(step);
    EXPECT_EQ(table.curr_time_step, period);
  }
  EXPECT_EQ(counter.updates, 3);
}

}  // namespace
