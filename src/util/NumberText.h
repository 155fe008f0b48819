#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

// Numbers to text and back. The decimal point is always '.', whatever the user's locale.
namespace GenUtils {

/// `precision` significant digits in the manner of "%g": 12.5, 100, 1.5e+03.
wxString DblToStr(double x, int precision = 3);
/// The same as bytes, for files.
std::string GeneralText(double x, int precision);
/// The fewest significant digits, `least` or more, at which no two neighbours of `values` that
/// differ read the same in the manner of "%g". At most the seventeen that tell any two doubles
/// apart.
int DistinctPrecision(std::span<const double> values, int least = 3);
/// The significant digits that show `least` digits of the length of a range from `min` to `max`
/// in its values: six for 1.00056e+15 in a range from 1e+15 to 1.0028e+15. At most seventeen.
int RangePrecision(double min, double max, int least = 3);
/// `values` as labels in a row: all with the digits of `DistinctPrecision`.
std::vector<std::string> DistinctTexts(std::span<const double> values, int least = 3);

/// Exactly `decimals` digits after the point, in the manner of "%f".
std::string FixedText(double x, int decimals);
/// The fewest digits that read back as `x`, in the manner of "%f": 0.1, 12, -0.5. Where the double
/// is a whole number beyond the digits that it holds, those that are missing are zeros, not the
/// digits of its binary value: 1.2345678901234568e+20 is 123456789012345680000, and 1e+23 is
/// 100000000000000000000000, a digit more than its binary value has.
std::string ShortestFixedText(double x);
/// The same as `FixedText` for a number that is shown: no more significant digits than the double
/// holds. Up to fifteen are always kept, and zeros where the double is exactly the shorter number;
/// beyond that, the decimals stop where the shortest text that reads back as the same double ends:
/// -12345678.0123456789 with 10 decimals is -12345678.01234568.
std::string HeldFixedText(double x, int decimals);

/// The fewest digits that read back as `x` exactly, with a point or an exponent, so that they never
/// read as a whole number: 0.1, 12.0, 1e+22, 1234567890123456800.0.
std::string RealText(double x);

/// "(x,y)".
wxString PtToStr(const wxPoint& point);
/// "(x,y)" with five significant digits.
wxString RealPtToStr(const wxRealPoint& point);

/// For bases 2 to 10.
std::string IntToText(int value, int base = 10);

/// Whether the text is one optionally signed run of digits, of any length, between blanks.
bool ValidIntChars(std::string_view text);
bool ValidInt(const wxString& text);

/// The integer that the text begins with, or 0. Wraps around on overflow and reports nothing.
std::int64_t CharsToInt64(std::string_view text);
std::int64_t StrToInt64(const wxString& text);

/// The number when the text, blanks at its ends aside, is one integer that fits.
std::optional<std::int64_t> ParseInt64(std::string_view text);

/// The number when the text, blanks at its ends aside, is one decimal number that a double holds:
/// neither "inf" and "nan" nor a magnitude out of range.
std::optional<double> ParseDouble(std::string_view text);

/// The significant digits of the decimal number that a text writes, the point aside, and the power
/// of ten of the last of them: "-0.0120" is 12 and -3, "1.5e3" is 15 and 2. Zero has no digits, and
/// no sign. Two texts of the same number have the same. For a text that `ParseDouble` takes.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  std::int64_t last_power = 0;

  bool operator==(const DecimalDigits&) const = default;
};
DecimalDigits DigitsWritten(std::string_view text);
/// In the manner of "%f", with only the decimals that it needs: "-12.5", "0", "1200".
std::string PlainText(const DecimalDigits& number);
/// Exactly `decimals` digits after the point, every one of the number's own however many, and
/// where it has more, rounded by its digits, half away from zero: "2.675" with 2 is 2.68, which the
/// double nearest it, a little less, is not.
std::string FixedText(DecimalDigits number, int decimals);

/// The same two for the number that the text begins with, whatever follows it: 12.7 gives the
/// integer 12. Nothing for blanks, or for the asterisks that stand for a missing number in a table.
std::optional<std::int64_t> LeadingInt64(std::string_view text);
std::optional<double> LeadingDouble(std::string_view text);

/// Moves on to the next digit, sign or point. The stream fails when there is none.
void SkipTillNumber(std::istream& in);

}  // namespace GenUtils
