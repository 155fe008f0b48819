#include <gmock/gmock.h>

#include "io/SpaceTimeFields.h"

namespace {

const DbfFieldDesc kId{"ID", 'N', 8, 0};
const DbfFieldDesc kYear{"YEAR", 'N', 4, 0};

std::vector<int> Indices(const std::vector<SpaceTimeFields::Field>& fields) {
  std::vector<int> indices;
  for (const auto& field : fields) indices.push_back(field.index);
  return indices;
}

TEST(SpaceTimeFields, PairWholeNumbersOfTheSameNameAndTypeAndTakeTheFirst) {
  const std::vector<DbfFieldDesc> invariant = {
      {"NAME", 'C', 10, 0}, {"RATE", 'N', 8, 2}, {"CODE", 'N', 6, 0}, kId};
  const std::vector<DbfFieldDesc> variant = {kYear,
                                             {"id", 'N', 8, 0},
                                             kId,
                                             {"RATE", 'N', 8, 2},
                                             {"CODE", 'F', 6, 0},
                                             {"DAY", 'D', 8, 0},
                                             {"CODE", 'N', 9, 0}};
  const std::optional<SpaceTimeFields> fields = MatchSpaceTimeFields(invariant, variant);
  ASSERT_TRUE(fields);
  EXPECT_THAT(Indices(fields->space_ids), testing::ElementsAre(2, 3));
  EXPECT_THAT(Indices(fields->space_ids_tm), testing::ElementsAre(6, 2));
  EXPECT_EQ(fields->space_id_col, 2);
  EXPECT_EQ(fields->space_id_col_tm, 6);
  EXPECT_THAT(Indices(fields->time_ids), testing::ElementsAre(0, 1, 2, 4, 5, 6));
  EXPECT_EQ(fields->time_id_col, 0);
}

TEST(SpaceTimeFields, FailWithoutAPairOrAnotherTimeField) {
  const struct {
    const char* what;
    std::vector<DbfFieldDesc> invariant, variant;
  } cases[] = {
      {"only the id", {kId}, {kId, {"POP", 'N', 8, 3}}},
      {"names differ in case", {kId}, {{"Id", 'N', 8, 0}, kYear}},
      {"a real id", {{"ID", 'N', 8, 1}}, {{"ID", 'N', 8, 1}, kYear}},
      {"types differ", {kId}, {{"ID", 'F', 8, 0}, kYear}},
  };
  for (const auto& each : cases) {
    EXPECT_FALSE(MatchSpaceTimeFields(each.invariant, each.variant)) << each.what;
  }
  const std::optional<SpaceTimeFields> after_id = MatchSpaceTimeFields({kId}, {kId, kYear});
  ASSERT_TRUE(after_id);
  EXPECT_EQ(after_id->time_id_col, 1);
}

}  // namespace
