// Every other GUI test relies on the harness noticing these faults.

#include <gtest/gtest-spi.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/panel.h>

#include "support/gui/GuiTest.h"
#include "util/UserMessages.h"

using testing::ElementsAre;

namespace {

using Harness = GuiTest;

// EXPECT_NONFATAL_FAILURE passes when its statement raises exactly one nonfatal failure whose text
// contains the given substring, so a harness that stayed silent would fail here.
TEST_F(Harness, FailsOnWhatNobodyExpected) {
  EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("planted"), "planted");
  EXPECT_NONFATAL_FAILURE(wxLogError("planted"), "planted");
  EXPECT_NONFATAL_FAILURE(UserMessages::Error("planted"), "Error: planted");
  EXPECT_NONFATAL_FAILURE(Command("wxID_ABOUT"), "About Plexa");
  EXPECT_NONFATAL_FAILURE(Command("ID_OPEN_CHOICES"), "pop-up menu");

  // The caption matches but the text does not, and the failure must quote the text that really
  // came.
  user.ExpectMessage("Error", "expected text");
  EXPECT_NONFATAL_FAILURE(UserMessages::Error("other text"), "other text");

  user.ExpectMessage("Message", "planted");
  EXPECT_NONFATAL_FAILURE(user.VerifyAndClear(), "never appeared");
}

TEST_F(Harness, DeliversADragWithItsModifiers) {
  auto* frame = new wxFrame(&MainFrame(), wxID_ANY, "View", wxPoint(200, 300), wxSize(300, 200));
  auto* canvas = new wxPanel(frame);
  std::vector<wxPoint> drag;
  for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_MOTION, wxEVT_LEFT_UP}) {
    canvas->Bind(type, [&](const wxMouseEvent& event) {
      // Moving() is true for motion without a button held, so stray pointer moves before the press
      // stay out of the record.
      if (event.ControlDown() && !event.Moving()) drag.push_back(event.GetPosition());
    });
  }
  frame->Show();
  WaitUntil([&] { return frame->IsActive(); });

  // The drag arrives as a press at (10, 20), a motion at the midpoint ((10 + 110) / 2, (20 + 60) /
  // 2) = (60, 40), a motion at the end and a release there.
  Drag(*canvas, {10, 20}, {110, 60}, wxMOD_CONTROL);
  EXPECT_THAT(drag,
              ElementsAre(wxPoint(10, 20), wxPoint(60, 40), wxPoint(110, 60), wxPoint(110, 60)));
  // The handlers hold a reference to the local `drag`, while the frame outlives the test; without
  // the canvas no late event can write to a dead vector.
  delete canvas;
}

TEST_F(Harness, TellsWhetherThePointerReachesAWindowOrWhatCoversIt) {
  auto* below = new wxFrame(&MainFrame(), wxID_ANY, "Below", wxPoint(200, 300), wxSize(300, 200));
  auto* canvas = new wxPanel(below);
  below->Show();
  WaitUntil([&] { return below->IsActive(); });
  auto* above = new wxFrame(&MainFrame(), wxID_ANY, "Above", wxDefaultPosition, wxSize(300, 200));
  above->Show();
  WaitUntil([&] { return above->IsActive(); });
  // Over the right half of the canvas, wherever the window manager first put it.
  above->Move(canvas->GetScreenPosition() + wxPoint(150, 0));
  // Moving a frame is a request to the window manager, so the test waits for the geometry. With
  // the offset of 150, x = 200 is covered and x = 20 is not.
  WaitUntil("the second frame over the right half of the first", [&] {
    const wxRect over = above->GetScreenRect();
    return over.Contains(canvas->ClientToScreen({200, 100})) &&
           !over.Contains(canvas->ClientToScreen({20, 100}));
  });

  EXPECT_TRUE(PointsAt(*canvas, {20, 100}));
  EXPECT_FALSE(PointsAt(*canvas, {200, 100}));
  EXPECT_TRUE(PointsAt(*above, above->ScreenToClient(canvas->ClientToScreen({200, 100}))));

  // An open menu holds the pointer.
  wxMenuBar& bar = *MainFrame().GetMenuBar();
  Click(bar, {15, bar.GetSize().y / 2});
  EXPECT_FALSE(PointsAt(*canvas, {20, 100}));
  PressKey(WXK_ESCAPE);
  // The canvas being reachable again shows that the menu has let go of the pointer.
  WaitUntil("the menu to close", [&] { return PointsAt(*canvas, {20, 100}); });
  above->Destroy();
  below->Destroy();
}

}  // namespace
