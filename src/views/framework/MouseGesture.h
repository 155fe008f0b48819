#pragma once

#include <wx/event.h>
#include <wx/gdicmn.h>

#include "drawing/Brush.h"
#include "linking/HighlightState.h"

/// What a drag with the left button does.
enum class MouseMode { select, pan, zoom };

enum class SelectState {
  start,
  leftdown,  ///< Pressed, and not yet moved far enough to be a drag.
  dragging,
  brushing,  ///< Released with Ctrl: the brush follows the pointer until the next click.
};

/// Makes clicks, drags and brushing of a canvas's mouse events. It only tells what is to be done.
class MouseGesture {
 public:
  enum class Action {
    none,
    hover,   ///< At `brush().sel1`.
    select,  ///< With `brush()`, by `select_mode()`.
    // These three from `brush().sel1` to `brush().sel2`.
    zoom_in,
    zoom_out,
    pan,
    context_menu,
  };

  Action Handle(const wxMouseEvent& event);

  /// Drops whatever is under way.
  void End() { state_ = SelectState::start; }

  MouseMode mode() const { return mode_; }
  /// Ends the gesture.
  void SetMode(MouseMode mode);

  BrushType brush_type() const { return brush_type_; }
  void SetBrushType(BrushType type) { brush_type_ = type; }

  SelectState state() const { return state_; }
  const Brush& brush() const { return brush_; }
  SelectMode select_mode() const;

  /// Whether the brush, or the box of a zoom, is to be seen.
  bool ShowsOutline() const {
    return mode_ != MouseMode::pan &&
           (state_ == SelectState::dragging || state_ == SelectState::brushing);
  }

 private:
  Action AtStart(const wxMouseEvent& event);
  Action WhilePressed(const wxMouseEvent& event);
  Action WhileDragging(const wxMouseEvent& event);
  Action WhileBrushing(const wxMouseEvent& event);

  Action IfSelecting(Action action) const {
    return mode_ == MouseMode::select ? action : Action::none;
  }

  MouseMode mode_ = MouseMode::select;
  BrushType brush_type_ = BrushType::rectangle;
  SelectState state_ = SelectState::start;
  Brush brush_;
  bool shift_ = false;  ///< As it was at the click, or when the drag began.
};
