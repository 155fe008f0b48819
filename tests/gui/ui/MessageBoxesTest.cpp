/*
 * Shows a message box for each case and expects the given title as caption; "Message" and
 * "Success" share a kind, so the kind alone cannot decide the caption.
 */
#include "support/gui/GuiTest.h"
#include "ui/MessageBoxes.h"

namespace {

using MessageBoxes = GuiTest;

TEST_F(MessageBoxes, ShowTheirCaptionInTheTitleBar) {
  const struct {
    UserMessages::Kind kind;
    const char* title;
  } cases[] = {{UserMessages::Kind::notice, "Message"},
               {UserMessages::Kind::error, "Error"},
               {UserMessages::Kind::notice, "Success"}};
  for (const auto& [kind, title] : cases) {
    user.ExpectShownMessage(title, "Can't Save file");
    ShowMessageBox({kind, title, "Can't Save file"});
  }
}

}  // namespace
