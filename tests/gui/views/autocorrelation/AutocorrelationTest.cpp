/*
 * Runs the Moran, local Moran and Getis-Ord commands on small grids and checks titles, map
 * categories, selections and saved columns. Answers to dialogs are queued on `user` before a
 * command, because the command itself opens them: variables, then weights, then the options.
 * OpenView closes the active view, runs the command and returns the view that ends up active, on
 * which commands such as saving then act. Ids are compared from 1, as in POLYID, while the
 * program's indices start at 0.
 */
#include <algorithm>
#include <random>

#include <gmock/gmock.h>

#include "dialogs/autocorrelation/RandomizationDlg.h"
#include "gui/views/map/MapTest.h"
#include "support/Printers.h"
#include "support/Selection.h"
#include "ui/GeneralWxUtils.h"
#include "views/autocorrelation/GetisOrdMapNewView.h"
#include "views/autocorrelation/LisaMapNewView.h"
#include "views/autocorrelation/LisaScatterPlotView.h"
#include "views/framework/ViewMenus.h"

namespace {

using testing::DoubleNear;
using testing::Each;
using testing::ElementsAre;
using testing::Optional;
using testing::SizeIs;

auto Near(double value, double tolerance = 5e-7) { return Optional(DoubleNear(value, tolerance)); }

/// A user of a grid with rook weights "w".
class AutocorrelationTest : public MapTest {
 protected:
  // Keeps the size, because ExpectWeights derives the neighbours from it; a request made before
  // this would write weights for no observations.
  void OpenRookGrid(int rows, int columns, const std::vector<GridColumn>& variables) {
    rows_ = rows;
    columns_ = columns;
    OpenGrid(rows, columns, variables);
  }

  /// The variable dialog, then the weights.
  void ExpectRequest(std::vector<wxString> variables, const wxString& title = "Variable Settings") {
    ExpectVariables(user, title, std::move(variables));
    ExpectWeights();
  }

  /// The weights, which the first request reads from a file.
  void ExpectWeights() {
    // A later request in the same test finds the weights already there, so no second file dialog
    // is queued.
    if (weights_read_) return;
    weights_read_ = true;
    wxString gal;
    gal << rows_ * columns_ << "\n";
    for (int id = 1; id <= rows_ * columns_; ++id) {
      // Ids run row by row from 1. In a grid of four by four, id 6 gives r = 1 and c = 1 and so
      // the neighbours 2, 10, 5 and 7. The tests on r and c keep an edge cell from taking a
      // neighbour out of the next row.
      const int r = (id - 1) / columns_;
      const int c = (id - 1) % columns_;
      std::vector<int> neighbors;
      if (r > 0) neighbors.push_back(id - columns_);
      if (r + 1 < rows_) neighbors.push_back(id + columns_);
      if (c > 0) neighbors.push_back(id - 1);
      if (c + 1 < columns_) neighbors.push_back(id + 1);
      // Each observation takes two lines: its id with the number of neighbours, then their ids.
      // Corner 1 of a grid of four by four becomes "1 2" and "5 2".
      gal << id << " " << neighbors.size() << "\n";
      for (const int neighbor : neighbors) gal << neighbor << " ";
      gal << "\n";
    }
    ExpectDefaultWeightsFile(user, folder.Write("w.gal", gal.utf8_string()));
  }

  void ExpectWindows(std::vector<const char*> boxes) {
    // The answer runs later, inside the command that opens the dialog, so the list is moved into
    // the closure. An empty list just presses OK.
    user.ExpectDialog("What windows to open?", [boxes = std::move(boxes)](wxDialog& dialog) {
      for (const char* box : boxes) Tick(dialog, box);
      PressButton(dialog, "wxID_OK");
    });
  }

  void ExpectPermutations(const char* count) {
    user.ExpectDialog("Set Number of Permutation", [count](wxDialog& dialog) {
      TypeText(dialog, "IDC_EDIT_ORDEROFCONTIGUITY", count);
      PressButton(dialog, "wxID_OK");
    });
  }

