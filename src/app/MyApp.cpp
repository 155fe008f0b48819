#include "app/MyApp.h"

#include <clocale>

#include <wx/image.h>
#include <wx/strconv.h>
#include <wx/xrc/xmlres.h>

#include "app/MyFrame.h"
#include "drawing/PlexaConst.h"
#include "ui/Resources.h"
#include "util/Platform.h"
#include "util/TraceLogger.h"

namespace {

/// The toolkit starts in the "C" locale, in which it turns any text beyond ASCII into an empty one.
/// Only the character set changes here: numbers keep their point.
void UseUtf8() {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  wxConvFileName = &wxConvUTF8;
}

}  // namespace

bool MyApp::OnInit() {
  TRACE_MESSAGE("Entering MyApp::OnInit");
  if (!wxApp::OnInit()) return false;

  UseUtf8();
  PlexaConst::Init();
  wxImage::AddHandler(new wxPNGHandler);
  wxXmlResource::Get()->InitAllHandlers();
  InitXmlResource();
  OpenMainWindow();

  TRACE_MESSAGE("Exiting MyApp::OnInit");
  return true;
}

int MyApp::OnExit() {
  TRACE_MESSAGE("In MyApp::OnExit");
  return 0;
}

void MyApp::OpenMainWindow() {
  const bool place_it = GeneralWxUtils::isUnix() || GeneralWxUtils::isMac();
  MyFrame::theFrame = new MyFrame(place_it ? wxPoint(80, 60) : wxDefaultPosition);
  MyFrame::theFrame->Show();
  SetTopWindow(MyFrame::theFrame);
}
