/*
 * Starts the toolkit with MyApp and runs the googletest cases inside it, so that they can open
 * real windows, while toolkit assertions and logged errors become test failures.
 */
#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/log.h>

#include "app/MyApp.h"
#include "support/gui/ScriptedUser.h"

wxIMPLEMENT_APP_NO_MAIN(MyApp);

namespace {

// Left to itself the toolkit shows assertions and logged errors in dialogs, and the test hangs.

void FailOnAssertion(const wxString& file, int line, const wxString& /*function*/,
                     const wxString& condition, const wxString& message) {
  ADD_FAILURE_AT(file.utf8_str(), line)
      << "toolkit assertion " << condition.utf8_string() << ": " << message.utf8_string();
}

class FailingLog : public wxLog {
  void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override {
    // More severe levels have smaller numbers, so errors, warnings and messages fail the test,
    // while status, info and debug records pass.
    if (level <= wxLOG_Message) ADD_FAILURE() << "toolkit log: " << text.utf8_string();
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  wxSetAssertHandler(FailOnAssertion);
  if (!wxEntryStart(argc, argv)) return EXIT_FAILURE;
  delete wxLog::SetActiveTarget(new FailingLog);
  wxTheApp->SetExitOnFrameDelete(false);

  int result = EXIT_FAILURE;
  if (wxTheApp->CallOnInit()) {
    wxGUIEventLoop loop;
    // No loop runs here, but code that asks for the active one during the tests must find it.
    const wxEventLoopActivator activator(&loop);
    const ScriptedUser user;
    result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
  }
  wxEntryCleanup();
  return result;
}
