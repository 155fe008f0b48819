#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "util/ByteOrder.h"
#include "util/NumberText.h"
#include "util/Text.h"

using namespace GenUtils;

namespace {

TEST(NumberText, WritesNumbers) {
  EXPECT_EQ(DblToStr(0.5), "0.5");
  EXPECT_EQ(DblToStr(100), "100");
  EXPECT_EQ(DblToStr(1234.5678), "1.23e+03");
  EXPECT_EQ(DblToStr(0.00001234, 2), "1.2e-05");
  EXPECT_EQ(FixedText(-2.5, 3), "-2.500");
  EXPECT_EQ(FixedText(-1.7e308, 2).size(), 1u + 309 + 3);
  EXPECT_EQ(RealText(0.1), "0.1");
  EXPECT_EQ(RealText(-12), "-12.0");
  EXPECT_EQ(RealText(1e22), "1e+22");
  EXPECT_EQ(RealText(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(IntToText(INT_MIN), "-2147483648");
  EXPECT_EQ(IntToText(INT_MIN, 2), "-1" + std::string(31, '0'));
  EXPECT_EQ(RealPtToStr({1.0 / 3, -2}), "(0.33333,-2)");
}

TEST(NumberText, LabelsInARowTakeTheDigitsThatTellNeighboursApart) {
  using Texts = std::vector<std::string>;
  const struct {
    std::vector<double> values;
    Texts texts;
  } cases[] = {
      // Three digits where they do.
      {{0.5, 1234.5678, 2e5}, {"0.5", "1.23e+03", "2e+05"}},
      // Every label gets the digits that the closest pair needs.
      {{1.0000e15, 1.00036e15, 1.0007e15}, {"1e+15", "1.0004e+15", "1.0007e+15"}},
      {{407782, 407790}, {"4.0778e+05", "4.0779e+05"}},
      // Equal values read the same at any precision.
      {{2, 2, 2.5}, {"2", "2", "2.5"}},
      // Neighbours that only the last binary digit tells apart.
      {{0.3, 0.1 + 0.2}, {"0.29999999999999999", "0.30000000000000004"}},
      {{}, {}},
  };
  for (const auto& [values, texts] : cases) EXPECT_EQ(DistinctTexts(values), texts);
  EXPECT_EQ(DistinctTexts(std::vector{0.25, 0.5}, 6), (Texts{"0.25", "0.5"}));
}

TEST(NumberText, ShowsTheDigitsOfARangesLength) {
  const struct {
    double min;
    double max;
    int precision;
  } cases[] = {
      {1e15, 1.0028e15, 6}, {0, 250, 3}, {-1e6, -999990, 8}, {5, 5, 3}, {-1e308, 1e308, 3},
  };
  for (const auto& [min, max, precision] : cases) {
    EXPECT_EQ(RangePrecision(min, max), precision) << min << " to " << max;
  }
}

TEST(NumberText, ShowsNoDigitsBeyondThoseADoubleHolds) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      // Fifteen significant digits or fewer: as many decimals as asked for.
      {1234.5678, 4, "1234.5678"},
      {1234.5678, 2, "1234.57"},
      {1234.5678, 0, "1235"},
      {-2.5, 3, "-2.500"},
      {0, 3, "0.000"},
      {123456789.123456, 6, "123456789.123456"},
      // More: the digits that tell the double apart, but no noise after them.
      {-12345678.0123456789, 10, "-12345678.01234568"},
      {1234567890.1234567, 7, "1234567890.1234567"},
      {0.1, 18, "0.100000000000000"},
      {1.0 / 3, 20, "0.3333333333333333"},
      // Zeros that the double holds exactly.
      {12.5, 15, "12.500000000000000"},
      {1e21, 2, "1000000000000000000000.00"},
      {123456789012345678901.0, 0, "123456789012345680000"},
      // Shortest digits that round up to one more: 1e+23 is 99999999999999991611392 in binary.
      {1e23, 0, "100000000000000000000000"},
  };
  for (const auto& [value, decimals, text] : cases) {
    EXPECT_EQ(HeldFixedText(value, decimals), text) << value << " with " << decimals;
  }
}

TEST(NumberText, WritesAWholeNumberWithTheDigitsThatReadBackAsIt) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {12, "12"},
      {-0.5, "-0.5"},
      {1.2345678901234568e20, "123456789012345680000"},
      // The shortest digits of these have one more digit than the binary value.
      {1e23, "100000000000000000000000"},
      {-1e23, "-100000000000000000000000"},
      {1e25, "10000000000000000000000000"},
      {1e30, "1000000000000000000000000000000"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(ShortestFixedText(value), text) << value;
    EXPECT_EQ(ParseDouble(text), value) << text;
  }
}

