/*
 * Builds a rectangular grid layer from a bounding box and a count of rows and columns. The box
 * lives in four members that typing, a box file or a shapefile header can fill, and the controls
 * are refreshed from them after a change. The create button needs an output path and a box with
 * positive width and height. Creating checks the box again, parses the counts, writes the layer
 * and closes the dialog only on success.
 */
#include "dialogs/convert/CreateGridDlg.h"

#include <cerrno>
#include <cmath>
#include <limits>
#include <optional>

#include "io/GridBox.h"
#include "io/InputFile.h"
#include "io/PolygonLayers.h"
#include "io/ShapefileReader.h"
#include "io/oShapeFileTriplet.h"
#include "project/ProjectSaving.h"
#include "ui/Prompts.h"
#include "util/FileNames.h"
#include "util/NumberText.h"
#include "util/UserMessages.h"

namespace {

// The order is x min, y min, x max, y max. OnCornerChange and OnReferenceFile index their own
// arrays with the same positions, so all three must change together.
constexpr const char* kCornerEntries[] = {"IDC_EDIT1", "IDC_EDIT2", "IDC_EDIT3", "IDC_EDIT4"};
constexpr const char* kShapefiles = "Shp files (*.shp)|*.shp";

/// As "%f" would write it, without digits beyond those that the number holds.
wxString Coordinate(double value) {
  constexpr int kDecimals = 6;
  return GenUtils::HeldFixedText(value, kDecimals);
}

}  // namespace

CreateGridDlg::CreateGridDlg(wxWindow* parent, const Project* open_project)
    : BaseDlg(parent, "IDD_CREATE_GRID"), open_project_(open_project) {
  for (int corner = 0; corner < 4; ++corner) {
    auto& entry = Find<wxTextCtrl>(kCornerEntries[corner]);
    AllowNumbers(entry);
    BindChange(entry, [this, corner] { OnCornerChange(corner); });
  }
  AllowDigits(Find<wxTextCtrl>("IDC_EDIT7"));
  AllowDigits(Find<wxTextCtrl>("IDC_EDIT8"));
  const struct {
    const char* name;
    BoxSource source;
  } radios[] = {{"IDC_RADIO1", BoxSource::manual},
                {"IDC_RADIO2", BoxSource::text_file},
                {"IDC_RADIO3", BoxSource::shapefile}};
  for (const auto& [name, source] : radios) {
    BindChange(Find(name), [this, source] {
      bbox_type_ = source;
      UpdateControls();
    });
  }
  BindButton(*this, "IDC_REFERENCEFILE", [this] { OnReferenceFile(); });
  BindButton(*this, "IDC_REFERENCEFILE2", [this] { OnReferenceShapefile(); });
  BindButton(*this, "IDC_BROWSE_OFILE", [this] { OnBrowseOutput(); });
  BindButton(*this, "ID_CREATE", [this] { OnCreate(); });
  // The box starts with all corners at 0 and so has no extent, which leaves the create button
  // disabled at first.
  UpdateControls();
}

void CreateGridDlg::UpdateControls() {
  const bool manual = bbox_type_ == BoxSource::manual;
  for (const char* name : kCornerEntries) Find(name).Enable(manual);
  Find("IDC_REFERENCEFILE").Enable(bbox_type_ == BoxSource::text_file);
  Find("IDC_REFERENCEFILE2").Enable(bbox_type_ == BoxSource::shapefile);
  // A corner that is not a number makes its comparison false, so one unreadable entry is enough to
  // disable the button.
  Find("ID_CREATE")
      .Enable(!Find<wxTextCtrl>("IDC_EDIT9").IsEmpty() && x_max_ > x_min_ && y_max_ > y_min_);
  // A box file brings its own counts, so they can be typed only for the other two sources.
  Find("IDC_EDIT7").Enable(bbox_type_ != BoxSource::text_file);
  Find("IDC_EDIT8").Enable(bbox_type_ != BoxSource::text_file);
  // Clears the path of a source that is no longer selected, so the dialog shows only the file in
  // use. ChangeValue raises no event.
  if (bbox_type_ != BoxSource::text_file) Find<wxTextCtrl>("IDC_EDIT6").ChangeValue("");
  if (bbox_type_ != BoxSource::shapefile) Find<wxTextCtrl>("IDC_EDIT5").ChangeValue("");
}

void CreateGridDlg::OnCornerChange(int corner) {
  // Pointers to the members let one handler serve all four entries: corner 2, for instance, writes
  // x_max_.
  double* const corners[] = {&x_min_, &y_min_, &x_max_, &y_max_};
  // A box that no entry shows must not be built.
  *corners[corner] = CheckedNumber(Find<wxTextCtrl>(kCornerEntries[corner]))
                         .value_or(std::numeric_limits<double>::quiet_NaN());
  UpdateControls();
}

