/*
 * Creates states through a CatClassifManager, finds them by title, and lets small views record
 * what they hear. A state with registered views outlives its manager, and the views then decide
 * how long it lasts.
 */
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "classification/CatClassifManager.h"

using testing::ElementsAre;

namespace {

CatClassifDef Titled(const wxString& title) {
  CatClassifDef def;
  def.title = title;
  return def;
}

class View : public CatClassifStateObserver {
 public:
  View(wxString name, std::vector<wxString>& heard) : name_(std::move(name)), heard_(heard) {}
  void update(CatClassifState* state) override { heard_.push_back(name_ + state->GetTitle()); }

 private:
  wxString name_;
  // Shared by the views of a test, so that it shows the order in which they were told; it must
  // outlive them.
  std::vector<wxString>& heard_;
};

TEST(CatClassifManager, FindsTheOldestWithExactlyTheTitle) {
  CatClassifManager manager;
  CatClassifState* oldest = manager.CreateNewClassifState(Titled("rates"));
  manager.CreateNewClassifState(Titled("ages"));
  CatClassifState* newest = manager.CreateNewClassifState(Titled("rates"));
  EXPECT_THAT(manager.GetTitles(), ElementsAre("rates", "ages", "rates"));
  EXPECT_EQ(manager.FindClassifState("rates"), oldest);
  EXPECT_EQ(manager.FindClassifState("Rates"), nullptr);

  manager.RemoveClassifState(oldest);
  EXPECT_THAT(manager.GetTitles(), ElementsAre("ages", "rates"));
  EXPECT_EQ(manager.FindClassifState("rates"), newest);
}

// The sanitizers tell whether the state goes too early or never.
TEST(CatClassifManager, LeavesAStateToItsViewsWhichHearOfEditsNewestFirst) {
  std::vector<wxString> heard;
  View map("map: ", heard);
  View plot("plot: ", heard);
  CatClassifState* state = nullptr;
  {
    CatClassifManager manager;
    state = manager.CreateNewClassifState(Titled("old"));
    state->registerObserver(&map);
    state->registerObserver(&plot);
  }
  // Sets the title without telling the views, which hear once, from the explicit notification.
  state->SetCatClassif(Titled("new"));
  state->notifyObservers();
  EXPECT_THAT(heard, ElementsAre("plot: new", "map: new"));

  state->removeObserver(&map);
  EXPECT_EQ(state->GetNumberObservers(), 1);
  // The manager is gone and this is the last view, so the state must not be used after this.
  state->removeObserver(&plot);
}

}  // namespace
