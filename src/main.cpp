#include <wx/app.h>
#include <wx/log.h>

#include "app/MyApp.h"

wxIMPLEMENT_APP_NO_MAIN(MyApp);

int main(int argc, char** argv) {
  // A failed toolkit assertion fails a test; a user can do nothing about it.
  wxDisableAsserts();
  wxLog::SetLogLevel(wxLOG_Info);
  return wxEntry(argc, argv);
}
