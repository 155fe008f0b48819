/*
 * Edits a working copy, `edited_def_`, of the classification picked from the list. A handler
 * changes the copy, rewrites the controls from it, then calls PublishDef to store it in
 * `edited_state_` and notify, and has the histogram bin again. The histogram holds pointers to the
 * breaks, colours and preview data of the panel, so they are changed in place and then announced.
 * `controls_ready_` holds back handlers until the controls are found and bound. Preview data
 * follow a path of their own: InitFieldChoices or SelectPreviewVar settles the variable and
 * period, and InitNewFieldChoice then reads the values.
 */
#include "views/categories/CatClassifPanel.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <wx/msgdlg.h>
#include <wx/textdlg.h>
#include <wx/xrc/xmlres.h>

#include "classification/CategoryEditing.h"
#include "classification/ThemeBreaks.h"
#include "ui/Controls.h"
#include "ui/Prompts.h"
#include "util/NumberText.h"
#include "views/categories/CatClassifHistCanvas.h"

namespace {

constexpr int kNumRows = CatClassification::kMaxNumCats;
constexpr int kSliderMax = 1000;
/// Significant digits of a break, where they tell it from its neighbours.
constexpr int kBreakDigits = 3;
// Both the first item of the preview list and the value of `preview_var_` that stands for no table
// column.
const wxString kNormalSample = "normal distribution";

/// The children of `panel` of that XRC name, from the top of the panel down.
template <class Control>
std::vector<Control*> RowsNamed(wxWindow& panel, const char* name) {
  // Pairs each control with its y position, since controls of one name share one id. The positions
  // mean something only after a Layout, which is why FindControls lays the panel out first.
  // Grandchildren are not searched.
  std::vector<std::pair<int, Control*>> found;
  for (wxWindow* child : panel.GetChildren()) {
    if (child->GetId() != wxXmlResource::GetXRCID(name)) continue;
    if (auto* control = dynamic_cast<Control*>(child))
      found.emplace_back(child->GetPosition().y, control);
  }
  // Sorts by y alone; controls at the same height keep their order as children.
  std::ranges::stable_sort(found, {}, &std::pair<int, Control*>::first);
  std::vector<Control*> rows;
  for (const auto& [y, control] : found) rows.push_back(control);
  return rows;
}

// Gives the row of the control that sent an event, or -1 when the sender is not in `rows`, so
// callers test for a negative row before indexing.
template <class Control>
int RowOf(const std::vector<Control*>& rows, const wxObject* sender) {
  const auto found = std::ranges::find(rows, sender);
  return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

wxString TitleInUseText(const wxString& title) {
  return "Categories title \"" + title + "\" already exists. Please choose a different title.";
}

void ShowError(wxWindow* parent, const wxString& text) {
  wxMessageDialog(parent, text, "Error", wxOK | wxICON_ERROR).ShowModal();
}

}  // namespace

CatClassifPanel::CatClassifPanel(Project& project, CatClassifHistCanvas& histogram,
                                 wxWindow* parent)
    : table_(*project.GetGridBase()),
      histogram_(histogram),
      classif_manager_(*project.GetCatClassifManager()),
      tbl_state_(*project.GetTableState()),
      obs_count_(project.GetNumRecords()),
      preview_data_(obs_count_) {
  // `preview_data_` already has one entry per record; the sample fills it in place, so breaks can
  // be computed from it before a variable is chosen.
  CategoryEditing::FillNormalSample(preview_data_);
  edited_def_.cat_classif_type = CatClassifType::custom;
  edited_def_.color_scheme = CatClassification::diverging_color_scheme;
  // Must come before FindControls, which copies as many names from the text fields as
  // `edited_def_` has categories.
  CatClassification::ChangeNumCats(6, edited_def_);

  wxXmlResource::Get()->LoadPanel(this, parent, "ID_CAT_CLASSIF");
  FindControls();
  BindHandlers();
  // Has to be set before InitFieldChoices, which does nothing while it is false.
  controls_ready_ = true;

  InitFieldChoices();
  LoadDefaults();
  // Starts with the controls off; they come on below only if the project already has a
  // classification to edit.
  SetControlsEnabled(false);
  InitCurCatsChoices();
  if (CatClassifState* state =
          classif_manager_.FindClassifState(cur_cats_choice_->GetStringSelection())) {
    edited_state_ = state;
    edited_def_ = state->GetCatClassif();
    LoadCatClassif();
    // The preview shows the variable that the choice names, not a sample.
    InitNewFieldChoice();
    SetControlsEnabled(true);
  }
  // Registered last, so that a table notification finds the controls and lists in place. The
  // destructor takes the registration back.
  tbl_state_.registerObserver(this);
  GetSizer()->SetSizeHints(this);
}

CatClassifPanel::~CatClassifPanel() { tbl_state_.removeObserver(this); }

void CatClassifPanel::FindControls() {
  cur_cats_choice_ = &FindControl<wxChoice>(*this, "ID_CUR_CATS_CHOICE");
  copy_button_ = &FindControl<wxButton>(*this, "ID_COPY_FROM_EXISTING");
  rename_button_ = &FindControl<wxButton>(*this, "ID_CHANGE_TITLE");
  delete_button_ = &FindControl<wxButton>(*this, "wxID_DELETE");
  num_cats_ = &FindControl<wxSpinCtrl>(*this, "ID_NUM_CATS");
  min_label_ = &FindControl<wxStaticText>(*this, "ID_MIN_LBL");
  max_label_ = &FindControl<wxStaticText>(*this, "ID_MAX_LBL");
  // Room for the widest value of three digits, so that none is cut and the slider never moves.
  for (wxStaticText* label : {min_label_, max_label_}) {
    label->SetMinSize({label->GetTextExtent("-8.88e+888").x, -1});
  }
  color_scheme_ = &FindControl<wxChoice>(*this, "ID_COLOR_SCHEME");
  color_scheme_->SetSelection(CatClassification::diverging_color_scheme);
  preview_var_choice_ = &FindControl<wxChoice>(*this, "ID_PREVIEW_VAR");
  preview_var_choice_->Clear();
  preview_var_choice_->Append(kNormalSample);
  preview_var_choice_->SetSelection(0);
  preview_var_tm_choice_ = &FindControl<wxChoice>(*this, "ID_PREVIEW_VAR_TM");
  preview_var_tm_choice_->Show(table_.IsTimeVariant());
  slider_ = &FindControl<wxSlider>(*this, "ID_BRK_SLIDER");
  // The slider has whole steps from 0 to 1000 whatever the data; `slider_lo_` and `slider_hi_`
  // give the values that its two ends stand for.
  slider_->SetRange(0, kSliderMax);
  no_break_radio_ = &FindControl<wxRadioButton>(*this, "ID_BRK_RAD_NONE");

  // Every row has the same names, so that only their places tell them apart.
  Layout();
  swatches_ = RowsNamed<wxWindow>(*this, "ID_CAT_BUT");
  name_texts_ = RowsNamed<wxTextCtrl>(*this, "ID_CAT_TXT");
  break_radios_ = RowsNamed<wxRadioButton>(*this, "ID_BRK_RAD");
  break_labels_ = RowsNamed<wxStaticText>(*this, "ID_BRK_LBL");
  break_texts_ = RowsNamed<wxTextCtrl>(*this, "ID_BRK_TXT");
  for (int i = 0; i < edited_def_.num_cats; ++i) edited_def_.names[i] = name_texts_[i]->GetValue();
  for (int i = 0; i < std::ssize(break_labels_); ++i) {
    break_labels_[i]->SetLabel(wxString::Format("break %d:", i + 1));
  }
  for (wxTextCtrl* text : break_texts_) AllowNumbers(*text);
  // These three vectors run parallel to `break_texts_` and are indexed by the same row. The range
  // of -1 to 1 only holds until LoadDefaults or PlaceSlider sets another.
  written_break_texts_.assign(break_texts_.size(), {});
  slider_lo_.assign(break_texts_.size(), -1);
  slider_hi_.assign(break_texts_.size(), 1);
}

void CatClassifPanel::BindHandlers() {
  // Wraps a member function without arguments as a handler for whatever event type it is bound to.
  // It drops calls made before the controls are ready, and skips the event so that other handlers
  // still get it.
  const auto ready = [this](auto handler) {
    return [this, handler](auto& event) {
      if (controls_ready_) (this->*handler)();
      event.Skip();
    };
  };
  cur_cats_choice_->Bind(wxEVT_CHOICE, ready(&CatClassifPanel::OnClassifChoice));
  color_scheme_->Bind(wxEVT_CHOICE, ready(&CatClassifPanel::OnSchemeChoice));
  preview_var_choice_->Bind(wxEVT_CHOICE, ready(&CatClassifPanel::OnFieldChoice));
  preview_var_tm_choice_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    if (!controls_ready_) return;
    // InitFieldChoices takes the new period over into `preview_tm_`, which InitNewFieldChoice then
    // uses to read the data. In the other order the preview would show the previous period.
    InitFieldChoices();
    InitNewFieldChoice();
  });
  num_cats_->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent& event) {
    if (controls_ready_ && event.GetPosition() >= 1 && event.GetPosition() <= kNumRows) {
      ChangeCatCount(event.GetPosition());
    }
  });
  slider_->Bind(wxEVT_SLIDER, ready(&CatClassifPanel::OnBreakSlider));
  // Bound on the panel, not the slider: scroll events are command events and travel up to the
  // parent.
  Bind(wxEVT_SCROLL_THUMBRELEASE, ready(&CatClassifPanel::OnSliderRelease));
  copy_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCopyButton(); });
  rename_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRenameButton(); });
  BindButton(*this, "wxID_NEW", [this] { OnNewButton(); });
  delete_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteButton(); });
  BindButton(*this, "wxID_CLOSE", [this] { wxGetTopLevelParent(this)->Close(); });

  for (int row = 0; row < std::ssize(swatches_); ++row) {
    swatches_[row]->Bind(wxEVT_LEFT_UP, [this, row](wxMouseEvent& event) {
      event.Skip();
      if (controls_ready_ && swatches_[row]->IsEnabled()) OnSwatchClick(row);
    });
  }
  for (wxTextCtrl* name : name_texts_) {
    // Runs for each change the user types, so views follow the name letter by letter. The panel
    // writes these fields with ChangeValue, which sends no such event and so publishes nothing.
    name->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
      const int row = RowOf(name_texts_, event.GetEventObject());
      if (!controls_ready_ || row < 0 || row >= edited_def_.num_cats) return;
      edited_def_.names[row] = name_texts_[row]->GetValue();
      PublishDef();
    });
  }
  for (wxRadioButton* radio : break_radios_) {
    radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) {
      const int row = RowOf(break_radios_, event.GetEventObject());
      if (controls_ready_ && row >= 0) PlaceSlider(row);
    });
  }
  for (wxTextCtrl* text : break_texts_) {
    text->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent& event) {
      const int row = RowOf(break_texts_, event.GetEventObject());
      if (controls_ready_ && row >= 0) CommitBreakText(row, /*on_enter=*/true);
    });
    text->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
      // The native control needs the focus event as well, so it is skipped before anything else.
      // The row test below ignores a field that belongs to no break now, such as one hidden while
      // it had the focus.
      event.Skip();
      const int row = RowOf(break_texts_, event.GetEventObject());
      if (controls_ready_ && row >= 0 && row < edited_def_.num_cats - 1) {
        CommitBreakText(row, /*on_enter=*/false);
      }
    });
  }
}

