/*
 * Turns numbers into text and text into numbers by `to_chars` and `from_chars`, which pay no heed
 * to the locale. The templates `Format` and `Parse` carry the common cases; the functions above
 * them choose how many digits to show. `DigitsWritten`, `PlainText` and the second `FixedText`
 * form a separate path, which works on the decimal digits as written and never goes through a
 * double, so that it adds no binary rounding.
 */
#include "util/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <istream>
#include <iterator>
#include <limits>
#include <string>

#include "util/Text.h"

namespace GenUtils {
namespace {

bool IsSign(char c) { return c == '+' || c == '-'; }

std::string_view WithoutSign(std::string_view text) {
  return !text.empty() && IsSign(text.front()) ? text.substr(1) : text;
}

/// Without a precision, the shortest text that reads back as `x`.
template <class... Precision>
std::string Format(double x, std::chars_format format, Precision... precision) {
  // Nearly any text fits here. One that does not, such as 1e300 written out in 301 digits, comes
  // back with an error and is made again in the larger string below.
  std::array<char, 64> usual;
  const auto [end, error] = std::to_chars(usual.begin(), usual.end(), x, format, precision...);
  if (error == std::errc()) return {usual.begin(), end};

  // A sign, every digit of the largest double, the point and the decimals.
  constexpr int kLongestShortest = std::numeric_limits<double>::max_digits10;
  // The 3 stands for the sign, the point and the 309th digit of the largest double. The room also
  // suffices for the smallest: -5e-324 written out takes 327 characters, and without a precision
  // there are 308 + 3 + 17 = 328.
  std::string text(std::numeric_limits<double>::max_exponent10 + 3 +
                       std::max({0, precision..., kLongestShortest}),
                   '\0');
  text.resize(std::to_chars(text.data(), text.data() + text.size(), x, format, precision...).ptr -
              text.data());
  return text;
}

enum class Rest { refuse, ignore };

// A number out of range gives nothing rather than the nearest limit. `rest` decides about what
// follows the number: "12abc" is nothing under `refuse` and 12 under `ignore`.
template <class Number>
std::optional<Number> Parse(std::string_view text, Rest rest) {
  text = Trim(text);
  // from_chars takes no plus sign.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number number{};
  const char* const text_end = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), text_end, number);
  // `from_chars` reads "inf" and "nan" as doubles; the second test turns them away.
  if (error != std::errc() || !std::isfinite(number)) return std::nullopt;
  if (rest == Rest::refuse && end != text_end) return std::nullopt;
  return number;
}

}  // namespace

wxString DblToStr(double x, int precision) { return GeneralText(x, precision); }

// `precision` counts significant digits, not decimals: 1234.5 with 3 gives "1.23e+03".
std::string GeneralText(double x, int precision) {
  return Format(x, std::chars_format::general, std::max(precision, 1));
}

// Raises the precision until no two different neighbours share a text: 0.12 and 0.123 both read
// "0.12" at 2 digits, so the result is 3. Only neighbours are compared, so the values need to be
// sorted for all texts to differ. Equal values may share theirs. At 17 digits every double has its
// own text, and the search ends.
int DistinctPrecision(std::span<const double> values, int least) {
  constexpr int kMost = std::numeric_limits<double>::max_digits10;
  const auto apart = [](int precision) {
    return [precision](double a, double b) {
      return a != b && GeneralText(a, precision) == GeneralText(b, precision);
    };
  };
  int precision = std::clamp(least, 1, kMost);
  while (precision < kMost &&
         std::ranges::adjacent_find(values, apart(precision)) != values.end()) {
    ++precision;
  }
  return precision;
}