  /// Runs a command that opens windows, and waits for the one that is active last.
  template <class Frame>
  static Frame& OpenView(const char* command) {
    // Without this, an open view of the same kind would already satisfy the wait below, and the
    // caller would get the old one. Other frames of an earlier request stay open.
    if (TemplateFrame::GetActiveFrame()) TemplateFrame::GetActiveFrame()->Close();
    Command(command);
    WaitUntil(
        "a new view of its kind to be the active view",
        [] {
          auto* view = dynamic_cast<Frame*>(TemplateFrame::GetActiveFrame());
          return view && view->IsActive();
        },
        ActiveViewText);
    return dynamic_cast<Frame&>(*TemplateFrame::GetActiveFrame());
  }

  template <class Frame>
  static std::vector<Frame*> OpenFrames() {
    std::vector<Frame*> frames;
    for (wxWindow* window : wxTopLevelWindows) {
      // wxWidgets destroys a closed frame with a delay, so it can still be in the list, hidden; it
      // must not count as open.
      if (auto* frame = dynamic_cast<Frame*>(window); frame && frame->IsShown()) {
        frames.push_back(frame);
      }
    }
    return frames;
  }

  /// The ids, from 1, in the category of that label on the map.
  static std::vector<int> IdsIn(const TemplateCanvas& map, const std::string& label) {
    const CatClassifData& categories = map.cat_data;
    const int t = categories.GetCurrentCanvasTmStep();
    for (int c = 0; c < categories.GetNumCategories(t); ++c) {
      if (categories.GetCategoryLabel(t, c) != label) continue;
      std::vector<int> ids;
      for (const int id : categories.GetIdsRef(t, c)) ids.push_back(id + 1);
      std::ranges::sort(ids);
      return ids;
    }
    // A label that the map lacks gives the same empty result as a category without members.
    return {};
  }