// Editing.

void CatClassifPanel::PublishDef() {
  // Without a stored classification, as before the first one is made or after the last is deleted,
  // edits stay in the working copy. Otherwise the state is updated before the notification, so
  // that observers read the new definition.
  if (!edited_state_) return;
  edited_state_->SetCatClassif(edited_def_);
  edited_state_->notifyObservers();
}

// The pointers are usually the same as before; the call is what makes the histogram bin again
// after the vectors behind them have changed.
void CatClassifPanel::ShowBinsAgain() {
  histogram_.SetBreaksAndColors(&edited_def_.breaks, &edited_def_.colors);
}

// The one place that writes a break field. Text and record must change together: CommitBreakText
// takes a difference between them for an edit by the user.
void CatClassifPanel::WriteBreakText(int row, const wxString& text) {
  break_texts_[row]->ChangeValue(text);
  written_break_texts_[row] = text;
}

// Rewrites the fields of all breaks, not just the edited one, because the text of a break depends
// on its neighbours. `active` is the row to select afterwards, and -1 selects none.
void CatClassifPanel::ShowBreakTexts(int active) {
  const std::vector<std::string> texts = GenUtils::DistinctTexts(edited_def_.breaks, kBreakDigits);
  for (int i = 0; i < std::ssize(texts) && i < std::ssize(break_texts_); ++i) {
    WriteBreakText(i, wxString::FromUTF8(texts[i]));
  }
  ActivateBreak(active);
}