int RangePrecision(double min, double max, int least) {
  constexpr int kMost = std::numeric_limits<double>::max_digits10;
  const double length = std::abs(max - min);
  const double largest = std::max(std::abs(min), std::abs(max));
  // Written as a negation so that a NaN length is caught along with 0.
  if (!(length > 0) || !std::isfinite(length)) return std::clamp(least, 1, kMost);
  // The digits that both ends of the range have in common come on top of `least`: from 1000 to
  // 1001 the magnitudes are 3 and 0, so a `least` of 3 becomes 6. Around zero the difference can
  // be negative, as for -5 to 5, and then adds nothing.
  const int extra =
      static_cast<int>(std::floor(std::log10(largest)) - std::floor(std::log10(length)));
  return std::clamp(least + std::max(extra, 0), 1, kMost);
}

std::vector<std::string> DistinctTexts(std::span<const double> values, int least) {
  const int precision = DistinctPrecision(values, least);
  std::vector<std::string> texts;
  for (const double value : values) texts.push_back(GeneralText(value, precision));
  return texts;
}

std::string ShortestFixedText(double x) {
  // Below it every whole number is a double, and its digits are its own.
  constexpr double kExactWholeNumbers = 9007199254740992.0;
  const std::string fixed = Format(x, std::chars_format::fixed);
  if (fixed.find('.') != std::string::npos || std::abs(x) < kExactWholeNumbers) return fixed;
  // The scientific form has the fewest digits that read back as `x`. Without their point, and
  // filled with zeros up to the length that the exponent gives, they are the whole number:
  // 1.25e+20 gives "125" and a length of 21, so 18 zeros follow.
  const std::string scientific = Format(x, std::chars_format::scientific);
  const std::size_t e = scientific.find('e');
  std::string digits;
  for (const char c : std::string_view(scientific).substr(0, e)) {
    if (c != '.') digits += c;
  }
  const std::size_t sign = digits.starts_with('-') ? 1 : 0;
  // The shortest digits may round up to one more than the binary value has: 1e+23 is
  // 99999999999999991611392.
  const std::size_t length = sign + 1 + std::stoi(scientific.substr(e + 1));
  if (digits.size() < length) digits.append(length - digits.size(), '0');
  return digits;
}

std::string FixedText(double x, int decimals) {
  return Format(x, std::chars_format::fixed, std::max(decimals, 0));
}

// The text always shows that the number is a real: 5 becomes "5.0", while "0.5" and "1e+23" stay
// as they are. Infinity and NaN get no ".0".
std::string RealText(double x) {
  std::array<char, 64> shortest;
  std::string text(shortest.begin(), std::to_chars(shortest.begin(), shortest.end(), x).ptr);
  if (text.find_first_of(".e") == std::string::npos && std::isfinite(x)) {
    // Written out, a large whole number would have the digits of its binary value.
    return ShortestFixedText(x) + ".0";
  }
  return text;
}

// Writes up to `decimals` decimals, but stops where the digits would only show the binary rounding
// of the double. For 0.3 and 20 decimals, 15 are sure, and the text is "0.300000000000000" instead
// of one that begins with 0.2999.
std::string HeldFixedText(double x, int decimals) {
  decimals = std::max(decimals, 0);
  const std::string full = FixedText(x, decimals);
  if (!std::isfinite(x)) return full;
  // Any decimal of this many significant digits comes back unchanged from a double.
  constexpr int kSureDigits = std::numeric_limits<double>::digits10;
  // The first significant digit stands at the power `floor(log10)`, which leaves 14 minus that
  // power for the decimals: 123456.7 has power 5 and so 9 sure decimals. Zero is set apart because
  // it has no logarithm.
  const int sure_decimals =
      x == 0 ? decimals
             : std::max(kSureDigits - 1 - static_cast<int>(std::floor(std::log10(std::abs(x)))), 0);

  std::string shortest = ShortestFixedText(x);
  const std::size_t point = shortest.find('.');
  const int shortest_decimals =
      point == std::string::npos ? 0 : static_cast<int>(shortest.size() - point - 1);
  // Must not be asked for fewer decimals than the shortest text has, since it only appends; the
  // last line sends that case to `FixedText`, which rounds.
  const auto padded = [&](int shown) {
    std::string text = shortest;
    if (shown > shortest_decimals) {
      if (point == std::string::npos) text += '.';
      text.append(shown - shortest_decimals, '0');
    }
    return text;
  };
  // Zeros after the shortest text are the double's own when it is exactly that number (12.5), and
  // within the sure digits in any case; otherwise they would stand for digits that it lacks.
  if (shortest_decimals <= decimals && full == padded(decimals)) return full;
  const int shown = std::min(decimals, std::max(sure_decimals, shortest_decimals));
  return shown < shortest_decimals ? FixedText(x, shown) : padded(shown);
}

