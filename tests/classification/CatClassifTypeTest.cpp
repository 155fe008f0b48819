#include <optional>

#include <gmock/gmock.h>

#include "classification/CatClassifType.h"

using namespace CatClassification;
using enum CatClassifType;

namespace {

TEST(PromptNumClasses, AsksOnlyWhereThereIsAChoiceAndGivesFourOtherwise) {
  const struct {
    CatClassifType theme;
    std::optional<int> answer;
    const char* title;
    int result;
  } cases[] = {
      {quantile, 7, "Quantile Map", 7},
      {natural_breaks, std::nullopt, "Natural Breaks", 4},
      {equal_intervals, 11, "Equal Intervals", 10},
      {std_dev, 7, "not asked", 4},
      {unique_values, 7, "not asked", 4},
  };
  for (const auto& test : cases) {
    wxString title = "not asked";
    const auto ask = [&](const NumClassesQuestion& question) {
      title = question.title;
      return test.answer;
    };
    EXPECT_EQ(PromptNumClasses(test.theme, ask), test.result);
    EXPECT_EQ(title, test.title);
  }
}

}  // namespace