void CatClassifPanel::ActivateBreak(int row) {
  // A group of radio buttons cannot be all off: the hidden one takes the place of none.
  if (row >= 0 && row < std::ssize(break_radios_)) {
    break_radios_[row]->SetValue(true);
  } else {
    no_break_radio_->SetValue(true);
  }
}

// The row of the selected radio button, or -1 if the hidden one is on. The radio buttons are the
// only record of which break the slider moves.
int CatClassifPanel::ActiveBreak() const {
  if (!controls_ready_) return -1;
  for (int i = 0; i < std::ssize(break_radios_); ++i) {
    if (break_radios_[i]->GetValue()) return i;
  }
  return -1;
}

void CatClassifPanel::KeepActiveBreakShown() {
  // With N categories the last break is in row N - 2. Going from 6 categories to 4 while row 4 is
  // active gives 4 >= 3, so row 2 takes over. With one category the result is row 0, which is
  // hidden, and PlaceSlider then disables the slider.
  if (ActiveBreak() >= edited_def_.num_cats - 1)
    ActivateBreak(std::max(edited_def_.num_cats - 2, 0));
}

// Called on Enter and on loss of focus, often both for one edit. The second call finds the text
// equal to the recorded one and returns, so an edit is published once.
void CatClassifPanel::CommitBreakText(int row, bool on_enter) {
  wxTextCtrl& text = *break_texts_[row];
  // What the panel wrote is a rounded form of the break, and no edit.
  if (text.GetValue() == written_break_texts_[row]) return;
  const std::optional<double> value = GenUtils::ParseDouble(text.GetValue().utf8_string());
  if (!value || row >= std::ssize(edited_def_.breaks)) {
    if (row < std::ssize(edited_def_.breaks)) {
      // Restores the break with up to six significant digits. The text is recorded as written, so
      // leaving the field later does not count as an edit.
      WriteBreakText(row, wxString::Format("%g", edited_def_.breaks[row]));
    }
    return;
  }
  // The same number in another spelling, such as "1.0" for 1, is kept as typed and recorded,
  // without notifying the views.
  if (*value == edited_def_.breaks[row]) {
    written_break_texts_[row] = text.GetValue();
    return;
  }
  // From here on the index that SetBreakValue returns is used, not `row`: that is the row to
  // activate and to place the slider for.
  const int index = CatClassification::SetBreakValue(row, *value, edited_def_);
  ShowBreakTexts(index);
  PublishDef();
  ShowBinsAgain();
  if (!on_enter) SpreadSliderRange();
  PlaceSlider(index);
  Refresh();
}

