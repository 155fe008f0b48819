/*
 * Turns a key press into a step of the project's time, or leaves it to the toolkit.
 */
#include "views/framework/TimeStepKey.h"

void HandleTimeStepKey(wxKeyEvent& event, Project* project) {
  const int key = event.GetKeyCode();
  // An exact comparison, so Ctrl+Shift+Left is passed on.
  const bool is_step = event.GetModifiers() == wxMOD_CMD && (key == WXK_LEFT || key == WXK_RIGHT);
  const DbfGridTableBase* table = project ? project->GetGridBase() : nullptr;
  if (is_step && table && table->IsTimeVariant()) {
    project->StepTime(key == WXK_LEFT ? -1 : 1);
  } else {
    event.Skip();
  }
}
