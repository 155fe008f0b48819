#pragma once

#include <cstddef>
#include <random>
#include <string>

/// Damages files in the ways that break readers: cut short, with bytes changed, lost or repeated,
/// and with counts and numbers replaced by extreme ones. The same seed gives the same damage.
class Mutator {
 public:
  explicit Mutator(unsigned seed) : random_(seed) {}

  /// From 0 to `count` - 1.
  std::size_t Below(std::size_t count) { return random_() % count; }

  std::string Damage(std::string bytes);

 private:
  void DamageOnce(std::string& bytes);
  std::string BinaryNumber();

  template <class Value, std::size_t count>
  const Value& OneOf(const Value (&values)[count]) {
    return values[Below(count)];
  }

  std::mt19937 random_;
};
