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

#include "ui/Prompts.h"

/// Answers whatever would wait for the user: message boxes, modal dialogs, file and colour prompts
/// and pop-up menus. A test says what it expects, in order, before it sends the command. Anything
/// else that appears is dismissed and fails the test.
class ScriptedUser : private wxModalDialogHook, private wxEventFilter, private PromptStandIn {
 public:
  ScriptedUser();
  ~ScriptedUser() override;

  /// The one that the test program keeps.
  static ScriptedUser& Get();

  void ExpectMessage(const wxString& title, testing::Matcher<std::string> text,
                     int answer = wxID_OK);
  /// The box opens on the screen, where a window must show `title`, and is then answered with OK.
  /// `look` sees a box that the toolkit draws once it is on the screen.
  void ExpectShownMessage(const wxString& title, testing::Matcher<std::string> text,
                          std::function<void(wxDialog&)> look = {});

  /// `act` runs while the dialog is on the screen, and must close it as a user would.
  void ExpectDialog(const wxString& title, std::function<void(wxDialog&)> act);

  /// An empty `path` cancels. Without a `filter_index` the one that is offered stays.
  void ExpectFile(const wxString& title, const wxString& path,
                  std::optional<int> filter_index = std::nullopt);
  /// What the last file prompt offered.
  const FileRequest& LastFileRequest() const { return last_file_request_; }

  void ExpectColour(const wxString& title, std::optional<wxColour> answer);

  /// `choose` returns the id of an enabled item, or `wxID_NONE` to choose nothing.
  void ExpectPopupMenu(std::function<int(const wxMenu&)> choose);

  bool HasExpectations() const { return !expected_.empty(); }

  /// `look` sees each dialog that nobody expected once it is on the screen, before it is answered.
  void LookAtTheRest(std::function<void(wxDialog&)> look) { look_ = std::move(look); }

  /// From now on, what nobody expects is answered instead of failing the test, as a user in a
  /// hurry would: a question with "No", a message with "OK", colour prompts and pop-up menus with
  /// nothing. A dialog is confirmed when `confirm` says so and "OK" can be pressed, or else
  /// cancelled; a file prompt gets what `file` gives, where empty cancels. An empty `confirm` ends
  /// this.
  void AnswerTheRest(std::function<bool()> confirm,
                     std::function<wxString(const FileRequest&)> file = {}) {
    confirm_ = std::move(confirm);
    file_ = std::move(file);
  }

  /// Fails the test for each expectation that is left, and forgets it.
  void VerifyAndClear();

 private:
  struct Message {
    wxString title;
    testing::Matcher<std::string> text;
    int answer;
    bool shown = false;
    std::function<void(wxDialog&)> look{};
  };
  struct Dialog {
    wxString title;
    std::function<void(wxDialog&)> act;
  };
  struct File {
    wxString title;
    wxString path;
    std::optional<int> filter_index;
  };
  struct Colour {
    wxString title;
    std::optional<wxColour> answer;
  };
  struct PopupMenu {
    wxString title;
    std::function<int(const wxMenu&)> choose;
  };

  /// The next expectation, when it is of this kind.
  template <class Kind>
  std::optional<Kind> Take();

  int Enter(wxDialog* dialog) override;
  /// Closes the window that shows `title`, once it is on the screen and `look` has seen it.
  static void CloseShownBox(const wxString& title, const std::function<void(wxDialog&)>& look);
  int AnswerMessage(const wxString& title, const wxString& text);
  std::optional<ChosenFile> ChooseFile(const FileRequest& request) override;
  std::optional<wxColour> ChooseColour(const wxString& title, const wxColour& current) override;
  int FilterEvent(wxEvent& event) override;
  void AnswerPopupMenu(wxMenu& menu);

  /// Confirms or cancels, once it is on the screen, a dialog that nobody expected.
  void AnswerUnexpected(wxDialog& dialog);

  const wxDialog* opening_ = nullptr;   ///< A box that is let open.
  const wxDialog* entering_ = nullptr;  ///< A dialog that is let open, until it is.
  std::deque<std::variant<Message, Dialog, File, Colour, PopupMenu>> expected_;
  std::function<bool()> confirm_;
  std::function<void(wxDialog&)> look_;
  std::function<wxString(const FileRequest&)> file_;
  FileRequest last_file_request_;
  const wxMenu* open_menu_ = nullptr;
};
