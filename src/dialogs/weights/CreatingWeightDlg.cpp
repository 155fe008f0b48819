/*
 * Collects the settings of a weights file, writes the file and opens it as the project's default
 * weights. Controls become available in steps: an ID variable allows a type, and the type decides
 * between the contiguity settings and those for distances. For the distance types, a change of
 * type, coordinates or metric recomputes the smallest and largest threshold, between which the
 * slider moves. `threshold_` holds the current threshold, whether it came from the slider or the
 * text, and is empty while there is none. "Create" checks the choices in turn, asks for a path and
 * leaves the rest to `SaveWeightsFile`.
 */
#include "dialogs/weights/CreatingWeightDlg.h"

#include <algorithm>
#include <initializer_list>

#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/utils.h>

#include "dialogs/weights/AddIdVariable.h"
#include "dialogs/weights/ThiessenDuplicates.h"
#include "project/ProjectSaving.h"
#include "ui/MessageBoxes.h"
#include "ui/Prompts.h"
#include "util/FileNames.h"
#include "util/NumberText.h"
#include "weights/Location.h"
#include "weights/NearestNeighbors.h"

namespace {

constexpr struct {
  const char* name;
  WeightsType type;
} kTypeButtons[] = {
    {"IDC_RADIO_QUEEN", WeightsType::queen},
    {"IDC_RADIO_ROOK", WeightsType::rook},
    {"IDC_RADIO_DISTANCE", WeightsType::threshold_distance},
    {"IDC_RADIO_KNN", WeightsType::k_nearest},
};

// These are the positions of the items in the metric choice.
enum MetricItem { kEuclidean, kArc };

constexpr int kUsualNeighbors = 4;
constexpr int kThresholdDigits = 6;

}  // namespace

CreatingWeightDlg::CreatingWeightDlg(wxWindow* parent, Project& project)
    : BaseDlg(parent, "IDD_WEIGHTS_FILE_CREATION"),
      project_(project),
      coordinates_(*this, project, [this] {
        // The chooser does not call this while it is being built, only when the user makes a
        // choice. The thresholds depend on the coordinates and are renewed first.
        UpdateThresholdValues();
        EnableControls();
      }) {
  FillIdChoice();
  const int num_obs = project.GetNumRecords();
  // Half the records is the highest order offered, so 100 records allow up to 50. `SetUpSpin`
  // raises a limit of 0, as for a single record, to 1.
  SetUpSpin(order_, "IDC_EDIT_ORDEROFCONTIGUITY", 1, num_obs / 2);
  // A record cannot be its own neighbour, hence one less than the number of records. Records
  // without a shape are not known here and are dealt with on "Create".
  SetUpSpin(num_neighbors_, "IDC_EDIT_KNN", kUsualNeighbors, num_obs - 1);
  EnableControls();

  BindChange(id_variable_, [this] { EnableControls(); });
  BindButton(*this, "ID_CREATE_ID", [this] { OnCreateNewIdClick(); });
  for (const auto& button : kTypeButtons) {
    BindChange(Find(button.name), [this, &button] { OnTypeSelected(button.type); });
  }
  BindChange(metric_, [this] { UpdateThresholdValues(); });
  BindChange(threshold_text_, [this] { OnCThresholdTextEdit(); });
  slider_.Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { OnThresholdSlider(); });
  BindButton(*this, "wxID_OK", [this] { OnCreateClick(); });
  BindButton(*this, "wxID_CLOSE", [this] { EndModal(wxID_CLOSE); });
}

// A table that varies in time offers its space ID alone, already selected, and no new ID can be
// made. Otherwise nothing is selected at first, which keeps the types disabled until the user
// picks an ID.
void CreatingWeightDlg::FillIdChoice() {
  const DbfGridTableBase& table = *project_.GetGridBase();
  if (table.IsTimeVariant()) {
    id_variable_.SetSelection(id_variable_.Append(table.GetSpaceIdFieldName()));
    Find("ID_CREATE_ID").Disable();
  } else {
    for (const int col : table.FillIntegerColIdMap()) id_variable_.Append(table.GetColName(col));
  }
}

