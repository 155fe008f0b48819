/*
 * Ties the steps of the variables to what the canvas shows. A change of steps goes through
 * `Rebuild`, which makes the categories and then shows the step, while a mere move in time only
 * shows another step of the categories already made.
 */
#include "views/framework/VariablesCanvas.h"

#include <utility>

#include "views/framework/ViewMenus.h"

VariablesCanvas::VariablesCanvas(TemplateFrame& frame, Project& project, AspectRatio aspect_ratio,
                                 ViewVariables variables)
    : TemplateCanvas(frame, project, aspect_ratio), variables(std::move(variables)) {}

void VariablesCanvas::TitleOrTimeChange() {
  if (variables.FollowGlobalTime()) ShowStep();
}

void VariablesCanvas::AddTimeVariantOptionsToMenu(wxMenu& menu) const {
  AddTimeSyncOptions(menu, variables.var_info());
}

void VariablesCanvas::TimeSyncVariableToggle(int var_index) {
  variables.ToggleSync(var_index);
  Rebuild();
}

void VariablesCanvas::FixedScaleVariableToggle(int var_index) {
  variables.ToggleFixedScale(var_index);
  // The scale changes neither the steps nor the period, so the categories are kept.
  PopulateCanvas();
}

void VariablesCanvas::Rebuild() {
  BuildCategories();
  ShowStep();
}

void VariablesCanvas::ShowStep() {
  // Must come before `PopulateCanvas`, which reads the current step of `cat_data`; classifying has
  // put it back to 0.
  cat_data.SetCurrentCanvasTmStep(variables.Step());
  PopulateCanvas();
}
