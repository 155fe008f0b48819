#pragma once

#include "views/framework/ThemeController.h"
#include "views/framework/VariablesCanvas.h"

/// A canvas whose shapes are coloured by a theme of one of its variables. Every such view gets the
/// commands of the theme menu through this class.
///
///     CartogramNewCanvas::CartogramNewCanvas(...) : ThemedCanvas(frame, project, ...) {
///       theme_var = 1;
///       theme.Set({CatClassifType::hinge_15});
///       Rebuild();
///     }
///
/// In a step whose `theme.status()` is not valid, `PopulateCanvas` is to leave the shapes out. The
/// reason is then written across the canvas.
class ThemedCanvas : public VariablesCanvas {
 public:
  void ChangeThemeType(CatClassifType type) { ChangeTheme({type}); }
  /// Does nothing for a title that is gone, or is that of the classification on show.
  void OnCustomCatClassifA(const wxString& title);
  virtual void NewCustomCatClassif(const NewCategoriesPrompt& prompt);
  void OnSaveCategories();

  wxString GetCategoriesTitle() const override;
  void SetCheckMarks(wxMenu& menu) const override;
  /// Asks for the number of classes again.
  void TimeSyncVariableToggle(int var_index) override;

 protected:
  ThemedCanvas(TemplateFrame& frame, Project& project, AspectRatio aspect_ratio,
               ViewVariables variables);

  ThemeController theme;
  int theme_var = 0;
  /// The plots ask for the number of classes under the theme's own name; the maps say "Quantile
  /// Map".
  bool asks_under_theme_name = false;
  /// False from a cancelled question about the number of classes until one is answered.
  bool num_classes_chosen = true;

  /// What the user has chosen from the menu, before any question has been asked.
  virtual void ChangeTheme(ThemeChoice choice);
  /// Only for the themes that leave a choice.
  virtual int AskNumClasses(CatClassifType type);
  virtual ThemeValues ValuesToClassify() const { return {variables.SortedSamples(theme_var)}; }

  void BuildCategories() override { theme.Classify(ValuesToClassify()); }
  void PaintBackground(wxDC& dc) override;
};
