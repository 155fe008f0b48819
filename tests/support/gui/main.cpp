#include <gtest/gtest.h>
#include <wx/wx.h>

#include "drawing/PlexaConst.h"

wxIMPLEMENT_APP_NO_MAIN(wxApp);

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (!wxEntryStart(argc, argv)) return EXIT_FAILURE;
  wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& condition,
                        const wxString& message) {
    ADD_FAILURE_AT(file.utf8_str(), line) << (condition + ": " + message).utf8_string();
  });
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxImage::AddHandler(new wxPNGHandler);
  PlexaConst::Init();
  const int result = RUN_ALL_TESTS();
  wxEntryCleanup();
  return result;
}
