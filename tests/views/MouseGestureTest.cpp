/*
 * Feeds synthetic mouse events to a MouseGesture and checks the action that each one returns,
 * along with the brush, select mode and state it leaves behind. The fixture turns a type, a
 * position and modifiers into an event and remembers the left button between calls. One gesture
 * lives through a whole test, so each step starts from the state that the steps before it left,
 * and their order matters.
 */
#include <gmock/gmock.h>

#include "views/framework/MouseGesture.h"

namespace {

using testing::FieldsAre;
using Action = MouseGesture::Action;

class MouseGestureTest : public testing::Test {
 protected:
  // A new wxMouseEvent knows nothing of earlier ones, so the button state is carried over from the
  // last press or release sent. Without it, a motion in mid-drag would look like one with no
  // button held.
  Action Send(wxEventType type, const wxPoint& position, int modifiers = 0) {
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK) left_is_down_ = true;
    if (type == wxEVT_LEFT_UP) left_is_down_ = false;
    wxMouseEvent event(type);
    event.SetPosition(position);
    event.SetLeftDown(left_is_down_);
    event.SetShiftDown(modifiers & wxMOD_SHIFT);
    event.SetControlDown(modifiers & wxMOD_CONTROL);
    return gesture.Handle(event);
  }

  // Moves 30 pixels across and 20 down, well beyond what still counts as a click. The modifiers go
  // with the motion only; the press is sent without them.
  Action BeginDrag(int modifiers = 0) {
    Send(wxEVT_LEFT_DOWN, {10, 10});
    return Send(wxEVT_MOTION, {40, 30}, modifiers);
  }

  MouseGesture gesture;

 private:
  bool left_is_down_ = false;
};

TEST_F(MouseGestureTest, TwoPixelsAreAClickAndThreeADrag) {
  Send(wxEVT_LEFT_DOWN, {10, 10});
  // The offsets from the press add up to 1 + 1 = 2 pixels here, still a click, and to 2 + 1 = 3
  // for the circle below, which selects during the motion already.
  EXPECT_EQ(Send(wxEVT_MOTION, {11, 9}), Action::none);
  EXPECT_EQ(Send(wxEVT_LEFT_UP, {11, 9}), Action::select);
  // A click is placed where the button went down, (10, 10), not where it came up, (11, 9).
  EXPECT_THAT(gesture.brush(), FieldsAre(BrushType::click, wxPoint(10, 10), testing::_));
  EXPECT_EQ(gesture.select_mode(), SelectMode::toggle_only);

  // The second half of a double click does not toggle back.
  EXPECT_EQ(Send(wxEVT_LEFT_DCLICK, {11, 9}), Action::hover);
  EXPECT_EQ(Send(wxEVT_LEFT_UP, {11, 9}), Action::hover);

  gesture.SetBrushType(BrushType::circle);
  Send(wxEVT_LEFT_DOWN, {10, 10});
  EXPECT_EQ(Send(wxEVT_MOTION, {12, 9}), Action::select);
  EXPECT_THAT(gesture.brush(), FieldsAre(BrushType::circle, wxPoint(10, 10), wxPoint(12, 9)));
  EXPECT_EQ(gesture.select_mode(), SelectMode::replace);
}

TEST_F(MouseGestureTest, ShiftAtTheStartHoldsForTheDragButNotForBrushing) {
  BeginDrag(wxMOD_SHIFT);
  // Shift during the drag decides the mode, add, though it is up again by the release. Control at
  // the release keeps the outline alive as a brush that follows the pointer.
  EXPECT_EQ(Send(wxEVT_LEFT_UP, {50, 30}, wxMOD_CONTROL), Action::select);
  EXPECT_EQ(gesture.select_mode(), SelectMode::add);

  EXPECT_EQ(Send(wxEVT_MOTION, {150, 35}), Action::select);
  EXPECT_EQ(gesture.select_mode(), SelectMode::replace);
  // The dragged outline went from (10, 10) to (50, 30), so it is 40 by 20. Brushing keeps that
  // size and puts its end at the pointer: 150 - 40 = 110 and 35 - 20 = 15.
  EXPECT_EQ(gesture.brush().rect(), wxRect(wxPoint(110, 15), wxPoint(150, 35)));

  // The next press only ends the brushing. Its release selects nothing, and motion is plain
  // hovering again.
  EXPECT_EQ(Send(wxEVT_LEFT_DOWN, {150, 35}), Action::none);
  EXPECT_EQ(Send(wxEVT_LEFT_UP, {150, 35}), Action::none);
  EXPECT_EQ(Send(wxEVT_MOTION, {0, 0}), Action::hover);
}

TEST_F(MouseGestureTest, ZoomAndPanActOnReleaseAndNeverSelect) {
  gesture.SetBrushType(BrushType::circle);
  const struct {
    MouseMode mode;
    int modifiers;
    Action action;
  } cases[] = {{MouseMode::zoom, wxMOD_NONE, Action::zoom_in},
               {MouseMode::zoom, wxMOD_SHIFT, Action::zoom_out},
               {MouseMode::pan, wxMOD_SHIFT, Action::pan}};
  for (const auto& [mode, modifiers, action] : cases) {
    gesture.SetMode(mode);
    EXPECT_EQ(Send(wxEVT_MOTION, {5, 5}), Action::none);
    Send(wxEVT_LEFT_DOWN, {5, 5});
    // A press and release without a drag does nothing in these modes, and must leave the gesture
    // ready for the drag that follows.
    EXPECT_EQ(Send(wxEVT_LEFT_UP, {5, 5}), Action::none);

    EXPECT_EQ(BeginDrag(modifiers), Action::none);
    EXPECT_EQ(gesture.ShowsOutline(), mode == MouseMode::zoom);
    // Control at the release would start brushing in select mode; here the gesture goes back to
    // its start state, which the next case relies on.
    EXPECT_EQ(Send(wxEVT_LEFT_UP, {0, 0}, wxMOD_CONTROL), action);
    // The outline is a rectangle although a circle was chosen, and its end may lie above and to
    // the left of its start.
    EXPECT_THAT(gesture.brush(), FieldsAre(BrushType::rectangle, wxPoint(10, 10), wxPoint(0, 0)));
    EXPECT_EQ(gesture.state(), SelectState::start);
  }
}

TEST_F(MouseGestureTest, TheRightButtonEndsWhateverIsUnderWay) {
  Send(wxEVT_LEFT_DOWN, {10, 10});
  EXPECT_EQ(Send(wxEVT_RIGHT_DOWN, {10, 10}), Action::none);
  // The right button has cancelled the press, so this release hovers where it would otherwise
  // select.
  EXPECT_EQ(Send(wxEVT_LEFT_UP, {10, 10}), Action::hover);

  BeginDrag();
  EXPECT_EQ(Send(wxEVT_RIGHT_DOWN, {40, 30}), Action::context_menu);
  EXPECT_FALSE(gesture.ShowsOutline());

  BeginDrag();
  Send(wxEVT_LEFT_UP, {40, 30}, wxMOD_CONTROL);
  // While brushing, the first right click only stops the brush; it takes a second one to open the
  // menu.
  EXPECT_EQ(Send(wxEVT_RIGHT_DOWN, {40, 30}), Action::none);
  EXPECT_EQ(Send(wxEVT_RIGHT_DOWN, {40, 30}), Action::context_menu);
}

}  // namespace
