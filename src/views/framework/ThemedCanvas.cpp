/*
 * Carries the commands of the theme menu to the classification and on to the shapes. A choice
 * first gets its number of classes where the theme asks for one, then goes to `theme`, and
 * `Rebuild` classifies the values through `BuildCategories` before the shapes are filled. The step
 * on show decides which status is used for saving and for the message on the background.
 */
#include "views/framework/ThemedCanvas.h"

#include <optional>
#include <utility>

#include "dialogs/variables/NumberEntryDlgs.h"
#include "drawing/MyText.h"
#include "util/UserMessages.h"
#include "views/framework/TemplateFrame.h"
#include "views/framework/ViewMenus.h"

ThemedCanvas::ThemedCanvas(TemplateFrame& frame, Project& project, AspectRatio aspect_ratio,
                           ViewVariables variables)
    : VariablesCanvas(frame, project, aspect_ratio, std::move(variables)), theme(cat_data, [this] {
        // Classifies again before the frame is updated, so that the update meets the new
        // categories.
        Rebuild();
        template_frame.UpdateView();
      }) {
  use_category_brushes = true;
}

void ThemedCanvas::OnCustomCatClassifA(const wxString& title) {
  CatClassifState* state = project.GetCatClassifManager()->FindClassifState(title);
  if (state && !theme.Follows(*state)) ChangeTheme(ThemeChoice::Custom(*state));
}

void ThemedCanvas::ChangeTheme(ThemeChoice choice) {
  if (CatClassification::AsksForNumClasses(choice.type)) {
    // Asked before `theme.Set`, so the old theme is still in place while the dialog is open.
    choice.num_classes = AskNumClasses(choice.type);
  }
  theme.Set(choice);
  Rebuild();
}

int ThemedCanvas::AskNumClasses(CatClassifType type) {
  const CatClassification::NumClassesPrompt dialog = MapQuantileDlg::Prompt(&template_frame);
  return CatClassification::PromptNumClasses(
      type, [&](CatClassification::NumClassesQuestion question) {
        if (asks_under_theme_name) question.title = CatClassification::CatClassifTypeToString(type);
        const std::optional<int> answer = dialog(question);
        // Each question overwrites the flag, so the last answer or cancellation counts.
        num_classes_chosen = answer.has_value();
        return answer;
      });
}

void ThemedCanvas::TimeSyncVariableToggle(int var_index) {
  if (CatClassification::AsksForNumClasses(theme.type())) {
    // `Set` needs a `Classify` after it, which comes from the `Rebuild` in the base method. Set
    // after that call, the new number would not reach the categories.
    theme.Set({theme.type(), AskNumClasses(theme.type())});
  }
  VariablesCanvas::TimeSyncVariableToggle(var_index);
}

void ThemedCanvas::NewCustomCatClassif(const NewCategoriesPrompt& prompt) {
  // There is one sample for each step, so the step on show is the index.
  const SortedSample shown = std::move(ValuesToClassify().samples[variables.Step()]);
  if (theme.NewCustomCatClassif(prompt, shown, variables[theme_var])) Rebuild();
}

void ThemedCanvas::OnSaveCategories() {
  // A period that could not be classified has no categories, and 0 would read as one.
  if (!theme.status().valid) return UserMessages::Error(theme.status().error);
  const wxString label = theme.Name() + " Categories";
  SaveCategories("Save " + label, label, "CATEGORIES", variables.ShownPeriod(theme_var));
}

wxString ThemedCanvas::GetCategoriesTitle() const {
  return theme.Heading(variables.GetNameWithTime(theme_var));
}

void ThemedCanvas::SetCheckMarks(wxMenu& menu) const { CheckThemeItems(menu, theme.type()); }

void ThemedCanvas::PaintBackground(wxDC& dc) {
  VariablesCanvas::PaintBackground(dc);
  if (theme.status().valid) return;
  // In the window and not in the model, so that it can be read at any size and zoom.
  dc.SetFont(PlexaConst::medium_font);
  dc.SetTextForeground(*wxBLACK);
  // The text is wrapped to the width between the margins but centred in the whole window: at a
  // width of 600 with margins of 50 and 30, lines break at 520.
  dc.DrawLabel(WrapBetweenWords(theme.status().error, dc, GetSize().x - left_margin - right_margin),
               wxRect(GetSize()), wxALIGN_CENTER);
}
