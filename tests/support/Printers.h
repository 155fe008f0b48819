/*
 * Overloads that GoogleTest finds by the type of the argument and calls to print a value in a
 * failure message. They only write to the given stream, and must be visible wherever such a value
 * is compared.
 */
#pragma once

#include <ostream>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "util/Box.h"
#include "util/Point.h"
#include "weights/GalElement.h"

// How a failed expectation shows our values and the toolkit's. Part of the tests' precompiled
// header, since every file must see the same printers.

inline void PrintTo(const wxString& text, std::ostream* out) {
  *out << '"' << text.utf8_string() << '"';
}

// The unary plus turns a channel into an int, as a byte of 65 would otherwise print as the letter
// A.
inline void PrintTo(const wxColour& colour, std::ostream* out) {
  if (colour.IsOk()) {
    *out << "rgb(" << +colour.Red() << ", " << +colour.Green() << ", " << +colour.Blue() << ')';
  } else {
    *out << "no colour";
  }
}

inline void PrintTo(const wxPoint& p, std::ostream* out) {
  *out << '(' << p.x << ", " << p.y << ')';
}

inline void PrintTo(const wxRealPoint& p, std::ostream* out) {
  *out << '(' << p.x << ", " << p.y << ')';
}

inline void PrintTo(const wxSize& size, std::ostream* out) { *out << size.x << " by " << size.y; }

inline void PrintTo(const wxRect& rect, std::ostream* out) {
  *out << rect.width << " by " << rect.height << " at (" << rect.x << ", " << rect.y << ')';
}

inline void PrintTo(const Point& point, std::ostream* out) { WritePointText(*out, point); }

inline void PrintTo(const Box& box, std::ostream* out) { WriteBoxText(*out, box); }

// Shows the neighbors alone: 2 and 5 give "{ 2 5 }", and an element without neighbors gives "{ }".
inline void PrintTo(const GalElement& element, std::ostream* out) {
  *out << '{';
  for (const int neighbor : element.GetData()) *out << ' ' << neighbor;
  *out << " }";
}