void CreatingWeightDlg::SetUpSpin(wxSpinButton& spin, const wxString& text_name, int value,
                                  int max) {
  auto& text = Find<wxTextCtrl>(text_name);
  // Captures the control by reference. The handler below gets its own copy of the lambda, as this
  // one ends with the method.
  const auto show = [&text](int number) { text.ChangeValue(GenUtils::IntToText(number)); };
  spin.SetRange(1, std::max(1, max));
  // The starting value must fit a small table too: with 3 records the limit is 2, so the usual 4
  // neighbours become 2.
  spin.SetValue(std::min(value, spin.GetMax()));
  show(spin.GetValue());
  spin.Bind(wxEVT_SPIN, [show](wxSpinEvent& event) { show(event.GetPosition()); });
}

// Works out each state afresh from the ID, the type and the coordinates, so it can be called after
// any change and in any order.
void CreatingWeightDlg::EnableControls() {
  const auto enable = [this](bool on, std::initializer_list<const char*> names) {
    for (const char* name : names) Find(name).Enable(on);
  };
  const bool has_id = id_variable_.GetSelection() != wxNOT_FOUND;
  const bool by_distance = weights_type_ && IsGwtType(*weights_type_);

  // Contiguity needs shapes, which a project with only a table does not have.
  enable(has_id && !project_.IsTableOnlyProject(), {"IDC_RADIO_QUEEN", "IDC_RADIO_ROOK"});
  enable(has_id, {"IDC_RADIO_DISTANCE", "IDC_RADIO_KNN"});
  enable(weights_type_ && !by_distance, {"IDC_STATIC_OOC1", "IDC_EDIT_ORDEROFCONTIGUITY",
                                         "IDC_SPIN_ORDEROFCONTIGUITY", "IDC_CHECK1"});
  enable(by_distance, {"IDC_STATIC1", "IDC_STATIC2", "IDC_STATIC3"});
  coordinates_.Enable(by_distance);
  enable(weights_type_ == WeightsType::threshold_distance,
         {"IDC_DISTANCE_METRIC", "IDC_THRESHOLD_EDIT", "IDC_THRESHOLD_SLIDER"});
  enable(weights_type_ == WeightsType::k_nearest,
         {"IDC_STATIC_KNN", "IDC_EDIT_KNN", "IDC_SPIN_KNN"});
  // The coordinates must be complete for contiguity as well. In a layer they are from the start,
  // since both axes begin at the centroids.
  enable(has_id && weights_type_ && coordinates_.IsComplete(), {"wxID_OK"});
}

void CreatingWeightDlg::OnTypeSelected(WeightsType type) {
  weights_type_ = type;
  // The buttons of each box are a group of their own, which is all off while its hidden one is on.
  Find<wxRadioButton>(IsGwtType(type) ? "ID_NO_CONTIGUITY" : "ID_NO_DISTANCE").SetValue(true);
  // The metric choice is disabled for this type, so an arc distance left over from the threshold
  // type could no longer be changed by the user.
  if (type == WeightsType::k_nearest) metric_.SetSelection(kEuclidean);
  // Needed here because the thresholds may not have been computed yet, or may belong to the metric
  // that was just replaced.
  if (IsGwtType(type)) UpdateThresholdValues();
  EnableControls();
}

void CreatingWeightDlg::OnCreateNewIdClick() {
  AddIdVariable dialog(this, *project_.GetGridBase());
  if (dialog.ShowModal() != wxID_OK) return;
  // The new column is the table's first, so its name goes to the top of the list and is selected
  // at once.
  id_variable_.SetSelection(id_variable_.Insert(dialog.GetIdVarName(), 0));
  // The chooser keeps column numbers, which the insertion has shifted by one. Without this it
  // would read the neighbouring columns.
  coordinates_.FollowInsertedColumn();
  EnableControls();
}

DistanceMetric CreatingWeightDlg::Metric() const {
  return metric_.GetSelection() == kArc ? DistanceMetric::arc : DistanceMetric::euclidean;
}

