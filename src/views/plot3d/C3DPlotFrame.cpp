/*
 * Puts a control panel beside the 3-D canvas and keeps the two in step. Check boxes and sliders
 * act on the canvas directly, and the sliders write into the selection box that the canvas owns.
 * In the other direction, a box dragged with the mouse comes back through the frame, which sets
 * the position sliders. The frame also passes time changes, menu choices and new colours on to the
 * canvas.
 */
#include "views/plot3d/C3DPlotFrame.h"

#include <utility>

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/xrc/xmlres.h>

#include "ui/Controls.h"
#include "ui/Prompts.h"
#include "util/UserMessages.h"
#include "views/plot3d/C3DPlotCanvas.h"

namespace {

const wxSize kDefaultSize{700, 500};
// The sliders count in ten-thousandths of the cube's half-edge.
constexpr double kSliderUnits = 10000;

// The order in these three lists is x, y, z, since the index serves as the axis throughout the
// panel.
const char* const kPositionSliders[] = {"IDC_SLXP", "IDC_SLYP", "IDC_SLZP"};
const char* const kSizeSliders[] = {"IDC_SLXS", "IDC_SLYS", "IDC_SLZS"};
const char* const kAxisLabels[] = {"ID_3D_STATICTEXT_X", "ID_3D_STATICTEXT_Y",
                                   "ID_3D_STATICTEXT_Z"};

// Returns a reference, so that OnSlider can assign through it; any axis other than 0 or 1 means z.
double& Along(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

}  // namespace

// The control panel.

C3DControlPan::C3DControlPan(wxWindow* parent, C3DPlotCanvas& canvas) : canvas_(canvas) {
  // Has to come first, because the controls looked up below exist only once the panel is loaded.
  wxXmlResource::Get()->LoadPanel(this, parent, "IDD_3DCONTROL");
  for (int axis = 0; axis < 3; ++axis) {
    labels_[axis] = &FindControl<wxStaticText>(*this, kAxisLabels[axis]);
    positions_[axis] = &FindControl<wxSlider>(*this, kPositionSliders[axis]);
    sizes_[axis] = &FindControl<wxSlider>(*this, kSizeSliders[axis]);
    // A position is value / 10000 - 1: 1 gives -0.9999, 10000 gives the middle of the cube and
    // 20000 gives 1.
    positions_[axis]->SetRange(1, 20000);
    positions_[axis]->SetValue(10000);
    // A size is half the box's length in the same units: 1000 gives 0.1, and 10000 gives 1, a box
    // as long as the cube. Starting at 1 keeps the box from becoming flat.
    sizes_[axis]->SetRange(1, 10000);
    sizes_[axis]->SetValue(1000);
    positions_[axis]->Bind(wxEVT_SLIDER, [this, axis](wxCommandEvent&) { OnSlider(axis, true); });
    sizes_[axis]->Bind(wxEVT_SLIDER, [this, axis](wxCommandEvent&) { OnSlider(axis, false); });
  }
  auto& points = FindControl<wxCheckBox>(*this, "IDC_DATAPOINT");
  auto& zy = FindControl<wxCheckBox>(*this, "IDC_TOX");
  auto& xz = FindControl<wxCheckBox>(*this, "IDC_TOY");
  auto& xy = FindControl<wxCheckBox>(*this, "IDC_TOZ");
  auto& select = FindControl<wxCheckBox>(*this, "IDC_SELECT");
  // The lambda outlives this constructor, but the reference stays good: it names the control
  // itself, which lives as long as the panel.
  points.Bind(wxEVT_CHECKBOX,
              [this, &points](wxCommandEvent&) { canvas_.ShowPoints(points.GetValue()); });
  // SetProjections takes all three states at once, so a click on any of the boxes sends the whole
  // set.
  for (wxCheckBox* box : {&zy, &xz, &xy}) {
    box->Bind(wxEVT_CHECKBOX, [this, &zy, &xz, &xy](wxCommandEvent&) {
      canvas_.SetProjections(zy.GetValue(), xz.GetValue(), xy.GetValue());
    });
  }
  // Ticking it shows the box; only moving it selects.
  select.Bind(wxEVT_CHECKBOX,
              [this, &select](wxCommandEvent&) { canvas_.SetSelectMode(select.GetValue()); });
  if (wxSizer* sizer = GetSizer()) sizer->SetSizeHints(this);
}

void C3DControlPan::UpdateAxisLabels(const wxString& x, const wxString& y, const wxString& z) {
  labels_[0]->SetLabel("X: " + x);
  labels_[1]->SetLabel("Y: " + y);
  labels_[2]->SetLabel("Z: " + z);
}

void C3DControlPan::ShowBoxPosition(const SelectionBox& box) {
  // A copy, because Along needs a vector that it may change.
  Vector3 centre = box.centre;
  for (int axis = 0; axis < 3; ++axis) {
    // The reverse of the sum in OnSlider: a centre of 0.25 becomes 12500. Setting a slider from
    // code raises no slider event, so this does not lead back to OnSlider.
    positions_[axis]->SetValue(static_cast<int>((Along(centre, axis) + 1) * kSliderUnits));
  }
}

void C3DControlPan::OnSlider(int axis, bool position) {
  SelectionBox& box = canvas_.box();
  if (position) {
    Along(box.centre, axis) = positions_[axis]->GetValue() / kSliderUnits - 1;
  } else {
    Along(box.half, axis) = sizes_[axis]->GetValue() / kSliderUnits;
  }
  canvas_.UpdateSelection();
  // Needed on its own, since UpdateSelection does nothing outside select mode.
  canvas_.Refresh();
}

// The frame.

C3DPlotFrame::C3DPlotFrame(Project& project, ViewVariables variables)
    : TemplateFrame(project, "C3DPlotFrame", kDefaultSize, "ID_3D_PLOT_VIEW_MENU_OPTIONS") {
  auto* splitter =
      new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D, "splitter");
  // The canvas comes before the panel, which keeps a reference to it, and both must be set before
  // UpdateTitle can run.
  canvas_ = new C3DPlotCanvas(splitter, *this, *project.GetHighlightState(), std::move(variables));
  control_ = new C3DControlPan(splitter, *canvas_);
  // The panel is as wide as its controls need.
  splitter->SplitVertically(control_, canvas_, control_->GetBestSize().x);
  UpdateView();
  Show();
}

