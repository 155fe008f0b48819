/*
 * Stands in for the user when the program opens a dialog, message box, file or colour prompt, or
 * pop-up menu. The test queues its expectations in order, and each prompt takes the one at the
 * front; a wrong kind or title fails the test. With `confirm_` set, prompts that nothing was
 * queued for get a default answer instead. Dialogs and menus that must really open are answered
 * through CallAfter, from within their own event loop.
 */
#include "support/gui/ScriptedUser.h"

#include <utility>

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include "support/gui/Input.h"

namespace {

// The living instance, which Get dereferences: it may be called only while one exists.
ScriptedUser* the_user = nullptr;

}  // namespace

ScriptedUser::ScriptedUser() {
  the_user = this;
  Register();
  wxEvtHandler::AddFilter(this);
}

ScriptedUser::~ScriptedUser() {
  wxEvtHandler::RemoveFilter(this);
  the_user = nullptr;
}

ScriptedUser& ScriptedUser::Get() { return *the_user; }

void ScriptedUser::ExpectMessage(const wxString& title, testing::Matcher<std::string> text,
                                 int answer) {
  expected_.push_back(Message{title, std::move(text), answer});
}

void ScriptedUser::ExpectShownMessage(const wxString& title, testing::Matcher<std::string> text,
                                      std::function<void(wxDialog&)> look) {
  expected_.push_back(Message{title, std::move(text), wxID_OK, /*shown=*/true, std::move(look)});
}

void ScriptedUser::ExpectDialog(const wxString& title, std::function<void(wxDialog&)> act) {
  expected_.push_back(Dialog{title, std::move(act)});
}

void ScriptedUser::ExpectFile(const wxString& title, const wxString& path,
                              std::optional<int> filter_index) {
  expected_.push_back(File{title, path, filter_index});
}

void ScriptedUser::ExpectColour(const wxString& title, std::optional<wxColour> answer) {
  expected_.push_back(Colour{title, std::move(answer)});
}

void ScriptedUser::ExpectPopupMenu(std::function<int(const wxMenu&)> choose) {
  expected_.push_back(PopupMenu{"a pop-up menu", std::move(choose)});
}

// The queue is emptied before the failures are reported, so a second call does not report them
// again.
void ScriptedUser::VerifyAndClear() {
  for (const auto& expectation : std::exchange(expected_, {})) {
    const wxString what = std::visit([](const auto& kind) { return kind.title; }, expectation);
    ADD_FAILURE() << "never appeared: " << what.utf8_string();
  }
}

// Takes the front expectation only when it is of this kind; another kind stays queued. The title
// is left to the caller, so an expectation whose title does not match is used up all the same.
template <class Kind>
std::optional<Kind> ScriptedUser::Take() {
  if (expected_.empty() || !std::holds_alternative<Kind>(expected_.front())) return std::nullopt;
  Kind expectation = std::get<Kind>(std::move(expected_.front()));
  expected_.pop_front();
  return expectation;
}

// Runs as a dialog is about to be shown modally. wxID_NONE lets it open; any other id becomes the
// result of ShowModal, and the dialog never appears.
int ScriptedUser::Enter(wxDialog* dialog) {
  if (const auto* box = dynamic_cast<const wxMessageDialogBase*>(dialog)) {
    // Without a message next in the queue, a question gets No and a plain box OK.
    if (confirm_ && (expected_.empty() || !std::holds_alternative<Message>(expected_.front()))) {
      return (box->GetMessageDialogStyle() & wxYES_NO) ? wxID_NO : wxID_OK;
    }
    const auto* expected = expected_.empty() ? nullptr : std::get_if<Message>(&expected_.front());
    // A box that the toolkit draws asks again once it is built.
    if (dialog == opening_) return wxID_NONE;
    if (expected && expected->shown && expected->title == box->GetCaption()) {
      // Copied first, because AnswerMessage pops the expectation that `expected` points to. That
      // call checks the text here; its answer is not used, since the box opens and is closed
      // later.
      auto look = expected->look;
      AnswerMessage(box->GetCaption(), box->GetMessage());
      opening_ = dialog;
      wxTheApp->CallAfter([this, title = box->GetCaption(), look = std::move(look)] {
        CloseShownBox(title, look);
        opening_ = nullptr;
      });
      return wxID_NONE;
    }
    return AnswerMessage(box->GetCaption(), box->GetMessage());
  }

  // The toolkit's file dialog asks again before it opens.
  if (dialog == entering_) return wxID_NONE;
  const std::optional<Dialog> expected = Take<Dialog>();
  if (!expected && confirm_) {
    dialog->CallAfter([this, dialog] { AnswerUnexpected(*dialog); });
    return wxID_NONE;
  }
  if (!expected || expected->title != dialog->GetTitle()) {
    ADD_FAILURE() << "unexpected dialog: " << dialog->GetTitle().utf8_string();
    return wxID_CANCEL;
  }
  // Answering from here would skip the dialog's initialisation, so let it open.
  entering_ = dialog;
  dialog->CallAfter([this, dialog, act = expected->act] {
    // Cleared before acting, so that the dialog needs an expectation of its own if it is shown
    // again later.
    entering_ = nullptr;
    act(*dialog);
    // Lets a close that is still waiting in the event queue take effect before the dialog counts
    // as left open.
    if (dialog->IsModal()) Pump();
    if (dialog->IsModal()) {
      ADD_FAILURE() << "left open: " << dialog->GetTitle().utf8_string();
      dialog->EndModal(wxID_CANCEL);
    }
  });
  return wxID_NONE;
}

