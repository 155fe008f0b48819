/*
 * Tests field names and works out the limits of numbers from the characters that a field has for
 * them. The limits of reals go by the length that CorrectDbfFieldLengthDecimals returns, which can
 * differ from the one passed in.
 */
#include "io/DbfFieldRules.h"

#include <algorithm>
#include <string>

#include "io/DbfFormat.h"

namespace {

// Eighteen nines fit in 64 bits and nineteen would overflow, so longer fields share this limit.
constexpr int kMostIntDigits = 18;
constexpr int kMostDecimals = 15;
constexpr int kShortestReal = 3;
constexpr int kLongestReal = 20;
constexpr int kDigitAndPoint = 2;

template <class Number>
Number Nines(int count) {
  Number value = 0;
  for (int i = 0; i < count; ++i) value = value * 10 + 9;
  return value;
}

}  // namespace

bool IsAlphaChar(wxUniChar c) { return c >= 'A' && c <= 'z'; }

bool IsDigitChar(wxUniChar c) { return c >= '0' && c <= '9'; }

bool IsAlnumChar(wxUniChar c) { return IsAlphaChar(c) || IsDigitChar(c); }

bool IsValidDbfFieldName(const wxString& name) {
  return !name.empty() && name.length() <= kDbfMaxNameLength && IsAlphaChar(name[0]) &&
         std::all_of(name.begin(), name.end(), IsAlnumChar);
}

// The length ends up between 3 and 20, with room for a digit and the point beside the decimals:
// (5, 7) gives {9, 7}.
DbfRealFormat CorrectDbfFieldLengthDecimals(int length, int decimals) {
  length = std::clamp(length, kShortestReal, kLongestReal);
  decimals = std::clamp(decimals, 1, kMostDecimals);
  return {std::max(length, decimals + kDigitAndPoint), decimals};
}

std::int64_t GetMaxDbfInt(int length) {
  return Nines<std::int64_t>(std::min(length, kMostIntDigits));
}

// The sign takes one character: length 4 gives -999, and length 1 has no room for it.
std::int64_t GetMinDbfInt(int length) { return length > 1 ? -GetMaxDbfInt(length - 1) : 0; }

wxString GetMaxDbfIntString(int length) { return std::to_string(GetMaxDbfInt(length)); }

wxString GetMinDbfIntString(int length) { return std::to_string(GetMinDbfInt(length)); }

double GetMaxDbfDouble(int length, int decimals) {
  return Nines<double>(CorrectDbfFieldLengthDecimals(length, decimals).length);
}

double GetMinDbfDouble(int length, int decimals) {
  return -Nines<double>(CorrectDbfFieldLengthDecimals(length, decimals).length - 1);
}

// Built as text, since a double cannot hold sixteen nines or more exactly.
wxString GetMaxDbfDoubleString(int length, int decimals) {
  return std::string(CorrectDbfFieldLengthDecimals(length, decimals).length, '9');
}

wxString GetMinDbfDoubleString(int length, int decimals) {
  return "-" + std::string(CorrectDbfFieldLengthDecimals(length, decimals).length - 1, '9');
}