// The constructor is private, so every window passes this test first. Callers must be ready for
// null.
C3DPlotFrame* C3DPlotFrame::Open(Project& project, ViewVariables variables) {
  if (!C3DPlotCanvas::IsOpenGLAvailable()) {
    UserMessages::Error("The 3D Plot needs OpenGL, which this display does not offer.");
    return nullptr;
  }
  return new C3DPlotFrame(project, std::move(variables));
}

void C3DPlotFrame::ShowBoxPosition(const SelectionBox& box) { control_->ShowBoxPosition(box); }

void C3DPlotFrame::UpdateTitle() {
  SetTitle(canvas_->GetCanvasTitle());
  control_->UpdateAxisLabels(canvas_->GetNameWithTime(0), canvas_->GetNameWithTime(1),
                             canvas_->GetNameWithTime(2));
}

void C3DPlotFrame::update(FramesManager*) {
  canvas_->TitleOrTimeChange();
  // The title and the axis labels name the period shown, so they are renewed after the time
  // change.
  UpdateTitle();
}

void C3DPlotFrame::AddTimeVariantOptionsToMenu(wxMenu& menu) const {
  canvas_->AddTimeVariantOptionsToMenu(menu);
}

void C3DPlotFrame::TimeSyncVariableToggle(int var_index) {
  canvas_->TimeSyncVariableToggle(var_index);
  UpdateOptionMenuItems();
}

void C3DPlotFrame::OnHighlightColor() {
  // An empty answer leaves the colour as it was; the other two colour handlers work the same way.
  if (const auto colour = AskColour(this, "Highlight Color", canvas_->highlight_color())) {
    canvas_->SetHighlightColor(*colour);
  }
}

void C3DPlotFrame::OnCanvasBackgroundColor() {
  if (const auto colour = AskColour(this, "Background Color", canvas_->canvas_background_color())) {
    canvas_->SetCanvasBackgroundColor(*colour);
  }
}

void C3DPlotFrame::OnSelectableFillColor() {
  if (const auto colour = AskColour(this, "Fill Color", canvas_->selectable_fill_color())) {
    canvas_->SetSelectableFillColor(*colour);
  }
}
