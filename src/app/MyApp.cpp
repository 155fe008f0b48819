#include "app/MyApp.h"

#include <clocale>
#include <exception>
#include <new>
#include <utility>

#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/strconv.h>
#include <wx/xrc/xmlres.h>

#include "app/MyFrame.h"
#include "drawing/PlexaConst.h"
#include "ui/Resources.h"
#include "util/Platform.h"
#include "util/Text.h"
#include "util/TraceLogger.h"

namespace {

/// The toolkit starts in the "C" locale, in which it turns any text beyond ASCII into an empty one.
/// Only the character set changes here: numbers keep their point.
void UseUtf8() {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  wxConvFileName = &wxConvUTF8;
}

wxString DescribeCurrentException() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return "There is not enough memory to complete this operation.";
  } catch (const std::exception& error) {
    return "The operation could not be completed: " + GenUtils::FromFileBytes(error.what());
  } catch (...) {
    return "The operation could not be completed.";
  }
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
  // A dialog that would be taller or wider than the screen scrolls its controls instead, those of
  // the toolkit and of other code included.
  wxDialog::EnableLayoutAdaptation(true);
  OpenMainWindow();

  TRACE_MESSAGE("Exiting MyApp::OnInit");
  return true;
}

int MyApp::OnExit() {
  TRACE_MESSAGE("In MyApp::OnExit");
  return 0;
}

bool MyApp::OnExceptionInMainLoop() {
  // A paint handler cannot show a box, and would throw again behind it.
  if (!std::exchange(reporting_exception_, true)) {
    CallAfter([this, text = DescribeCurrentException()] {
      UserMessages::Error(text);
      reporting_exception_ = false;
    });
  }
  return true;
}

void MyApp::ProcessPendingEvents() {
  try {
    wxApp::ProcessPendingEvents();
  } catch (...) {
    OnExceptionInMainLoop();
  }
}

void MyApp::OpenMainWindow() {
  const bool place_it = GeneralWxUtils::isUnix() || GeneralWxUtils::isMac();
  MyFrame::theFrame = new MyFrame(place_it ? wxPoint(80, 60) : wxDefaultPosition);
  MyFrame::theFrame->Show();
  SetTopWindow(MyFrame::theFrame);
}
