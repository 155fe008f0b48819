#pragma once

#include <wx/frame.h>

/// The main window: a strip that holds the program's one menu bar and its toolbar. Every command
/// arrives here, also those of the views, which are its children and have no menu bar.
class MyFrame : public wxFrame {
 public:
  /// Null before the window is created and after it is destroyed.
  static inline MyFrame* theFrame = nullptr;

  explicit MyFrame(const wxPoint& position);
  ~MyFrame() override;

  /// Brings the title, the menus and the tools into the state that the project implies.
  void UpdateToolbarAndMenus();

 private:
  void BindCommands();

  void OnQuit();
  void OnAbout();

  /// Pops up the menu of a tool that stands for several commands.
  void ShowChoices(const wxString& menu_name);
};
