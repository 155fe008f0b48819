#pragma once

#include <cstdint>

#include <wx/string.h>

// Which fields a table may be given, and what a numeric field is said to hold.

/// Codes 'A' to 'z', which takes in the six signs between the two alphabets.
bool IsAlphaChar(wxUniChar c);
bool IsDigitChar(wxUniChar c);
bool IsAlnumChar(wxUniChar c);

/// One to ten characters that pass `IsAlnumChar`, the first not a digit.
bool IsValidDbfFieldName(const wxString& name);

struct DbfRealFormat {
  int length;
  int decimals;

  friend bool operator==(const DbfRealFormat&, const DbfRealFormat&) = default;
};

/// The nearest format of 3 to 20 characters and 1 to 15 decimals that has room for a digit and the
/// point. The functions for doubles below apply it to their arguments.
DbfRealFormat CorrectDbfFieldLengthDecimals(int length, int decimals);

/// At most 18 digits.
std::int64_t GetMaxDbfInt(int length);
std::int64_t GetMinDbfInt(int length);
wxString GetMaxDbfIntString(int length);
wxString GetMinDbfIntString(int length);

/// At most 15 significant digits, of which the decimals come first.
double GetMaxDbfDouble(int length, int decimals);
/// 0 when there is no room for a sign.
double GetMinDbfDouble(int length, int decimals);
wxString GetMaxDbfDoubleString(int length, int decimals);
wxString GetMinDbfDoubleString(int length, int decimals);
