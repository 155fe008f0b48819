/*
 * Checks the rules for DBF fields as plain functions, without a file: which names are valid, how a
 * length and decimals are brought into range, and which extreme values fit a width.
 */
#include <gmock/gmock.h>

#include "io/DbfFieldRules.h"

namespace {

TEST(DbfFieldRules, TellValidNames) {
  for (const wxString name : {"POP_2", "_x", "[a]", "TEN_LETTER"}) {
    EXPECT_TRUE(IsValidDbfFieldName(name)) << name;
  }
  // Ten characters are the limit, so "ELEVEN_LONG" is one too many.
  for (const wxString name :
       {L"2POP", L"", L"ELEVEN_LONG", L"A B", L"A-B", L"A\u00D1O", L"\u0141"}) {
    EXPECT_FALSE(IsValidDbfFieldName(name)) << name.utf8_string();
  }
}

TEST(DbfFieldRules, BringRealFormatsIntoRange) {
  EXPECT_EQ(CorrectDbfFieldLengthDecimals(25, 0), (DbfRealFormat{20, 1}));
  // Decimals win over a length too short for them: 5 decimals need 5 + 2 = 7 places.
  EXPECT_EQ(CorrectDbfFieldLengthDecimals(2, 5), (DbfRealFormat{7, 5}));
  EXPECT_EQ(CorrectDbfFieldLengthDecimals(3, 20), (DbfRealFormat{17, 15}));
}

TEST(DbfFieldRules, GiveTheLimitsOfAField) {
  // The minus sign takes a place, so 3 places reach from -99 to 999, and a single place has no
  // negative number. Beyond 18 digits the limits stop growing, which keeps them within a 64-bit
  // integer.
  const struct {
    int length;
    const char* min;
    const char* max;
  } integers[] = {
      {0, "0", "0"},
      {1, "0", "9"},
      {3, "-99", "999"},
      {18, "-99999999999999999", "999999999999999999"},
      {20, "-999999999999999999", "999999999999999999"},
  };
  for (const auto& [length, min, max] : integers) {
    EXPECT_EQ(GetMinDbfIntString(length), min);
    EXPECT_EQ(GetMaxDbfIntString(length), max);
  }

  const struct {
    int length;
    int decimals;
    const char* min;
    const char* max;
  } reals[] = {
      // A number too wide for the decimals is saved with fewer, as far as the whole field goes.
      {5, 2, "-9999", "99999"},
      {4, 2, "-999", "9999"},
      {3, 0, "-99", "999"},
      {18, 15, "-99999999999999999", "999999999999999999"},
      {20, 4, "-9999999999999999999", "99999999999999999999"},
      {25, 20, "-9999999999999999999", "99999999999999999999"},
  };
  for (const auto& [length, decimals, min, max] : reals) {
    EXPECT_EQ(GetMinDbfDoubleString(length, decimals), min);
    EXPECT_EQ(GetMaxDbfDoubleString(length, decimals), max);
  }
}

}  // namespace
