// The cosine and sine of one angle, remembered. Most bullets and shots keep their
// direction for their whole flight, and the sine and cosine are the dearest part of moving
// them. The values are gmath's own for the exact angle asked, so nothing a memo holds can
// change a result: it lives outside the game state.
#pragma once

#include <bit>
#include <cstdint>

#include "math/trig.h"

struct SinCosMemo {
  uint64_t angleBits = 0;  // +0.0, whose cosine and sine are exact below
  double cosine = 1;
  double sine = 0;

  void Of(double angle, double* c, double* s) {
    const uint64_t bits = std::bit_cast<uint64_t>(angle);
    if (bits != angleBits) {
      angleBits = bits;
      gmath::SinCos(angle, &cosine, &sine);
    }
    *c = cosine;
    *s = sine;
  }
};
