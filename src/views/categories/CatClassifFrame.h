#pragma once

#include "classification/CatClassifDef.h"
#include "classification/CatClassifState.h"
#include "views/framework/TemplateFrame.h"

class CatClassifHistCanvas;
class CatClassifPanel;
class wxScrolledWindow;

/// The category editor: the panel that edits the custom classifications of a project beside the
/// histogram of its preview data. A project has at most one.
class CatClassifFrame : public TemplateFrame {
 public:
  explicit CatClassifFrame(Project& project);

  /// The editor of `project`, shown and raised, and made when there is none. Null without a table.
  static CatClassifFrame* Open(Project& project);

  /// See `CatClassifPanel::PromptNew`.
  CatClassifState* PromptNew(const CatClassifDef& def, const wxString& suggested_title,
                             const wxString& var_name, int var_time);
  /// Copies the breaks of a standard theme of the preview data.
  void ChangeThemeType(CatClassifType type);

  CatClassifPanel& GetPanel() const { return *editor_panel_; }
  CatClassifHistCanvas& GetHistogram() const { return *editor_canvas_; }

 private:
  CatClassifHistCanvas* editor_canvas_;
  /// Holds the scrolled panel, and under it the panel's row of buttons, which stays in sight.
  wxWindow* editor_side_;
  /// Holds the panel, and scrolls it.
  wxScrolledWindow* editor_pane_;
  CatClassifPanel* editor_panel_;
};
