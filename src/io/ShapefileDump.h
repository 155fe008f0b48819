#pragma once

#include <iosfwd>
#include <string>

#include "io/ShapefileModel.h"

// A layer as text, for diagnosis: an item a line, indented by its `level` of nesting.
namespace Shapefile {

/// Empty for a code that the format does not define.
std::string ShapeTypeToString(ShapeType type);

std::string Indent(int level);

void PrintHeader(const Header& header, std::ostream& out, int level = 0);
void PrintIndexRecord(const IndexRecord& record, std::ostream& out, int level = 0);
void PrintIndex(const Index& index, std::ostream& out, int level = 0);
void PrintRecordHeader(const RecordHeader& header, std::ostream& out, int level = 0);
void PrintMainRecord(const MainRecord& record, std::ostream& out, int level = 0);
void PrintMain(const Main& main, std::ostream& out, int level = 0);

/// The width of the header's box over its height, or 0 when it has no height.
double BoxAspectRatio(const Header& header);

}  // namespace Shapefile
