/*
 * Times reading, saving, sorting and merging of the layer's table. The reading jobs load a new
 * project in every run, while the others load one while preparing and work on it in all runs.
 * Their closures share ownership of that project, so changes to the table carry over from run to
 * run.
 */
#include "bench/TableJobs.h"

#include <memory>
#include <stdexcept>

#include "io/DbfFileReader.h"
#include "project/ProjectSaving.h"
#include "table/TableMerge.h"
#include "util/FileNames.h"

namespace {

wxString TablePath(const Inputs& inputs) { return GenUtils::SiblingFile(inputs.Polygons(), "dbf"); }

// Tested first, so that a missing column ends in a clear message and not in a lookup without a
// result.
int ColumnY(const DbfGridTableBase& table) {
  if (!table.ColNameExists("Y")) throw std::runtime_error("The table has no column Y");
  return table.FindColId("Y");
}

}  // namespace

Trial ReadShapefile(const Inputs& inputs) {
  const auto read = [=] {
    const auto project = ProjectOf(LoadShapefileProject(inputs.Polygons()));
    const DbfGridTableBase& table = *project->GetGridBase();
    // The values are dropped; asking for them is what brings the parsing of the numbers into the
    // timing.
    for (const int col : table.FillNumericColIdMap()) table.GetColData(col);
  };
  return {GetDbfNumRecords(TablePath(inputs)), read};
}

Trial ReadCsv(const Inputs& inputs) {
  // The temporary project is destroyed at the end of the statement, so its destruction is timed as
  // well.
  const auto read = [=] { ProjectOf(LoadCsvProject(inputs.Csv(), /*first_line_has_names=*/true)); };
  return {GetDbfNumRecords(TablePath(inputs)), read};
}

Trial SaveTable(const Inputs& inputs) {
  const std::shared_ptr project = ProjectOf(LoadDbfProject(TablePath(inputs)));
  const auto save = [=] {
    DbfGridTableBase& table = *project->GetGridBase();
    DbfColContainer& y = table.Column(ColumnY(table));
    std::vector<double> values = y.GetDoubleVec();
    // Each run changes the column before saving it: a value of 50 is saved as 51, then as 52. The
    // result goes to an output file, so the input that the other jobs read stays as it was.
    for (double& value : values) value += 1;
    y.SetFromDoubleVec(values);
    if (!SaveProjectAs(*project, inputs.Output("table.dbf"))) throw std::runtime_error("Not saved");
  };
  return {project->GetNumRecords(), save};
}

Trial SortTable(const Inputs& inputs) {
  const std::shared_ptr project = ProjectOf(LoadDbfProject(TablePath(inputs)));
  const auto sort = [=] {
    DbfGridTableBase& table = *project->GetGridBase();
    table.SortByCol(ColumnY(table), /*ascending=*/true);
  };
  return {project->GetNumRecords(), sort};
}

Trial MergeByKey(const Inputs& inputs) {
  const std::shared_ptr project = ProjectOf(LoadDbfProject(TablePath(inputs)));
  const auto reader = std::make_shared<DbfFileReader>(TablePath(inputs));
  // The counter is shared because the closure is const. It names the new columns M1, M2 and so on,
  // so that no run adds a name that an earlier one has used.
  const auto merge = [=, runs = std::make_shared<int>(0)] {
    DbfGridTableBase& table = *project->GetGridBase();
    wxString error;
    const std::optional<std::vector<int>> obs_of_record = MatchMergeKeys(
        table, table.FindColId("ID"), "ID", *reader, reader->FindField("ID"), "ID", error);
    const MergedField fields[] = {{reader->FindField("X1"), wxString::Format("M%d", ++*runs)}};
    // The match is tested before it is dereferenced, and whichever step fails leaves its message
    // in `error`.
    if (!obs_of_record || !MergeTable(table, *reader, fields, *obs_of_record, error)) {
      throw std::runtime_error(error.utf8_string());
    }
  };
  return {project->GetNumRecords(), merge};
}
