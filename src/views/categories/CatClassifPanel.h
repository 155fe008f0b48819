#pragma once

#include <vector>

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "classification/CatClassifDef.h"
#include "classification/CatClassifManager.h"
#include "linking/TableState.h"
#include "project/Project.h"
#include "util/Sample.h"

class CatClassifFrame;
class CatClassifHistCanvas;

/// The left pane of the category editor: the custom classifications of the project, and the
/// breaks, names and colours of the one that is chosen. Every edit goes to the views that show it
/// at once. The panel does not observe that classification itself, or it could never be deleted.
class CatClassifPanel : public wxPanel, public TableStateObserver {
 public:
  CatClassifPanel(Project& project, CatClassifHistCanvas& histogram, wxWindow* parent);
  ~CatClassifPanel() override;

  /// Asks for a title, and makes `def` a custom classification of it, which the panel then edits.
  /// `var_name` and `var_time` are the variable that `def` classifies. Null after "Cancel".
  CatClassifState* PromptNew(const CatClassifDef& def, const wxString& suggested_title,
                             const wxString& var_name, int var_time);
  /// Replaces the breaks with those that `type` finds in the preview data.
  void CopyFromExisting(CatClassifType type);

  /// The table has changed: the preview variable may be gone.
  void update(TableState* state) override;

  const CatClassifDef& GetEditedDef() const { return edited_def_; }
  CatClassifState* GetEditedState() const { return edited_state_; }

 private:
  void FindControls();
  void BindHandlers();

  // The classification being edited.
  void LoadCatClassif();
  void LoadDefaults();
  void SetControlsEnabled(bool enabled);
  void PublishDef();
  void ShowRows(int num_cats);
  void ShowSwatchesAndNames();
  void ShowBreakTexts(int active);
  void WriteBreakText(int row, const wxString& text);
  int ActiveBreak() const;
  void ActivateBreak(int row);
  /// After the count of breaks has changed.
  void KeepActiveBreakShown();
  void PlaceSlider(int index);
  void SpreadSliderRange();
  void ChangeCatCount(int num_cats);
  /// Reads a break that the user has typed. A text that is no number gets the stored break back.
  void CommitBreakText(int row, bool on_enter);
  void ShowBinsAgain();

  // The list of classifications and the preview variable.
  void InitCurCatsChoices();
  void InitFieldChoices();
  void InitNewFieldChoice();
  void SelectPreviewVar(const wxString& name, int period, bool keep_in_def);
  bool IsTitleInUse(const wxString& title) const;
  wxString MakeDefaultTitle(const wxString& var_name, int var_time) const;
  /// Trimmed, or empty after "Cancel". Asks again while the title is taken.
  wxString AskTitle(const wxString& message, const wxString& caption, const wxString& proposed,
                    const wxString& current = {});

  // Handlers.
  void OnClassifChoice();
  void OnSchemeChoice();
  void OnFieldChoice();
  void OnCopyButton();
  void OnRenameButton();
  void OnNewButton();
  void OnDeleteButton();
  void OnBreakSlider();
  void OnSliderRelease();
  void OnSwatchClick(int row);

  DbfGridTableBase& table_;
  CatClassifHistCanvas& histogram_;
  CatClassifManager& classif_manager_;
  TableState& tbl_state_;
  const int obs_count_;

  SortedSample preview_data_;
  CatClassifDef edited_def_;
  CatClassifState* edited_state_ = nullptr;
  wxString preview_var_;
  int preview_tm_ = 0;

  wxChoice* cur_cats_choice_ = nullptr;
  wxButton* copy_button_ = nullptr;
  wxButton* rename_button_ = nullptr;
  wxButton* delete_button_ = nullptr;
  wxSpinCtrl* num_cats_ = nullptr;
  wxStaticText* min_label_ = nullptr;
  wxStaticText* max_label_ = nullptr;
  wxChoice* color_scheme_ = nullptr;
  wxChoice* preview_var_choice_ = nullptr;
  wxChoice* preview_var_tm_choice_ = nullptr;
  wxSlider* slider_ = nullptr;
  wxRadioButton* no_break_radio_ = nullptr;

  std::vector<wxWindow*> swatches_;
  std::vector<wxTextCtrl*> name_texts_;
  std::vector<wxRadioButton*> break_radios_;
  std::vector<wxStaticText*> break_labels_;
  std::vector<wxTextCtrl*> break_texts_;
  /// What the panel last wrote into each break text: only a text that the user changed is read.
  std::vector<wxString> written_break_texts_;
  std::vector<double> slider_lo_;
  std::vector<double> slider_hi_;
  int last_slider_pos_ = 0;
  bool controls_ready_ = false;
};