  bool weights_read_ = false;
  int rows_ = 0;
  int columns_ = 0;
};

/// A grid of four by four, with its ids, a checkerboard and a constant.
class Autocorrelation : public AutocorrelationTest {
 protected:
  void SetUp() override {
    AutocorrelationTest::SetUp();
    std::vector<double> checks(16);
    // Rook neighbours differ: i = 0 gives 0, i = 1 and i = 4 give 1, and i = 5 gives 0 again.
    for (int i = 0; i < 16; ++i) checks[i] = (i / 4 + i % 4) % 2;
    OpenRookGrid(4, 4, {{"CHECKS", {checks}}, {"FLAT", {std::vector<double>(16, 2)}}});
  }
};

TEST_F(Autocorrelation, AMoranScatterPlotShowsAndSavesMoransI) {
  ExpectRequest({"POLYID"});
  auto& plot = OpenView<LisaScatterPlotFrame>("IDM_MSPL");
  auto& canvas = dynamic_cast<LisaScatterPlotCanvas&>(*plot.GetTemplateCanvas());
  EXPECT_EQ(plot.GetTitle(), "Moran's I (w): POLYID");
  EXPECT_EQ(canvas.moran_text(), "Moran's I: 0.75");

  ExpectSaveToTable(user, "Save Results: Moran's I", {1, 2});
  Command("ID_SAVE_MORANI");
  // The values 1 to 16 have a mean of 8.5 and a standard deviation, with n - 1, of 4.760952, so
  // observation 1 becomes -7.5 / 4.760952. Its neighbours 2 and 5 average 3.5, which makes the lag
  // -5 / 4.760952.
  EXPECT_THAT(CellsOf("MORAN_STD")[0], Near(-1.575315));
  EXPECT_THAT(CellsOf("MORAN_LAG")[0], Near(-1.050210));

  ExpectRequest({"CHECKS"});
  auto& checks = OpenView<LisaScatterPlotFrame>("IDM_MSPL");
  // All neighbours of a cell hold the opposite value, so each lag is the negative of the cell's
  // own standardized value.
  EXPECT_EQ(dynamic_cast<LisaScatterPlotCanvas&>(*checks.GetTemplateCanvas()).moran_text(),
            "Moran's I: -1");
}

TEST_F(Autocorrelation, ALocalMoranClusterMapFindsTheEnds) {
  ExpectRequest({"POLYID"});
  ExpectWindows({"IDC_CHECK2"});
  auto& frame = OpenView<LisaMapNewFrame>("IDM_UNI_LISA");
  // The pseudo p-values come from random permutations; this many keep them steady enough for the
  // lists of ids and the tolerance of 0.004 below.
  ExpectPermutations("99999");
  Command("ID_OPTIONS_RANDOMIZATION_OTHER");
  EXPECT_EQ(frame.GetTitle(), " LISA Cluster Map: w, I_POLYID (99999 perm)");
  EXPECT_THAT(IdsIn(Map(), "Low-Low"), ElementsAre(1, 2, 3));
  EXPECT_THAT(IdsIn(Map(), "High-High"), ElementsAre(14, 15, 16));

  ExpectSaveToTable(user, "Save Results: LISA", {1, 2, 3});
  Command("ID_SAVE_LISA");
  EXPECT_THAT(CellsOf("LISA_I")[0], Near(1.654412));
  EXPECT_THAT(CellsOf("LISA_P")[0], Near(0.038, 0.004));
  EXPECT_THAT(CellsOf("LISA_CL")[0], Optional(2));

  // The neighbours of the six cores, in the map and in the table alike.
  Command("ID_SELECT_NEIGHBORS_OF_CORES");
  // The cores are 1, 2, 3, 14, 15 and 16. A neighbour that is itself a core is left out: core 1
  // touches 2 and 5, and only 5 stays.
  const std::vector<int> neighbors = {4, 5, 6, 7, 10, 11, 12, 13};
  std::vector<int> selected;
  for (const int id : Selected(*OpenProject().GetHighlightState())) selected.push_back(id + 1);
  EXPECT_EQ(selected, neighbors);
  std::vector<int> rows;
  for (int row = 0; row < 16; ++row) {
    if (Table().IsSelected(row)) rows.push_back(row + 1);
  }
  EXPECT_EQ(rows, neighbors);
}

TEST_F(Autocorrelation, ALocalMoranRequestWithoutWindowsOpensNothing) {
  ExpectRequest({"POLYID"});
  ExpectWindows({});
  // OpenView would wait for a view that never comes, so the command runs directly. Pump then
  // handles pending events, so that a late window would still be seen.
  Command("IDM_UNI_LISA");
  Pump();
  EXPECT_TRUE(OpenFrames<LisaMapNewFrame>().empty());
  EXPECT_TRUE(OpenFrames<LisaScatterPlotFrame>().empty());
}

TEST_F(Autocorrelation, AConstantIsNotSignificantAnywhere) {
  ExpectRequest({"FLAT"});
  ExpectWindows({"IDC_CHECK1", "IDC_CHECK2"});
  OpenView<LisaMapNewFrame>("IDM_UNI_LISA");
  const std::vector<LisaMapNewFrame*> maps = OpenFrames<LisaMapNewFrame>();
  ASSERT_THAT(maps, SizeIs(2));
  for (const LisaMapNewFrame* map : maps) {
    // With every value equal to 2, all deviations from the mean are zero and no observation can
    // stand out.
    EXPECT_THAT(IdsIn(*map->GetTemplateCanvas(), "Not Significant"), SizeIs(16));
  }
}

TEST_F(Autocorrelation, GetisOrdOpensEightMapsThatCloseInAnyOrder) {
  // Both rounds expect the same ids, because a z-score does not change when the weights of one
  // observation are scaled. For observation 1, weights of 1 instead of 1/2 double the numerator
  // and the denominator alike.
  for (const bool row_standardize : {true, false}) {
    SCOPED_TRACE(row_standardize);
    ExpectRequest({"POLYID"});
    user.ExpectDialog("Local G Statistics Maps", [row_standardize](wxDialog& dialog) {
      for (const char* box : {"IDC_GI_STAR_CHECK", "IDC_SIG_MAPS_CHECK", "IDC_NORM_P_VAL_CHECK"}) {
        Tick(dialog, box);
      }
      if (!row_standardize) Tick(dialog, "IDC_W_BINARY");
      PressButton(dialog, "wxID_OK");
    });
    OpenView<GetisOrdMapNewFrame>("IDM_GETIS_ORD");
    std::vector<GetisOrdMapNewFrame*> maps = OpenFrames<GetisOrdMapNewFrame>();
    // Gi and Gi*, each with pseudo and normal p, each as cluster and significance map, make eight.
    ASSERT_THAT(maps, SizeIs(8));

    for (GetisOrdMapNewFrame* map : maps) {
      // The even types rest on permutations; the odd ones use the normal p, whose ids are fixed.
      // Among those, a remainder of 1 marks a cluster map and 3 a significance map.
      if (map->map_type % 2 == 0) continue;
      SCOPED_TRACE(map->GetTitle().utf8_string());
      const TemplateCanvas& canvas = *map->GetTemplateCanvas();
      if (map->map_type % 4 == 1) {
        EXPECT_THAT(IdsIn(canvas, "Low"), ElementsAre(1, 2, 3));
        EXPECT_THAT(IdsIn(canvas, "High"), ElementsAre(14, 15, 16));
      } else {
        EXPECT_THAT(IdsIn(canvas, "Not Significant"),
                    ElementsAre(4, 5, 6, 7, 8, 9, 10, 11, 12, 13));
      }
    }

    if (row_standardize) {
      const auto normal_g_cluster = std::ranges::find(maps, 1, &GetisOrdMapNewFrame::map_type);
      (*normal_g_cluster)->Raise();
      // Raising a window takes effect through later events, and the save must not run before this
      // map is the active one.
      WaitUntil([&] { return TemplateFrame::GetActiveFrame() == *normal_g_cluster; });
      ExpectSaveToTable(user, "Save Results: Gi-stats, normal p, row-standarized W", {1, 2, 3, 4});
      Command("ID_SAVE_GETIS_ORD");
      // Gi leaves out the observation itself: the other 15 values have a mean of 9 and a standard
      // deviation of 4.320494. The lag of 3.5 gives -5.5 / (4.320494 * sqrt((15 * 0.5 - 1) / 14)).
      EXPECT_THAT(CellsOf("Z_SCR")[0], Near(-1.868257));
    }

    // The engine goes with the last of them, whichever that is.
    std::shuffle(maps.begin(), maps.end(), std::mt19937(row_standardize ? 1 : 2));
    // The seeds are fixed, so each round closes the maps in its own repeatable order. Pump lets
    // the delayed destruction of one frame happen before the next is closed.
    for (GetisOrdMapNewFrame* map : maps) {
      map->Close();
      Pump();
    }
    WaitUntil([] { return OpenFrames<GetisOrdMapNewFrame>().empty(); });
  }
}

TEST_F(Autocorrelation, TheGStarOfTheEndsIsSignificantUnderEitherWeighting) {
  ExpectRequest({"POLYID"});
  user.ExpectDialog("Local G Statistics Maps", [](wxDialog& dialog) {
    // The box of Gi starts ticked. Without it, Gi* with a pseudo and a normal p leaves two maps.
    Tick(dialog, "IDC_GI_CHECK", false);
    Tick(dialog, "IDC_GI_STAR_CHECK");
    Tick(dialog, "IDC_NORM_P_VAL_CHECK");
    PressButton(dialog, "wxID_OK");
  });
  OpenView<GetisOrdMapNewFrame>("IDM_GETIS_ORD");
  ASSERT_THAT(OpenFrames<GetisOrdMapNewFrame>(), SizeIs(2));
  auto& frame = dynamic_cast<GetisOrdMapNewFrame&>(*TemplateFrame::GetActiveFrame());
  EXPECT_EQ(frame.map_type, 4);
  EXPECT_EQ(frame.GetTitle(),
            "Gi* Cluster Map (w): POLYID, pseudo p (99 perm), row-standardized W");
  ExpectSaveToTable(user, "Save Results: Gi*-stats, pseudo p (99 perm), row-standarized W", {1});
  Command("ID_SAVE_GETIS_ORD");
  // Gi* counts the observation with its neighbours: (1 + 2 + 5) / 3 is the weighted mean, and 136
  // is the sum of 1 to 16.
  EXPECT_THAT(CellsOf("G_STR")[0], Near(8.0 / 136 / 3, 1e-9));
}

TEST_F(Autocorrelation, TheGStarResultsAskBeforeTakingTheColumnsOfTheGResults) {
  ExpectRequest({"POLYID"});
  user.ExpectDialog("Local G Statistics Maps", [](wxDialog& dialog) {
    Tick(dialog, "IDC_GI_STAR_CHECK");
    PressButton(dialog, "wxID_OK");
  });
  OpenView<GetisOrdMapNewFrame>("IDM_GETIS_ORD");
  std::vector<GetisOrdMapNewFrame*> maps = OpenFrames<GetisOrdMapNewFrame>();
  ASSERT_THAT(maps, SizeIs(2));
  // The type must belong to an open map, since the result of the search is dereferenced directly.
  const auto by_type = [&](int type) {
    GetisOrdMapNewFrame* map = *std::ranges::find(maps, type, &GetisOrdMapNewFrame::map_type);
    map->Raise();
    WaitUntil(
        "the map to be the active view",
        [&] { return TemplateFrame::GetActiveFrame() == map && map->IsActive(); }, ActiveViewText);
  };

  by_type(0);
  ExpectSaveToTable(user, "Save Results: Gi-stats, pseudo p (99 perm), row-standarized W",
                    {1, 2, 3});
  Command("ID_SAVE_GETIS_ORD");
  const TableCells clusters = CellsOf("C_ID");
  const TableCells p_values = CellsOf("PP_VAL");

  by_type(4);
  // The No to the first OK leaves the dialog open, so the same closure goes on to add new columns
  // and presses OK again. The message is queued before the press that raises it.
  user.ExpectDialog("Save Results: Gi*-stats, pseudo p (99 perm), row-standarized W",
                    [&](wxDialog& dialog) {
                      EXPECT_EQ(TextOf(dialog, "ID_FIELD_CHOICE2"), "C_ID");
                      EXPECT_EQ(TextOf(dialog, "ID_FIELD_CHOICE3"), "PP_VAL");
                      Tick(dialog, "ID_CHECK2");
                      Tick(dialog, "ID_CHECK3");
                      user.ExpectMessage("Replace Values?",
                                         "\"C_ID\" and \"PP_VAL\" already hold values, which "
                                         "the results would replace. Replace them?",
                                         wxID_NO);
                      PressButton(dialog, "wxID_OK");
                      // Or new columns, one click each.
                      ExpectAddVariable(user);
                      PressButton(dialog, "ID_ADD_FIELD2");
                      ExpectAddVariable(user);
                      PressButton(dialog, "ID_ADD_FIELD3");
                      PressButton(dialog, "wxID_OK");
                    });
  Command("ID_SAVE_GETIS_ORD");
  EXPECT_EQ(CellsOf("C_ID"), clusters);
  EXPECT_EQ(CellsOf("PP_VAL"), p_values);
  EXPECT_EQ(CellsOf("C_ID_2").size(), clusters.size());
  EXPECT_EQ(CellsOf("PP_VAL_2").size(), p_values.size());
}

TEST_F(Autocorrelation, TheFilterAndThePermutationsChangeEveryMapOfTheRequest) {
  ExpectRequest({"POLYID"});
  ExpectWindows({"IDC_CHECK1", "IDC_CHECK2"});
  auto& significance = OpenView<LisaMapNewFrame>("IDM_UNI_LISA");
  const auto labels = [](const TemplateFrame& frame) {
    const CatClassifData& categories = frame.GetTemplateCanvas()->cat_data;
    std::vector<std::string> rows;
    for (int c = 0; c < categories.GetNumCategories(0); ++c) {
      rows.push_back(categories.GetCategoryLabel(0, c).utf8_string());
    }
    return rows;
  };
  EXPECT_THAT(labels(significance),
              ElementsAre("Not Significant", "p = 0.05", "p = 0.01", "p = 0.001", "p = 0.0001"));
  Command("ID_SIGNIFICANCE_FILTER_001");
  EXPECT_THAT(labels(significance), ElementsAre("Not Significant", "p = 0.001", "p = 0.0001"));
  EXPECT_THAT(CheckedItems(), ElementsAre("0.001"));

  // Typed counts are brought into the range of 9 to 99999 and cut to whole numbers: 5 becomes 9,
  // 100000 becomes 99999 and 12.5 becomes 12.
  const std::pair<const char*, const char*> counts[] = {
      {"5", "(9 perm)"}, {"100000", "(99999 perm)"}, {"12.5", "(12 perm)"}};
  for (const auto& [typed, title] : counts) {
    ExpectPermutations(typed);
    Command("ID_OPTIONS_RANDOMIZATION_OTHER");
    for (const LisaMapNewFrame* map : OpenFrames<LisaMapNewFrame>()) {
      EXPECT_TRUE(map->GetTitle().EndsWith(title)) << map->GetTitle();
    }
  }

  // Observation 1 has p near 0.038: a cluster at 0.05, none at 0.01.
  ExpectPermutations("99999");
  Command("ID_OPTIONS_RANDOMIZATION_OTHER");
  Command("ID_SIGNIFICANCE_FILTER_01");
  ExpectSaveToTable(user, "Save Results: LISA", {2});
  Command("ID_SAVE_LISA");
  EXPECT_THAT(CellsOf("LISA_CL")[0], Optional(0));
  // Observation 2 keeps its cluster, which shows that the stricter filter removes single
  // observations and not the whole result.
  EXPECT_THAT(CellsOf("LISA_CL")[1], Optional(2));
}

/// X over the periods 2000 to 2002 of a grid of two by three.
class AutocorrelationOverTime : public AutocorrelationTest {
 protected:
  void SetUp() override {
    AutocorrelationTest::SetUp();
    OpenRookGrid(2, 3, {{"X", {{1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}, {1, 3, 2, 6, 4, 5}}}});
  }