void CreateGridDlg::OnReferenceFile() {
  const std::optional<ChosenFile> file =
      AskFileToOpen(this, {"Input ASCII file", "ASCII files (*.*)|*.*"});
  if (file) {
    Find<wxTextCtrl>("IDC_EDIT6").ChangeValue(file->path);
    output_name_ = GenUtils::GetFileNameNoExt(file->path);
    InputFile in(file->path);
    if (!in) {
      // A missing file gets its own plain message, and other failures are told with the system's
      // error.
      UserMessages::Notice(in.Error() == ENOENT
                               ? wxString("File doesn't exist!")
                               : GenUtils::FileProblem("Problem opening", file->path, in.Error()));
      return;
    }
    const std::optional<GridBox> grid = ReadGridBox(in);
    // Counts too large for a shapefile are refused here, before any entry is overwritten.
    if (!grid || !GridFitsShapefile(grid->rows, grid->columns)) {
      UserMessages::Notice(
          "The file should hold the number of columns, the number of rows, and then xmin, ymin, "
          "xmax and ymax of the box!");
      return;
    }
    // The entries tell the box, which follows them.
    const double corners[] = {grid->box.Bmin.x, grid->box.Bmin.y, grid->box.Bmax.x,
                              grid->box.Bmax.y};
    for (int corner = 0; corner < 4; ++corner) {
      // SetValue, unlike ChangeValue, raises the change event, and OnCornerChange then reads the
      // text back into the member. The box is thus what the entry shows: 0.1234567 is written as
      // 0.123457, and that is the value used.
      Find<wxTextCtrl>(kCornerEntries[corner]).SetValue(Coordinate(corners[corner]));
    }
    // The cast matches the argument to %lld, as std::int64_t is a plain long on some platforms.
    Find<wxTextCtrl>("IDC_EDIT7").SetValue(wxString::Format("%lld", (long long)grid->rows));
    Find<wxTextCtrl>("IDC_EDIT8").SetValue(wxString::Format("%lld", (long long)grid->columns));
  }
  UpdateControls();
}

void CreateGridDlg::OnReferenceShapefile() {
  if (const std::optional<ChosenFile> file = AskFileToOpen(this, {"Input Shp file", kShapefiles})) {
    Find<wxTextCtrl>("IDC_EDIT5").ChangeValue(file->path);
    output_name_ = GenUtils::GetFileNameNoExt(file->path);
    Shapefile::Header header;
    if (Shapefile::ReadHeader(file->path, header)) {
      // The header's corners go straight into the members, without the rounding that a trip
      // through the entries' text would bring.
      x_min_ = header.bbox_x_min;
      y_min_ = header.bbox_y_min;
      x_max_ = header.bbox_x_max;
      y_max_ = header.bbox_y_max;
    } else {
      UserMessages::Error("Problem opening \"" + file->path + "\"");
    }
  }
  UpdateControls();
}

void CreateGridDlg::OnBrowseOutput() {
  if (const std::optional<ChosenFile> file =
          AskFileToSave(this, {"Output Shp file", kShapefiles, "", output_name_ + ".shp"})) {
    const wxString path = GenUtils::SwapExtension(file->path, "shp");
    std::vector<wxString> siblings;
    for (const char* extension : {"shp", "shx", "dbf"}) {
      siblings.push_back(GenUtils::SwapExtension(path, extension));
    }
    // The project's files are checked before the overwrite question. If either step says no, the
    // earlier output path stays in place.
    if ((!open_project_ || SparesProjectFiles(*open_project_, siblings)) &&
        ConfirmOverwrite(this, FilesReplacedByTriplet(path))) {
      Find<wxTextCtrl>("IDC_EDIT9").ChangeValue(path);
    }
  }
  UpdateControls();
}

void CreateGridDlg::OnCreate() {
  if (!CheckBBox()) {
    UserMessages::Notice("Please fix the grid bounding box!");
    return;
  }
  // A failed write leaves the dialog open with its entries, so the user can correct them and try
  // again.
  if (WriteGrid()) EndModal(wxID_OK);
}

bool CreateGridDlg::CheckBBox() {
  // Both extents must be strictly positive. A box with x from 0 to 10 and y from 5 to 5 is
  // refused, as is one with a corner that is not a number.
  if (x_max_ > x_min_ && y_max_ > y_min_) return true;
  UserMessages::Notice("Bounding Box: (" + Coordinate(x_min_) + "," + Coordinate(y_min_) + ") (" +
                       Coordinate(x_max_) + "," + Coordinate(y_max_) + ")");
  return false;
}

bool CreateGridDlg::WriteGrid() {
  const std::optional<std::int64_t> rows =
      GenUtils::ParseInt64(Find<wxTextCtrl>("IDC_EDIT7").GetValue().utf8_string());
  const std::optional<std::int64_t> columns =
      GenUtils::ParseInt64(Find<wxTextCtrl>("IDC_EDIT8").GetValue().utf8_string());
  // Empty or unreadable counts stop here, before a button is disabled or a file is touched.
  if (!rows || !columns || !GridFitsShapefile(*rows, *columns)) {
    UserMessages::Notice("Please fix the number of rows and columns!");
    return false;
  }
  // Both buttons are off during the write and come back whether or not it succeeded, since the
  // dialog stays open after a failure.
  Find("ID_CREATE").Disable();
  Find("wxID_CANCEL").Disable();
  const wxString output = Find<wxTextCtrl>("IDC_EDIT9").GetValue();
  const bool written = WhileBusy([&] {
    // Columns divide the x range and rows the y range. With x from 0 to 10 and 5 columns, cells
    // are 2 wide; with y from 0 to 6 and 3 rows, they are 2 high.
    return CreateGridShapefile(output, MakeGridBreaks(x_min_, x_max_, *columns),
                               MakeGridBreaks(y_min_, y_max_, *rows));
  });
  Find("ID_CREATE").Enable();
  Find("wxID_CANCEL").Enable();
  return written;
}
