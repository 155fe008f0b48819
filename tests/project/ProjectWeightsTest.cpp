/*
 * Checks that contiguity weights come from the shapes loaded in the project, by replacing the
 * files on disk before the weights are written.
 */
#include <gmock/gmock.h>

#include "project/ProjectLoading.h"
#include "project/ProjectWeights.h"
#include "support/FileBytes.h"
#include "support/RecordedMessages.h"

namespace {

using testing::IsEmpty;

TEST(ProjectWeights, ContiguityIsThatOfTheShapesShownWhateverBecameOfTheirFiles) {
  const TempFolder folder;
  RecordedMessages messages;
  // Three squares in a row, and then the first one's two neighbours on disk in its place.
  const std::unique_ptr<Project> project =
      LoadShapefileProject(SquaresLayer(1, 3).WriteTo(folder, "t")).project;
  ASSERT_TRUE(project);
  const LayerBytes other(5, {PolygonBytes({Square(1, 0)}), PolygonBytes({Square(0, 0)}),
                             PolygonBytes({Square(2, 0)})});
  folder.Write("t.shp", other.shp);
  folder.Write("t.shx", other.shx);

  for (const WeightsType type : {WeightsType::rook, WeightsType::queen}) {
    ASSERT_EQ(CreateWeightsFile(*project, {.type = type, .id_name = "ID"}, folder.Path("w.gal")),
              WeightsOutcome::written);
    // In the loaded row, record 2 lies in the middle and has neighbours 3 and 1. The replacement
    // files put record 1 there, so reading them again would give record 1 two neighbours.
    EXPECT_EQ(folder.Read("w.gal"), "0 3 t ID\r\n1 1\r\n2\r\n2 2\r\n3 1\r\n3 1\r\n2\r\n");
  }
  EXPECT_THAT(messages.Take(), IsEmpty());
}

}  // namespace