// Fits the slider to one break: computes the range from the current breaks, labels its ends and
// moves the thumb. An index without a break, including -1, blanks the labels and disables the
// slider. Only the range of this row is stored; SpreadSliderRange does it for the others.
void CatClassifPanel::PlaceSlider(int index) {
  if (!controls_ready_) return;
  if (index < 0 || index > edited_def_.num_cats - 2) {
    min_label_->SetLabel(" ");
    max_label_->SetLabel(" ");
    slider_->SetValue(kSliderMax / 2);
    slider_->Disable();
    return;
  }
  const CategoryEditing::SliderRange range = CategoryEditing::RangeOfBreaks(edited_def_.breaks);
  slider_lo_[index] = range.lo;
  slider_hi_[index] = range.hi;
  const std::vector<std::string> ends =
      GenUtils::DistinctTexts(std::vector{range.lo, range.hi}, kBreakDigits);
  min_label_->SetLabel(wxString::FromUTF8(ends[0]));
  max_label_->SetLabel(wxString::FromUTF8(ends[1]));
  // Stored before the slider is set, so that OnBreakSlider ignores an event for this position. A
  // position is a whole number, and turning it back into a value could shift the break slightly.
  last_slider_pos_ = CategoryEditing::SliderPosition(range, edited_def_.breaks[index], kSliderMax);
  slider_->SetValue(last_slider_pos_);
  slider_->Enable(edited_state_ != nullptr);
}

// Gives all rows the same range. A drag may carry on under another row once SetBreakValue returns
// a new index, and with equal ranges the same thumb position still means the same value there.
void CatClassifPanel::SpreadSliderRange() {
  if (!controls_ready_ || edited_def_.num_cats < 2) return;
  const CategoryEditing::SliderRange range = CategoryEditing::RangeOfBreaks(edited_def_.breaks);
  std::ranges::fill(slider_lo_, range.lo);
  std::ranges::fill(slider_hi_, range.hi);
}

void CatClassifPanel::OnBreakSlider() {
  // Several events can report one position; only a real move changes the break.
  if (slider_->GetValue() == last_slider_pos_) return;
  last_slider_pos_ = slider_->GetValue();
  const int index = ActiveBreak();
  if (index < 0 || index > edited_def_.num_cats - 2) return;
  const double range = slider_->GetMax() - slider_->GetMin();
  if (range == 0) return;
  // Maps the position linearly onto the range of the row: with a range of -4 to 4, position 750
  // gives 0.75 * 8 - 4 = 2.
  const double value =
      (slider_->GetValue() - slider_->GetMin()) / range * (slider_hi_[index] - slider_lo_[index]) +
      slider_lo_[index];
  const int new_index = CatClassification::SetBreakValue(index, value, edited_def_);
  // The new index becomes the active row, so the next event of the drag moves the same break.
  // PlaceSlider is left to the release, as a range recomputed in mid-drag would move the thumb
  // under the pointer.
  ShowBreakTexts(new_index);
  PublishDef();
  ShowBinsAgain();
}

// Once the thumb is let go, the range is worked out from the moved breaks, and the thumb and end
// labels are placed to match.
void CatClassifPanel::OnSliderRelease() {
  PlaceSlider(ActiveBreak());
  SpreadSliderRange();
}