TEST(NumberText, ReadsNumbers) {
  constexpr auto none = std::nullopt;
  const struct {
    const char* text;
    bool valid_int;
    std::int64_t leading_int;
    std::optional<std::int64_t> whole_int;
    std::optional<double> real;
  } cases[] = {
      {" -42\t", true, -42, -42, -42},
      {"+7", true, 7, 7, 7},
      {"18446744073709551617", true, 1, none, 0x1p64},
      {"4.2", false, 4, none, 4.2},
      {"-.5E+1", false, 0, none, -5},
      {"  -0012xyz", false, -12, none, none},
      {"1,5", false, 1, none, none},
      {"1e999", false, 1, none, none},
      {"nan", false, 0, none, none},
      {"+-1", false, 0, none, none},
      {"+", false, 0, none, none},
      {"", false, 0, none, none},
  };
  for (const auto& [text, valid_int, leading_int, whole_int, real] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ValidInt(text), valid_int);
    EXPECT_EQ(StrToInt64(text), leading_int);
    EXPECT_EQ(ParseInt64(text), whole_int);
    EXPECT_EQ(ParseDouble(text), real);
  }
}

TEST(NumberText, WritesADecimalNumberInOneFormHoweverItIsWritten) {
  const struct {
    const char* text;
    const char* plain;
  } cases[] = {
      {" -0012.50 ", "-12.5"},
      {"-1.25e1", "-12.5"},
      {"-0.0", "0"},
      {"+0e5", "0"},
      {"1.5E+3", "1500"},
      {".05", "0.05"},
      {"5.", "5"},
      {"120", "120"},
      {"1e-3", "0.001"},
      {"0.00120e2", "0.12"},
      {"12345678901234567891.10", "12345678901234567891.1"},
  };
  for (const auto& [text, plain] : cases) {
    EXPECT_EQ(PlainText(DigitsWritten(text)), plain) << text;
  }
  EXPECT_EQ(DigitsWritten("-0.0120"), (DecimalDigits{true, "12", -3}));
}

TEST(NumberText, RoundsTheDigitsOfADecimalNumberNotThoseOfADouble) {
  const struct {
    const char* text;
    int decimals;
    const char* fixed;
  } cases[] = {
      // Every digit, however many more than a double holds.
      {"-12345678.0123456789", 10, "-12345678.0123456789"},
      {"99999999.9999999999", 10, "99999999.9999999999"},
      {"1.5", 10, "1.5000000000"},
      {"1.5E+3", 1, "1500.0"},
      {"-0.0", 2, "0.00"},
      // Fewer, rounded half away from zero by the digits themselves.
      {"99999999.9999999999", 2, "100000000.00"},
      {"-12345678.0123456789", 9, "-12345678.012345679"},
      {"0.125", 2, "0.13"},
      {"-2.5", 0, "-3"},
      {"1234.5678", 0, "1235"},
      {"0.0049", 2, "0.00"},
      {"0.005", 2, "0.01"},
      {"0.0005", 2, "0.00"},
      {"9.96", 1, "10.0"},
      {"12345678901234567891.5", 0, "12345678901234567892"},
  };
  for (const auto& [text, decimals, fixed] : cases) {
    EXPECT_EQ(FixedText(DigitsWritten(text), decimals), fixed) << text << " with " << decimals;
  }
}

TEST(Text, IsUtf8OrElseLatin1) {
  EXPECT_EQ(FromFileBytes("C\xC3\xB4te"), L"C\u00F4te");
  EXPECT_EQ(FromFileBytes("C\xF4te"), L"C\u00F4te");
}