wxString PtToStr(const wxPoint& point) { return wxString::Format("(%d,%d)", point.x, point.y); }

wxString RealPtToStr(const wxRealPoint& point) {
  constexpr int kDigits = 5;
  return "(" + DblToStr(point.x, kDigits) + "," + DblToStr(point.y, kDigits) + ")";
}

std::string IntToText(int value, int base) {
  // Room for the longest case, the lowest `int` in base 2: 31 digits, one more for its magnitude,
  // and the sign.
  std::array<char, std::numeric_limits<int>::digits + 2> text;
  return {text.begin(), std::to_chars(text.begin(), text.end(), value, base).ptr};
}

// Checks the form only, not the range: twenty nines pass here, yet `ParseInt64` gives nothing for
// them.
bool ValidIntChars(std::string_view text) {
  const std::string_view digits = WithoutSign(Trim(text));
  return !digits.empty() && std::ranges::all_of(digits, IsDigit);
}

bool ValidInt(const wxString& text) { return ValidIntChars(text.utf8_string()); }

std::int64_t CharsToInt64(std::string_view text) {
  text = Trim(text);
  // Unsigned, so that too many digits wrap round instead of overflowing a signed number, and so
  // that the lowest 64-bit integer, whose magnitude has no positive counterpart, comes out right.
  // Reading stops at the first character that is no digit; with none before it the result is 0.
  std::uint64_t magnitude = 0;
  for (const char c : WithoutSign(text)) {
    if (!IsDigit(c)) break;
    magnitude = magnitude * 10 + (c - '0');
  }
  return static_cast<std::int64_t>(text.starts_with('-') ? -magnitude : magnitude);
}

std::int64_t StrToInt64(const wxString& text) { return CharsToInt64(text.utf8_string()); }

std::optional<std::int64_t> ParseInt64(std::string_view text) {
  return Parse<std::int64_t>(text, Rest::refuse);
}

std::optional<double> ParseDouble(std::string_view text) {
  return Parse<double>(text, Rest::refuse);
}

// Splits a number into its significant digits and the power of ten of the last one. "-12.50e1"
// gives the digits 125 and the power 0: the 5 stands one place behind the point, and the exponent
// adds 1. "1200" gives 12 and 2. The text must already have the form of a number, since it is not
// checked here.
DecimalDigits DigitsWritten(std::string_view text) {
  text = Trim(text);
  DecimalDigits number;
  number.negative = text.starts_with('-');
  text = WithoutSign(text);
  const std::string_view mantissa = text.substr(0, text.find_first_of("eE"));
  std::int64_t power = 0;
  if (mantissa.size() < text.size()) {
    std::string_view exponent = text.substr(mantissa.size() + 1);
    const bool negative = exponent.starts_with('-');
    exponent = WithoutSign(exponent);
    // Far beyond any double, and far from overflowing.
    constexpr std::int64_t kFar = 1'000'000'000;
    for (const char c : exponent) power = std::min(power * 10 + (c - '0'), kFar);
    if (negative) power = -power;
  }
  // Zeros and the point are passed over at both ends, so the digits begin and end with one that is
  // not 0.
  const std::size_t first = mantissa.find_first_not_of("0.");
  // Nothing but zeros: the result has no digits and loses its sign, so "-0" is plain zero.
  if (first == std::string_view::npos) return {};
  const std::size_t last = mantissa.find_last_not_of("0.");
  // Without a point, it is taken to stand behind the last digit.
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  std::ranges::copy_if(mantissa.substr(first, last + 1 - first), std::back_inserter(number.digits),
                       [](char c) { return c != '.'; });
  number.last_power = power + (last < point ? static_cast<std::int64_t>(point - last - 1)
                                            : -static_cast<std::int64_t>(last - point));
  return number;
}