void CatClassifPanel::ShowRows(int num_cats) {
  // The loops below index the rows up to `kNumRows`, so the panel resource must supply that many
  // swatches and names. N categories show N - 1 break rows.
  if (num_cats < 1 || num_cats > kNumRows) return;
  for (int i = 0; i < kNumRows; ++i) {
    swatches_[i]->Show(i < num_cats);
    name_texts_[i]->Show(i < num_cats);
  }
  for (int i = 0; i < std::ssize(break_texts_); ++i) {
    break_radios_[i]->Show(i < num_cats - 1);
    break_labels_[i]->Show(i < num_cats - 1);
    break_texts_[i]->Show(i < num_cats - 1);
  }
  Layout();
  // A window that scrolls the panel learns how much room it now needs.
  GetParent()->FitInside();
}

void CatClassifPanel::ShowSwatchesAndNames() {
  for (int i = 0; i < edited_def_.num_cats; ++i) {
    swatches_[i]->SetBackgroundColour(edited_def_.colors[i]);
    swatches_[i]->Refresh();
    name_texts_[i]->ChangeValue(edited_def_.names[i]);
  }
}

void CatClassifPanel::ChangeCatCount(int num_cats) {
  num_cats = CatClassification::ClampNumCats(num_cats);
  // Stops here when nothing changes, so the views are not notified for an equal count.
  if (num_cats == edited_def_.num_cats) return;
  CatClassification::ChangeNumCats(num_cats, edited_def_);
  ShowRows(num_cats);
  ShowSwatchesAndNames();
  const int active = ActiveBreak();
  // The texts are written with the old active row first; KeepActiveBreakShown then moves the
  // selection if that row has just lost its break, and only after that is the slider placed.
  ShowBreakTexts(active);
  KeepActiveBreakShown();
  PlaceSlider(ActiveBreak());
  PublishDef();
  ShowBinsAgain();
  SpreadSliderRange();
  Refresh();
}

void CatClassifPanel::OnSchemeChoice() {
  const int selection = color_scheme_->GetSelection();
  // The first three items of the list are cast straight to the scheme, and other code selects
  // items by the scheme's value, so the order of the list must match the enum.
  const auto scheme = selection >= 0 && selection <= 2
                          ? static_cast<CatClassification::ColorScheme>(selection)
                          : CatClassification::custom_color_scheme;
  edited_def_.color_scheme = scheme;
  // Custom leaves the colours as they stand, so there are no swatches or bars to redraw.
  if (scheme == CatClassification::custom_color_scheme) return;
  edited_def_.colors = CatClassification::PickColorSet(scheme, edited_def_.num_cats);
  ShowSwatchesAndNames();
  PublishDef();
  histogram_.SetColors(&edited_def_.colors);
  Refresh();
}

void CatClassifPanel::OnSwatchClick(int row) {
  if (row >= edited_def_.num_cats) return;
  const std::optional<wxColour> colour =
      AskColour(this, "Choose Cateogry Color", edited_def_.colors[row]);
  if (!colour || *colour == edited_def_.colors[row]) return;
  // A colour picked by hand makes the scheme custom. That also stops CopyFromExisting from
  // replacing the scheme with the one for its type.
  color_scheme_->SetSelection(CatClassification::custom_color_scheme);
  edited_def_.color_scheme = CatClassification::custom_color_scheme;
  edited_def_.colors[row] = *colour;
  swatches_[row]->SetBackgroundColour(*colour);
  swatches_[row]->Refresh();
  PublishDef();
  histogram_.SetColors(&edited_def_.colors);
  Refresh();
}

void CatClassifPanel::OnCopyButton() {
  // The menu is loaded for each click and owned here; PopupMenu returns after it is dismissed, and
  // the menu is then freed.
  std::unique_ptr<wxMenu> menu(wxXmlResource::Get()->LoadMenu("ID_CAT_CLASSIF_POPUP"));
  if (menu) PopupMenu(menu.get(), copy_button_->GetPosition());
}

void CatClassifPanel::CopyFromExisting(CatClassifType type) {
  if (!controls_ready_) return;
  // Computed before anything changes, from the current preview data and with the current count as
  // the request.
  const std::vector<double> breaks =
      CatClassification::ThemeBreaks(preview_data_, type, edited_def_.num_cats);
  if (type != CatClassifType::custom && type != CatClassifType::themeless &&
      edited_def_.color_scheme != CatClassification::custom_color_scheme) {
    edited_def_.color_scheme = CatClassification::GetColorSchemeForType(type);
    color_scheme_->SetSelection(edited_def_.color_scheme);
  }
  // The count follows the breaks that were found, which need not match the request: 4 breaks make
  // 5 categories. The breaks are assigned after ChangeNumCats, so that they are the ones that
  // remain.
  const int num_cats = static_cast<int>(breaks.size()) + 1;
  CatClassification::ChangeNumCats(num_cats, edited_def_);
  edited_def_.breaks = breaks;
  num_cats_->SetValue(num_cats);
  ShowRows(num_cats);
  ShowSwatchesAndNames();
  ShowBreakTexts(ActiveBreak());
  SpreadSliderRange();
  KeepActiveBreakShown();
  PlaceSlider(ActiveBreak());
  PublishDef();
  ShowBinsAgain();
  Refresh();
}

