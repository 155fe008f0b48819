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

/// What a real field holds as it is saved: a number too wide for its decimals is saved with fewer,
/// so the limits are those of the whole field, as of an integer field of its length.
double GetMaxDbfDouble(int length, int decimals);
double GetMinDbfDouble(int length, int decimals);
/// Every digit of the limits, more than a double holds.
wxString GetMaxDbfDoubleString(int length, int decimals);
wxString GetMinDbfDoubleString(int length, int decimals);
