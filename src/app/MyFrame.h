#pragma once

#include <memory>

#include <wx/frame.h>

#include "project/Project.h"
#include "ui/MainWindow.h"

/// The main window: a strip that holds the program's one menu bar and its toolbar. It owns the open
/// project. Every command arrives here, also those of the views, which are its children and have no
/// menu bar; ProjectCommands.cpp and ViewCommands.cpp list where they go.
class MyFrame : public wxFrame, public MainWindow {
 public:
  /// Null before the window is created and after it is destroyed.
  static inline MyFrame* theFrame = nullptr;

  explicit MyFrame(const wxPoint& position);
  ~MyFrame() override;

  /// Null while none is open.
  static Project* GetProject() { return theFrame ? theFrame->project_p_.get() : nullptr; }
  static bool IsProjectOpen() { return GetProject() != nullptr; }

  /// Makes `project` the open one, with its table view and its first map. No other may be open.
  void SetProjectOpen(std::unique_ptr<Project> project);

  wxFrame& Frame() override { return *this; }
  void UpdateToolbarAndMenus() override;
  void MirrorMenuBar(wxMenu& menu) override;
  void DisplayRegression(wxString report, wxTopLevelWindow& from) override;

 private:
  void BindCommands();
  void BindChoiceTools();

  /// `ask` gives null when the user cancels or has been told what is wrong.
  void OpenProject(std::unique_ptr<Project> (*ask)(wxWindow* parent));
  /// False when the user would rather keep the unsaved changes.
  bool OnCloseMap();
  void CloseProject();
  bool HasUnsavedChanges() const;

  void OnOpenShapefile();
  void OnOpenTableOnly();
  void OnOpenSpaceTimeShapefile();
  void OnOpenSpaceTimeTableOnly();
  void OnCloseAll() { OnCloseMap(); }
  void OnQuit() { Close(); }
  void OnAbout();
  /// Opens the project's one regression dialog, first offering a table when none is open.
  void OnRegressionClassic();
  void OnClose(wxCloseEvent& event);

  /// Pops up the menu of a tool that stands for several commands.
  void ShowChoices(const wxString& menu_name);

  std::unique_ptr<Project> project_p_;
};
