#include "io/DbfFieldRules.h"

#include <algorithm>
#include <string>

#include "io/DbfFormat.h"
#include "util/NumberText.h"

namespace {

constexpr int kMostIntDigits = 18;
constexpr int kMostRealDigits = 15;
constexpr int kShortestReal = 3;
constexpr int kLongestReal = 20;
constexpr int kDigitAndPoint = 2;

template <class Number>
Number Nines(int count) {
  Number value = 0;
  for (int i = 0; i < count; ++i) value = value * 10 + 9;
  return value;
}

wxString RealText(double value, int length, int decimals) {
  return GenUtils::FixedText(value, CorrectDbfFieldLengthDecimals(length, decimals).decimals);
}

}  // namespace

bool IsAlphaChar(wxUniChar c) { return c >= 'A' && c <= 'z'; }

bool IsDigitChar(wxUniChar c) { return c >= '0' && c <= '9'; }

bool IsAlnumChar(wxUniChar c) { return IsAlphaChar(c) || IsDigitChar(c); }

bool IsValidDbfFieldName(const wxString& name) {
  return !name.empty() && name.length() <= kDbfMaxNameLength && IsAlphaChar(name[0]) &&
         std::all_of(name.begin(), name.end(), IsAlnumChar);
}

DbfRealFormat CorrectDbfFieldLengthDecimals(int length, int decimals) {
  length = std::clamp(length, kShortestReal, kLongestReal);
  decimals = std::clamp(decimals, 1, kMostRealDigits);
  return {std::max(length, decimals + kDigitAndPoint), decimals};
}

std::int64_t GetMaxDbfInt(int length) {
  return Nines<std::int64_t>(std::min(length, kMostIntDigits));
}

std::int64_t GetMinDbfInt(int length) { return length > 1 ? -GetMaxDbfInt(length - 1) : 0; }

wxString GetMaxDbfIntString(int length) { return std::to_string(GetMaxDbfInt(length)); }

wxString GetMinDbfIntString(int length) { return std::to_string(GetMinDbfInt(length)); }

double GetMaxDbfDouble(int length, int decimals) {
  const DbfRealFormat format = CorrectDbfFieldLengthDecimals(length, decimals);
  double value = Nines<double>(std::min(format.length - 1, kMostRealDigits));
  for (int i = 0; i < format.decimals; ++i) value /= 10;
  return value;
}

double GetMinDbfDouble(int length, int decimals) {
  const DbfRealFormat format = CorrectDbfFieldLengthDecimals(length, decimals);
  if (format.length == format.decimals + kDigitAndPoint) return 0;
  return -GetMaxDbfDouble(format.length - 1, format.decimals);
}

wxString GetMaxDbfDoubleString(int length, int decimals) {
  return RealText(GetMaxDbfDouble(length, decimals), length, decimals);
}

wxString GetMinDbfDoubleString(int length, int decimals) {
  return RealText(GetMinDbfDouble(length, decimals), length, decimals);
}
