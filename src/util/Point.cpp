/*
 * Writes and reads a point as text or as bytes, x before y in both forms, so each reader must keep
 * the order of its writer. Failure shows only in the returned stream.
 */
#include "util/Point.h"

#include <istream>
#include <ostream>

#include "util/ByteOrder.h"
#include "util/NumberText.h"

std::ostream& WritePointText(std::ostream& out, const Point& point) {
  constexpr int kDigits = 19;
  out.precision(kDigits);
  return out << point.x << ' ' << point.y;
}

std::istream& ReadPointText(std::istream& in, Point& point) {
  // Once this fails the stream, the extraction below leaves the coordinate unchanged.
  GenUtils::SkipTillNumber(in);
  in >> point.x;
  GenUtils::SkipTillNumber(in);
  return in >> point.y;
}

std::ostream& WritePointBinary(std::ostream& out, const Point& point) {
  WriteLittleEndian(out, point.x);
  return WriteLittleEndian(out, point.y);
}

std::istream& ReadPointBinary(std::istream& in, Point& point) {
  ReadLittleEndian(in, point.x);
  return ReadLittleEndian(in, point.y);
}
