/*
 * Checks reading and writing of GAL and GWT weights files. The reader tests write a text to a
 * temporary file, read it against a table of three records, and compare both the neighbour lists
 * and the exact messages shown to the user. The writer tests compare the bytes of the saved files
 * and make sure that a failed save leaves the old file as it was.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "project/ProjectLoading.h"
#include "support/FailingDisk.h"
#include "support/FileBytes.h"
#include "support/Gal.h"
#include "support/RecordedMessages.h"
#include "support/TempFolder.h"
#include "weights/WeightsReader.h"
#include "weights/WeightsWriter.h"

namespace {

using testing::ElementsAre;
using WeightUtils::ReadGal;
using WeightUtils::ReadGwtAsGal;

// Holds one small table against which all texts are read. Its records 0, 1 and 2 have the ids 10,
// 20 and 0, so an id misread as 0 would match a real record and go unnoticed without a check.
class WeightsReader : public testing::Test {
 protected:
  using Reader = decltype(&ReadGal);

  // Overwrites the same file on each call, so the cases of a table run independently. The result
  // is empty when the reader refuses the file.
  std::optional<GalArray> Read(Reader reader, const std::string& text) {
    return reader(folder.Write("w", text), *project->GetGridBase());
  }

  // Members are built in the order of declaration: the project's initializer writes into the
  // folder, so the folder has to come first. The recorder also precedes the project and is in
  // place while the table loads.
  TempFolder folder;
  RecordedMessages messages;
  // Each column serves certain cases. The large WIDE values differ by 1, which a double cannot
  // tell apart, so ids must be compared as integers. TWICE repeats a value, RATE has a decimal
  // place, GAP is empty in record 2, and HUGE holds a number there that does not fit in 64 bits.
  const std::unique_ptr<Project> project =
      LoadDbfProject(
          folder.Write("t.dbf", DbfBytes({{"ID", 'N', 2},
                                          {"WIDE", 'N', 18},
                                          {"TWICE", 'N', 2},
                                          {"RATE", 'N', 4, 1},
                                          {"GAP", 'N', 2},
                                          {"HUGE", 'N', 20}},
                                         {{"10", "-5", "1", "1.0", "1", "1"},
                                          {"20", "900000000000000001", "1", "2.0", "",
                                           "99999999999999999999"},
                                          {"0", "900000000000000000", "2", "3.0", "0", "0"}})))
          .project;
};

// Every text describes the same weights: record 0 has the neighbours 2 and 1 in that order, record
// 1 has 0, record 2 has none. The texts vary line ends, blank lines, tabs, plus signs, the case of
// the field name and the order of records. Ids beyond the stated count are ignored, as in the line
// "+10 20" after a count of 1. When the first number is not 0, ids mean record order, counted from
// the lowest id found: with -7 to -5, -7 is record 0.
TEST_F(WeightsReader, TakesFilesAsOthersWriteThem) {
  const struct {
    Reader reader;
    const char* text;
  } cases[] = {
      {ReadGal, "0 3 zones ID\r\n10 2\r\n0 20\r\n20 1\r\n10\r\n0 0\r\n\r\n"},
      {ReadGal, "0\t3 zones id more\n\n20  1 words\n\n+10 20\n 10 2\n0\t20"},
      {ReadGal,
       "0 3 zones WIDE\n-5 2\n900000000000000000 900000000000000001\n"
       "900000000000000001 1\n-5\n"},
      {ReadGal, "3\n1 2\n3 2\n2 1\n1\n3 0\n"},
      {ReadGal, "3 0 zones ID\n2 0\n1 1\n0\n0 2\n2 1\n"},
      {ReadGal, "0 3 zones\n-7 2\n \n-5 -6\n-6 1\n-7\n-5 0\n  \n"},
      {ReadGwtAsGal, "0 3 zones ID\r\n10 0 1.5\r\n20 10 2e-3\r\n \r\n10 20"},
      {ReadGwtAsGal, "3\n1 3 1\n1 2 1\n2 1 1\n"},
  };
  for (const auto& [reader, text] : cases) {
    EXPECT_EQ(Read(reader, text), Gal({{2, 1}, {0}, {}})) << text;
  }
  // Records that the file does not mention get empty lists, and a last line of blanks is no
  // record.
  EXPECT_EQ(Read(ReadGal, "0 3 zones ID\n0 1\n10\n \t\n"), Gal({{}, {}, {0}}));
  // None of the files above may cause a message, whatever their layout.
  EXPECT_THAT(messages.Take(), testing::IsEmpty());
}

TEST_F(WeightsReader, RefusesBrokenFiles) {
  // The count is passed as text so that it can exceed 32 bits. 4294967299 is 2^32 + 3 and would
  // pass for the right count of 3 if it were cut to 32 bits.
  const auto wrong_count = [](const std::string& count) {
    return "The number of observations specified in chosen weights file is " + count +
           ", but the number in the current DBF Table is 3, which is incompatible.";
  };
  // Ids in record order must span exactly as many values as there are records: 1 to 4 spans four,
  // not three. The case with the lowest and highest 64-bit integers has a span that itself
  // overflows 64 bits.
  const auto wrong_span = [](const std::string& ends) {
    return "Record order specified, but found minimum and maximum observation values of " + ends +
           " which is incompatible with number of observations specified in first line of weights "
           "file: 3.";
  };
  const auto unknown = [](int line, int id,
                          const std::string& fault =
                              "does not exist in field \"ID of the DBF Table") {
    return "On line " + std::to_string(line) + " of weights file, observation id " +
           std::to_string(id) + " encountered which " + fault + ".";
  };
  // Each text breaks one rule, or two where the order of reporting matters. The field name %s must
  // appear unchanged in the message and not act as a format. 18446744073709551617 is 2^64 + 1 and
  // would look like a valid count of 1 if it wrapped round. When both ids of a GWT line are
  // unknown, as in "98 99", the second is the one named.
  const struct {
    Reader reader;
    const char* text;
    std::string message;
  } cases[] = {
      {ReadGal, "", wrong_count("0")},
      {ReadGwtAsGal, "0 4 zones ID\n", wrong_count("4")},
      {ReadGal, "4294967299\n", wrong_count("4294967299")},
      {ReadGal, "3\n1 0\n2 0\n4 0\n", wrong_span("1 and 4")},
      {ReadGwtAsGal, "3\n", wrong_span("0 and 0")},
      {ReadGwtAsGal, "3\n-9223372036854775808 9223372036854775807\n",
       wrong_span("-9223372036854775808 and 9223372036854775807")},
      {ReadGal, "0 3 zones %s\n",
       "Specified key value field \"%s\" on first line of weights file not found in currently "
       "loaded DBF Table."},
      {ReadGal, "0 3 zones RATE\n",
       "Specified key value field \"RATE\" on first line of weights file is not an integer type in "
       "the currently loaded DBF Table."},
      {ReadGwtAsGal, "0 3 zones TWICE\n",
       "Specified key value field \"TWICE\" in weights file contains duplicate values in the "
       "currently loaded DBF Table."},
      // A missing id is no 0.
      {ReadGal, "0 3 zones GAP\n0 0\n",
       "Specified key value field \"GAP\" of the currently loaded DBF Table has no value in "
       "record 2. A record without an id matches none of the weights file."},
      {ReadGwtAsGal, "0 3 zones HUGE\n",
       "Specified key value field \"HUGE\" of the currently loaded DBF Table holds a whole number "
       "beyond what 64 bits can hold in record 2: 99999999999999999999. A record without an id "
       "matches none of the weights file."},
      {ReadGal, "0 3 zones ID\n\n15 0\n", unknown(3, 15)},
      {ReadGal, "0 3 zones ID\r\n10 1\r\n\r\n99\r\n", unknown(4, 99)},
      {ReadGwtAsGal, "0 3 zones ID\n10 20\n-1 10\n", unknown(3, -1)},
      {ReadGwtAsGal, "0 3 zones ID\n98 99\n", unknown(2, 99)},
      {ReadGal, "3\n1 1\n4\n3 0\n", unknown(3, 4, "out allowed observation range of 1 through 3")},
      // The first fault in the file is the one reported.
      {ReadGal, "0 3 zones ID\n15 1\n\n99\n", unknown(2, 15)},
      {ReadGal, "0 3 zones ID\n10 1\n99\nten 0\n", unknown(3, 99)},
      {ReadGal, "0 3 zones ID\n10 2\n99 x\n", unknown(3, 99)},
      {ReadGal, "3\n1 1\n4\n3 1\n", unknown(3, 4, "out allowed observation range of 1 through 3")},
      // None of these may be taken for the row whose id is 0, nor blamed on an id.
      {ReadGal, "0 3 zones ID\n10 2\n20\n",
       "On line 3 of weights file, observation id 10 is given 2 neighbours, but its neighbour "
       "line lists 1."},
      {ReadGal, "0 3 zones ID\n10 1\n",
       "On line 2 of weights file, observation id 10 is given 1 neighbour, but no neighbour line "
       "follows."},
      {ReadGal, "0 3 zones ID\nten 0\n",
       "On line 2 of weights file, \"ten\" is not an observation id."},
      {ReadGal, "0 3 zones ID\n10 1\n20e+05\n",
       "On line 3 of weights file, \"20e+05\" is not an observation id."},
      {ReadGal, "0 3 zones ID\n10 9000000000000\n20 0\n",
       "On line 3 of weights file, observation id 10 is given 9000000000000 neighbours, but its "
       "neighbour line lists 2."},
      {ReadGwtAsGal, "0 3 zones ID\n10\n",
       "On line 2 of weights file, an observation id is missing."},
      {ReadGwtAsGal, "0 3 zones ID\nx1 20 1\n",
       "On line 2 of weights file, \"x1\" is not an observation id."},
      {ReadGwtAsGal, "3\n1 2\n2\n", "On line 3 of weights file, an observation id is missing."},
      // A count that is no whole number of 0 or more, which would be taken for 0, so that its
      // neighbour line would pass for a record.
      {ReadGal, "0 3 zones ID\n10 -1\n20\n",
       "On line 2 of weights file, \"-1\" is not a number of neighbours."},
      {ReadGal, "0 3 zones ID\n10 x\n20\n",
       "On line 2 of weights file, \"x\" is not a number of neighbours."},
      {ReadGal, "0 3 zones ID\n\n10 1.0\n20\n",
       "On line 3 of weights file, \"1.0\" is not a number of neighbours."},
      {ReadGal, "0 3 zones ID\n10 1\n20\n20 18446744073709551617\n10\n",
       "On line 4 of weights file, \"18446744073709551617\" is not a number of neighbours."},
      {ReadGal, "0 3 zones ID\n10\n20 0\n",
       "On line 2 of weights file, observation id 10 is given no number of neighbours."},
      {ReadGal, "3\n1 -1\n2\n3 0\n",
       "On line 2 of weights file, \"-1\" is not a number of neighbours."},
      {ReadGal, "3\n1 0\n2\n3 0\n",
       "On line 3 of weights file, observation id 2 is given no number of neighbours."},
      {ReadGal, "0 3 zones ID\n10 1\n99\n20 x\n", unknown(3, 99)},
      // The same for the numbers of the first line.
      {ReadGal, "0 x zones ID\n",
       "On line 1 of weights file, \"x\" is not a number of observations."},
      {ReadGwtAsGal, "3.0\n1 2 1\n",
       "On line 1 of weights file, \"3.0\" is not a number of observations."},
      {ReadGwtAsGal, "0 -3.5 zones ID\n",
       "On line 1 of weights file, \"-3.5\" is not a number of observations."},
  };
  // The file dialog that chose the file has gone by then.
  const std::string file =
      "Error: The weights file \"" + folder.Path("w").utf8_string() + "\" cannot be used.\n";
  for (const auto& [reader, text, message] : cases) {
    EXPECT_FALSE(Read(reader, text)) << text;
    // Exactly one message is expected per file, so a refusal may not be followed by further
    // complaints about later lines.
    EXPECT_THAT(messages.Take(), ElementsAre(file + message)) << text;
  }

  // A file that cannot be opened gives a message of its own, without the introduction used for
  // broken content.
  EXPECT_FALSE(ReadGal(folder.Path("absent.gal"), *project->GetGridBase()));
  EXPECT_THAT(messages.Take(),
              ElementsAre("Error: Problem opening \"" + folder.Path("absent.gal").utf8_string() +
                          "\": No such file or directory"));
}

// These files are accepted: the lists are returned as written, together with one message that sums
// up each kind of oddity by a count and its first occurrence.
TEST_F(WeightsReader, UsesSuspiciousListsAsTheyStandButSaysWhatIsSuspicious) {
  const std::string intro =
      "Message: The weights file is used as it stands, but it holds what may be mistakes:";
  // In the first case the ids 10 and 0 each start a second record, which makes 2. The later list
  // of id 10 is the one in the result.
  const std::string repeated =
      "records that repeat the id of an earlier record, whose list then replaces the earlier one: ";
  // Counts the extra entries, which also stay in the list. In a GWT file the same pair counts as
  // repeated even if its weights differ.
  const std::string twice = "neighbours listed again in the same list, which count again: ";
  // Counts observations, not entries: in the second case id 0 lists itself twice, yet the total
  // for the three ids is 3.
  const std::string self = "observations listed as their own neighbour: ";
  // Text that is no number counts here too, such as 1,5 with a comma, and so does 1e999, which is
  // too large for a double. A line without any weight is not counted, as the last line "0 10" of
  // the fifth case shows.
  const std::string weights =
      "weights of 0 or below, or that are not finite numbers, whose pairs are neighbours all the "
      "same: ";
  const struct {
    Reader reader;
    const char* text;
    GalArray gal;
    std::string message;
  } cases[] = {
      {ReadGal, "0 3 zones ID\n10 1\n20\n0 0\n20 1\n10\n10 2\n0 20\n0 0\n", Gal({{2, 1}, {0}, {}}),
       intro + "\n- " + repeated + "2 (the first: id 10)."},
      {ReadGal, "0 3 zones ID\n10 3\n20 20 10\n20 2\n20 0\n0 2\n0 0\n",
       Gal({{1, 1, 0}, {1, 2}, {2, 2}}),
       intro + "\n- " + twice + "2 (the first: id 20 in the list of id 10).\n- " + self +
           "3 (the first: id 10)."},
      {ReadGwtAsGal, "0 3 zones ID\n10 20 1\n10 20 2\n20 10 1\n", Gal({{1, 1}, {0}, {}}),
       intro + "\n- " + twice + "1 (the first: id 20 in the list of id 10)."},
      {ReadGwtAsGal, "3\n3 3 1\n1 2 1\n", Gal({{1}, {}, {2}}),
       intro + "\n- " + self + "1 (the first: id 3)."},
      {ReadGwtAsGal, "0 3 zones ID\n10 20 1\n\n10 0 0.0\n20 10 -2\n0 10\n", Gal({{1, 2}, {0}, {0}}),
       intro + "\n- " + weights + "2 (the first: \"0.0\" on line 4)."},
      {ReadGwtAsGal, "0 3 zones ID\n10 20 NaN\n20 10 inf\n10 0 -inf\n0 10 1e999\n20 0 1,5\n",
       Gal({{1, 2}, {0, 2}, {0}}), intro + "\n- " + weights + "5 (the first: \"NaN\" on line 2)."},
  };
  for (const auto& [reader, text, gal, message] : cases) {
    EXPECT_EQ(Read(reader, text), gal) << text;
    // Taking the messages after each case keeps them from being counted towards the next one.
    EXPECT_THAT(messages.Take(), ElementsAre(message)) << text;
  }
}

// The last id is negative and does not fit in 32 bits, so it would come out changed if ids were
// narrowed on the way to the file.
const std::vector<std::int64_t> kIds = {10, 20, -3000000000};
const GalArray kGal = Gal({{1, 2}, {0}, {}});

// The weights are chosen for their formatting: one with more digits than are written, a short one,
// and one large enough for an exponent. The third observation has no neighbours.
GwtArray SomeGwt() {
  GwtArray gwt(3);
  gwt[0].Push({1, 0.333333333333});
  gwt[0].Push({2, 2.5});
  gwt[1].Push({0, 1.5e10});
  return gwt;
}

TEST(WeightsWriter, WritesBothFormats) {
  const TempFolder folder;
  // The path has no extension and .gal is added. White space in the layer name becomes
  // underscores, since spaces separate the words of the header, and the name ends at the first dot
  // here.
  EXPECT_TRUE(SaveGal(kGal, "/maps/my\tnew areas.v2.shp", folder.Path("weights"), "ID", kIds));
  // An observation without neighbours still gets its record, with a count of 0 and an empty
  // neighbour line.
  EXPECT_EQ(folder.Read("weights.gal"),
            "0 3 my_new_areas ID\r\n10 2\r\n-3000000000 20\r\n20 1\r\n10\r\n-3000000000 0\r\n\r\n");

  // The extension .gal is replaced by .gwt. In this format the layer name keeps "areas.v2" and
  // loses just the last extension.
  EXPECT_TRUE(SaveGwt(SomeGwt(), "/maps/my areas.v2.shp", folder.Path("w.gal"), "ID", kIds));
  // Weights have nine significant digits and are set to the right in 18 columns after a space.
  // 1.5e10 needs eleven digits before the point and so is written with an exponent. The
  // observation without neighbours has no line at all.
  EXPECT_EQ(folder.Read("w.gwt"),
            "0 3 my_areas.v2 ID\r\n"
            "10 20        0.333333333\r\n"
            "10 -3000000000                2.5\r\n"
            "20 10            1.5e+10\r\n");

  // Without a word for the layer, the key would be taken for it.
  EXPECT_TRUE(SaveGal(kGal, "/maps/.areas.shp", folder.Path("weights.gal"), "ID", kIds));
  EXPECT_THAT(folder.Read("weights.gal"), testing::StartsWith("0 3 _ ID\r\n"));
}

TEST(WeightsWriter, ReportsEveryFailureAndKeepsTheOldFile) {
  const TempFolder folder;
  const wxString path = folder.Write("w.gal", "old");
  // Four saves that must fail: a folder that does not exist, an empty key name, two ids for three
  // observations, and weights without observations.
  EXPECT_FALSE(SaveGal(kGal, "/a.shp", folder.Path("absent/w"), "ID", kIds));
  EXPECT_FALSE(SaveGal(kGal, "/a.shp", path, "", kIds));
  EXPECT_FALSE(SaveGal(kGal, "/a.shp", path, "ID", std::span(kIds).first(2)));
  EXPECT_FALSE(SaveGwt({}, "/a.shp", path, "ID", {}));
  // Comparing the whole folder shows that the old text survived and that no partial or temporary
  // file was left beside it.
  EXPECT_THAT(folder.Contents(), ElementsAre(testing::Pair("w.gal", "old")));

  // The save is passed as a callable, so the helper decides when and how often it runs. Both
  // formats go through the same check.
  ExpectAllOrNothing(folder, [&] { return SaveGal(kGal, "/a.shp", path, "ID", kIds); });
  ExpectAllOrNothing(folder, [&] { return SaveGwt(SomeGwt(), "/a.shp", path, "ID", kIds); });
}

}  // namespace
