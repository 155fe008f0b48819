#pragma once

#include <wx/frame.h>
#include <wx/menu.h>

/// What views and dialogs may ask of the main window.
class MainWindow {
 public:
  /// Null while there is none.
  static MainWindow* Get() { return the_window_; }

  /// The parent of every view, and the owner of the one menu bar.
  virtual wxFrame& Frame() = 0;

  /// Brings the title, the menus and the tools into the state that the project and the active view
  /// imply. "Save" follows the table by itself.
  virtual void UpdateToolbarAndMenus() = 0;

  /// Enables each item of a pop-up menu as its twin in the menu bar is.
  virtual void MirrorMenuBar(wxMenu& menu) = 0;

  /// Opens a further window with a regression report, shown from its first line and beside
  /// `from`, the window that made it, which may move across to make room.
  virtual void DisplayRegression(wxString report, wxTopLevelWindow& from) = 0;

 protected:
  MainWindow() { the_window_ = this; }
  virtual ~MainWindow() { the_window_ = nullptr; }

 private:
  static inline MainWindow* the_window_ = nullptr;
};
