/*
 * Creates spatial weights through the dialog as a user would, and checks the files written, the
 * neighbours registered with the weights manager and the messages shown. A test opens a layer or
 * table, then Run shows a fresh dialog in which Begin picks the ID and the type, other helpers
 * adjust the settings and Create confirms. Expected prompts and messages are registered before the
 * button that causes them is pressed. Files name records by ID, which counts from 1 here, while
 * Current and Gal count from 0. Layers and weights last from one Run to the next within a test.
 */
#include <filesystem>

#include <wx/slider.h>
#include <wx/spinbutt.h>

#include "dialogs/weights/CreatingWeightDlg.h"
#include "gui/dialogs/weights/WeightsDialogTest.h"
#include "support/Gal.h"
#include "support/IslandsLayer.h"
#include "util/FileNames.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using testing::UnorderedElementsAre;

namespace {

class CreateWeights : public WeightsDialogTest {
 protected:
  // Returns the code with which the dialog ended, such as wxID_OK after a creation or wxID_CLOSE
  // after Escape. The base class has to be named, since this Run hides the one it calls.
  int Run(std::function<void(wxDialog&)> act) {
    return DialogTest::Run(CreatingWeightDlg(nullptr, *project), std::move(act));
  }

  /// With an ID that counts from 1, a column TWICE that repeats a value, and a column GAP whose
  /// first record has no value.
  void OpenPoints(const std::vector<Point>& points) {
    std::vector<ShapeBytes> records;
    for (const Point& point : points) records.push_back(PointBytes(point));
    OpenRecords(records);
  }

  /// The same for records that may be null shapes.
  void OpenRecords(const std::vector<ShapeBytes>& records) {
    std::vector<RowBytes> rows;
    for (std::size_t row = 1; row <= records.size(); ++row)
      rows.push_back({std::to_string(row), "7", row == 1 ? "" : std::to_string(row)});
    const LayerBytes layer(1, records,
                           DbfBytes({{"ID", 'N', 4}, {"TWICE", 'N', 4}, {"GAP", 'N', 4}}, rows));
    project = LoadShapefileProject(layer.WriteTo(folder, "points")).project;
  }

  // Call this once weights have been created, since the pointer to the current ones is followed at
  // once.
  const GalArray& Current() const { return Manager().GetCurrentWeight()->gal; }

