#pragma once

#include <vector>

/// A set of the ids 0 to n - 1 that gives them back newest first. Every operation takes constant
/// time.
class PlexaSet {
 public:
  explicit PlexaSet(int n) : is_member_(n) {}

  /// Does nothing for an id that is there already.
  void Push(int id) {
    if (Contains(id)) return;
    stack_.push_back(id);
    is_member_[id] = true;
  }

  /// Removes and returns the id pushed last; -1 when the set is empty.
  int Pop() {
    if (stack_.empty()) return -1;
    const int id = stack_.back();
    stack_.pop_back();
    is_member_[id] = false;
    return id;
  }

  bool Contains(int id) const { return is_member_[id]; }
  int Size() const { return static_cast<int>(stack_.size()); }

 private:
  std::vector<int> stack_;
  std::vector<bool> is_member_;
};
