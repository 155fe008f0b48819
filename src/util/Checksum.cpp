#include "util/Checksum.h"

#include <algorithm>
#include <bit>

#include "util/ByteOrder.h"

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4F;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63;
constexpr std::uint64_t kPrime5 = 0x27D4EB2F165667C5;

std::uint64_t Round(std::uint64_t lane, std::uint64_t input) {
  return std::rotl(lane + input * kPrime2, 31) * kPrime1;
}

std::uint64_t MergeRound(std::uint64_t value, std::uint64_t lane) {
  return (value ^ Round(0, lane)) * kPrime1 + kPrime4;
}

std::uint64_t Word(const char* bytes) { return LoadLittleEndian<std::uint64_t>(bytes); }

}  // namespace

Checksum::Checksum() : lanes_{kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1} {}

void Checksum::AddStripe(const char* stripe) {
  for (std::size_t lane = 0; lane < lanes_.size(); ++lane) {
    lanes_[lane] = Round(lanes_[lane], Word(stripe + lane * sizeof(std::uint64_t)));
  }
}

void Checksum::Add(std::string_view bytes) {
  length_ += bytes.size();
  if (num_pending_ > 0) {
    const std::size_t taken = std::min(kStripe - num_pending_, bytes.size());
    bytes.copy(pending_.data() + num_pending_, taken);
    num_pending_ += taken;
    bytes.remove_prefix(taken);
    if (num_pending_ < kStripe) return;
    AddStripe(pending_.data());
    num_pending_ = 0;
  }
  for (; bytes.size() >= kStripe; bytes.remove_prefix(kStripe)) AddStripe(bytes.data());
  num_pending_ = bytes.copy(pending_.data(), bytes.size());
}

std::uint64_t Checksum::Value() const {
  std::uint64_t value = kPrime5;
  if (length_ >= kStripe) {
    value = std::rotl(lanes_[0], 1) + std::rotl(lanes_[1], 7) + std::rotl(lanes_[2], 12) +
            std::rotl(lanes_[3], 18);
    for (const std::uint64_t lane : lanes_) value = MergeRound(value, lane);
  }
  value += length_;

  const char* rest = pending_.data();
  const char* const end = rest + num_pending_;
  for (; end - rest >= 8; rest += 8) {
    value = std::rotl(value ^ Round(0, Word(rest)), 27) * kPrime1 + kPrime4;
  }
  if (end - rest >= 4) {
    value ^= LoadLittleEndian<std::uint32_t>(rest) * kPrime1;
    value = std::rotl(value, 23) * kPrime2 + kPrime3;
    rest += 4;
  }
  for (; rest < end; ++rest) {
    value ^= static_cast<unsigned char>(*rest) * kPrime5;
    value = std::rotl(value, 11) * kPrime1;
  }

  value ^= value >> 33;
  value *= kPrime2;
  value ^= value >> 29;
  value *= kPrime3;
  return value ^ (value >> 32);
}