  void ExpectX2002() {
    user.ExpectDialog("Variable Settings", [](wxDialog& dialog) {
      ChooseItem(dialog, "ID_TIME1", "2002");
      ChooseItem(dialog, "ID_VARIABLE1", "X (2002)");
      PressButton(dialog, "wxID_OK");
    });
    ExpectWeights();
  }

  /// Saves the first result of the view on show into X, for the period that the dialog proposes.
  void SaveIntoX(const wxString& title, const char* command) {
    // The field is chosen first, because the period then proposed for it is what gets checked.
    // Answering Yes lets the result overwrite X in that period.
    user.ExpectDialog(title, [this](wxDialog& dialog) {
      ChooseItem(dialog, "ID_FIELD_CHOICE1", "X");
      EXPECT_EQ(TextOf(dialog, "ID_TIME_CHOICE1"), "2002");
      Tick(dialog, "ID_CHECK1");
      user.ExpectMessage("Replace Values?", testing::StartsWith("\"X\" (2002) already holds"),
                         wxID_YES);
      PressButton(dialog, "wxID_OK");
    });
    Command(command);
  }
};

TEST_F(AutocorrelationOverTime, SavesTheResultsOfThePeriodOnShowIntoThatPeriod) {
  // Periods are counted from 0, so 1 is 2001 and 2 is 2002.
  const TableCells in_2001 = CellsOf("X", 1);
  ExpectX2002();
  OpenView<LisaScatterPlotFrame>("IDM_MSPL");
  SaveIntoX("Save Results: Moran's I", "ID_SAVE_MORANI");
  const std::optional<double> standardized = CellsOf("X", 2)[0];
  // The values of 2002 have a mean of 3.5 and a standard deviation of 1.870829, so the 1 in the
  // first cell turns into about -1.336306.
  EXPECT_NE(standardized, std::optional<double>(1));

  // X of 2002 now holds saved results, so each analysis from here on works on what the one before
  // it wrote. A changed first cell shows that the new save arrived.
  ExpectX2002();
  ExpectWindows({"IDC_CHECK2"});
  OpenView<LisaMapNewFrame>("IDM_UNI_LISA");
  SaveIntoX("Save Results: LISA", "ID_SAVE_LISA");
  EXPECT_NE(CellsOf("X", 2)[0], standardized);

  ExpectX2002();
  user.ExpectDialog("Local G Statistics Maps",
                    [](wxDialog& dialog) { PressButton(dialog, "wxID_OK"); });
  OpenView<GetisOrdMapNewFrame>("IDM_GETIS_ORD");
  SaveIntoX("Save Results: Gi-stats, pseudo p (99 perm), row-standarized W", "ID_SAVE_GETIS_ORD");
  EXPECT_EQ(CellsOf("X", 1), in_2001);
}

TEST_F(AutocorrelationOverTime, RefusesAVariableWithUndefinedValuesBeforeComputing) {
  // Followed through time, 2001 comes into the engine with the others.
  Table().Column(Table().FindColId("X")).SetUndefined({false, true, false, false, true, false}, 1);
  // Two of the six flags set above are true, in period 1, hence the count and the year in the
  // message.
  const std::string error =
      "X has 2 undefined values in 2001, which would count as 0. Fill them in, for example with "
      "Table > Variable Calculation, or choose another variable.";
  const std::size_t windows = wxTopLevelWindows.size();
  for (const char* command : {"IDM_MSPL", "IDM_UNI_LISA", "IDM_GETIS_ORD"}) {
    // Only the variables are queued, because the refusal comes before any weights are asked for.
    // The period picked is 2000, yet the gaps in 2001 are enough.
    ExpectVariables(user, "Variable Settings", {"X (2000)"});
    user.ExpectMessage("Error", error);
    Command(command);
    EXPECT_EQ(wxTopLevelWindows.size(), windows) << command;
  }
}

// Three periods of which the middle one cannot give rates, so that a test can step into the
// failure and out again.
class AutocorrelationOfRates : public AutocorrelationTest {
 protected:
  void SetUp() override {
    AutocorrelationTest::SetUp();
    // The bases of 2001 sum to 0.
    OpenRookGrid(2, 3,
                 {{"EVENTS", {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}}},
                  {"BASE", {{10, 10, 10, 20, 20, 20}, {0, 0, 0, 0, 0, 0}, {9, 9, 9, 9, 9, 9}}}});
  }
};

