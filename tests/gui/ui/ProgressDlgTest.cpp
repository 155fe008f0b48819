/*
 * Drives the progress dialog directly and checks its text, its gauge and its behaviour while work
 * blocks the event loop.
 */
#include <cmath>

#include "support/gui/Forms.h"
#include "support/gui/GuiTest.h"
#include "ui/ProgressDlg.h"

namespace {

using Progress = GuiTest;

TEST_F(Progress, ShowsTheShareThatIsDone) {
  ProgressDlg dialog(&MainFrame(), "Work");
  dialog.Show();
  EXPECT_EQ(TextOf(dialog, "staticText"), "Progress...");
  dialog.StatusUpdate(0.5, "Reading R&D");
  EXPECT_EQ(TextOf(dialog, "staticText"), "Reading R&D");

  // The gauge runs to 200 and fractions are cut off: 0.333 * 200 = 66.6 gives 66. Values out of
  // range are clamped, and NaN counts as 0.
  const std::pair<double, int> cases[] = {{-0.5, 0}, {1.7, 200}, {NAN, 0}, {0.333, 66}};
  for (const auto& [done, position] : cases) {
    dialog.Callback()(done);
    EXPECT_EQ(FindControl<wxGauge>(dialog, "gauge").GetValue(), position) << done;
  }
}

TEST_F(Progress, PaintsDuringTheWorkButLetsNoWindowClose) {
  auto* owner = new wxFrame(nullptr, wxID_ANY, "Owner");
  owner->Show();
  ProgressDlg dialog(owner, "Work");
  bool has_painted = false;
  dialog.Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
    event.Skip();
    has_painted = true;
    // Closing is attempted from inside a paint event, in the middle of the work, and must have no
    // effect.
    owner->Close();
  });

  dialog.Show();
  for (int step = 1; step < 5000 && !has_painted; ++step) {
    wxMilliSleep(5);
    dialog.SetProgress(step % 2);
  }
  EXPECT_TRUE(has_painted);
  EXPECT_TRUE(owner->IsShown());
}

}  // namespace
