#pragma once

#include <wx/frame.h>

#include "ui/MainWindow.h"

/// The main window: a strip that holds the program's one menu bar and its toolbar. Every command
/// arrives here, also those of the views, which are its children and have no menu bar.
class MyFrame : public wxFrame, public MainWindow {
 public:
  /// Null before the window is created and after it is destroyed.
  static inline MyFrame* theFrame = nullptr;

  explicit MyFrame(const wxPoint& position);
  ~MyFrame() override;

  wxFrame& Frame() override { return *this; }
  void UpdateToolbarAndMenus() override;

 private:
  void BindCommands();

  void OnQuit();
  void OnAbout();

  /// Pops up the menu of a tool that stands for several commands.
  void ShowChoices(const wxString& menu_name);
};
