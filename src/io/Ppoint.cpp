/*
 * Reads and writes a single point, in binary through the shared shapefile routines and as text
 * after a line with its id and count.
 */
#include "io/Ppoint.h"

#include <istream>
#include <ostream>

#include "io/ShapefileFormat.h"

std::int64_t Ppoint::ContentLength() const { return Shapefile::kPointContentLength; }

bool Ppoint::WriteBinary(std::ostream& out) const { return Shapefile::WritePoint(out, point_); }

bool Ppoint::Decode(std::string_view body) { return Shapefile::DecodePoint(body, point_); }

void Ppoint::WriteText(std::ostream& out) const {
  WriteIdLine(out, 1);
  WritePointText(out, point_) << '\n';
}

void Ppoint::ReadText(std::istream& in) {
  ReadIdText(in);
  // The text carries a count as for several points, but just 1 is accepted.
  if (int count = 0; in >> count && count != 1) in.setstate(std::ios::failbit);
  ReadPointText(in, point_);
}