// Leaves the slider where it is and derives a new threshold from its position, so a typed
// threshold is replaced whenever the coordinates or the metric change.
void CreatingWeightDlg::UpdateThresholdValues() {
  if (!coordinates_.IsComplete()) return;
  // Such coordinates are refused on "Create", and give no thresholds until then.
  if (coordinates_.Refusal()) {
    thres_min_ = thres_max_ = 0;
    threshold_.reset();
    // `ChangeValue` sends no event, so clearing the text does not start the handler for typed
    // thresholds.
    threshold_text_.ChangeValue("");
    return;
  }
  const wxBusyCursor busy;
  const Coordinates points = coordinates_.Read();
  thres_min_ = ComputeMinThreshold(points, Metric());
  thres_max_ = ComputeMaxThreshold(points, Metric());
  // Must come after both limits are set, since the threshold is interpolated between them.
  OnThresholdSlider();
}

void CreatingWeightDlg::OnThresholdSlider() {
  // With limits 2 and 10 and a slider that ends at 100, position 25 gives 2 + 25 * 8 / 100 = 4.
  threshold_ = thres_min_ + slider_.GetValue() * (thres_max_ - thres_min_) / slider_.GetMax();
  threshold_text_.ChangeValue(GenUtils::FixedText(*threshold_, kThresholdDigits));
  // The text may still be marked from an invalid entry, and writing to it with `ChangeValue` does
  // not run the check that would remove the mark.
  MarkValidity(threshold_text_, true);
}

void CreatingWeightDlg::OnCThresholdTextEdit() {
  // Invalid text empties the threshold, which makes "Create" refuse it instead of using the last
  // good number.
  threshold_ = CheckedNumber(threshold_text_);
  if (!threshold_) return;
  // The reverse of the slider's formula: with limits 2 and 10, a typed 4 gives a share of 0.25. A
  // number outside the limits puts the slider at an end, but `threshold_` keeps what was typed. If
  // both limits are equal, one of the first two cases applies and nothing is divided by zero.
  const double share = *threshold_ <= thres_min_ ? 0
                       : *threshold_ >= thres_max_
                           ? 1
                           : (*threshold_ - thres_min_) / (thres_max_ - thres_min_);
  // Setting the slider from code sends no event, so the typed text is not overwritten with a
  // rounded number.
  slider_.SetValue(static_cast<int>(share * slider_.GetMax()));
}

void CreatingWeightDlg::OnCreateClick() {
  if (!weights_type_) return UserMessages::Error("Please select a weights type.");
  // Contiguity does not use the coordinates, so undefined cells in a chosen column matter only to
  // the distance types.
  if (IsGwtType(*weights_type_)) {
    if (const std::optional<wxString> refusal = coordinates_.Refusal()) {
      return UserMessages::Error(*refusal);
    }
  }
  if (weights_type_ == WeightsType::threshold_distance) {
    if (!threshold_) {
      return UserMessages::Error(
          "The currently entered threshold value is not a valid number.  Please move the slider, "
          "or enter a valid number.");
    }
    if (!AcceptsIsolates()) return EndModal(wxID_OK);
  }

  const std::optional<wxString> path = AskOutputPath();
  // The IDs are checked only once there is a path. Repeated IDs would leave the file unable to
  // tell the records apart.
  if (!path || !CheckIdUnique(*project_.GetGridBase(), id_variable_.GetStringSelection())) return;

  if (weights_type_ == WeightsType::k_nearest) {
    // A record without a shape is nobody's neighbour.
    const Coordinates points = coordinates_.Read();
    // A point has all the other located points as possible neighbours: 10 records of which 2 have
    // no shape leave 8 points and at most 7 neighbours. The size is cast before the subtraction,
    // so that no points at all give -1 and not a huge unsigned number.
    const auto most_neighbors = static_cast<int>(LocatedPoints(points).Points().x.size()) - 1;
    if (num_neighbors_.GetValue() > most_neighbors) {
      return UserMessages::Notice(
          wxString::Format("Error: Maximum # of neighbors (%d) exceeded.", most_neighbors));
    }
  }
  // Points have no borders to share, so their contiguity comes from Thiessen polygons, for which
  // points at the same place are a problem.
  if (!IsGwtType(*weights_type_) && project_.main_data.header.shape_type == Shapefile::POINT) {
    WarnDuplicateThiessenPolygons(project_, this);
  }
  SaveWeightsFile(*path);
}

