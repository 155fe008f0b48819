/*
 * Checks how a table column turns the bytes of a dbf field into numbers, dates and texts, how
 * commands, typing and resizing change them, and which bytes are written back. Most tests open a
 * column from literal cells with OpenColumn, act on it, and compare what Shown and WrittenCells
 * give. A column can hold the file's bytes, those bytes with parsed values, or values alone, and
 * getters such as GetUndefined bring about the parsing, so the order of calls matters and several
 * tests repeat their steps for each form. A reference from OpenColumn is not used once the next
 * column is opened.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

#include "support/RecordedMessages.h"
#include "table/ColumnWriting.h"
#include "table/TableTest.h"
#include "util/NumberText.h"
#include "util/Text.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Reals = std::vector<double>;
using Integers = std::vector<std::int64_t>;
using Column = TableTest;

constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();

TEST_F(Column, WhatIsNoNumberIsUndefinedAndCountsAsZero) {
  const DbfColContainer& reals =
      OpenColumn({"X", 'F', 6, 2}, {" 3.25 ", "7.5x", "", "***", "1e999", "-2.7"});
  EXPECT_THAT(Shown(), ElementsAre("3.25", "", "", "", "", "-2.70"));
  // "7.5x" is undefined, yet GetDoubleVec still gives the 7.5 that it begins with, where
  // GetColData puts 0. "1e999" overflows a double and gives 0 in both.
  EXPECT_THAT(reals.GetUndefined(), ElementsAre(false, true, true, true, true, false));
  EXPECT_THAT(reals.GetDoubleVec(), ElementsAre(3.25, 7.5, 0, 0, 0, -2.7));
  // The fraction is dropped toward zero, so -2.7 gives -2 and not -3.
  EXPECT_THAT(reals.GetInt64Vec(), ElementsAre(3, 7, 0, 0, 0, -2));
  EXPECT_THAT(table->GetColData(0), ElementsAre(ElementsAre(3.25, 0, 0, 0, 0, -2.7)));
  EXPECT_THAT(Shown(), ElementsAre("3.25", "", "", "", "", "-2.70")) << "once they are parsed";

  Reals min;
  Reals max;
  // The undefined cells count as 0, which lies between -2.7 and 3.25. If the 7.5 left from "7.5x"
  // were taken, it would be the maximum.
  table->GetMinMaxVals(0, min, max);
  EXPECT_THAT(min, ElementsAre(-2.7));
  EXPECT_THAT(max, ElementsAre(3.25));

  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it comes out whole only when
  // integers are read without passing through one. Twenty nines exceed 64 bits and give an
  // undefined 0, while "4 2" is undefined but keeps its leading 4.
  const DbfColContainer& integers =
      OpenColumn({"N", 'N', 20},
                 {"-42", "4 2", TimeId("2001") + "xx", "9007199254740993", "99999999999999999999"});
  EXPECT_THAT(integers.GetInt64Vec(), ElementsAre(-42, 4, 2001, 9007199254740993, 0));
  EXPECT_THAT(integers.GetUndefined(), ElementsAre(false, true, false, false, true));
  EXPECT_FALSE(table->ChangedSinceLastSave());
}

TEST_F(Column, TextsAndDatesGiveNoNumbers) {
  // Eight zeros are how GDAL and others write a missing date.
  const DbfColContainer& dates = OpenColumn({"DAY", 'D', 8}, {"20240305", "", "00000000"});
  EXPECT_EQ(dates.GetCellText(2, 0), "") << "before the dates are parsed";
  EXPECT_EQ(dates.GetValueText(2, 0), "");
  EXPECT_THAT(dates.GetUndefined(), ElementsAre(false, true, true));
  EXPECT_THAT(Shown(), ElementsAre("2024 03 05", "", ""));
  EXPECT_THAT(dates.GetInt64Vec(), IsEmpty());
  EXPECT_THAT(dates.GetTrimmedTexts(), ElementsAre("20240305", "", "00000000"));
  // Both missing dates are undefined, but their bytes differ on writing: the empty cell becomes
  // eight blanks and the eight zeros stay zeros.
  EXPECT_THAT(WrittenCells(), ElementsAre("20240305", "        ", "00000000"));

  DbfColContainer& texts = OpenColumn({"NAME", 'C', 4}, {"12  ", "caf\xE9", ""});
  // Numbers given to a text column are ignored, so the texts, the flags and the unchanged state
  // checked below are those of the opened file. An empty text is a defined value, unlike an empty
  // date.
  texts.SetFromDoubleVec(Reals{1, 2, 3});
  EXPECT_THAT(Shown(), ElementsAre("12  ", "caf\xC3\xA9", "    "));
  EXPECT_THAT(texts.GetUndefined(), ElementsAre(false, false, false));
  EXPECT_THAT(table->GetColData(0), IsEmpty());
  EXPECT_FALSE(table->ChangedSinceLastSave());
}

TEST_F(Column, ANumberTooWideLosesDecimalsFirstAndIsThenClamped) {
  // Six characters hold 3.14 with both decimals. -123.46 would take seven, so one decimal goes and
  // -123.5 is left; 999.999 rounds up to 1000.00 and loses one as well. 999999.6 would round to
  // seven digits even without decimals, so it is clamped to 999999. The sign takes a place too,
  // which makes -99999 the lowest value. NAN and infinity have no digits to write and leave
  // blanks.
  OpenColumn({"X", 'N', 6, 2}, Texts(9))
      .SetFromDoubleVec(
          Reals{3.14159, -123.456, 999.999, 123456.4, 999999.6, -123456, 1e300, NAN, -INFINITY});
  EXPECT_THAT(WrittenCells(), ElementsAre("  3.14", "-123.5", "1000.0", "123456", "999999",
                                          "-99999", "999999", "      ", "      "));

  DbfColContainer& integers = OpenColumn({"N", 'N', 3}, Texts(4));
  integers.SetFromDoubleVec(Reals{-2.9, 123456, -100, 1e300});
  // The column keeps 123456 although its field has three characters; clamping to 999 happens when
  // the cell is written. 1e300 fits no 64-bit integer, so it is undefined at once and not clamped.
  EXPECT_THAT(integers.GetInt64Vec(), ElementsAre(-2, 123456, -100, 0));
  EXPECT_THAT(integers.GetUndefined(), ElementsAre(false, false, false, true));
  EXPECT_THAT(WrittenCells(), ElementsAre(" -2", "999", "-99", "   "));
}

// One third is written with its sixteen shortest digits and then zeros up to the eighteenth
// decimal. The literal -9007199254740993.0 is itself rounded to the double ending in 992, which is
// what the field shows. Where the whole part fills the field, as the sign and 24 digits of -1e23
// do in 25 characters, the decimal is dropped.
TEST_F(Column, ASavedRealHasNoDigitsBeyondThoseThatReadBackAsIt) {
  // The digits of the binary value beyond them belong to no number that was read or computed.
  const struct {
    double value;
    FieldBytes field;
    const char* written;
  } cases[] = {
      {12345678901234567000.0, {"X", 'N', 20, 1}, "12345678901234567000"},
      {1.2345678901234568e20, {"X", 'N', 24, 1}, " 123456789012345680000.0"},
      {-9007199254740993.0, {"X", 'N', 20, 2}, "-9007199254740992.00"},
      {0.1, {"X", 'N', 20, 18}, "0.100000000000000000"},
      {1.0 / 3, {"X", 'N', 20, 18}, "0.333333333333333300"},
      {1e22, {"X", 'N', 25, 1}, "10000000000000000000000.0"},
      // Its shortest digits have one more than its binary value, 99999999999999991611392.
      {1e23, {"X", 'N', 26, 1}, "100000000000000000000000.0"},
      {-1e23, {"X", 'N', 25, 1}, "-100000000000000000000000"},
  };
  for (const auto& [value, field, written] : cases) {
    SCOPED_TRACE(written);
    OpenColumn(field, {""}).SetFromDoubleVec(Reals{value});
    EXPECT_THAT(WrittenCells(), ElementsAre(written));
    // Filling up with zeros must not change the value: the written text has to parse to the very
    // double that was set.
    EXPECT_EQ(GenUtils::ParseDouble(WrittenCells()[0]), value);
  }
}

TEST_F(Column, AResultBeyond64BitsIsLeftUndefinedInAnIntegerColumn) {
  // The first value above the range of a 64-bit integer, whose largest is one less; its negative
  // is the smallest one and still fits.
  constexpr double kTwoTo63 = 9223372036854775808.0;
  const struct {
    double value;
    bool flagged;
    const char* written;
    // Whether WriteValues reports the cell. It counts finite values out of range that were not
    // flagged beforehand; NAN, infinity and flagged cells are undefined for other reasons.
    bool counted;
  } cases[] = {
      {1.23e19, false, "", true},
      {-1.23e19, false, "", true},
      {1e300, false, "", true},
      {-1e300, false, "", true},
      {kTwoTo63, false, "", true},
      {-kTwoTo63, false, "-9223372036854775808", false},
      {9.2e18, false, "9200000000000000000", false},
      {-2.9, false, "-2", false},
      {1e300, true, "", false},
      {NAN, false, "", false},
      {INFINITY, false, "", false},
  };
  Reals values;
  std::vector<bool> flags;
  Texts written;
  std::vector<bool> undefined;
  int counted = 0;
  for (const auto& c : cases) {
    values.push_back(c.value);
    flags.push_back(c.flagged);
    // Pads on the left to the field's 20 characters. The text may not be longer than that, or the
    // unsigned subtraction would wrap round; -2^63 takes exactly 20.
    written.push_back(std::string(20 - std::strlen(c.written), ' ') + c.written);
    undefined.push_back(*c.written == '\0');
    counted += c.counted;
  }

  DbfColContainer& integers = OpenColumn({"N", 'N', 20}, Texts(values.size()));
  EXPECT_EQ(WriteValues(integers, 0, values, &flags), counted);
  EXPECT_EQ(integers.GetUndefined(), undefined);
  EXPECT_EQ(WrittenCells(), written);
  // Without the flags the second 1e300 is out of range like the first, so six cells are counted
  // instead of five.
  EXPECT_EQ(WriteValues(integers, 0, values), counted + 1) << "1e300 unflagged";
  // An out-of-range value that was saturated instead of emptied would show up here as the largest
  // integer.
  EXPECT_THAT(integers.GetInt64Vec(), testing::Each(testing::Lt(kLargest)));

  // A real field holds such a number as far as it can.
  DbfColContainer& reals = OpenColumn({"X", 'N', 20, 2}, Texts(values.size()));
  EXPECT_EQ(WriteValues(reals, 0, values, &flags), 0);
}

TEST_F(Column, AnAssignedValueBeyond64BitsLeavesTheCellsUndefinedAndSaysHowMany) {
  DbfColContainer& integers = OpenColumn({"N", 'N', 20}, {"1", "2", "3"});
  RecordedMessages messages;
  // The first value goes to the selected rows and the second to the others. 1.23e19 is above 2^63,
  // about 9.22e18, so rows 0 and 2 are emptied while row 1 gets 5.
  AssignBySelection(integers, 0, {true, false, true}, 1.23e19, 5);
  EXPECT_THAT(Shown(), ElementsAre("", "5", ""));
  EXPECT_THAT(messages.Take(), ElementsAre(testing::HasSubstr("2 cells are left undefined")));

  // Without a second value the unselected row keeps the 5 from the call before.
  AssignBySelection(integers, 0, {true, false, true}, -1e300, std::nullopt);
  EXPECT_THAT(Shown(), ElementsAre("", "5", ""));
  EXPECT_THAT(messages.Take(), ElementsAre(testing::HasSubstr("2 cells are left undefined")));

  AssignBySelection(integers, 0, {true, false, true}, 7, 1e19);
  EXPECT_THAT(Shown(), ElementsAre("7", "", "7"));
  EXPECT_THAT(messages.Take(), ElementsAre(testing::HasSubstr("1 cell is left undefined")));

  AssignBySelection(integers, 0, {true, false, true}, 8, 9);
  EXPECT_THAT(Shown(), ElementsAre("8", "9", "8"));
  EXPECT_THAT(messages.Take(), IsEmpty());
}

TEST_F(Column, ACommandChangesOnlyTheCellsThatItAssigns) {
  // Both numbers exceed 64 bits, so their cells are undefined and have no value from which they
  // could be written again. Their digits survive a command only if the bytes of unassigned cells
  // are left alone.
  const std::string long_number = "99999999999999999999";
  const std::string shorter = " 9999999999999999999";
  const Texts file = {long_number, "1", shorter, "-42"};
  const auto unchanged = [&](const char* second, const char* fourth) {
    return Texts{long_number, second, shorter, fourth};
  };
  const struct {
    const char* command;
    std::function<void(DbfColContainer&)> run;
    Texts written;
  } cases[] = {
      {"assign the selected",
       [](DbfColContainer& column) {
         AssignBySelection(column, 0, {false, true, false, true}, 7, std::nullopt);
       },
       unchanged("                   7", "                   7")},
      {"assign the unselected",
       [](DbfColContainer& column) {
         AssignBySelection(column, 0, {true, false, true, false}, std::nullopt, -8);
       },
       unchanged("                  -8", "                  -8")},
      {"flag one more",
       [](DbfColContainer& column) {
         // Rows 0 and 2 are undefined already, so flagging them again must not blank their digits.
         // Row 1 is newly flagged and does lose its bytes.
         column.SetUndefined({true, true, true, false});
       },
       unchanged("                    ", "                 -42")},
      {"give some cells values",
       [](DbfColContainer& column) {
         // The first list of flags marks undefined values and the second chooses the cells to
         // assign. Row 3 is chosen and undefined, so its 6 is not written; rows 0 and 2 are not
         // chosen, so their zeros are ignored.
         column.SetCells(Integers{0, 5, 0, 6}, {false, false, false, true},
                         {false, true, false, true});
       },
       unchanged("                   5", "                    ")},
      {"give some cells reals",
       [](DbfColContainer& column) {
         // 5.5 is cut to 5, and 1e20 is out of range, which leaves its cell undefined and makes
         // the returned count 1.
         EXPECT_EQ(column.SetCells(Reals{0, 5.5, 0, 1e20}, {false, false, false, false},
                                   {false, true, false, true}),
                   1);
       },
       unchanged("                   5", "                    ")},
  };
  for (const auto& [command, run, written] : cases) {
    SCOPED_TRACE(command);
    // Once with the file's bytes alone, and once after GetUndefined has had them parsed.
    for (const bool parsed : {false, true}) {
      DbfColContainer& column = OpenColumn({"N", 'N', 20}, file);
      if (parsed) column.GetUndefined();
      run(column);
      EXPECT_EQ(WrittenCells(), written) << parsed;
      // Numbers are aligned to the right, so a blank last character means an empty cell, which
      // must be undefined.
      EXPECT_THAT(column.GetUndefined(),
                  ElementsAre(true, written[1].back() == ' ', true, written[3].back() == ' '));
    }
  }

  // Reals that are no numbers keep their bytes too.
  DbfColContainer& reals = OpenColumn({"X", 'N', 8, 2}, {"   *****", "    1.50", "1.5e1   "});
  // "1.5e1" is a number, but writing it anew would align it and change its form, so its untouched
  // bytes show that the cell was left alone.
  AssignBySelection(reals, 0, {false, true, false}, 2.5, std::nullopt);
  EXPECT_THAT(WrittenCells(), ElementsAre("   *****", "    2.50", "1.5e1   "));
  EXPECT_EQ(reals.CellsLosingDigits().cells, 0);
  AssignBySelection(reals, 0, {false, true, false}, 2.125, std::nullopt);
  EXPECT_EQ(reals.CellsLosingDigits().cells, 1);
  // The sum is the double 0.30000000000000004. Taken to 15 digits it is 0.3, which two decimals
  // hold.
  AssignBySelection(reals, 0, {false, true, false}, 0.1 + 0.2, std::nullopt);
  EXPECT_EQ(reals.CellsLosingDigits().cells, 0) << "what is beyond 15 digits is no digit of it";
}

// The first count is of cells that lose digits, the second of those among them that no other field
// would hold better. At 12 decimals 1.0 / 8100 could gain from a field with 15, hence {1, 0}; at
// 15, the most a field has, it gives {1, 1}. 1e21 has 22 digits, more than the longest field of 20
// takes, while 1e12 only needs a longer one.
TEST_F(Column, TellsTheNumbersThatNoFieldWouldHoldBetter) {
  const struct {
    double value;
    FieldBytes field;
    LostDigits lost;
  } cases[] = {
      {2.125, {"X", 'N', 8, 2}, {1, 0}},
      {123456.125, {"X", 'N', 8, 2}, {1, 0}},
      {1e12, {"X", 'N', 8, 2}, {1, 0}},
      // Fifteen significant digits from the fourth decimal on: no field has eighteen decimals.
      {1.0 / 8100, {"X", 'N', 18, 15}, {1, 1}},
      {1.0 / 8100, {"X", 'N', 20, 15}, {1, 1}},
      {1.0 / 8100, {"X", 'N', 18, 12}, {1, 0}},
      {1234567.0 / 3, {"X", 'N', 12, 4}, {1, 0}},
      {1e21, {"X", 'N', 20, 1}, {1, 1}},
      {12.5, {"X", 'N', 18, 15}, {0, 0}},
  };
  for (const auto& [value, field, lost] : cases) {
    SCOPED_TRACE(value);
    DbfColContainer& column = OpenColumn(field, {""});
    column.SetFromDoubleVec(Reals{value});
    EXPECT_EQ(column.CellsLosingDigits(), lost);
  }
}

TEST_F(Column, ACsvNumberThatItsFieldCutsIsCountedAfterAnotherCellIsTyped) {
  // 17 decimals, where a field holds at most 15: no field would hold more of it. The typed numbers
  // fit the field; the second has more digits than a double holds for certain.
  for (const char* typed : {"2.5", "1.2345678901234567"}) {
    SCOPED_TRACE(typed);
    OpenCsv("0.12345678901234568\n1.5", {"X"});
    DbfColContainer& column = table->Column(0);
    // The count before typing is the baseline: setting the other row must not replace the digits
    // read from the CSV with those already cut to the field, or the loss would go unreported.
    ASSERT_EQ(column.CellsLosingDigits(), (LostDigits{1, 1}));
    table->SetValue(1, 0, typed);
    EXPECT_EQ(column.CellsLosingDigits(), (LostDigits{1, 1}));
  }
}

TEST_F(Column, CountsTheWholeNumbersTooWideForTheirField) {
  // 2^62 has 19 digits, and -10^17 takes 19 characters.
  const struct {
    std::int64_t value;
    int length;
    int lost;
  } cases[] = {
      {4611686018427387904, 18, 1},
      {999999999999999999, 18, 0},
      {-99999999999999999, 18, 0},
      {-100000000000000000, 18, 1},
      {1234, 3, 1},
      {kLargest, 19, 0},
  };
  for (const auto& [value, length, lost] : cases) {
    SCOPED_TRACE(value);
    // Into the bytes of a file, and as values alone.
    DbfColContainer& column = OpenColumn({"N", 'N', length}, {"1", "2"});
    // Assigns row 0 and leaves row 1 as the file has it, whereas SetFromInt64Vec below replaces
    // both. The second count stays 0 because a longer field would hold each of these numbers.
    column.SetCells(Integers{value, 0}, {false, false}, {true, false});
    EXPECT_EQ(column.CellsLosingDigits(), (LostDigits{lost, 0}));
    column.SetFromInt64Vec(Integers{value, 2});
    EXPECT_EQ(column.CellsLosingDigits(), (LostDigits{lost, 0}));
  }
}

TEST_F(Column, AFieldTooShortForAWholeNumberBeyond64BitsSaysHowManyCellsItEmpties) {
  DbfColContainer& column =
      OpenColumn({"BIG", 'N', 20}, {"99999999999999999999", "9999999999999999999",
                                    "-9999999999999999999", "12", "99999999999999999999"});
  RecordedMessages messages;
  // Twenty nines and the negative number take 20 characters and no longer fit. They are beyond 64
  // bits, so they are emptied, not clamped to 999... as smaller integers are. The 19 nines fill
  // the new field exactly.
  ASSERT_TRUE(column.ChangeProperties("BIG", 19, 0, 0));
  EXPECT_THAT(messages.Take(), ElementsAre("Message: 3 cells of BIG are emptied: a field of 19 "
                                           "characters is too short for their whole numbers."));
  EXPECT_THAT(WrittenCells(),
              ElementsAre("                   ", "9999999999999999999", "                   ",
                          "                 12", "                   "));
  // Lengthening the field does not bring the emptied numbers back, and it adds no message to the
  // one taken next.
  ASSERT_TRUE(column.ChangeProperties("BIG", 20, 0, 0));
  EXPECT_THAT(WrittenCells(),
              ElementsAre("                    ", " 9999999999999999999", "                    ",
                          "                  12", "                    "));
  ASSERT_TRUE(column.ChangeProperties("BIG", 18, 0, 0));
  EXPECT_THAT(messages.Take(), ElementsAre(testing::HasSubstr("1 cell of BIG is emptied")));
  EXPECT_THAT(WrittenCells(),
              ElementsAre(std::string(18, ' '), std::string(18, ' '), std::string(18, ' '),
                          std::string(16, ' ') + "12", std::string(18, ' ')));
  // 12 still fits and the other cells are empty already, so there is nothing to tell.
  ASSERT_TRUE(column.ChangeProperties("BIG", 17, 0, 0));
  EXPECT_THAT(messages.Take(), IsEmpty());
}

TEST_F(Column, UndefinedFlagsSurviveSaving) {
  DbfColContainer& column = OpenColumn({"X", 'N', 4, 1}, {"1.5", "2.5", ""});
  // Two flags, and then two values, for three rows: a list of the wrong length is refused as a
  // whole, not applied to the first rows.
  column.SetUndefined({false, true});
  column.SetFromInt64Vec(Integers{7, 8});
  EXPECT_FALSE(table->ChangedSinceLastSave()) << "too few values";

  // Clearing the flag of the third row, which was empty, makes it a defined 0.0. The second row is
  // written as blanks and still reads as empty afterwards.
  column.SetUndefined({false, true, false});
  EXPECT_TRUE(table->ChangedSinceLastSave());
  EXPECT_THAT(WrittenCells(), ElementsAre(" 1.5", "    ", " 0.0"));
  EXPECT_THAT(column.GetTrimmedTexts(), ElementsAre("1.5", "", "0.0"));

  // Setting values for all rows clears the flag of the second, so its 8.0 is written.
  column.SetFromInt64Vec(Integers{7, 8, 9});
  EXPECT_THAT(WrittenCells(), ElementsAre(" 7.0", " 8.0", " 9.0"));
}

// The cell is shown with all decimals of its column, while the written bytes drop those for which
// there is no room: 1234.5 is shown as 1234.50 but saved as 1234.5. A number too wide even without
// decimals is clamped and a notice is given. A field of one character has no room for a sign, so
// -5 becomes 0. A small negative that rounds to zero loses its minus.
TEST_F(Column, ACellTakesWhatIsTypedAsFarAsItsFieldCan) {
  const FieldBytes real{"X", 'N', 6, 2};
  const FieldBytes integer{"N", 'N', 3};
  const FieldBytes date{"DAY", 'D', 8};
  const struct {
    FieldBytes field;
    const char* typed;
    const char* shown;
    const char* written;
    bool told = false;  ///< That the field cannot hold the number typed.
  } cases[] = {
      {real, " 1.236 ", "1.24", "  1.24"},
      {real, "1234.5", "1234.50", "1234.5"},
      // Rounded by the digits typed, half away from zero, as the grid rounds a file's digits: not
      // as the double nearest them, a little below the half, would be.
      {{"X", 'N', 10, 2}, "2.675", "2.68", "      2.68"},
      {{"X", 'N', 12, 3}, "1.0005", "1.001", "       1.001"},
      {{"X", 'N', 12, 3}, "0.0625", "0.063", "       0.063"},
      {{"X", 'N', 12, 3}, "-0.0004", "0.000", "       0.000"},
      {real, "2.5e-1", "0.25", "  0.25"},
      // Fewer decimals where the whole part needs the room.
      {real, "999.996", "1000.00", "1000.0"},
      // The digits of a field, more than a double holds, as a file's.
      {{"X", 'N', 20, 10}, "99999999.9999999999", "99999999.9999999999", " 99999999.9999999999"},
      {{"X", 'N', 30, 10},
       "1234567890123456789.0123456789",
       "1234567890123456789.0123456789",
       "1234567890123456789.0123456789"},
      {{"X", 'N', 20, 10}, "-12345678.01234567891", "-12345678.0123456789", "-12345678.0123456789"},
      {{"X", 'N', 20, 10}, "0.12345678901234567890", "0.1234567890", "        0.1234567890"},
      // Named in the notice as the field holds it.
      {real, "-1e9", "-99999.00", "-99999", true},
      {real, "-99999.6", "-99999.00", "-99999", true},
      {{"X", 'N', 20, 10}, "1e23", "99999999999999999999.0000000000", "99999999999999999999", true},
      {real, "", "", "      "},
      {real, "   ", "", "      "},
      {{"X", 'N', 24, 15}, "12.5", "12.500000000000000", "      12.500000000000000"},
      {integer, "+12", "12", " 12"},
      {integer, "123456", "999", "999", true},
      {integer, "-99999999999999999999999", "-99", "-99", true},
      {integer, "", "", "   "},
      {{"N", 'N', 1}, "-5", "0", "0", true},
      {{"N", 'N', 19}, "9223372036854775807", "9223372036854775807", "9223372036854775807"},
      // Each form that the CSV reader takes, and that in which the grid shows a date.
      {date, "2024 03 05", "2024 03 05", "20240305"},
      {date, " 20240229 ", "2024 02 29", "20240229"},
      {date, "2020-01-05", "2020 01 05", "20200105"},
      {date, "2020/01/05", "2020 01 05", "20200105"},
      {date, "00000000", "", "        "},
      {date, "", "", "        "},
  };
  RecordedMessages messages;
  for (const auto& [field, typed, shown, written, told] : cases) {
    SCOPED_TRACE(typed);
    // The file's bytes, the bytes with their parsed values, and values alone.
    for (int form = 0; form < 3; ++form) {
      DbfColContainer& column = OpenColumn(field, {"1"});
      if (form >= 1) column.GetUndefined();
      if (form == 2) {
        column.SetFromDoubleVec(Reals{1});
        column.SetUndefined({true});
      }
      // Preparing the form may itself have marked the table as changed, so the mark is reset for
      // the check after typing.
      table->SetChangedSinceLastSave(false);

      table->SetValue(0, 0, typed);
      EXPECT_THAT(Shown(), ElementsAre(shown)) << form;
      EXPECT_THAT(column.GetUndefined(), ElementsAre(*shown == '\0')) << form;
      EXPECT_THAT(WrittenCells(), ElementsAre(written)) << form;
      // Every command takes the number that the field holds, and the save has no digits to count.
      if (field.type == 'N' && *shown != '\0') {
        // The value follows the rounded text, not what was typed: 1.236 in two decimals counts as
        // 1.24. Blank cells are left out because std::stod throws on them.
        EXPECT_THAT(column.GetDoubleVec(), ElementsAre(std::stod(written))) << form;
      }
      EXPECT_EQ(column.CellsLosingDigits().cells, 0) << form;
      EXPECT_TRUE(table->ChangedSinceLastSave());
      if (told) {
        EXPECT_THAT(messages.Take(), ElementsAre("Message: The number typed into " + field.name +
                                                 " does not fit its field, which keeps " +
                                                 std::string(GenUtils::Trim(written)) + "."))
            << form;
      } else {
        EXPECT_THAT(messages.Take(), testing::IsEmpty()) << form;
      }
    }
  }
}

// A beginning that reads as a number is not enough: "12..5" and "1e" are refused whole, and so is
// "inf". An integer column refuses a typed 1.5, although a computed -2.9 is cut to -2. Dates need
// eight digits or one kind of separator throughout, and must exist: 2021 has no 29 February.
TEST_F(Column, ATypingSlipLeavesTheCellAsItWasAndSaysSo) {
  const FieldBytes real{"X", 'N', 6, 2};
  const FieldBytes integer{"N", 'N', 3};
  const FieldBytes date{"DAY", 'D', 8};
  const struct {
    FieldBytes field;
    const char* cell;
    const char* typed;
    const char* why;
  } cases[] = {
      {real, "  1.50", "12..5", "is no number"},
      {real, "  1.50", "1e", "is no number"},
      {real, "  1.50", ".", "is no number"},
      {real, "  1.50", "-", "is no number"},
      {real, "  1.50", "1-2", "is no number"},
      {real, "  1.50", "inf", "is no number"},
      {integer, "  7", "-", "is no whole number"},
      {integer, "  7", "1.5", "is no whole number"},
      {integer, "  7", "--3", "is no whole number"},
      {date, "20200131", "20201305", "is no day of the calendar"},
      {date, "20200131", "2021-02-29", "is no day of the calendar"},
      {date, "20200131", "2020 13 01", "is no day of the calendar"},
      {date, "20200131", "2020-01/05", "is no day of the calendar"},
      {date, "20200131", "2020-1-5", "is no day of the calendar"},
      {date, "20200131", "5 March", "is no day of the calendar"},
      {date, "20200131", "0", "is no day of the calendar"},
  };
  for (const auto& [field, cell, typed, why] : cases) {
    SCOPED_TRACE(typed);
    // The file's bytes, the bytes with their parsed values, and values alone.
    for (int form = 0; form < 3; ++form) {
      DbfColContainer& column = OpenColumn(field, {cell});
      const Texts shown = Shown();
      if (form >= 1) column.GetUndefined();
      // Giving the column its own values back leaves the number as it was but no longer tied to
      // the file's bytes.
      if (form == 2) column.SetFromDoubleVec(column.GetDoubleVec());
      table->SetChangedSinceLastSave(false);
      RecordedMessages messages;

      table->SetValue(0, 0, typed);
      EXPECT_EQ(Shown(), shown) << form;
      EXPECT_THAT(column.GetUndefined(), ElementsAre(false)) << form;
      EXPECT_THAT(WrittenCells(), ElementsAre(cell)) << form;
      EXPECT_FALSE(table->ChangedSinceLastSave()) << form;
      const std::string told = "Error: \"" + std::string(typed) + "\" typed into " + field.name;
      EXPECT_THAT(messages.Take(),
                  ElementsAre(testing::AllOf(testing::StartsWith(told + " " + why),
                                             testing::EndsWith("so the cell keeps its value."))))
          << form;
    }
  }
}

// A number too wide for its field is clamped, but these would fit: the first has 20 digits for 20
// characters, and the plus sign of the last needs no place, which leaves 19 digits for 19. The
// column's 64-bit value cannot hold them, so the cell keeps its 7 and the message names the
// number.
TEST_F(Column, AWholeNumberBeyond64BitsInAFieldThatCouldHoldItIsRefused) {
  const struct {
    FieldBytes field;
    const char* typed;
  } cases[] = {
      {{"N", 'N', 20}, "12345678901234567890"},
      {{"N", 'N', 20}, " -9223372036854775809 "},
      {{"N", 'N', 19}, "+9999999999999999999"},
  };
  for (const auto& [field, typed] : cases) {
    SCOPED_TRACE(typed);
    for (const bool parsed : {false, true}) {
      DbfColContainer& column = OpenColumn(field, {"7"});
      if (parsed) column.GetUndefined();
      table->SetChangedSinceLastSave(false);
      RecordedMessages messages;
      table->SetValue(0, 0, typed);
      EXPECT_THAT(Shown(), ElementsAre("7"));
      EXPECT_FALSE(table->ChangedSinceLastSave());
      EXPECT_THAT(messages.Take(),
                  ElementsAre(testing::HasSubstr(std::string(GenUtils::Trim(typed)))));
    }
  }
}

TEST_F(Column, ATextIsCutBetweenCharactersAndAfterItsFill) {
  DbfColContainer& column = OpenColumn(
      {"NAME", 'C', 5}, {"", "   ab", "cd   ", "x\xC3\xA9\xC3\xA9", "\xA9\xB0\xBD\xA3 "});
  // The accented letter takes two bytes, the fifth and the sixth. Cutting at five would split it,
  // so it is dropped whole and a blank fills its place.
  table->SetValue(0, 0, wxString::FromUTF8("abcd\xC3\xA9"));
  EXPECT_EQ(WrittenCells()[0], "abcd ");

  // A text that fits keeps the blanks before it.
  ASSERT_TRUE(column.ChangeProperties("NAME", 7, 0, 0));
  EXPECT_EQ(Shown()[1], "   ab  ");
  EXPECT_EQ(WrittenCells()[1], "   ab  ");
  // Two characters cannot hold "   ab" with its leading blanks, so these go first and "ab"
  // remains. After the x, half a letter would fit, so a blank is written. The last text is no
  // UTF-8 and is cut by bytes.
  ASSERT_TRUE(column.ChangeProperties("NAME", 2, 0, 0));
  EXPECT_THAT(WrittenCells(), ElementsAre("ab", "ab", "cd", "x ", "\xA9\xB0"));
  // What was cut off does not return when the field grows; the new character is a blank.
  ASSERT_TRUE(column.ChangeProperties("NAME", 3, 0, 0));
  EXPECT_THAT(WrittenCells(), ElementsAre("ab ", "ab ", "cd ", "x  ", "\xA9\xB0 "));

  ASSERT_TRUE(table->InsertCol(0, {"NEW", ColType::string, 5}));
  table->SetValue(0, 0, "ab");
  table->SetValue(1, 0, "abcdefg");
  // A text of an inserted column is shown without fill, unlike one read from a file, and gets its
  // blanks when it is written.
  EXPECT_THAT(Shown(), ElementsAre("ab", "abcde", "", "", ""));
  EXPECT_THAT(WrittenCells(), ElementsAre("ab   ", "abcde", "     ", "     ", "     "));
}

TEST_F(Column, TextsOfOurOwnKeepWhatWasSetLastHoweverOftenTheyGrow) {
  OpenColumn({"N", 'N', 1}, {"1", "2", "3"});
  ASSERT_TRUE(table->InsertCol(0, {"NEW", ColType::string, 6}));
  // Each text outgrows its place again and again, in turn with the others.
  for (int length = 0; length <= 6; ++length) {
    for (int row = 0; row < 3; ++row) {
      table->SetValue(row, 0, std::string(length, static_cast<char>('a' + row)));
    }
  }
  // A short text now follows a long one in the same cell; nothing of the six letters may show
  // behind it.
  table->SetValue(1, 0, "b");
  EXPECT_THAT(Shown(), ElementsAre("aaaaaa", "b", "cccccc"));
  EXPECT_THAT(WrittenCells(), ElementsAre("aaaaaa", "b     ", "cccccc"));

  ASSERT_TRUE(table->Column(0).ChangeProperties("NEW", 3, 0, 0));
  table->SetValue(1, 0, "bbbb");
  EXPECT_THAT(Shown(), ElementsAre("aaa", "bbb", "ccc"));
}

TEST_F(Column, ResizingClampsOnlyWhatTheFieldCannotHold) {
  DbfColContainer& integers = OpenColumn({"N", 'N', 6}, {"12345", "-12345", "12", ""});
  ASSERT_TRUE(integers.ChangeProperties("M", 3, 0, 0));
  EXPECT_THAT(Shown(), ElementsAre("999", "-99", "12", ""));
  EXPECT_EQ(Written(), DbfBytes({{"M", 'N', 3}}, {{"999"}, {"-99"}, {"12"}, {""}}));

  DbfColContainer& reals = OpenColumn({"X", 'F', 24, 15}, {"123456.5", "-0.25"});
  // The last argument sets the decimals shown. One decimal turns -0.25 into -0.3 on the screen,
  // while the stored value stays -0.25, as the next check of the values shows.
  ASSERT_TRUE(reals.ChangeProperties("X", 20, 15, 1));
  // Shown as the file's -0.25 is: rounded half away from zero.
  EXPECT_THAT(Shown(), ElementsAre("123456.5", "-0.3"));
  // 123456.5 does not fit five characters even without decimals and becomes 99999; -0.25 takes
  // exactly five.
  ASSERT_TRUE(reals.ChangeProperties("X", 5, 2, 0));
  EXPECT_THAT(reals.GetDoubleVec(), ElementsAre(99999, -0.25));
  EXPECT_EQ(Written(), DbfBytes({{"X", 'F', 5, 2}}, {{"99999"}, {"-0.25"}}));

  // A logical field has one character, so at length two it becomes a text field and its T gets a
  // blank.
  ASSERT_TRUE(OpenColumn({"OK", 'L', 1}, {"T"}).ChangeProperties("OK", 2, 0, 0));
  EXPECT_EQ(Written(), DbfBytes({{"OK", 'C', 2}}, {{"T "}}));
}

// The cases break one rule each: a name that starts with a digit or has eleven characters, four
// decimals in five characters, a real without decimals, 16 decimals shown, and lengths of zero or
// beyond what the type takes. A refused change must leave the saved bytes equal to the file that
// was opened.
TEST_F(Column, RefusesPropertiesThatAFieldCannotHave) {
  const FieldBytes real{"A", 'N', 8, 2};
  const struct {
    FieldBytes field;
    const char* name;
    int length;
    int decimals = 0;
    int displayed = 0;
  } cases[] = {
      {real, "1A", 8, 2},       {real, "ELEVEN_LONG", 8, 2}, {real, "B", 5, 4},
      {real, "B", 21, 2},       {real, "B", 8, 0},           {real, "B", 8, 2, 16},
      {{"A", 'N', 8}, "B", 21}, {{"A", 'N', 8}, "B", 0},     {{"A", 'C', 8}, "B", 255},
      {{"A", 'C', 8}, "B", 0},  {{"A", 'D', 8}, "B", 10},
  };
  for (const auto& [field, name, length, decimals, displayed] : cases) {
    SCOPED_TRACE(testing::Message() << name << ' ' << length << ' ' << decimals);
    EXPECT_FALSE(
        OpenColumn(field, {"20240305"}).ChangeProperties(name, length, decimals, displayed));
    EXPECT_FALSE(table->ChangedSinceLastSave());
    EXPECT_EQ(Written(), folder.Read("t.dbf"));
  }
}

TEST_F(Column, EachPeriodHasItsOwnValues) {
  ASSERT_EQ(OpenPair(), "");
  table->curr_time_step = 1;
  // The typed 9 goes to the period that curr_time_step selects.
  table->SetValue(0, 2, "9");
  table->SetValue(0, 0, "cc");
  EXPECT_THAT(Shown(2), ElementsAre("9", "4"));
  EXPECT_THAT(table->Column(0).GetStringVec(), ElementsAre("cc", "bb"));

  DbfColContainer& pop = table->Column(2);
  // NAN becomes an undefined 0 in this period; the 9 and 4 of the other period must stay.
  pop.SetFromDoubleVec(Reals{NAN, -50}, /*period=*/2);
  EXPECT_THAT(pop.GetDoubleArray(), ElementsAre(ElementsAre(0, -50), ElementsAre(9, 4)));
  EXPECT_THAT(pop.GetUndefinedArray(),
              ElementsAre(ElementsAre(true, false), ElementsAre(false, false)));
  ASSERT_TRUE(pop.ChangeProperties("POP", 2, 0, 0));

  Reals min;
  Reals max;
  // In two characters -50 was clamped to -9. The undefined cell beside it counts as 0 and is
  // therefore the maximum of that period.
  table->GetMinMaxVals(2, min, max);
  EXPECT_THAT(min, ElementsAre(-9, 4));
  EXPECT_THAT(max, ElementsAre(0, 9));
}

}  // namespace
