/*
 * Tells the scripted user ahead of time how to answer common dialogs, by title. The scripts run
 * later, when the dialog is there, so they hold their arguments by value.
 */
#include "support/gui/Answers.h"

#include "support/gui/Forms.h"
#include "support/gui/Input.h"

void ExpectAddVariable(ScriptedUser& user, const wxString& type) {
  user.ExpectDialog("Add Variable", [type](wxDialog& dialog) {
    if (!type.empty()) ChooseItem(dialog, "ID_CHOICE_TYPE", type);
    PressButton(dialog, "wxID_OK");
  });
}

void ExpectSaveToTable(ScriptedUser& user, const wxString& title, std::vector<int> rows) {
  user.ExpectDialog(title, [rows](wxDialog& dialog) {
    for (const int row : rows) PressButton(dialog, ("ID_ADD_FIELD" + std::to_string(row)).c_str());
    PressButton(dialog, "wxID_OK");
  });
  // Each button pressed above asks for a variable of its own, so rows 1 and 3 need two more
  // answers.
  for (std::size_t i = 0; i < rows.size(); ++i) ExpectAddVariable(user);
}

void ExpectVariables(ScriptedUser& user, const wxString& title, std::vector<wxString> items) {
  user.ExpectDialog(title, [items](wxDialog& dialog) {
    int list = 0;
    // The number is raised before it is used, so the first item goes to `ID_VARIABLE1`.
    for (const wxString& item : items) ChooseItem(dialog, wxString("ID_VARIABLE") << ++list, item);
    PressButton(dialog, "wxID_OK");
  });
}

void ExpectDefaultWeightsFile(ScriptedUser& user, const wxString& path) {
  user.ExpectDialog("Select Weights", [](wxDialog& dialog) {
    Tick(dialog, "IDC_RADIO_OPENWEIGHT2");
    PressButton(dialog, "IDC_OPEN_FILEWEIGHT");
    Tick(dialog, "IDC_CHECK_DEFAULT");
    PressButton(dialog, "wxID_OK");
  });
  // This answers the file dialog of the button that the script above presses.
  user.ExpectFile("Input Weights File", path);
}