// Needs a threshold, which the caller has checked. The factor is applied before the comparison, so
// the test is not on the bare number that the user sees.
bool CreatingWeightDlg::AcceptsIsolates() {
  if (*threshold_ * kThresholdFactor >= thres_min_) return true;
  const wxString question =
      "The currently entered threshold value of " +
      GenUtils::DblToStr(*threshold_, kThresholdDigits) + " is less than " +
      GenUtils::DblToStr(thres_min_, kThresholdDigits) +
      " which is the minimum value for which there will be no neighborless observations "
      "(isolates). Press Yes to proceed anyhow, press No to abort.";
  // "No" is the default button, and any answer other than "Yes" counts as a refusal.
  return wxMessageBox(question, "Warning", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) ==
         wxYES;
}

std::optional<wxString> CreatingWeightDlg::AskOutputPath() {
  const bool is_gwt = IsGwtType(*weights_type_);
  const wxString extension = is_gwt ? "gwt" : "gal";
  const std::optional<ChosenFile> chosen =
      AskFileToSave(this, {"Choose an output weights file name.",
                           is_gwt ? "GWT files (*.gwt)|*.gwt" : "GAL files (*.gal)|*.gal",
                           project_.GetMainDir(), project_.GetMainName() + "." + extension});
  if (!chosen) return std::nullopt;

  // The extension is forced to that of the weights type, so "a.txt" becomes "a.gwt" for distances.
  // The two tests below therefore look at the path that will really be written, which may differ
  // from the one the user confirmed in the file dialog.
  const wxString path = GenUtils::SwapExtension(chosen->path, extension);
  if (!SparesProjectFile(project_, path)) return std::nullopt;
  if (GenUtils::IsFile(path) && !ConfirmOverwrite(this, {&path, 1})) return std::nullopt;
  return path;
}

// Needs a weights type. Coordinates are read only for the types that use them, and a threshold
// that is not set is passed as 0.
WeightsSettings CreatingWeightDlg::Settings() const {
  const bool include_lower = Find<wxCheckBox>("IDC_CHECK1").GetValue();
  return {.type = *weights_type_,
          .id_name = id_variable_.GetStringSelection(),
          .order = order_.GetValue(),
          .lower_orders = include_lower ? LowerOrders::included : LowerOrders::excluded,
          .points = IsGwtType(*weights_type_) ? coordinates_.Read() : Coordinates(),
          .metric = Metric(),
          .threshold = threshold_.value_or(0),
          .num_neighbors = num_neighbors_.GetValue()};
}

void CreatingWeightDlg::SaveWeightsFile(const wxString& path) {
  // Taken once, so that the count of records without a shape below refers to the very points the
  // file was made from.
  const WeightsSettings settings = Settings();
  wxString error;
  // The lambda ends the life of the busy cursor before a message box waits for the user.
  const WeightsOutcome outcome = [&] {
    const wxBusyCursor busy;
    return CreateWeightsFile(project_, settings, path, &error);
  }();

  if (outcome == WeightsOutcome::written) {
    ShowMessageBox({UserMessages::Kind::notice, "Success",
                    "Weights file \"" + GenUtils::GetFileName(path) + "\" created successfully."});
    // Only the centres of the shapes can be missing, since a column with undefined cells is
    // refused.
    if (const std::size_t shapeless = LocatedPoints(settings.points).NumUnlocated()) {
      wxString notice;
      notice << shapeless
             << (shapeless == 1 ? " record has no shape, and so has"
                                : " records have no shape, and so have")
             << " no neighbours in these weights.";
      UserMessages::Notice(notice);
    }
    // From the file, so that the analyses get the same weights today as on any later day.
    static_cast<void>(OpenWeightsFile(project_, path, /*is_default=*/true));
  } else if (outcome == WeightsOutcome::no_thiessen_neighbors) {
    ShowMessageBox({UserMessages::Kind::error, "Voronoi Contiguity Error",
                    "There was a problem generating voronoi contiguity neighbors.  Please report "
                    "this."});
  } else {
    // The reason is added on a line of its own, if `CreateWeightsFile` gave one.
    UserMessages::Error("Failed to create the weights file." + (error.empty() ? "" : "\n" + error));
  }
  // After a failed build the dialog stays, since other settings may do better.
  if (outcome == WeightsOutcome::written || outcome == WeightsOutcome::not_written) {
    EndModal(wxID_OK);
  }
}