std::string PlainText(const DecimalDigits& number) {
  if (number.digits.empty()) return "0";
  std::string text = number.negative ? "-" : "";
  // How many digits stand before the point. With the digits 125, a power of -1 leaves 2 and gives
  // "12.5"; with the digit 5, a power of -3 leaves -2, and two zeros after "0." give "0.005".
  const std::int64_t whole_digits = std::ssize(number.digits) + number.last_power;
  if (number.last_power >= 0) {
    text += number.digits;
    text.append(number.last_power, '0');
  } else if (whole_digits <= 0) {
    text += "0.";
    text.append(-whole_digits, '0');
    text += number.digits;
  } else {
    text += std::string_view(number.digits).substr(0, whole_digits);
    text += '.';
    text += std::string_view(number.digits).substr(whole_digits);
  }
  return text;
}

// Rounds the digits as written, a half away from zero. "2.675" to 2 decimals becomes "2.68",
// although the nearest double lies just below the half and would give "2.67".
std::string FixedText(DecimalDigits number, int decimals) {
  decimals = std::max(decimals, 0);
  const std::int64_t last_power = -decimals;
  if (number.last_power < last_power) {
    // The digits kept end at the last decimal; the first one dropped rounds them.
    const std::int64_t kept = std::ssize(number.digits) - (last_power - number.last_power);
    // When `kept` is 0, the first digit itself rounds: 0.06 to 1 decimal leaves no digits, and the
    // carry below makes it 0.1. When it is negative, as for 0.004 to 1 decimal, the number is too
    // small to round up.
    const bool up = kept >= 0 && number.digits[kept] >= '5';
    number.digits.resize(std::max<std::int64_t>(kept, 0));
    number.last_power = last_power;
    if (up) {
      // The carry turns trailing nines into zeros. If it runs off the front, a new 1 goes there:
      // 9.996 to 2 decimals goes from 999 to 000 to 1000, which reads "10.00".
      auto digit = number.digits.rbegin();
      for (; digit != number.digits.rend() && *digit == '9'; ++digit) *digit = '0';
      if (digit == number.digits.rend()) {
        number.digits.insert(number.digits.begin(), '1');
      } else {
        ++*digit;
      }
    }
    // What has rounded to nothing drops its sign too, so -0.004 to 2 decimals reads "0.00".
    if (number.digits.find_first_not_of('0') == std::string::npos) number = {};
  }
  std::string text = PlainText(number);
  const std::size_t point = text.find('.');
  const int written = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
  // `PlainText` writes only the decimals that the digits have; zeros fill the rest, as in "12.500"
  // for 12.5 and 3 decimals.
  if (decimals > written) {
    if (point == std::string::npos) text += '.';
    text.append(decimals - written, '0');
  }
  return text;
}

// Reads up to the first character that cannot belong to a whole number, so "3.7" gives 3; a text
// that does not begin with a number gives nothing.
std::optional<std::int64_t> LeadingInt64(std::string_view text) {
  return Parse<std::int64_t>(text, Rest::ignore);
}

std::optional<double> LeadingDouble(std::string_view text) {
  return Parse<double>(text, Rest::ignore);
}

void SkipTillNumber(std::istream& in) {
  // `>>` skips white space by itself. The character that may begin a number is put back for the
  // caller's next read; if none comes, the stream is left in its failed state at the end.
  for (char c; in >> c;) {
    if (IsDigit(c) || IsSign(c) || c == '.') {
      in.putback(c);
      return;
    }
  }
}

}  // namespace GenUtils