  // Counts directed pairs, so two cells that neighbour each other count twice. The 3 by 3 grid has
  // 12 shared sides and 8 diagonals across its inner corners, which makes 24 pairs for rook and 40
  // for queen.
  int NumPairs() const {
    int pairs = 0;
    for (const GalElement& element : Current()) pairs += element.Size();
    return pairs;
  }
};

// The ID comes first, because the types stay disabled until one is chosen.
void Begin(wxDialog& dialog, const char* id, const char* type) {
  ChooseItem(dialog, "IDC_IDVARIABLE", id);
  Tick(dialog, type);
}

// Setting the value from code sends no event, so the one that a user's click would cause is made
// here. Its position is read back from the control, so the dialog is told what the control really
// holds.
void Spin(wxDialog& dialog, const char* name, int value) {
  auto& spin = FindControl<wxSpinButton>(dialog, name);
  ASSERT_TRUE(spin.IsEnabled());
  spin.SetValue(value);
  wxSpinEvent event(wxEVT_SPIN, spin.GetId());
  event.SetPosition(spin.GetValue());
  spin.HandleWindowEvent(event);
}

wxSlider& Slider(wxDialog& dialog) { return FindControl<wxSlider>(dialog, "IDC_THRESHOLD_SLIDER"); }

// The event carries no position, so the dialog has to read it from the slider, which must
// therefore be set first.
void Slide(wxDialog& dialog, int position) {
  Slider(dialog).SetValue(position);
  wxCommandEvent event(wxEVT_SLIDER);
  Slider(dialog).HandleWindowEvent(event);
}

// Keeps the order of the names, so that the result can be compared with a plain list.
std::vector<std::string> Those(bool (*holds)(const wxWindow&, const wxString&), wxDialog& dialog,
                               std::vector<std::string> names) {
  std::erase_if(names, [&](const std::string& name) { return !holds(dialog, name); });
  return names;
}

// The order matters, as a test below picks entries 2 and 3 by index.
const std::vector<std::string> kTypes = {"IDC_RADIO_QUEEN", "IDC_RADIO_ROOK", "IDC_RADIO_DISTANCE",
                                         "IDC_RADIO_KNN"};

TEST_F(CreateWeights, OffersTheControlsOfOneTypeAtATime) {
  OpenGrid();
  const int result = Run([](wxDialog& dialog) {
    const std::vector<std::string> settings = {"IDC_CHECK1",       "IDC_DISTANCE_METRIC",
                                               "IDC_YCOORDINATES", "IDC_THRESHOLD_EDIT",
                                               "IDC_SPIN_KNN",     "wxID_OK"};
    EXPECT_THAT(Those(IsEnabled, dialog, kTypes), ElementsAre());
    EXPECT_FALSE(IsShown(dialog, "IDC_XCOORD_TIME"));
    EXPECT_THAT(ItemsOf(dialog, "IDC_IDVARIABLE"), ElementsAre("POLYID"));
    ChooseItem(dialog, "IDC_IDVARIABLE", "POLYID");
    EXPECT_THAT(Those(IsTicked, dialog, kTypes), ElementsAre());
    EXPECT_THAT(Those(IsEnabled, dialog, settings), ElementsAre());

    // The enabled names follow the order of `settings`, or the comparison below would not match.
    // Rook comes again at the end, to show that it also switches off what the other types enabled.
    const struct {
      const char* type;
      std::vector<std::string> enabled;
    } cases[] = {
        {"IDC_RADIO_ROOK", {"IDC_CHECK1", "wxID_OK"}},
        {"IDC_RADIO_DISTANCE",
         {"IDC_DISTANCE_METRIC", "IDC_YCOORDINATES", "IDC_THRESHOLD_EDIT", "wxID_OK"}},
        {"IDC_RADIO_KNN", {"IDC_YCOORDINATES", "IDC_SPIN_KNN", "wxID_OK"}},
        {"IDC_RADIO_ROOK", {"IDC_CHECK1", "wxID_OK"}},
    };
    for (const auto& [type, enabled] : cases) {
      // The controls need not have changed by the time the click returns, so the test waits for
      // them before it looks at the ticks.
      Click(FindControl(dialog, type), {10, 10});
      WaitUntil([&] { return Those(IsEnabled, dialog, settings) == enabled; });
      EXPECT_THAT(Those(IsTicked, dialog, kTypes), ElementsAre(type));
    }
    CloseWithKey(dialog, WXK_ESCAPE);
  });
  EXPECT_EQ(result, wxID_CLOSE);
}

TEST_F(CreateWeights, WritesAndRegistersContiguityOfAnyOrder) {
  OpenGrid();
  const int result = Run([&](wxDialog& dialog) {
    Begin(dialog, "POLYID", "IDC_RADIO_ROOK");
    Create(dialog, "w", "w.gal");
  });
  EXPECT_EQ(result, wxID_OK);
  // The suggested name keeps the space of the layer's file, whereas the header in the weights file
  // has an underscore for it, as spaces separate the header's fields.
  EXPECT_EQ(user.LastFileRequest().name, "my grid.gal");
  EXPECT_THAT(folder.Read("w.gal"), StartsWith("0 9 my_grid POLYID\r\n1 2\r\n4 2\r\n"));
  EXPECT_EQ(Manager().GetCurrentFileName(), folder.Path("w.gal"));
  EXPECT_TRUE(Manager().IsDefaultWeight());

  for (const bool with_lower : {false, true}) {
    const std::string file = with_lower ? "lower.gal" : "second.gal";
    Run([&](wxDialog& dialog) {
      Begin(dialog, "POLYID", "IDC_RADIO_ROOK");
      // From cell 1, two steps across shared sides lead to 3, 5 and 7; cell 5 can be reached by
      // two ways but counts once. With the lower order ticked, the direct neighbours 2 and 4 join
      // them, which makes 5.
      Spin(dialog, "IDC_SPIN_ORDEROFCONTIGUITY", 2);
      EXPECT_EQ(TextOf(dialog, "IDC_EDIT_ORDEROFCONTIGUITY"), "2");
      Tick(dialog, "IDC_CHECK1", with_lower);
      Create(dialog, file, file);
    });
  }
  EXPECT_THAT(folder.Read("second.gal"), HasSubstr("\n1 3\r\n7 5 3\r\n"));
  EXPECT_THAT(folder.Read("lower.gal"), HasSubstr("\n1 5\r\n7 5 3 4 2\r\n"));
}

TEST_F(CreateWeights, AsksBeforeReplacingTheFileThatItWillWrite) {
  OpenGrid();
  Run([&](wxDialog& dialog) {
    Begin(dialog, "POLYID", "IDC_RADIO_ROOK");
    Create(dialog, "w", "w.gal");
  });
  const auto before = folder.Contents();

  Run([&](wxDialog& dialog) {
    Begin(dialog, "POLYID", "IDC_RADIO_QUEEN");
    // After No the dialog is still open and the files are unchanged, which the check at the start
    // of the second round shows.
    for (const int answer : {wxID_NO, wxID_YES}) {
      EXPECT_EQ(folder.Contents(), before);
      // The typed extension gives way to .gal, so the question concerns w.gal and not w.txt.
      user.ExpectFile(kOutputPrompt, folder.Path("w.txt"));
      user.ExpectMessage("Overwrite?", HasSubstr("w.gal already exists"), answer);
      if (answer == wxID_YES) ExpectSuccess("w.gal");
      PressButton(dialog, "wxID_OK");
    }
  });
  // The new weights take the place of those with the same file, and 40 pairs instead of 24 show
  // that queen replaced rook.
  EXPECT_EQ(Manager().GetNumWeights(), 1);
  EXPECT_EQ(NumPairs(), 40);
}

TEST_F(CreateWeights, BuildsTheBandOfTheSlider) {
  OpenGrid();
  Run([&](wxDialog& dialog) {
    Begin(dialog, "POLYID", "IDC_RADIO_DISTANCE");
    // The band starts at the largest distance from a record to its nearest neighbour, which is 1
    // between the centres of unit cells.
    EXPECT_EQ(TextOf(dialog, "IDC_THRESHOLD_EDIT"), "1.000000");
    Create(dialog, "near", "near.gwt");
  });
  EXPECT_EQ(NumPairs(), 24);

  Run([&](wxDialog& dialog) {
    Begin(dialog, "POLYID", "IDC_RADIO_DISTANCE");
    ChooseItem(dialog, "IDC_XCOORDINATES", "<X-Mean-Centers>");
    // Choosing the X of a pair of centres sets its Y as well.
    EXPECT_EQ(TextOf(dialog, "IDC_YCOORDINATES"), "<Y-Mean-Centers>");
    // The greatest distance in the grid is 2.828427, between the centres of opposite corner cells,
    // and halfway from 1 to that is 1.914214. This takes in the diagonals of 1.414214 but not the
    // cells that are 2 apart, hence 40 pairs.
    Slide(dialog, 50);
    EXPECT_EQ(TextOf(dialog, "IDC_THRESHOLD_EDIT"), "1.914214");
    Create(dialog, "far.gwt", "far.gwt");
  });
  EXPECT_EQ(NumPairs(), 40);
}

TEST_F(CreateWeights, ChecksATypedThreshold) {
  OpenGrid();
  const auto expect_question = [&](int answer) {
    user.ExpectMessage("Warning", HasSubstr("value of 0.5 is less than 1 which"), answer);
  };
  Run([&](wxDialog& dialog) {
    Begin(dialog, "POLYID", "IDC_RADIO_DISTANCE");
    // The slider spans 1 to 2.828427 in 100 steps. 99 stops at the end, 2 lies 0.5469 of the way
    // along and is cut to 54, and text that is no number leaves the slider where it was.
    for (const auto& [text, position] : {std::pair("99", 100), {" 2 ", 54}, {"abc", 54}}) {
      TypeText(dialog, "IDC_THRESHOLD_EDIT", text);
      EXPECT_EQ(Slider(dialog).GetValue(), position);
    }
    // The field still holds "abc", and the refusal leaves the dialog open for the next value.
    user.ExpectMessage("Error", HasSubstr("is not a valid number"));
    PressButton(dialog, "wxID_OK");

    TypeText(dialog, "IDC_THRESHOLD_EDIT", "0.5");
    expect_question(wxID_NO);
    PressButton(dialog, "wxID_OK");
  });
  EXPECT_EQ(Manager().GetNumWeights(), 0);

  Run([&](wxDialog& dialog) {
    Begin(dialog, "POLYID", "IDC_RADIO_DISTANCE");
    TypeText(dialog, "IDC_THRESHOLD_EDIT", "0.5");
    // After Yes the weights are created even though no two centres are within 0.5 of each other,
    // so they have no pairs.
    expect_question(wxID_YES);
    Create(dialog, "none", "none.gwt");
  });
  EXPECT_EQ(NumPairs(), 0);

  // A little less than the diagonal of a cell, as when it is copied from the screen.
  Run([&](wxDialog& dialog) {
    Begin(dialog, "POLYID", "IDC_RADIO_DISTANCE");
    TypeText(dialog, "IDC_THRESHOLD_EDIT", "1.414213");
    Create(dialog, "typed", "typed.gwt");
  });
  // An exact comparison with 1.414213 would miss the diagonals of 1.414214 and leave 24 pairs.
  EXPECT_EQ(NumPairs(), 40);
}

TEST_F(CreateWeights, MeasuresArcsForABandButNotForNearestNeighbours) {
  // In degrees the northern points are 4 apart and the southern ones 1. At latitude 75 those 4
  // degrees are only about 71.5 miles, a little more than the 69 miles of one degree at the
  // equator, so a band of that length links both pairs.
  OpenPoints({{0, 0}, {1, 0}, {0, 75}, {4, 75}});
  const auto choose_arcs = [](wxDialog& dialog) {
    Begin(dialog, "ID", "IDC_RADIO_DISTANCE");
    ChooseItem(dialog, "IDC_DISTANCE_METRIC", "<Arc Distance (miles)>");
  };
  Run([&](wxDialog& dialog) {
    choose_arcs(dialog);
    EXPECT_THAT(TextOf(dialog, "IDC_THRESHOLD_EDIT"), StartsWith("71.52"));
    Create(dialog, "arc", "arc.gwt");
  });
  EXPECT_EQ(Current(), Gal({{1}, {0}, {3}, {2}}));

  Run([&](wxDialog& dialog) {
    choose_arcs(dialog);
    Tick(dialog, "IDC_RADIO_KNN");
    EXPECT_EQ(TextOf(dialog, "IDC_EDIT_KNN"), "3");
    Spin(dialog, "IDC_SPIN_KNN", 2);
    Create(dialog, "knn", "knn.gwt");
  });
  // 1 and 75 are plain distances in degrees, although the arc metric was chosen before the type
  // was changed.
  EXPECT_THAT(folder.Read("knn.gwt"), StartsWith("0 4 points ID\r\n"
                                                 "1 2                  1\r\n"
                                                 "1 3                 75\r\n2 1"));
}

TEST_F(CreateWeights, WarnsOnceOfPointsThatShareAThiessenPolygon) {
  OpenPoints({{0, 0}, {5, 0}, {9, 0}, {5, 0}});
  Run([&](wxDialog& dialog) {
    Begin(dialog, "ID", "IDC_RADIO_ROOK");
    user.ExpectFile(kOutputPrompt, folder.Path("a"));
    user.ExpectMessage("Duplicate Thiessen Polygons Found", HasSubstr("Press OK to save"));
    ExpectSaveToTable(user, "Save Duplicate Thiessen Polygon Ids");
    ExpectSuccess("a.gal");
    PressButton(dialog, "wxID_OK");
  });
  // The second and fourth points coincide. DUP_IDS gives both the ID of the first of them, 2, and
  // leaves the others empty. In the weights they neighbour each other and share the neighbours 0
  // and 2.
  EXPECT_EQ(CellsOf("DUP_IDS"), (Cells{{}, 2, {}, 2}));
  EXPECT_EQ(Current(), Gal({{3, 1}, {3, 2, 0}, {3, 1}, {2, 1, 0}}));

  // The duplicates message is not expected here, as the same project has already shown it.
  Run([&](wxDialog& dialog) {
    Begin(dialog, "ID", "IDC_RADIO_QUEEN");
    Create(dialog, "b", "b.gal");
  });
}

TEST_F(CreateWeights, SaysWhyThereIsNoFile) {
  // The file prompt comes before the failure, and the dialog stays open afterwards, so a single
  // Run can go through the causes in turn.
  const auto fail = [&](wxDialog& dialog, const wxString& file, const wxString& title,
                        const std::string& text) {
    user.ExpectFile(kOutputPrompt, folder.Path(file));
    user.ExpectMessage(title, text);
    PressButton(dialog, "wxID_OK");
  };
  const std::string failed = "Failed to create the weights file.";

  OpenPoints({{0, 0}, {1, 0}});
  Run([&](wxDialog& dialog) {
    Begin(dialog, "TWICE", "IDC_RADIO_KNN");
    fail(dialog, "w", "Message",
         "TWICE has duplicate values.  Please choose a different ID Variable.");
    // Else written as 0.
    ChooseItem(dialog, "IDC_IDVARIABLE", "GAP");
    fail(dialog, "w", "Message",
         "GAP has no value in record 1.  Please choose a different ID Variable.");
    ChooseItem(dialog, "IDC_IDVARIABLE", "ID");
    fail(dialog, "w", "Error", failed);
    Tick(dialog, "IDC_RADIO_DISTANCE");
    // The folder "absent" does not exist, so the file cannot be opened, and the message adds the
    // path with its extension and the system's reason.
    fail(dialog, "absent/w", "Error",
         failed + "\nProblem opening \"" + folder.Path("absent/w.gwt").utf8_string() +
             "\": No such file or directory");
  });
  EXPECT_EQ(Manager().GetNumWeights(), 0);
}

TEST_F(CreateWeights, BuildsContiguityFromTheShapesShownEvenWhenTheirFilesHaveGone) {
  OpenGrid();
  // Removed after the project was loaded, so the weights have to come from the shapes in memory.
  std::filesystem::remove(GenUtils::NativePath(folder.Path("my grid.shx")));
  Run([&](wxDialog& dialog) {
    Begin(dialog, "POLYID", "IDC_RADIO_QUEEN");
    Create(dialog, "w", "w.gal");
  });
  // The top left cell touches the two beside it and the one across its corner.
  EXPECT_THAT(folder.Read("w.gal"), StartsWith("0 9 my_grid POLYID\r\n1 3\r\n5 4 2\r\n"));
}

TEST_F(CreateWeights, RefusesCoordinatesWithUndefinedCells) {
  // The third Y would count as 0, and make the third record a neighbour of the second.
  Open({{"ID", 'N', 4}, {"X", 'N', 4, 1}, {"Y", 'N', 4, 1}},
       {{"1", "0.0", "0.0"}, {"2", "10.0", "1.0"}, {"3", "10.0", ""}, {"4", "0.0", "1.0"}});
  const std::string undefined = "Y has 1 undefined value, which would count as 0.";
  for (const char* type : {"IDC_RADIO_DISTANCE", "IDC_RADIO_KNN"}) {
    const int result = Run([&](wxDialog& dialog) {
      Begin(dialog, "ID", type);
      ChooseItem(dialog, "IDC_XCOORDINATES", "X");
      ChooseItem(dialog, "IDC_YCOORDINATES", "Y");
      // No threshold can be worked out while a coordinate is undefined, so the field stays empty.
      EXPECT_EQ(TextOf(dialog, "IDC_THRESHOLD_EDIT"), "");
      user.ExpectMessage("Error", StartsWith(undefined));
      PressButton(dialog, "wxID_OK");
      EXPECT_TRUE(dialog.IsModal());

      // Once both columns are whole, the weights are built.
      ChooseItem(dialog, "IDC_YCOORDINATES", "ID");
      Create(dialog, type, std::string(type) + ".gwt");
    });
    EXPECT_EQ(result, wxID_OK) << type;
  }
}

TEST_F(CreateWeights, GivesNoNeighboursToARecordWithoutAShape) {
  OpenRecords(
      {PointBytes({0, 0}), NullBytes(), PointBytes({1, 0}), PointBytes({3, 0}), NullBytes()});
  // Like Create, but with a notice about the records without shapes after the success message.
  const auto create = [&](wxDialog& dialog, const char* name) {
    user.ExpectFile(kOutputPrompt, folder.Path(name));
    ExpectSuccess(std::string(name) + ".gwt");
    user.ExpectMessage("Message",
                       "2 records have no shape, and so have no neighbours in these weights.");
    PressButton(dialog, "wxID_OK");
  };
  Run([&](wxDialog& dialog) {
    Begin(dialog, "ID", "IDC_RADIO_DISTANCE");
    // The shapes lie at 0, 1 and 3, with nearest distances of 1, 1 and 2. The band therefore
    // starts at 2 and links the one in the middle with both others.
    EXPECT_EQ(TextOf(dialog, "IDC_THRESHOLD_EDIT"), "2.000000");
    create(dialog, "band");
  });
  EXPECT_EQ(Current(), Gal({{2}, {}, {0, 3}, {2}, {}}));

  Run([&](wxDialog& dialog) {
    Begin(dialog, "ID", "IDC_RADIO_KNN");
    Spin(dialog, "IDC_SPIN_KNN", 3);
    user.ExpectFile(kOutputPrompt, folder.Path("knn"));
    // Three records have a place, so one of them can have at most 2 neighbours, not the 4 that
    // five records would suggest.
    user.ExpectMessage("Message", "Error: Maximum # of neighbors (2) exceeded.");
    PressButton(dialog, "wxID_OK");
    Spin(dialog, "IDC_SPIN_KNN", 1);
    create(dialog, "knn");
  });
  // Nearest neighbours need not be mutual: record 3 takes record 2, whose own nearest is record 0.
  EXPECT_EQ(Current(), Gal({{2}, {}, {0}, {2}, {}}));

  // Contiguity has nothing to say of them.
  Run([&](wxDialog& dialog) {
    Begin(dialog, "ID", "IDC_RADIO_ROOK");
    Create(dialog, "rook", "rook.gal");
  });
}

TEST_F(CreateWeights, PlacesARecordOfSeveralPartsAtTheCentroidOfItsArea) {
  // At its key, far to the east, the state would have the eastern square alone for a neighbour,
  // and the western square would have that square.
  project = LoadShapefileProject(WriteIslandsLayer(folder)).project;
  ASSERT_TRUE(project);
  Run([&](wxDialog& dialog) {
    Begin(dialog, "ID", "IDC_RADIO_KNN");
    EXPECT_EQ(TextOf(dialog, "IDC_XCOORDINATES"), "<X-Centroids>");
    Spin(dialog, "IDC_SPIN_KNN", 1);
    Create(dialog, "knn", "knn.gwt");
  });
  // Both squares take the state, record 0, while the state has room for one neighbour and takes
  // record 1.
  EXPECT_EQ(Current(), Gal({{1}, {0}, {0}}));

  // The band reaches from the state to the farther square, 13.489503 away.
  Run([&](wxDialog& dialog) {
    Begin(dialog, "ID", "IDC_RADIO_DISTANCE");
    EXPECT_EQ(TextOf(dialog, "IDC_THRESHOLD_EDIT"), "13.489503");
    Create(dialog, "band", "band.gwt");
  });
  ASSERT_EQ(Current().size(), 3u);
  // The order of the state's two neighbours is left open.
  EXPECT_THAT(Current()[0].GetData(), UnorderedElementsAre(1, 2));
  EXPECT_THAT(Current()[1].GetData(), ElementsAre(0));
  EXPECT_THAT(Current()[2].GetData(), ElementsAre(0));
}

TEST_F(CreateWeights, AddsAnIdWithoutDisturbingTheCoordinates) {
  Open({{"X", 'N', 4, 1}, {"Y", 'N', 4, 1}}, {{"0.0", "0.0"}, {"3.0", "4.0"}, {"3.0", "5.0"}});
  Run([&](wxDialog& dialog) {
    // Registered before the button is pressed, because the inner dialog opens and closes while
    // PressButton is still running.
    user.ExpectDialog("Add New ID Variable", [&](wxDialog& adding) {
      EXPECT_EQ(TextOf(adding, "IDC_NEW_ID_VAR"), "POLY_ID");
      EXPECT_THAT(ItemsOf(adding, "IDC_EXISTING_VARS_LIST"), ElementsAre("X", "Y"));
      // Names are trimmed and put in upper case before they are checked, so " x " clashes with X,
      // and "1id" is quoted as 1ID.
      for (const auto& [name, refusal] : {std::pair("1id", "\"1ID\" is an invalid variable name"),
                                          {" x ", "\"X\" already exists"}}) {
        TypeText(adding, "IDC_NEW_ID_VAR", name);
        user.ExpectMessage("Error", HasSubstr(refusal));
        PressButton(adding, "wxID_OK");
      }
      TypeText(adding, "IDC_NEW_ID_VAR", " key ");
      PressButton(adding, "wxID_OK");
    });
    PressButton(dialog, "ID_CREATE_ID");
    EXPECT_EQ(TextOf(dialog, "IDC_IDVARIABLE"), "KEY");
    // A table without shapes gives contiguity nothing to work with, which leaves distance and
    // nearest neighbours.
    EXPECT_THAT(Those(IsEnabled, dialog, kTypes), ElementsAre(kTypes[2], kTypes[3]));
    // KEY goes in as the first column and moves X and Y along by one, yet the coordinate lists
    // keep offering the same two.
    EXPECT_THAT(ItemsOf(dialog, "IDC_XCOORDINATES"), ElementsAre("X", "Y"));

    Tick(dialog, "IDC_RADIO_DISTANCE");
    ChooseItem(dialog, "IDC_XCOORDINATES", "X");
    EXPECT_FALSE(IsEnabled(dialog, "wxID_OK"));
    ChooseItem(dialog, "IDC_YCOORDINATES", "Y");
    // The first record is 5 away from its nearest, at (3, 4); the other two are 1 apart.
    EXPECT_EQ(TextOf(dialog, "IDC_THRESHOLD_EDIT"), "5.000000");
    Create(dialog, "w", "w.gwt");
  });
  EXPECT_THAT(ColumnNames(), ElementsAre("KEY", "X", "Y"));
  EXPECT_EQ(CellsOf("KEY"), (Cells{1, 2, 3}));
  EXPECT_TRUE(Table().ChangedSinceLastSave());
  EXPECT_THAT(folder.Read("w.gwt"), StartsWith("0 3 zones KEY\r\n"));
}

TEST_F(CreateWeights, ReadsEachCoordinateInItsOwnPeriod) {
  OpenSpaceTime();
  // Fills the second period, 2002, in steps of 7. The values of 2001 go in steps of 1, so with X
  // from 2001 and Y from 2002 successive records are the root of 1 + 49 apart, which is 7.071068.
  Table().Column(Table().FindColId("POP")).SetFromDoubleVec(std::vector{0.0, 7.0, 14.0}, 1);
  Run([&](wxDialog& dialog) {
    EXPECT_EQ(TextOf(dialog, "IDC_IDVARIABLE"), "ID");
    EXPECT_FALSE(IsEnabled(dialog, "ID_CREATE_ID"));
    Tick(dialog, "IDC_RADIO_DISTANCE");
    ChooseItem(dialog, "IDC_XCOORDINATES", "AREA");
    // AREA has no periods to choose from.
    EXPECT_FALSE(IsEnabled(dialog, "IDC_XCOORD_TIME"));
    ChooseItem(dialog, "IDC_XCOORDINATES", "POP (2001)");
    ChooseItem(dialog, "IDC_YCOORDINATES", "POP (2001)");
    ChooseItem(dialog, "IDC_YCOORD_TIME", "2002");
    EXPECT_EQ(TextOf(dialog, "IDC_XCOORDINATES"), "POP (2001)");
    EXPECT_EQ(TextOf(dialog, "IDC_YCOORDINATES"), "POP (2002)");
    EXPECT_EQ(TextOf(dialog, "IDC_THRESHOLD_EDIT"), "7.071068");
    Create(dialog, "w", "w.gwt");
  });
  // The middle record reaches both ends, but the ends are about 14.14 apart: two links, each
  // counted both ways.
  EXPECT_EQ(NumPairs(), 4);
}

}  // namespace