// Shows `edited_def_`, which the caller has just filled, in all controls and selects the first
// break. It publishes nothing. It selects the preview variable but does not read its values;
// callers run InitNewFieldChoice for that.
void CatClassifPanel::LoadCatClassif() {
  edited_def_.colors = CatClassification::PickColorSet(
      edited_def_.color_scheme, static_cast<int>(edited_def_.breaks.size()) + 1,
      edited_def_.colors);
  color_scheme_->SetSelection(edited_def_.color_scheme);
  num_cats_->SetValue(edited_def_.num_cats);
  ShowSwatchesAndNames();
  SelectPreviewVar(edited_def_.assoc_var_name, edited_def_.assoc_var_time, /*keep_in_def=*/false);
  ShowRows(edited_def_.num_cats);
  ShowBreakTexts(0);
  PlaceSlider(0);
  SpreadSliderRange();
  ShowBinsAgain();
  Refresh();
}

// Puts six categories with breaks at -2 to 2 into the working copy and the controls. It neither
// publishes nor touches the preview data or `preview_var_`, which OnDeleteButton resets itself.
void CatClassifPanel::LoadDefaults() {
  CatClassification::ChangeNumCats(6, edited_def_);
  num_cats_->SetValue(6);
  edited_def_.colors =
      CatClassification::PickColorSet(CatClassification::diverging_color_scheme, 6);
  for (int i = 0; i < kNumRows; ++i)
    name_texts_[i]->ChangeValue(wxString::Format("category %d", i + 1));
  for (int i = 0; i < 6; ++i) edited_def_.names[i] = wxString::Format("category %d", i + 1);
  // Fills the hidden rows too; ShowBreakTexts below overwrites the first five with the real
  // breaks.
  for (int i = 0; i < std::ssize(break_texts_); ++i) WriteBreakText(i, "3.0");
  edited_def_.breaks = {-2, -1, 0, 1, 2};
  ShowSwatchesAndNames();
  ShowRows(6);
  ShowBreakTexts(0);
  min_label_->SetLabel("-4");
  max_label_->SetLabel("4");
  // Position 250 of 1000 on the range -4 to 4 is 0.25 * 8 - 4 = -2, the first break, which
  // ShowBreakTexts has just made active.
  last_slider_pos_ = 250;
  slider_->SetValue(last_slider_pos_);
  std::ranges::fill(slider_lo_, -4);
  std::ranges::fill(slider_hi_, 4);
  preview_var_choice_->SetSelection(0);
  Refresh();
}

void CatClassifPanel::SetControlsEnabled(bool enabled) {
  // The "New" and "Close" buttons are not in this list and stay usable when there is no
  // classification.
  for (wxWindow* control : std::initializer_list<wxWindow*>{
           cur_cats_choice_, copy_button_, rename_button_, delete_button_, num_cats_, color_scheme_,
           preview_var_choice_, preview_var_tm_choice_, slider_}) {
    control->Enable(enabled);
  }
  for (wxWindow* control : swatches_) control->Enable(enabled);
  for (wxWindow* control : name_texts_) control->Enable(enabled);
  for (wxWindow* control : break_radios_) control->Enable(enabled);
  for (wxWindow* control : break_texts_) control->Enable(enabled);
  if (enabled) {
    // The loop has turned these two on without conditions. The period is only of use for a
    // variable that changes over time, and PlaceSlider disables the slider again if no break is
    // active. It also looks at `edited_state_`, so callers set that first.
    preview_var_tm_choice_->Enable(table_.IsColTimeVariantByName(preview_var_));
    PlaceSlider(ActiveBreak());
  }
}

// The classifications.

void CatClassifPanel::InitCurCatsChoices() {
  const wxString selected = cur_cats_choice_->GetStringSelection();
  cur_cats_choice_->Clear();
  for (const wxString& title : classif_manager_.GetTitles()) cur_cats_choice_->Append(title);
  if (cur_cats_choice_->IsEmpty()) return;
  // Keeps the selection by title, since positions may have changed, and falls back on the first
  // item if the title is gone.
  if (!cur_cats_choice_->SetStringSelection(selected)) cur_cats_choice_->SetSelection(0);
}

bool CatClassifPanel::IsTitleInUse(const wxString& title) const {
  // Trims a copy and compares with case, so "Income" and "income" count as different titles.
  return cur_cats_choice_->FindString(wxString(title).Trim(true).Trim(false), true) != wxNOT_FOUND;
}

