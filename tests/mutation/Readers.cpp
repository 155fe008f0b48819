#include "mutation/Readers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include <gmock/gmock.h>

#include "io/CsvGrammar.h"
#include "io/CsvReader.h"
#include "io/DbfDump.h"
#include "io/DbfFileReader.h"
#include "io/DbfFormat.h"
#include "io/DbfIdField.h"
#include "io/PolygonLayers.h"
#include "io/Ppoint.h"
#include "io/Shape.h"
#include "io/ShapefileFormat.h"
#include "io/ShapefileReader.h"
#include "io/iDBF.h"
#include "io/iShapeFile.h"
#include "project/ProjectLoading.h"
#include "project/ProjectWeights.h"
#include "support/FileBytes.h"
#include "support/RecordedMessages.h"
#include "support/TableBytes.h"
#include "weights/PolygonContiguity.h"

using namespace Shapefile;

namespace {

// Samples

FileSet Geometry(const LayerBytes& layer) { return {{"t.shp", layer.shp}, {"t.shx", layer.shx}}; }

std::vector<FileSet> Layers() {
  ShapeBytes with_z = PolygonBytes({Square(0, 0)}, POLYGON_Z);
  with_z.bytes += Doubles({1, 1, 1, 1, 1, 1, 1});
  return {
      Geometry({POLYGON,
                {PolygonBytes({Square(0, 0, 4), Square(1, 1)}), NullBytes(),
                 PolygonBytes({Square(4, 0)})}}),
      Geometry({POLYGON_Z, {with_z, with_z}}),
      Geometry({POLY_LINE, {PolygonBytes({{{0, 0}, {1, 1}}, {{2, 2}, {3, 1}}}, POLY_LINE)}}),
      Geometry({POINT, {PointBytes({1, 2}), NullBytes(), PointBytes({3, 4})}}),
  };
}

std::vector<FileSet> LayersAndMultiPoints() {
  std::vector<FileSet> layers = Layers();
  const ShapeBytes record{
      LittleEndian(MULTI_POINT) + Doubles({1, 2, 3, 4}) + LittleEndian(2) + Doubles({1, 2, 3, 4}),
      {}};
  layers.push_back(Geometry({MULTI_POINT, {record, record}}));
  return layers;
}

/// The table with record k of `fields` fields and records of `length` bytes marked deleted.
std::string Deleted(std::string dbf, int fields, int length, int k) {
  return Patched(std::move(dbf), 33 + 32 * fields + k * length, "*");
}

std::vector<FileSet> Tables() {
  return {
      {{"t.dbf", DbfBytes({{"ID", 'N', 4}, {"RATE", 'F', 8, 3}, {"NAME", 'C', 6}, {"DAY", 'D', 8}},
                          {{"1", "0.125", "North", "20240305"},
                           {"2", "********", "caf\xC3\xA9", ""},
                           {"-3", "1e3", "", "19991231"}})}},
      {{"t.dbf", DbfBytes({{"ID", 'N', 4}}, {})}},
      // A text field wider than 255 bytes keeps the high byte of its width in its decimals byte,
      // beside a narrow one whose decimals byte is set; the second record is marked deleted.
      {{"t.dbf", Deleted(DbfBytes({{"LONG", 'C', 300, 1}, {"SHORT", 'C', 10, 2}, {"N", 'N', 3}},
                                  {{std::string(300, 'w'), "short", "1"}, {"", "", "2"}}),
                         3, 314, 1)}}};
}

std::vector<FileSet> CsvFiles() {
  return {
      {{"t.csv", "ID,RATE,NAME\r\n1,0.5,\"New York, NY\"\r\n\r\n2,,\"a \"\"b\"\"\"\r\n3,1e3, c"}},
      {{"t.csv", std::string(1000, ',')}},
      // Names alone, as many as a table can hold, each column made by a byte.
      {{"t.csv", std::string(kDbfMaxFields - 1, ',') + '\n'}},
      // A byte-order mark, bare CR line ends and line breaks within quotes.
      {{"t.csv", "\xEF\xBB\xBFID,NOTE\r1,\"two\rlines\"\r2,\"a\r\nb\"\r3,\"c\nd\"\r"}},
      // As R writes a data frame: its row names first, and a missing value as a bare NA.
      {{"t.csv", "\"\",\"FIPS\",\"INC\",\"RATE\"\n\"1\",\"01001\",51947,0.5\n\"2\",NA,NA,NA\n"}},
      // As GDAL writes codes, in quotes with a missing one bare, and the types beside them.
      {{"t.csv", "FIPS,NAME,ALAND,DAY\n\"01001\",Autauga,51947229509,2024/03/05\n,Barbour,,\n"},
       {"t.csvt", "\"String\",\"String\",\"Integer64(14)\",\"Date\"\n"}},
      // Names alone, and their types, as the export of a table of no records.
      {{"t.csv", "X,N,NAME,DAY\n"}, {"t.csvt", "\"Real\",\"Integer\",\"String\",\"Date\"\n"}},
      {{"t.csv", "A,B\n0621,1\n"}, {"t.csvt", "String;Integer\n"}}};
}

std::vector<FileSet> LayersWithTables() {
  const LayerBytes layer = SquaresLayer(1, 3);
  FileSet files = Geometry(layer);
  files.merge(Tables().front());
  return {files};
}

std::vector<FileSet> SpaceTimePairs() {
  return {{{"t.dbf", SpaceBytes()}, {"t_time.dbf", TimeBytes()}},
          {{"t.dbf", Deleted(SpaceBytes(), 2, 6, 1)},
           {"t_time.dbf", Deleted(Deleted(TimeBytes(), 3, 16, 0), 3, 16, 3)}}};
}

std::vector<FileSet> BoundaryFiles() {
  return {{{"t.txt", "2,CODE\n7, 4\n0,0\n0,2\n2,2\n2,0\n9,3\n2.5,0\n2.5,3\n6,-1e1\n"}}};
}

std::vector<FileSet> PolygonLayers() { return {Geometry(SquaresLayer(2, 2)), Layers().front()}; }

/// Each beside the table of three rows that it is for.
std::vector<FileSet> WeightsFiles(const char* name, std::initializer_list<const char*> texts) {
  std::vector<FileSet> samples;
  for (const char* text : texts) samples.emplace_back(Tables().front())[name] = text;
  return samples;
}

std::vector<FileSet> GalFiles() {
  return WeightsFiles("t.gal", {"0 3 t ID\r\n1 2\r\n2 -3\r\n2 1\r\n1\r\n-3 0\r\n\r\n",
                                "3\n1 2\n2 3\n2 1\n1\n3 1\n1"});
}

std::vector<FileSet> GwtFiles() {
  return WeightsFiles("t.gwt", {"0 3 t ID\r\n1 2    0.5\r\n1 -3    1e3\r\n2 1    0.5\r\n",
                                "0 3\n0 1 1\n1 2 1\n2 0"});
}

// What callers rely on

bool IsFinite(const Point& point) { return std::isfinite(point.x) && std::isfinite(point.y); }

void ExpectFinite(const Box& box, std::span<const Point> points = {}) {
  EXPECT_TRUE(IsFinite(box.Bmin) && IsFinite(box.Bmax) && std::ranges::all_of(points, IsFinite));
}

void ExpectSoundParts(std::span<const std::int32_t> parts, int num_points) {
  if (parts.empty()) {
    EXPECT_EQ(num_points, 0);
    return;
  }
  EXPECT_EQ(parts.front(), 0);
  EXPECT_TRUE(std::ranges::is_sorted(parts));
  EXPECT_LE(parts.back(), num_points);
}

void ExpectSound(const MainRecord& record, ShapeType layer_type) {
  EXPECT_EQ(record.As<PolygonContents>() != nullptr, layer_type == POLYGON);
  EXPECT_EQ(record.As<PolyLineContents>() != nullptr, layer_type == POLY_LINE);
  if (const auto* shape = record.As<MultiPartContents>()) {
    ExpectFinite(shape->box, shape->points);
    ExpectSoundParts(shape->parts, shape->num_points());
    EXPECT_TRUE(!shape->IsNull() || shape->points.empty());
  } else {
    const auto* point = record.As<PointContents>();
    EXPECT_TRUE(layer_type == POINT && point && IsFinite({point->x, point->y}));
  }
}

void ExpectSound(const AbstractShape& shape) {
  const auto* multi = dynamic_cast<const MultiPoint*>(&shape);
  ExpectFinite(shape.GetBox(), multi ? multi->Points() : std::span<const Point>());
  if (const auto* parts = dynamic_cast<const Shape*>(&shape)) {
    ExpectSoundParts(parts->Parts(), parts->NumPoints());
  }
}

void ExpectSound(DbfGridTableBase& table, int col) {
  const DbfColContainer& column = table.Column(col);
  EXPECT_EQ(column.Size(), table.GetNumberRows());
  EXPECT_THAT(column.Properties().time_steps, testing::AnyOf(1, table.GetTimeSteps()));
  for (const std::vector<double>& values : table.GetColData(col)) {
    EXPECT_TRUE(std::ranges::all_of(values, [](double x) { return std::isfinite(x); }));
  }
  EXPECT_EQ(std::ssize(column.GetTrimmedTexts()), table.GetNumberRows());
  table.SortByCol(col, true);
  table.SetValue(0, col, table.GetValue(table.GetNumberRows() - 1, col));
}

void ExpectSound(const GalArray& gal) {
  for (const GalElement& element : gal) {
    for (const int row : element.GetData()) EXPECT_TRUE(row >= 0 && row < std::ssize(gal));
  }
}

/// Whether there is a project.
bool ExpectSound(const LoadedProject& loaded) {
  EXPECT_EQ(loaded.error.empty(), loaded.project != nullptr);
  if (!loaded.project) return false;

  const Project& project = *loaded.project;
  DbfGridTableBase& table = *project.GetGridBase();
  EXPECT_EQ(table.GetNumberRows(), project.GetNumRecords());
  EXPECT_EQ(std::ssize(project.main_data.records),
            project.IsTableOnlyProject() ? 0 : project.GetNumRecords());
  for (const MainRecord& record : project.main_data.records) {
    ExpectSound(record, project.main_data.header.shape_type);
  }
  for (int col = 0; col < table.GetNumberCols(); ++col) ExpectSound(table, col);
  return true;
}

// Readers

bool ReadLayerWhole(const TempFolder& folder) {
  const bool lines = IsPolyLineShapefile(folder.Path("t.shp"));
  Index index;
  Main main;
  if (!ReadIndex(folder.Path("t.shx"), index)) return false;
  EXPECT_EQ(std::ssize(index.records), CalcNumIndexRecords(index.header));
  if (!ReadMain(index, folder.Path("t.shp"), main)) return false;

  EXPECT_EQ(lines, main.header.shape_type == POLY_LINE);
  EXPECT_EQ(main.records.size(), index.records.size());
  ExpectFinite(GetBox(main.header));
  for (int number = 0; const MainRecord& record : main.records) {
    EXPECT_EQ(record.header.record_number, ++number);
    ExpectSound(record, main.header.shape_type);
  }
  return true;
}

/// Null for a layer that no shape can hold.
std::unique_ptr<AbstractShape> ShapeFor(iShapeFile& file) {
  Header header;
  if (!ReadHeader(file, header)) return nullptr;
  switch (PlainType(header.shape_type)) {
    case POINT: return std::make_unique<Ppoint>();
    case MULTI_POINT: return std::make_unique<MultiPoint>();
    case POLY_LINE: return std::make_unique<Shape>();
    case POLYGON: return std::make_unique<PolygonShape>();
    default: return nullptr;
  }
}

bool ReadSound(AbstractShape& shape, iShapeFile& file) {
  const bool read = shape.ReadBinary(file);
  ExpectSound(shape);
  return read;
}

bool ReadShapesInTurn(const TempFolder& folder) {
  iShapeFile file(folder.Path("t"), "shp");
  const auto shape = ShapeFor(file);
  if (!shape) return false;
  while (file.Remaining() > 0) {
    if (!file.ReadRecordHeader() || !ReadSound(*shape, file)) return false;
  }
  return true;
}

bool ReadShapesByIndex(const TempFolder& folder) {
  iShapeFile file(folder.Path("t"), "shp");
  const auto shape = ShapeFor(file);
  Index index;
  return shape && ReadIndex(folder.Path("t.shx"), index) &&
         std::ranges::all_of(index.records, [&](const IndexRecord& entry) {
           return file.SeekRecord(entry) && ReadSound(*shape, file);
         });
}

bool ReadTableWhole(const TempFolder& folder) {
  const DbfFileReader table(folder.Path("t.dbf"));
  std::vector<std::int64_t> integers(table.getNumRecords());
  std::vector<double> reals(table.getNumRecords());
  std::vector<wxString> texts(table.getNumRecords());
  std::ostringstream dump;
  for (int field = 0; field < table.getNumFields(); ++field) {
    EXPECT_LE(table.GetFieldOffset(field + 1), table.GetFileHeader().length_each_record);
    EXPECT_TRUE(table.ReadColumnInt64(field, integers));
    EXPECT_TRUE(table.ReadColumnDouble(field, reals));
    EXPECT_TRUE(std::ranges::all_of(reals, [](double x) { return std::isfinite(x); }));
    EXPECT_TRUE(table.ReadColumnString(field, texts));
    PrintFieldDesc(table, field, dump);
  }
  return table.IsOk();
}

bool ReadTableByField(const TempFolder& folder) {
  iDBF table(folder.Path("t.dbf"));
  int cells = 0;
  while (table.ReadText()) ++cells;
  EXPECT_EQ(cells, table.GetNumRecords() * table.GetNumFields());
  for (const wxString& name : table.GetFieldNames()) {
    std::vector<double> values;
    EXPECT_TRUE(table.GetDblDataArray(name, values));
    EXPECT_EQ(std::ssize(values), table.GetNumRecords());
  }
  EXPECT_EQ(table.GetFieldInfoText().empty(), table.GetNumFields() == 0);
  return table.IsOk();
}

bool AddIdField(const TempFolder& folder) {
  const wxString path = folder.Path("t.dbf");
  const DbfFileReader before(path);
  wxString error;
  if (!InsertIdFieldIntoDbf(path, path, 1, "NEW_KEY", error)) return false;
  const DbfFileReader after(path);
  EXPECT_EQ(after.getNumFields(), before.getNumFields() + 1);
  EXPECT_EQ(after.getNumRecords(), before.getNumRecords());
  EXPECT_TRUE(after.IsColumnUniqueByName("NEW_KEY"));
  return true;
}

bool ReadCsv(const TempFolder& folder) {
  CsvHeader header;
  CsvTable table;
  wxString error;
  const bool read = ReadCsvHeader(folder.Path("t.csv"), header, error) &&
                    ReadCsvTable(folder.Path("t.csv"), table, false, error);
  EXPECT_EQ(error.empty(), read);
  if (!read) return false;

  CsvTable named;
  std::vector<std::string> names;
  EXPECT_TRUE(ReadCsvTable(folder.Path("t.csv"), named, true, error, &names));
  EXPECT_EQ(named.NumRows(), table.NumRows() - 1);
  EXPECT_EQ(names, header.first_line);
  EXPECT_EQ(table.NumColumns(), header.num_fields());
  for (int column = 0; column < table.NumColumns(); ++column) {
    EXPECT_EQ(table.Cell(0, column), header.first_line[column]);
    std::vector<double> values;
    std::vector<bool> undefined;
    if (int row = -1; !CsvColumnToDouble(table, column, values, undefined, row)) {
      EXPECT_NE(table.Cell(row, column), "");
    }
  }
  CsvGrammar grammar;
  const std::string line = FormatCsvRow(header.first_line);
  EXPECT_TRUE(grammar.Parse(line) && std::ranges::equal(grammar.Fields(), header.first_line));
  return true;
}

bool ConvertBoundaries(const TempFolder& folder) {
  RecordedMessages messages;
  const bool converted = CreateShapefileFromBoundaryFile(folder.Path("t.txt"), folder.Path("t"));
  EXPECT_EQ(messages.Take().size(), converted ? 0u : 1u);
  EXPECT_TRUE(!converted || (ReadLayerWhole(folder) && ReadTableWhole(folder)));
  return converted;
}

bool OpenLayer(const TempFolder& folder) {
  return ExpectSound(LoadShapefileProject(folder.Path("t.shp")));
}

bool OpenDbf(const TempFolder& folder) { return ExpectSound(LoadDbfProject(folder.Path("t.dbf"))); }

bool OpenCsv(const TempFolder& folder) {
  return ExpectSound(LoadCsvProject(folder.Path("t.csv"), true));
}

bool OpenSpaceTime(const TempFolder& folder) {
  return ExpectSound(
      LoadSpaceTimeProject({folder.Path("t.dbf"), folder.Path("t_time.dbf"), 1, 2, 0}));
}

bool FindContiguity(const TempFolder& folder) {
  const auto gal = PolygonContiguity(folder.Path("t.shp"), Contiguity::rook, /*workers=*/1);
  if (gal) ExpectSound(*gal);
  return gal.has_value();
}

bool OpenWeights(const TempFolder& folder, const wxString& name) {
  const auto project = LoadDbfProject(folder.Path("t.dbf")).project;
  if (!project) return false;
  RecordedMessages messages;
  const bool opened = OpenWeightsFile(*project, folder.Path(name), false);
  const std::vector<std::string> told = messages.Take();
  if (opened) {
    // Lists that hold a neighbour twice or the observation itself are used, with a word.
    EXPECT_THAT(told, testing::AnyOf(testing::IsEmpty(),
                                     testing::ElementsAre(testing::StartsWith(
                                         "Message: The weights file is used as it stands"))));
  } else {
    EXPECT_EQ(told.size(), 1u);
  }
  if (opened) ExpectSound(project->GetWeightsManager()->GetCurrentWeight()->gal);
  return opened;
}

bool OpenGal(const TempFolder& folder) { return OpenWeights(folder, "t.gal"); }

bool OpenGwt(const TempFolder& folder) { return OpenWeights(folder, "t.gwt"); }

/// A comma of the first record makes a column, whose model costs a fixed amount: a table of 2000
/// columns and no rows takes about 660 bytes a column, where the comma gives 256. Only the columns
/// that the file may have are allowed for, so that a small table is held to its size.
std::int64_t CsvColumnsBytes(const FileSet& files) {
  constexpr std::int64_t kBytesPerColumn = 1 << 10;
  const auto csv = files.find("t.csv");
  if (csv == files.end()) return 0;
  // Empty lines are no record; a line end in quotes is within one.
  const std::string_view text = csv->second;
  std::int64_t columns = 1;
  bool quoted = false;
  for (std::size_t at = text.find_first_not_of("\r\n"); at < text.size(); ++at) {
    if (!quoted && (text[at] == '\r' || text[at] == '\n')) break;
    if (text[at] == '"') quoted = !quoted;
    if (text[at] == ',') ++columns;
  }
  return kBytesPerColumn * std::min<std::int64_t>(columns, kDbfMaxFields);
}

}  // namespace

std::vector<Reader> AllReaders() {
  return {
      {"LayerWhole", Layers(), ReadLayerWhole},
      {"ShapesInTurn", LayersAndMultiPoints(), ReadShapesInTurn},
      {"ShapesByIndex", LayersAndMultiPoints(), ReadShapesByIndex},
      {"TableWhole", Tables(), ReadTableWhole},
      {"TableByField", Tables(), ReadTableByField},
      {"IdField", Tables(), AddIdField},
      {"Csv", CsvFiles(), ReadCsv},
      {"Boundaries", BoundaryFiles(), ConvertBoundaries},
      {"LayerProject", LayersWithTables(), OpenLayer},
      {"DbfProject", Tables(), OpenDbf},
      {"CsvProject", CsvFiles(), OpenCsv, CsvColumnsBytes},
      {"SpaceTimeProject", SpaceTimePairs(), OpenSpaceTime},
      {"Contiguity", PolygonLayers(), FindContiguity},
      {"Gal", GalFiles(), OpenGal},
      {"Gwt", GwtFiles(), OpenGwt},
  };
}
