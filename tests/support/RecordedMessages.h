#pragma once

#include <string>
#include <utility>
#include <vector>

#include "util/UserMessages.h"

/// Keeps what the user would have been shown while it lives.
class RecordedMessages {
 public:
  /// The messages since the last call, each as "Title: text".
  std::vector<std::string> Take() { return std::exchange(messages_, {}); }

 private:
  std::vector<std::string> messages_;
  UserMessages::Listener listener_{[this](const UserMessages::Message& message) {
    messages_.push_back((message.title + ": " + message.text).utf8_string());
  }};
};