TEST(Text, IsUtf8OnlyWhereWellFormed) {
  const struct {
    const char* bytes;
    bool utf8;
  } cases[] = {
      {"plain", true},
      {"C\xC3\xB4te", true},
      {"\xE5\x8C\x97\xE4\xBA\xAC", true},
      {"\xEF\xBF\xBF", true},      // U+FFFF
      {"\xF0\x90\x80\x80", true},  // U+10000
      {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF
      // Overlong forms of U+0000, U+007F, U+000C and U+FFFF; the third is
      // "\xC3\xA0\xE2\x82\xAC\xC5\x92" in CP1252.
      {"\xC0\x80", false},
      {"\xC1\xBF", false},
      {"\xE0\x80\x8C", false},
      {"\xF0\x8F\xBF\xBF", false},
      // Surrogates, and beyond U+10FFFF.
      {"\xED\xA0\x80", false},
      {"\xED\xBF\xBF", false},
      {"\xF4\x90\x80\x80", false},
      {"\xF5\x80\x80\x80", false},
      {"\xFF", false},
      // Well-formed, though they are also "\xE5\xB0\x8F" in CP936 and "\xC3\x87\xC2\xB1" in
      // ISO-8859-1.
      {"\xD0\xA1", true},
      {"\xC7\xB1", true},
      {"\x80", false},
      {"\xC3", false},
      {"\xE5\x8C", false},
      {"a\xE5\x8C"
       "b",
       false},
  };
  for (const auto& [bytes, utf8] : cases) EXPECT_EQ(IsUtf8(bytes), utf8) << bytes;
}

TEST(Text, AUtf8TextCutShortAtItsEndIsTheUtf8BeforeTheCut) {
  const struct {
    const char* bytes;
    const char* part;  ///< Null for none.
  } cases[] = {
      {"\xE5\x8C\x97\xE4\xBA", "\xE5\x8C\x97"},
      {"\xE5\x8C\x97\xE4", "\xE5\x8C\x97"},
      {"\xC3\xA9t\xC3", "\xC3\xA9t"},
      {"\xE5\x8C\x97", "\xE5\x8C\x97"},
      // Bytes that are ASCII before the cut are as likely Latin-1 ("caf\xC3\xA9" there).
      {"caf\xE9", nullptr},
      {"ab\xF0\x9F\x98", nullptr},
      {"\xC3", nullptr},
      // Not a cut: a byte that no character begins with, a cut inside the text, a byte that cannot
      // follow.
      {"\xE5\x8C\x97\x80", nullptr},
      {"\xE4\xBA\xE5\x8C\x97", nullptr},
      {"\xE0\x80", nullptr},
      {"\xED\xA0", nullptr},
      {"C\xF4te", nullptr},
  };
  for (const auto& [bytes, part] : cases) {
    EXPECT_EQ(Utf8Part(bytes), part ? std::optional<std::string_view>(part) : std::nullopt)
        << bytes;
  }
  EXPECT_EQ(FromFileBytes("\xE5\x8C\x97\xE4\xBA").utf8_string(), "\xE5\x8C\x97");
  EXPECT_EQ(FromFileBytes("\xE0\x80\x8C"), L"\u00E0\u0080\u008C");
  // Bytes that are known to be UTF-8 are cut after ASCII too.
  EXPECT_EQ(Utf8BeforeCut("caf\xE9"), "caf");
  EXPECT_EQ(Utf8BeforeCut("ab\xF0\x9F\x98"), "ab");
  EXPECT_EQ(Utf8BeforeCut("\xC3"), "");
  EXPECT_EQ(Utf8BeforeCut("\xE5\x8C\x97\xE4"), "\xE5\x8C\x97");
  EXPECT_EQ(Utf8BeforeCut("\xE4\xBA\xE5\x8C\x97"), std::nullopt);
  EXPECT_EQ(Utf8BeforeCut("C\xF4te"), std::nullopt);
}

TEST(Text, TellsTheLengthOfAWholeUtf8Character) {
  const struct {
    std::string_view bytes;
    std::size_t length;
  } cases[] = {
      {"a\xC3", 1},        {"\xC3\xA9x", 2}, {"\xE5\x8C\x97", 3}, {"\xF0\x9F\x98\x80", 4},
      {"\xF0\x9F\x98", 0}, {"\xC3", 0},      {"\xE0\x80\x8C", 0}, {"\xED\xA0\x80", 0},
      {"\x80", 0},         {"", 0},
  };
  for (const auto& [bytes, length] : cases) EXPECT_EQ(Utf8CharLength(bytes), length) << bytes;
}

TEST(Text, IsPaddedButNeverCut) {
  EXPECT_EQ(Pad("abc", 5, true), "  abc");
  EXPECT_EQ(Pad("abc", 5, false), "abc  ");
  EXPECT_EQ(Pad("abcdef", 5, true), "abcdef");
}

TEST(ByteOrder, BigEndianIntegersHaveTheirHighByteFirst) {
  std::stringstream stream;
  WriteBigEndianInt(stream, 9994);
  WriteBigEndianInt(stream, -2) << "cut";
  EXPECT_EQ(stream.str(), std::string("\0\0\x27\x0A\xFF\xFF\xFF\xFE", 8) + "cut");
  EXPECT_EQ(ReadBigEndianInt(stream), 9994);
  EXPECT_EQ(ReadBigEndianInt(stream), -2);
  EXPECT_EQ(ReadBigEndianInt(stream), 0);
  EXPECT_FALSE(stream);
}

}  // namespace
