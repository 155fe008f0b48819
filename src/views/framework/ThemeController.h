#pragma once

#include <functional>
#include <vector>

#include <wx/string.h>

#include "classification/CatClassifState.h"
#include "classification/Classify.h"
#include "util/VarInfo.h"

/// A theme, with all that the user decides about it.
struct ThemeChoice {
  CatClassifType type = CatClassifType::themeless;
  int num_classes = CatClassification::kDefaultNumClasses;  ///< Where the theme leaves a choice.
  CatClassifState* custom = nullptr;                        ///< For the custom theme.

  static ThemeChoice Custom(CatClassifState& state) {
    return {.type = CatClassifType::custom, .custom = &state};
  }
};

/// What is to be classified: a sample for each step of a view. A step that has none is marked in
/// `status`, which is otherwise not needed.
struct ThemeValues {
  std::vector<SortedSample> samples;
  std::vector<PeriodStatus> status{};
};

/// Lets the user make a custom classification from `proposal`, which is about that period of that
/// variable. Null after "Cancel".
using NewCategoriesPrompt = std::function<CatClassifState*(const CatClassifDef& proposal,
                                                           const wxString& var_name, int var_time)>;

/// One classification of a view: its theme, the custom classification that it follows, and the
/// steps that could not be classified. It opens no window. A view may have several, and these may
/// follow the same custom classification.
class ThemeController : private CatClassifStateObserver {
 public:
  /// It fills `categories`, whose current step is the one on show. `on_edit` is called when the
  /// custom classification has been edited, and is to `Classify` again. It starts themeless.
  ThemeController(CatClassifData& categories, std::function<void()> on_edit,
                  CatClassification::Seed seed = CatClassification::NextSeed());
  ~ThemeController() override;
  ThemeController(const ThemeController&) = delete;
  ThemeController& operator=(const ThemeController&) = delete;

  CatClassifType type() const { return cat_classif_def_.cat_classif_type; }
  /// The breaks of a custom classification are its own, and not those found in the values.
  const CatClassifDef& def() const { return cat_classif_def_; }
  bool Follows(const CatClassifState& state) const { return custom_classif_state_ == &state; }

  /// That of the theme, or the title of the custom classification.
  wxString Name() const;
  /// "Quantile: POP", or just "Themeless".
  wxString Heading(const wxString& variable) const;

  /// To be followed by `Classify`.
  void Set(const ThemeChoice& choice);

  // Both make step 0 the current one.

  /// The same values always give the same natural breaks.
  void Classify(ThemeValues values);
  /// For a statistic, which makes its categories itself.
  void SetOwnCategories(CatClassifType type, CatClassifData categories,
                        std::vector<PeriodStatus> status);

  /// Of the current step.
  const PeriodStatus& status() const { return status_[categories_.GetCurrentCanvasTmStep()]; }

  /// Proposes the categories on show as a custom classification, and turns to the one that comes
  /// back. `sample` is that of the current step, and not needed while themeless. To be followed by
  /// `Classify` when it returns true.
  [[nodiscard]] bool NewCustomCatClassif(const NewCategoriesPrompt& prompt,
                                         const SortedSample& sample, const Plexa::VarInfo& var);

 private:
  void update(CatClassifState* state) override;
  CatClassifDef ProposeCustom(const SortedSample& sample) const;

  CatClassifData& categories_;
  const std::function<void()> on_edit_;
  const CatClassification::Seed seed_;
  CatClassifDef cat_classif_def_;
  CatClassifState* custom_classif_state_ = nullptr;
  std::vector<PeriodStatus> status_ = {PeriodStatus()};
};
