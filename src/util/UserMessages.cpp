/*
 * Hands each message to the one current receiver, which listeners replace and put back.
 */
#include "util/UserMessages.h"

#include <iostream>
#include <utility>

namespace UserMessages {
namespace {

Listener::Receiver& CurrentReceiver() {
  static Listener::Receiver receiver = [](const Message& message) {
    std::cerr << message.title.utf8_string() << ": " << message.text.utf8_string() << '\n';
  };
  return receiver;
}

}  // namespace

void Error(const wxString& text) { CurrentReceiver()({Kind::error, "Error", text}); }

void Notice(const wxString& text) { CurrentReceiver()({Kind::notice, "Message", text}); }

Listener::Listener(Receiver receiver)
    : previous_(std::exchange(CurrentReceiver(), std::move(receiver))) {}

// Listeners must end in the reverse order of their making, since each puts back the receiver that
// it found.
Listener::~Listener() { CurrentReceiver() = std::move(previous_); }

}  // namespace UserMessages
