/*
 * Handles what all record shapes share: reading a binary record through the subclass's `CanBe`,
 * `Decode` and `Clear`, and keeping the id as text.
 */
#include "io/AbstractShape.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "io/FieldText.h"
#include "io/iShapeFile.h"
#include "util/NumberText.h"
#include "util/Text.h"

namespace {

constexpr std::size_t kLongestId = 19;
constexpr std::size_t kLongestLabel = 18;

bool BeginsId(char c) { return GenUtils::IsDigit(c) || c == '-' || c == '+' || c == '"'; }

}  // namespace

bool AbstractShape::ReadBinary(iShapeFile& in) {
  SetIdNumber(in.RecordCount());
  const auto body = in.TakeBody();
  if (body && CanBe(Shapefile::PlainType(in.RecordType())) && Decode(*body)) return true;

  // Also removes what a failed `Decode` may have left behind.
  Clear();
  if (in.RecordType() != Shapefile::NULL_SHAPE) in.setstate(std::ios::failbit);
  return !in.fail();
}

void AbstractShape::SetIdNumber(int number) { id_ = GenUtils::IntToText(number); }

void AbstractShape::SetIdText(std::string_view text) {
  // For blank text the search gives npos, which the minimum turns into the whole length, leaving
  // an empty id.
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  id_ = CutText(text, kLongestId);
}

void AbstractShape::ReadIdText(std::istream& in) {
  char c = 0;
  while (in >> c && !BeginsId(c)) continue;

  if (in && c == '"') {
    std::string label;
    std::getline(in, label, '"');
    id_ = CutText(label, kLongestLabel);
  } else {
    int number = 0;
    // The first digit or sign goes back, as it is part of the number.
    if (in) in.unget() >> number;
    SetIdNumber(number);
  }
}

void AbstractShape::WriteIdLine(std::ostream& out, int count) const {
  // An empty id reads as a zero character here and so gets quotes, as does "+5".
  const char* const quote = GenUtils::IsDigit(id_[0]) || id_[0] == '-' ? "" : "\"";
  out << "  " << quote << id_ << quote << "  " << count << std::endl;
}