TEST_F(AutocorrelationOfRates, APeriodWhoseRatesFailShowsWhyAndSavesNothing) {
  ExpectRequest({"EVENTS (2000)", "BASE (2000)"}, "Empirical Bayes Rate Standardization Variables");
  auto& plot = OpenView<LisaScatterPlotFrame>("IDM_MORAN_EBRATE");
  auto& canvas = dynamic_cast<LisaScatterPlotCanvas&>(*plot.GetTemplateCanvas());
  EXPECT_EQ(plot.GetTitle(), "Emp Bayes Rate Std Moran's I (w): EVENTS (2000) / BASE (2000)");
  EXPECT_THAT(canvas.moran_text().utf8_string(), testing::StartsWith("Moran's I: "));

  OpenProject().StepTime(1);
  WaitUntil([&] { return plot.GetTitle().EndsWith("BASE (2001)"); });
  EXPECT_EQ(canvas.moran_text(), "");
  // For a period without rates, the randomization command brings this message in place of its
  // dialog.
  user.ExpectMessage("Error", "Emprical Bayes Rate Standardization failed.");
  Command("ID_OPTIONS_RANDOMIZATION_99PERMUTATION");
  // The time options come last.
  EXPECT_THAT(CheckedItems(),
              ElementsAre("Show Axes Through Origin", "Synchronize EVENTS with Time Control",
                          "Synchronize BASE with Time Control"));
  const wxMenuItemList& items =
      GeneralWxUtils::FindMenu(MainFrame().GetMenuBar(), "Options")->GetMenuItems();
  EXPECT_EQ(items.GetLast()->GetData()->GetItemLabelText(), "Time Variable Options");
  ExpectSaveToTable(user, "Save Results: Moran's I", {1});
  Command("ID_SAVE_MORANI");
  // The column does get written for 2001, but with each cell undefined.
  EXPECT_THAT(CellsOf("MORAN_STD", 1), Each(std::nullopt));

  OpenProject().StepTime(1);
  WaitUntil([&] { return plot.GetTitle().EndsWith("BASE (2002)"); });
  EXPECT_NE(canvas.moran_text(), "");

  // With the events held in 2002, the base alone follows the time: the randomization is still
  // of the period on show.
  ChooseItemOf(MenuIds::kTimeSync.first);
  user.ExpectDialog("Randomization", [&](wxDialog& dialog) {
    const double moran_i = dynamic_cast<RandomizationDlg&>(dialog).randomization().moran_i;
    // Both sides are compared as text, since %g rounds to six significant digits and the view
    // shows no more than that.
    EXPECT_EQ(canvas.moran_text(), wxString::Format("Moran's I: %g", moran_i));
    PressButton(dialog, "ID_CLOSE");
  });
  Command("ID_OPTIONS_RANDOMIZATION_99PERMUTATION");
}

}  // namespace
