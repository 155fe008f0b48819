/*
 * Steps through a small state machine, one mouse event at a time, and answers each with an action
 * for the caller to perform. Handle passes the event to the method for the current state. End
 * resets only the state, so the caller can still read brush() and select_mode() after the last
 * event of a gesture.
 */
#include "views/framework/MouseGesture.h"

#include <cstdlib>

namespace {

/// In pixels, across and down together.
constexpr int kLongestClick = 2;

}  // namespace

MouseGesture::Action MouseGesture::Handle(const wxMouseEvent& event) {
  switch (state_) {
    case SelectState::start: return AtStart(event);
    case SelectState::leftdown: return WhilePressed(event);
    case SelectState::dragging: return WhileDragging(event);
    case SelectState::brushing: return WhileBrushing(event);
  }
  return Action::none;
}

void MouseGesture::SetMode(MouseMode mode) {
  mode_ = mode;
  End();
}

SelectMode MouseGesture::select_mode() const {
  if (brush_.type == BrushType::click) return shift_ ? SelectMode::toggle : SelectMode::toggle_only;
  return shift_ ? SelectMode::add : SelectMode::replace;
}

MouseGesture::Action MouseGesture::AtStart(const wxMouseEvent& event) {
  if (event.RightDown()) return Action::context_menu;
  // Set on plain moves too, so that a hover finds the pointer in sel1.
  brush_ = {BrushType::click, event.GetPosition(), event.GetPosition()};
  if (!event.LeftDown()) return IfSelecting(Action::hover);
  state_ = SelectState::leftdown;
  return Action::none;
}

MouseGesture::Action MouseGesture::WhilePressed(const wxMouseEvent& event) {
  // The steps across and down are added: a move by (1, 1) makes 2 and is still a click, while (2,
  // 1) makes 3 and starts a drag.
  const wxPoint moved = event.GetPosition() - brush_.sel1;
  if (event.GetEventType() == wxEVT_MOTION &&
      std::abs(moved.x) + std::abs(moved.y) > kLongestClick) {
    state_ = SelectState::dragging;
    brush_.type = mode_ == MouseMode::select ? brush_type_ : BrushType::rectangle;
    brush_.sel2 = event.GetPosition();
  } else if (event.LeftUp()) {
    End();
  } else {
    if (event.RightDown()) End();
    return Action::none;
  }
  shift_ = event.ShiftDown();
  return IfSelecting(Action::select);
}

MouseGesture::Action MouseGesture::WhileDragging(const wxMouseEvent& event) {
  if (event.RightDown()) {
    // The menu takes the pointer, so the release of the left button would never arrive.
    End();
    return Action::context_menu;
  }
  if (!event.Dragging() && !event.LeftUp()) return Action::none;
  brush_.sel2 = event.GetPosition();
  if (event.Dragging()) return IfSelecting(Action::select);

  End();
  if (mode_ == MouseMode::pan) return Action::pan;
  if (mode_ == MouseMode::zoom) return shift_ ? Action::zoom_out : Action::zoom_in;
  // Comes after End, which would put the state back to start.
  if (event.CmdDown()) state_ = SelectState::brushing;
  return Action::select;
}

MouseGesture::Action MouseGesture::WhileBrushing(const wxMouseEvent& event) {
  // The press that finishes the brushing is passed over, and its release ends it.
  if (event.LeftIsDown()) return Action::none;
  if (event.LeftUp() || event.RightDown()) End();
  if (!event.Moving()) return Action::none;
  // Both points move by the same step: with sel1 at (10, 10), sel2 at (50, 40) and the pointer at
  // (55, 42), sel1 becomes (15, 12) and sel2 the pointer.
  brush_.sel1 += event.GetPosition() - brush_.sel2;
  brush_.sel2 = event.GetPosition();
  shift_ = false;
  return Action::select;
}
