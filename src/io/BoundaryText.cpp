/*
 * Reads boundary text line by line, each line split at its first comma, into polygons with an id
 * and points. `ReadBoundaryText` takes the first line, then has `ReadPolygon` consume one header
 * and its points per polygon; the first failure ends the read with a message in `error`.
 * `CheckBoundaryFirstLine` tests just the opening line and consumes it.
 */
#include "io/BoundaryText.h"

#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "io/TextLines.h"
#include "util/NumberText.h"
#include "util/Text.h"

namespace {

/// Reads lines as the texts on the two sides of their first comma.
class PairReader {
 public:
  explicit PairReader(std::istream& in) : in_(in) {}

  /// False at the end and for a line without a comma.
  [[nodiscard]] bool Next() {
    return GetLineAnyEol(in_, line_) && (comma_ = line_.find(',')) != std::string::npos;
  }

  // Both are views into `line_`: they need a `Next` that returned true, and last until the
  // following call. "1,2,3" gives "1" and "2,3".
  std::string_view First() const { return std::string_view(line_).substr(0, comma_); }
  std::string_view Second() const { return std::string_view(line_).substr(comma_ + 1); }

 private:
  std::istream& in_;
  std::string line_;
  std::size_t comma_ = 0;
};

/// Of the four layouts that are written, one is read.
bool WrongFormat(wxString& error) {
  error =
      "Wrong format!\nThe file should be boundary text of Type 1a: a first line \"count,IDNAME\", "
      "then a line \"id,count\" before each polygon's points, one \"x,y\" a line.";
  // Always false, so that a caller can set the message and fail in one statement.
  return false;
}

bool ReadPolygon(PairReader& lines, BoundaryText::Polygon& polygon, wxString& error) {
  if (!lines.Next()) return WrongFormat(error);
  // Whole integers only: after a wrong count, a point would otherwise pass for a polygon's header.
  const std::optional<std::int64_t> id = GenUtils::ParseInt64(lines.First());
  // Stops at a second comma, if there is one: "7,4,x" still gives a count of 4.
  const std::optional<std::int64_t> count =
      GenUtils::ParseInt64(lines.Second().substr(0, lines.Second().find(',')));
  if (!id || !count) return WrongFormat(error);
  if (*count < 1) {
    error = "Fail in reading the Boundary file: at polygon-" + std::to_string(*id);
    return false;
  }

  polygon.id = *id;
  // The list grows with the lines that are really there, so a huge count in a short file ends at
  // the missing line.
  while (std::ssize(polygon.points) < *count) {
    if (!lines.Next()) return WrongFormat(error);
    const std::optional<double> x = GenUtils::LeadingDouble(lines.First());
    const std::optional<double> y = GenUtils::LeadingDouble(lines.Second());
    if (!x || !y) return WrongFormat(error);
    polygon.points.emplace_back(*x, *y);
  }
  return true;
}

}  // namespace

bool ReadBoundaryText(std::istream& in, BoundaryText& boundaries, wxString& error) {
  PairReader lines(in);
  if (!lines.Next()) return WrongFormat(error);
  // A count that cannot be read becomes 0 and fails the same test below as a count that is too
  // small.
  const std::int64_t count = GenUtils::ParseInt64(lines.First()).value_or(0);
  // Replaces whatever the caller's object held. After a later failure it keeps the polygons read
  // so far, the last one possibly incomplete.
  boundaries = {GenUtils::FromFileBytes(GenUtils::Trim(lines.Second())), {}};
  if (count < 1 || boundaries.id_name.empty()) return WrongFormat(error);

  while (std::ssize(boundaries.polygons) < count) {
    if (!ReadPolygon(lines, boundaries.polygons.emplace_back(), error)) return false;
  }
  return true;
}

wxString CheckBoundaryFirstLine(std::istream& in) {
  std::string line;
  if (!GetLineAnyEol(in, line)) return "Fail in reading the input file!";
  const std::size_t comma = line.find(',');
  if (comma == std::string::npos) {
    return "The first line should have comma separated number of rows and ID name!";
  }
  // A missing number counts as 0, so it gets the same message as a zero or negative one.
  if (GenUtils::LeadingInt64(std::string_view(line).substr(0, comma)).value_or(0) < 1) {
    return "Wrong number of rows!";
  }
  if (GenUtils::Trim(std::string_view(line).substr(comma + 1)).empty()) {
    return "ID is not specified!";
  }
  return {};
}