wxString CatClassifPanel::MakeDefaultTitle(const wxString& var_name, int var_time) const {
  wxString base = "Custom Breaks";
  // For a column X that varies over time, with period 1990, the base is "Custom Breaks (X, 1990)".
  // A name that is no column leaves "Custom Breaks".
  if (table_.ColNameExists(var_name)) {
    base << " (" << var_name;
    if (table_.IsColTimeVariantByName(var_name)) base << ", " << table_.GetTimeString(var_time);
    base << ")";
  }
  return CategoryEditing::FreeTitle(base,
                                    [this](const wxString& title) { return IsTitleInUse(title); });
}

wxString CatClassifPanel::AskTitle(const wxString& message, const wxString& caption,
                                   const wxString& proposed, const wxString& current) {
  wxString title = proposed;
  while (true) {
    wxTextEntryDialog dialog(this, message, caption, title, wxOK | wxCANCEL | wxCENTRE);
    if (dialog.ShowModal() != wxID_OK) return {};
    title = dialog.GetValue().Trim(true).Trim(false);
    // A blank or unchanged title counts as giving up. The test against `current` comes before the
    // one for use, as a rename would otherwise be told that its own title is taken.
    if (title.empty() || (!current.empty() && title == current)) return {};
    if (!IsTitleInUse(title)) return title;
    ShowError(this, TitleInUseText(title));
  }
}

CatClassifState* CatClassifPanel::PromptNew(const CatClassifDef& def,
                                            const wxString& suggested_title,
                                            const wxString& var_name, int var_time) {
  if (!controls_ready_) return nullptr;
  const wxString proposed =
      suggested_title.empty() ? MakeDefaultTitle(var_name, var_time) : suggested_title;
  const wxString title = AskTitle("New Custom Categories Title:", "New Categories Title", proposed);
  if (title.empty()) return nullptr;

  // The working copy is replaced only after a title was given, so "Cancel" leaves the current edit
  // alone. The preview variable is set after this assignment, which would overwrite it, and before
  // the state is created, so that the state gets it too.
  edited_def_ = def;
  edited_def_.title = title;
  edited_def_.cat_classif_type = CatClassifType::custom;
  SelectPreviewVar(var_name, var_time, /*keep_in_def=*/true);
  InitNewFieldChoice();
  LoadCatClassif();
  // `edited_state_` still points to the previous classification up to here. Nothing above may call
  // PublishDef, or the new definition would be written into the old one.
  edited_state_ = classif_manager_.CreateNewClassifState(edited_def_);
  cur_cats_choice_->Append(title);
  cur_cats_choice_->SetSelection(cur_cats_choice_->GetCount() - 1);
  SetControlsEnabled(true);
  return edited_state_;
}

void CatClassifPanel::OnNewButton() {
  const wxString title =
      AskTitle("New Custom Categories Title:", "New Categories Title", MakeDefaultTitle({}, 0));
  if (title.empty()) return;
  // The new classification starts from the breaks, colours and names now in the panel, so it is a
  // copy of the one being edited under another title.
  edited_def_.title = title;
  edited_state_ = classif_manager_.CreateNewClassifState(edited_def_);
  cur_cats_choice_->Append(title);
  cur_cats_choice_->SetSelection(cur_cats_choice_->GetCount() - 1);
  SetControlsEnabled(true);
}

void CatClassifPanel::OnRenameButton() {
  const wxString current = cur_cats_choice_->GetStringSelection();
  const wxString title =
      AskTitle("Change title \"" + current + "\" to", "Change Categories Title", current, current);
  if (title.empty()) return;
  cur_cats_choice_->SetString(cur_cats_choice_->GetSelection(), title);
  // States are looked up by the title in the list, so the item and the stored title have to change
  // together.
  edited_def_.title = title;
  PublishDef();
}

void CatClassifPanel::OnDeleteButton() {
  const wxString title = cur_cats_choice_->GetStringSelection();
  CatClassifState* state = classif_manager_.FindClassifState(title);
  if (!state || state->GetNumberObservers() != 0) {
    ShowError(this, "Categories \"" + title +
                        "\" is currently in use by another view. Please close or change all views "
                        "using this custom categories before deleting.");
    return;
  }
  classif_manager_.RemoveClassifState(state);
  // Cleared right after the removal, so that PublishDef cannot reach the removed state.
  // OnClassifChoice sets it again if a classification is left.
  edited_state_ = nullptr;
  cur_cats_choice_->Delete(cur_cats_choice_->GetSelection());
  if (!cur_cats_choice_->IsEmpty()) {
    cur_cats_choice_->SetSelection(0);
    OnClassifChoice();
    return;
  }
  LoadDefaults();
  preview_var_ = kNormalSample;
  CategoryEditing::FillNormalSample(preview_data_);
  histogram_.SetPreviewData(&preview_data_);
  ShowBinsAgain();
  SetControlsEnabled(false);
}

