#pragma once

#include "util/UserMessages.h"

/// Shows the message in a modal box with an OK button, and the icon of an error or of a notice.
void ShowMessageBox(const UserMessages::Message& message);
/// The same without an icon.
void ShowPlainMessageBox(const UserMessages::Message& message);
