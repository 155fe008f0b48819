#include "views/conditional/ConditionalNewCanvas.h"

#include <utility>

#include "views/framework/TemplateFrame.h"
#include "views/framework/ViewMenus.h"

namespace {

constexpr int kFirstNumCats = 3;

const char* PrefixOf(ConditionalNewCanvas::Side side) {
  return side == ConditionalNewCanvas::Side::vert ? "ID_COND_VERT_" : "ID_COND_HORIZ_";
}

}  // namespace

ConditionalNewCanvas::ConditionalNewCanvas(TemplateFrame& frame, Project& project,
                                           AspectRatio aspect_ratio, ViewVariables variables)
    : ThemedCanvas(frame, project, aspect_ratio, std::move(variables)),
      vert_theme_(vert_categories_, [this] { AfterSideChange(); }),
      horiz_theme_(horiz_categories_, [this] { AfterSideChange(); }) {
  // With fewer observations than that, each gets a category of its own.
  const ThemeChoice first = num_obs < kFirstNumCats
                                ? ThemeChoice{CatClassifType::unique_values, std::max(num_obs, 1)}
                                : ThemeChoice{CatClassifType::quantile, kFirstNumCats};
  vert_theme_.Set(first);
  horiz_theme_.Set(first);
}

void ConditionalNewCanvas::AfterSideChange() {
  Rebuild();
  template_frame.UpdateView();
}

void ConditionalNewCanvas::BuildCategories() {
  ThemedCanvas::BuildCategories();
  vert_theme_.Classify({variables.SortedSamples(kVertVar)});
  horiz_theme_.Classify({variables.SortedSamples(kHorizVar)});
}

void ConditionalNewCanvas::UpdateGrid() {
  const int step = variables.Step();
  grid_ = MakeConditionalGrid(vert_categories_, Theme(Side::vert).status().valid ? step : -1,
                              horiz_categories_, Theme(Side::horiz).status().valid ? step : -1,
                              num_obs);
}

int ConditionalNewCanvas::NumCategories(Side side) const {
  const CatClassifData& categories = Categories(side);
  const int step = variables.Step();
  return step < categories.GetCanvasTmSteps() ? categories.GetNumCategories(step) : 1;
}

void ConditionalNewCanvas::ChangeCatThemeType(Side side, CatClassifType type) {
  Theme(side).Set({type, std::max(NumCategories(side), 1)});
  Rebuild();
}

void ConditionalNewCanvas::ChangeCatCustom(Side side, const wxString& title) {
  CatClassifState* state = project.GetCatClassifManager()->FindClassifState(title);
  if (!state || Theme(side).Follows(*state)) return;
  Theme(side).Set(ThemeChoice::Custom(*state));
  Rebuild();
}

void ConditionalNewCanvas::NewCustomCatClassif(Side side, const NewCategoriesPrompt& prompt) {
  const int var = VarOf(side);
  const SortedSample shown = std::move(variables.SortedSamples(var)[variables.Step()]);
  // The categories proposed are those on show, so the current step must be theirs.
  CatClassifData& categories = side == Side::vert ? vert_categories_ : horiz_categories_;
  categories.SetCurrentCanvasTmStep(variables.Step());
  if (Theme(side).NewCustomCatClassif(prompt, shown, variables[var])) Rebuild();
}

wxString ConditionalNewCanvas::GetSideTitle(Side side) const {
  return Theme(side).Heading(variables.GetNameWithTime(VarOf(side)));
}

std::vector<std::optional<double>> ConditionalNewCanvas::BreakLabels(Side side) const {
  const int count = side == Side::vert ? grid_.num_rows : grid_.num_cols;
  const ThemeController& theme = Theme(side);
  const CatClassifData& categories = Categories(side);
  const int step = variables.Step();
  std::vector<std::optional<double>> labels(std::max(count - 1, 0));
  for (int b = 0; b + 1 < count; ++b) {
    if (theme.type() == CatClassifType::custom) {
      if (b < std::ssize(theme.def().breaks)) labels[b] = theme.def().breaks[b];
    } else if (step < categories.GetCanvasTmSteps() && categories.HasBreakVal(step, b)) {
      labels[b] = categories.GetBreakVal(step, b);
    }
  }
  return labels;
}

void ConditionalNewCanvas::SetCheckMarks(wxMenu& menu) const {
  ThemedCanvas::SetCheckMarks(menu);
  for (const Side side : {Side::vert, Side::horiz}) {
    CheckThemeItems(menu, Theme(side).type(), PrefixOf(side));
  }
}
