/*
 * Gives dialog tests a project loaded from files written to a temporary folder, and a way to run a
 * modal dialog with scripted actions. One of the Open methods has to come first, since Table and
 * what builds on it dereference the project.
 */
#include "gui/dialogs/DialogTest.h"

#include <stdexcept>
#include <utility>

#include "project/ProjectLoading.h"

namespace {

std::unique_ptr<Project> Opened(LoadedProject loaded) {
  // Throwing ends the test with the loader's own message, where a null project would crash it
  // later.
  if (!loaded.project) throw std::runtime_error(loaded.error.utf8_string());
  // A member of a parameter is not moved from implicitly, and a unique_ptr cannot be copied.
  return std::move(loaded.project);
}

}  // namespace

void DialogTest::Open(const std::vector<FieldBytes>& fields, const std::vector<RowBytes>& rows) {
  project = Opened(LoadDbfProject(folder.Write("zones.dbf", DbfBytes(fields, rows))));
}

void DialogTest::OpenTable() {
  Open({{"ID", 'N', 4}, {"NAME", 'C', 3}, {"RATE", 'N', 6, 2}, {"AREA", 'N', 6, 1}},
       {{"1", "a,b", "0.50", "10.0"}, {"2", "two", "", "20.0"}, {"3", "end", "2.50", "30.0"}});
}

void DialogTest::OpenSpaceTime() {
  const std::string space =
      DbfBytes({{"ID", 'N', 4}, {"AREA", 'N', 6, 1}}, {{"1", "10"}, {"2", "20"}, {"3", "30"}});
  // One row for each id and year: id 2 in 2002 has POP 5, so CellsOf("POP", 1) gives 4, 5, 6.
  const std::string time =
      DbfBytes({{"ID", 'N', 4}, {"YEAR", 'N', 4}, {"POP", 'N', 6, 1}}, {{"1", "2001", "1"},
                                                                        {"2", "2001", "2"},
                                                                        {"3", "2001", "3"},
                                                                        {"1", "2002", "4"},
                                                                        {"2", "2002", "5"},
                                                                        {"3", "2002", "6"}});
  // The time field is given by its index, counted from 0: YEAR is field 1.
  project = Opened(LoadSpaceTimeProject({.space_path = folder.Write("zones.dbf", space),
                                         .time_path = folder.Write("zones_time.dbf", time),
                                         .time_field = 1}));
}

std::vector<std::string> DialogTest::ColumnNames() const {
  std::vector<std::string> names;
  for (const int col : Table().FillColIdMap())
    names.push_back(Table().GetColName(col).utf8_string());
  return names;
}

DialogTest::Cells DialogTest::CellsOf(const wxString& column, int period) const {
  return CellsOfColumn(Table(), column, period);
}

int DialogTest::Run(wxDialog& dialog, std::function<void(wxDialog&)> act) {
  // ShowModal blocks until the dialog ends, so `act` must be queued before it and has to close the
  // dialog itself.
  user.ExpectDialog(dialog.GetTitle(), std::move(act));
  return dialog.ShowModal();
}
