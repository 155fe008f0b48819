/*
 * Holds the theme of a view and turns the values of its variable into categories. Set only chooses
 * the definition; Classify then fills `categories_`, which belongs to someone else, and the status
 * of each period. A custom theme is observed while it is in use, and an edit of it renews the
 * definition and then calls `on_edit_`.
 */
#include "views/framework/ThemeController.h"

#include <utility>

#include "classification/ThemeBreaks.h"
#include "util/UserMessages.h"

using namespace CatClassification;

ThemeController::ThemeController(CatClassifData& categories, std::function<void()> on_edit,
                                 Seed seed)
    : categories_(categories), on_edit_(std::move(on_edit)), seed_(seed) {
  Set({});
}

ThemeController::~ThemeController() {
  // The custom theme may live on, and must not notify a controller that is gone.
  if (custom_classif_state_) custom_classif_state_->removeObserver(this);
}

wxString ThemeController::Name() const {
  return custom_classif_state_ ? cat_classif_def_.title : CatClassifTypeToString(type());
}

wxString ThemeController::Heading(const wxString& variable) const {
  // With a custom theme titled "Low and high" and the variable "income" this gives "Low and high:
  // income".
  return type() == CatClassifType::themeless ? Name() : Name() + ": " + variable;
}

void ThemeController::Set(const ThemeChoice& choice) {
  // Setting the same custom theme again, as `update` does, leaves its list of observers untouched
  // while it is notifying them.
  if (choice.custom != custom_classif_state_) {
    if (custom_classif_state_) custom_classif_state_->removeObserver(this);
    custom_classif_state_ = choice.custom;
    if (custom_classif_state_) custom_classif_state_->registerObserver(this);
  }
  cat_classif_def_ = choice.custom ? choice.custom->GetCatClassif() : CatClassifDef();
  cat_classif_def_.cat_classif_type = choice.type;
  // A custom definition brings its own number of categories.
  if (!choice.custom) ChangeNumCats(choice.num_classes, cat_classif_def_);
}

void ThemeController::update(CatClassifState* state) {
  Set(ThemeChoice::Custom(*state));
  on_edit_();
}

void ThemeController::Classify(ThemeValues values) {
  categories_ = PopulateCatClassifData(cat_classif_def_, values.samples, values.status, seed_);
  // Moved only after PopulateCatClassifData has had it.
  status_ = std::move(values.status);
}

void ThemeController::SetOwnCategories(CatClassifType type, CatClassifData categories,
                                       std::vector<PeriodStatus> status) {
  Set({type});
  categories_ = std::move(categories);
  status_ = std::move(status);
  // Ensures one status per period: an empty list for three periods becomes three default ones.
  status_.resize(categories_.GetCanvasTmSteps());
}

bool ThemeController::NewCustomCatClassif(const NewCategoriesPrompt& prompt,
                                          const SortedSample& sample, const Plexa::VarInfo& var) {
  // A custom theme in use is proposed as it stands, without the sample, so only other themes need
  // a valid period.
  if (!custom_classif_state_ && !status().valid) {
    UserMessages::Error(status().error);
    return false;
  }
  CatClassifState* state = prompt(ProposeCustom(sample), var.name, var.time);
  if (state) Set(ThemeChoice::Custom(*state));
  return state != nullptr;
}

CatClassifDef ThemeController::ProposeCustom(const SortedSample& sample) const {
  CatClassifDef proposal = cat_classif_def_;
  if (custom_classif_state_) return proposal;

  const int step = categories_.GetCurrentCanvasTmStep();
  proposal.color_scheme = GetColorSchemeForType(type());
  ChangeNumCats(categories_.GetNumCategories(step), proposal);
  SetBreakPoints(proposal.breaks, sample, type(), proposal.num_cats, seed_,
                 categories_.GetCanvasTmSteps());
  // Takes over the colours and labels of the current period as they are now, including any changed
  // since the classification.
  for (int c = 0; c < proposal.num_cats; ++c) {
    proposal.colors[c] = categories_.GetCategoryColor(step, c);
    proposal.names[c] = categories_.GetCategoryLabel(step, c);
  }
  return proposal;
}
