#pragma once

#include "views/framework/TemplateCanvas.h"
#include "views/framework/ViewVariables.h"

/// A canvas that shows variables, and follows the global time with them. The constructor of the
/// view ends with `Rebuild`.
class VariablesCanvas : public TemplateCanvas {
 public:
  void TitleOrTimeChange() override;
  void AddTimeVariantOptionsToMenu(wxMenu& menu) const override;
  void TimeSyncVariableToggle(int var_index) override;
  void FixedScaleVariableToggle(int var_index) override;

 protected:
  VariablesCanvas(TemplateFrame& frame, Project& project, AspectRatio aspect_ratio,
                  ViewVariables variables);

  ViewVariables variables;

  /// To be called when the variables, their steps or the theme have changed.
  void Rebuild();

  /// Works out what the view keeps for each step, such as `cat_data`.
  virtual void BuildCategories() {}
  /// Makes the shapes show the current step, to which `cat_data` has been set.
  virtual void PopulateCanvas() = 0;

 private:
  void ShowStep();
};
