#pragma once

#include "util/UserMessages.h"

/// Shows the message in a modal box with an OK button.
void ShowMessageBox(const UserMessages::Message& message);
