#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/menu.h>

#include "app/MyFrame.h"
#include "support/gui/Input.h"
#include "support/gui/ScriptedUser.h"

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

/// The labels of the items that can be chosen, in order; those of a submenu as "Submenu > Item".
std::vector<std::string> EnabledItems(const wxMenu& menu);
