#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include <gmock/gmock.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/menu.h>
#include <wx/modalhook.h>

/// Answers whatever would wait for the user: message boxes, modal dialogs and pop-up menus. A test
/// says what it expects, in order, before it sends the command. Anything else that appears is
/// dismissed and fails the test.
class ScriptedUser : private wxModalDialogHook, private wxEventFilter {
 public:
  ScriptedUser();
  ~ScriptedUser() override;

  /// The one that the test program keeps.
  static ScriptedUser& Get();

  void ExpectMessage(const wxString& title, testing::Matcher<std::string> text,
                     int answer = wxID_OK);

  /// `act` runs while the dialog is on the screen, and must close it as a user would.
  void ExpectDialog(const wxString& title, std::function<void(wxDialog&)> act);

  /// `choose` returns the id of an enabled item, or `wxID_NONE` to choose nothing.
  void ExpectPopupMenu(std::function<int(const wxMenu&)> choose);

  bool HasExpectations() const { return !expected_.empty(); }

  /// Fails the test for each expectation that is left, and forgets it.
  void VerifyAndClear();

 private:
  struct Message {
    wxString title;
    testing::Matcher<std::string> text;
    int answer;
  };
  struct Dialog {
    wxString title;
    std::function<void(wxDialog&)> act;
  };
  struct PopupMenu {
    std::function<int(const wxMenu&)> choose;
  };

  /// The next expectation, when it is of this kind.
  template <class Kind>
  std::optional<Kind> Take();

  int Enter(wxDialog* dialog) override;
  int AnswerMessage(const wxString& title, const wxString& text);
  int FilterEvent(wxEvent& event) override;
  void AnswerPopupMenu(wxMenu& menu);

  std::deque<std::variant<Message, Dialog, PopupMenu>> expected_;
  const wxMenu* open_menu_ = nullptr;
};
