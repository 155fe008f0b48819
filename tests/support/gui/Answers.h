#pragma once

#include <vector>

#include <wx/string.h>

#include "support/gui/ScriptedUser.h"

// The usual answers to the dialogs that many commands open.

/// Adds the variable as it is proposed, or with another `type`, which is an item of that choice.
void ExpectAddVariable(ScriptedUser& user, const wxString& type = {});

/// Saves the results in these rows, counted from 1, to new columns of the proposed names.
void ExpectSaveToTable(ScriptedUser& user, const wxString& title, std::vector<int> rows = {1});

/// Chooses these items of the variable dialog's lists, from the first list on.
void ExpectVariables(ScriptedUser& user, const wxString& title, std::vector<wxString> items);

/// Opens the weights of that file in the weights dialog, as the default weights.
void ExpectDefaultWeightsFile(ScriptedUser& user, const wxString& path);