// Presses OK only when the button can be used and `confirm_` agrees; otherwise the dialog is
// cancelled.
void ScriptedUser::AnswerUnexpected(wxDialog& dialog) {
  if (look_) look_(dialog);
  wxWindow* ok = dialog.FindWindow(wxID_OK);
  if (ok && ok->IsShownOnScreen() && ok->IsEnabled() && confirm_ && confirm_()) {
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(ok);
    ok->HandleWindowEvent(click);
    if (dialog.IsModal()) Pump();
  }
  // A dialog that refused its input, or stays open after it, is closed as a user gives up.
  if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
}

void ScriptedUser::CloseShownBox(const wxString& title,
                                 const std::function<void(wxDialog&)>& look) {
  // Only a box that the toolkit draws itself is a window of its own; GTK's is not.
  const auto shown = [&]() -> wxDialog* {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxDialog*>(window);
      if (dialog && dialog->IsModal() && dialog->IsShown() && dialog->GetTitle() == title) {
        return dialog;
      }
    }
    return nullptr;
  };
  if (WaitUntil("a window that shows the title \"" + title.utf8_string() + "\"",
                [&] { return shown() != nullptr; })) {
    if (look) look(*shown());
    // Looked up afresh, since `look` may have closed the box.
    if (shown()) shown()->EndModal(wxID_OK);
    return;
  }
  // A box of the platform's own closes with Escape.
  wxUIActionSimulator().Char(WXK_ESCAPE);
}

int ScriptedUser::AnswerMessage(const wxString& title, const wxString& text) {
  const std::optional<Message> expected = Take<Message>();
  if (!expected || expected->title != title) {
    ADD_FAILURE() << "unexpected message box: " << (title + ": " + text).utf8_string();
    return wxID_CANCEL;
  }
  // A text that does not match fails the test, yet the program still gets the scripted answer and
  // goes on.
  EXPECT_THAT(text.utf8_string(), expected->text);
  return expected->answer;
}

std::optional<ChosenFile> ScriptedUser::ChooseFile(const FileRequest& request) {
  last_file_request_ = request;
  const std::optional<File> expected = Take<File>();
  if (!expected && confirm_) {
    const wxString path = file_ ? file_(request) : wxString();
    if (path.empty()) return std::nullopt;
    return ChosenFile{path, request.filter_index};
  }
  if (!expected || expected->title != request.title) {
    ADD_FAILURE() << "unexpected file prompt: " << request.title.utf8_string();
    return std::nullopt;
  }
  // An empty path stands for a user who cancels.
  if (expected->path.empty()) return std::nullopt;
  return ChosenFile{expected->path, expected->filter_index.value_or(request.filter_index)};
}

std::optional<wxColour> ScriptedUser::ChooseColour(const wxString& title, const wxColour&) {
  const std::optional<Colour> expected = Take<Colour>();
  if (!expected && confirm_) return std::nullopt;
  if (!expected || expected->title != title) {
    ADD_FAILURE() << "unexpected colour prompt: " << title.utf8_string();
    return std::nullopt;
  }
  return expected->answer;
}

int ScriptedUser::FilterEvent(wxEvent& event) {
  const auto* menu_event = dynamic_cast<const wxMenuEvent*>(&event);
  wxMenu* menu = menu_event ? menu_event->GetMenu() : nullptr;
  // Only a pop-up menu has an invoking window, which sets it apart from the menus of the menu bar.
  if (!menu || !menu->GetInvokingWindow()) return Event_Skip;

  // While one menu is open, the opening of another, such as its submenu, does not ask for a second
  // answer.
  if (event.GetEventType() == wxEVT_MENU_OPEN && !open_menu_) {
    open_menu_ = menu;
    wxTheApp->CallAfter([this, menu] { AnswerPopupMenu(*menu); });
  } else if (event.GetEventType() == wxEVT_MENU_CLOSE && menu == open_menu_) {
    open_menu_ = nullptr;
  }
  return Event_Skip;
}

void ScriptedUser::AnswerPopupMenu(wxMenu& menu) {
  const std::optional<PopupMenu> expected = Take<PopupMenu>();
  if (!expected && !confirm_) ADD_FAILURE() << "unexpected pop-up menu";
  const int id = expected ? expected->choose(menu) : wxID_NONE;

  // As with a real choice, the menu has closed when the command arrives.
  PressKey(WXK_ESCAPE);
  // FilterEvent clears `open_menu_` when the close event arrives, which happens while this wait
  // pumps.
  WaitUntil("the pop-up menu to close at Escape", [&] { return !open_menu_; });
  if (id == wxID_NONE) return;

  wxMenuItem* item = menu.FindItem(id);
  ASSERT_TRUE(item && item->IsEnabled()) << "the chosen item is missing or disabled";
  // No real click toggles the item, so its state is set by hand: a radio item is always checked, a
  // check item flips. An unchecked one thus sends 1, and a plain item sends -1.
  if (item->IsCheckable()) item->Check(item->IsRadio() || !item->IsChecked());
  item->GetMenu()->SendEvent(id, item->IsCheckable() ? item->IsChecked() : -1);
}