void CatClassifPanel::OnClassifChoice() {
  CatClassifState* state =
      classif_manager_.FindClassifState(cur_cats_choice_->GetStringSelection());
  if (!state) return;
  edited_state_ = state;
  // Copies the definition out of the state; edits go back through PublishDef.
  edited_def_ = state->GetCatClassif();
  LoadCatClassif();
  InitNewFieldChoice();
  SetControlsEnabled(true);
}

// The preview variable.

void CatClassifPanel::SelectPreviewVar(const wxString& name, int period, bool keep_in_def) {
  if (name.empty()) return;
  const int item = preview_var_choice_->FindString(name);
  // Item 0 is the normal sample, not a variable. For it, or for a name that is not listed, the
  // current preview stays.
  if (item == wxNOT_FOUND || item == 0) return;
  preview_var_choice_->SetSelection(item);
  // FindString ignores case by default, so the name is taken from the list, in the spelling of the
  // table.
  preview_var_ = preview_var_choice_->GetString(item);
  const bool varies = table_.IsColTimeVariantByName(preview_var_);
  preview_tm_ = varies ? period : 0;
  if (varies) preview_var_tm_choice_->SetSelection(period);
  if (keep_in_def) {
    edited_def_.assoc_var_name = preview_var_;
    edited_def_.assoc_var_time = preview_tm_;
  }
}

void CatClassifPanel::OnFieldChoice() {
  const bool varies = table_.IsColTimeVariantByName(preview_var_choice_->GetStringSelection());
  preview_var_tm_choice_->Enable(varies);
  // A period has to be selected before InitFieldChoices runs, because that reads the selection
  // back into `preview_tm_`.
  if (varies && preview_var_tm_choice_->GetSelection() == wxNOT_FOUND) {
    preview_var_tm_choice_->SetSelection(0);
  }
  InitFieldChoices();
  InitNewFieldChoice();
}

// Rebuilds both lists from the table and restores the selections by name and by period. If the
// variable is gone, the normal sample takes its place. The data are not read here, so
// InitNewFieldChoice must follow.
void CatClassifPanel::InitFieldChoices() {
  if (!controls_ready_) return;
  const wxString name = preview_var_choice_->GetStringSelection();
  const int period = preview_var_tm_choice_->GetSelection();
  preview_var_choice_->Clear();
  preview_var_tm_choice_->Clear();
  for (const wxString& time : table_.GetTimeStrings()) preview_var_tm_choice_->Append(time);
  if (period != wxNOT_FOUND && period < static_cast<int>(preview_var_tm_choice_->GetCount())) {
    preview_var_tm_choice_->SetSelection(period);
  }
  // Appended first, because item 0 is taken to be the sample elsewhere.
  preview_var_choice_->Append(kNormalSample);
  for (const wxString& column : table_.FillNumericNameList()) preview_var_choice_->Append(column);

  const bool varies = table_.IsColTimeVariantByName(name);
  preview_var_tm_choice_->Enable(varies);
  if (varies && preview_var_tm_choice_->GetSelection() == wxNOT_FOUND) {
    preview_var_tm_choice_->SetSelection(0);
  }
  if (!preview_var_choice_->SetStringSelection(name)) {
    preview_var_ = kNormalSample;
    preview_var_choice_->SetSelection(0);
  } else {
    preview_var_ = name;
    preview_tm_ = varies ? preview_var_tm_choice_->GetSelection() : 0;
  }
}

void CatClassifPanel::InitNewFieldChoice() {
  if (preview_var_.empty()) preview_var_ = kNormalSample;
  const int col =
      preview_var_ == kNormalSample ? DbfGridTableBase::kNoColumn : table_.FindColId(preview_var_);
  // True for the sample and also for a name that the table no longer finds.
  if (col == DbfGridTableBase::kNoColumn) {
    CategoryEditing::FillNormalSample(preview_data_);
  } else {
    const std::vector<double> values = table_.GetColDataForTime(col, preview_tm_);
    // Each value keeps its record number through the sort: values 5 and 2 are stored as {5, 0} and
    // {2, 1} before they are put in order.
    for (int i = 0; i < obs_count_; ++i) preview_data_[i] = {values[i], i};
    std::ranges::sort(preview_data_, GenUtils::DblIntPairCmpLess);
  }
  histogram_.SetPreviewData(&preview_data_);
}

void CatClassifPanel::update(TableState*) {
  // Refreshes the names and periods first, so that the values are then read for a variable that is
  // still listed.
  InitFieldChoices();
  InitNewFieldChoice();
}
