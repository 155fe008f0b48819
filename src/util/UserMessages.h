#pragma once

#include <functional>

#include <wx/string.h>

/// How code that opens no window tells the user something. The application shows a message box and
/// a test records the message; with neither listening it goes to standard error. For the GUI thread
/// only.
namespace UserMessages {

enum class Kind { error, notice };

struct Message {
  Kind kind;
  wxString title;
  wxString text;
};

/// Titled "Error".
void Error(const wxString& text);
/// Titled "Message".
void Notice(const wxString& text);

/// Receives the messages for as long as it lives, in place of the listener before it.
class Listener {
 public:
  using Receiver = std::function<void(const Message&)>;

  explicit Listener(Receiver receiver);
  ~Listener();
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

 private:
  Receiver previous_;
};

}  // namespace UserMessages

/// How long work tells the share of it that is done, from 0 to 1. May be empty.
using ProgressCallback = std::function<void(double done)>;
