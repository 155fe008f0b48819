#pragma once

#include <ostream>
#include <streambuf>

/// Takes every character and keeps none.
template <class Char, class Traits = std::char_traits<Char>>
class NullBuffer : public std::basic_streambuf<Char, Traits> {
 protected:
  typename Traits::int_type overflow(typename Traits::int_type c) override {
    return Traits::not_eof(c);
  }
};

/// An output stream that never fails and shows nothing.
template <class Char, class Traits = std::char_traits<Char>>
class GenericNullStream : private NullBuffer<Char, Traits>,
                          public std::basic_ostream<Char, Traits> {
 public:
  GenericNullStream() : std::basic_ostream<Char, Traits>(this) {}
};
