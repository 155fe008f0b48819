#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/menu.h>

#include "app/MyFrame.h"
#include "support/gui/Input.h"
#include "support/gui/ScriptedUser.h"

class TemplateFrame;

/// The real program with a fresh main window on the screen. A toolkit assertion, a logged error,
/// an unexpected dialog and an expected one that stays away each fail the test.
class GuiTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static MyFrame& MainFrame() { return *MyFrame::theFrame; }

  /// Chooses the menu item, or else the tool, of that XRC name. It must be enabled and have a
  /// handler.
  static void Command(const char* name);

  ScriptedUser& user = ScriptedUser::Get();
};

/// Which view the program takes as active, for a wait to say what it saw.
std::string ActiveViewText();

/// The view that was opened last and is not closing, or null.
TemplateFrame* NewestView();
/// Waits until the view that was opened last is the active view and its window the active window.
/// A command's new view is shown and activated by the window manager some time after the command
/// has returned, and the view that was active before stays so until then.
void WaitForNewestView();

/// The labels of the items that can be chosen, in order; those of a submenu as "Submenu > Item".
std::vector<std::string> EnabledItems(const wxMenu& menu);
