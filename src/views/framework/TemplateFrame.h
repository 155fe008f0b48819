#pragma once

#include <memory>

#include <wx/frame.h>
#include <wx/menu.h>

#include "linking/FramesManager.h"
#include "project/Project.h"

class TemplateCanvas;
class TemplateLegend;
class wxSplitterWindow;

/// The window of a view, a child of the main window. The one that was activated last is the active
/// view until it is closed: it has the main window's Options menu and title, and gets its commands.
///
///     HistogramFrame::HistogramFrame(Project& project, ...)
///         : TemplateFrame(project, "HistogramFrame", PlexaConst::hist_default_size,
///                         "ID_HISTOGRAM_NEW_VIEW_MENU_OPTIONS") {
///       ShowCanvas(new HistogramCanvas(*this, project, ...));
///     }
///
/// A view need not have a canvas or a legend. Whatever concerns them then does nothing.
class TemplateFrame : public wxFrame, public FramesManagerObserver {
 public:
  ~TemplateFrame() override;

  /// Null when there is none.
  static TemplateFrame* GetActiveFrame() { return active_frame_; }
  /// Gives the main window the Options menu and the title of the active view; false without one.
  static bool InstallActiveView();

  Project& GetProject() const { return project; }
  TemplateCanvas* GetTemplateCanvas() const { return template_canvas; }
  TemplateLegend* GetTemplateLegend() const { return template_legend; }

  void SetTitle(const wxString& title) override;
  bool Show(bool show = true) override;
  bool Destroy() override;

  /// The table has moved to another period.
  void update(FramesManager* manager) override;

  /// Brings the title, the legend and the Options menu up to date. It follows every command by
  /// itself; a view calls it after a change that has another cause.
  void UpdateView();
  void UpdateOptionMenuItems();

  /// Pops up the Options menu on a window of this view.
  void DisplayRightClickMenu(wxWindow& window, const wxPoint& position);
  /// Any other menu. This view becomes the active one, so that the choice comes back to it.
  void ShowPopupMenu(wxWindow& window, wxMenu& menu, const wxPoint& position);

  bool IsStatusBarVisible() const { return GetStatusBar() != nullptr; }
  void DisplayStatusBar(bool show);

  // The commands that all views share.
  void OnSelectWithRect();
  void OnSelectWithCircle();
  void OnSelectWithLine();
  void OnSelectionMode();
  void OnZoomMode();
  void OnPanMode();
  void OnFitToWindowMode();
  void OnFixedAspectRatioMode();
  void OnSelectableOutlineVisible();
  void OnDisplayStatusBar() { DisplayStatusBar(!IsStatusBarVisible()); }
  void OnSaveCanvasImageAs();
  void OnCopyImageToClipboard();
  void OnCopyLegendToClipboard();
  void OnLegendBackgroundColor();
  void OnSelectableOutlineColor();
  // A view that draws without a `TemplateCanvas` overrides these.
  virtual void OnCanvasBackgroundColor();
  virtual void OnSelectableFillColor();
  virtual void OnHighlightColor();
  virtual void TimeSyncVariableToggle(int var_index);

 protected:
  /// `name` goes into the name that is proposed for an image of the view. `options_menu` names an
  /// XRC resource.
  TemplateFrame(Project& project, const wxString& name, const wxSize& size,
                const wxString& options_menu = "ID_DEFAULT_MENU_OPTIONS");

  // The last step of a constructor: the frame gets its status bar and its title, and is shown.
  void ShowCanvas(TemplateCanvas* canvas);
  void ShowCanvasWithLegend(TemplateCanvas* canvas);

  /// Puts two children of the frame side by side. A `sash` of 0 is in the middle.
  wxSplitterWindow* SplitVertically(wxWindow* left, wxWindow* right, int sash, int least_width);

  // These three ask the canvas.
  virtual void UpdateTitle();
  virtual void AddTimeVariantOptionsToMenu(wxMenu& menu) const;
  virtual void SetCheckMarks(wxMenu& menu) const;

  Project& project;
  TemplateCanvas* template_canvas = nullptr;
  TemplateLegend* template_legend = nullptr;

 private:
  void OnActivate(wxActivateEvent& event);
  void FitLegend();
  void RegisterAsActive();
  void DeregisterAsActive();
  std::unique_ptr<wxMenu> BuildOptionsMenu() const;

  static inline TemplateFrame* active_frame_ = nullptr;

  FramesManager& frames_manager_;
  const wxString options_menu_;
  /// Null once the user has moved its sash, which then stays.
  wxSplitterWindow* legend_splitter_ = nullptr;
  bool was_shown_ = false;
};
