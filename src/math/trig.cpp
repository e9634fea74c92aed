// Sine and cosine: the argument is reduced to y = x - n pi/2 with |y| <= about pi/4, kept as
// two doubles (y0 + y1), and one of two polynomials is evaluated on it. Arc tangent: the
// argument is mapped near one of four points whose arc tangent is known to 106 bits, and a
// polynomial is evaluated on what is left. The coefficients are minimax fits whose error is
// far below the rounding of the last operation, which is what keeps results within one ulp.
#include "math/trig.h"

#include <bit>
#include <cstdint>

namespace gmath {
namespace {

uint64_t Bits(double x) { return std::bit_cast<uint64_t>(x); }
double FromBits(uint64_t b) { return std::bit_cast<double>(b); }
// The high 32 bits without the sign: compares magnitudes cheaply.
uint32_t HighMagnitude(double x) { return static_cast<uint32_t>(Bits(x) >> 32) & 0x7fffffffu; }
double Abs(double x) { return FromBits(Bits(x) & 0x7fffffffffffffffULL); }
// 2^p for a normal power.
double PowerOfTwo(int p) { return FromBits(static_cast<uint64_t>(1023 + p) << 52); }

// a * b = p + e exactly (Dekker's product; there is no fused multiply-add to lean on).
void Split(double a, double* hi, double* lo) {
  const double t = 134217729.0 * a;  // 2^27 + 1
  *hi = t - (t - a);
  *lo = a - *hi;
}
// a + b = s + e exactly.
void TwoSum(double a, double b, double* s, double* e) {
  *s = a + b;
  const double bb = *s - a;
  *e = (a - (*s - bb)) + (b - bb);
}
void TwoProduct(double a, double b, double* p, double* e) {
  double ah, al, bh, bl;
  Split(a, &ah, &al);
  Split(b, &bh, &bl);
  *p = a * b;
  *e = ((ah * bh - *p) + ah * bl + al * bh) + al * bl;
}

// ---------------------------------------------------------------- argument reduction
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kPiOver2Hi = 0x1.921fb54442d18p+0;
constexpr double kPiOver2Lo = 0x1.1a62633145c07p-54;
// pi/2 in three 33-bit parts and what each leaves: n * part is exact for n < 2^20.
constexpr double kPio2Part1 = 0x1.921fb54400000p+0;
constexpr double kPio2Tail1 = 0x1.0b4611a626331p-34;
constexpr double kPio2Part2 = 0x1.0b4611a600000p-34;
constexpr double kPio2Tail2 = 0x1.3198a2e037073p-69;
constexpr double kPio2Part3 = 0x1.3198a2e000000p-69;
constexpr double kPio2Tail3 = 0x1.b839a252049c1p-104;

// The binary digits of 2/pi, 64 to a word, the first word just after the point.
constexpr uint64_t kTwoOverPiBits[] = {
    0xA2F9836E4E441529ULL, 0xFC2757D1F534DDC0ULL, 0xDB6295993C439041ULL, 0xFE5163ABDEBBC561ULL,
    0xB7246E3A424DD2E0ULL, 0x06492EEA09D1921CULL, 0xFE1DEB1CB129A73EULL, 0xE88235F52EBB4484ULL,
    0xE99C7026B45F7E41ULL, 0x3991D639835339F4ULL, 0x9C845F8BBDF9283BULL, 0x1FF897FFDE05980FULL,
    0xEF2F118B5A0A6D1FULL, 0x6D367ECF27CB09B7ULL, 0x4F463F669E5FEA2DULL, 0x7527BAC7EBE5F17BULL,
    0x3D0739F78A5292EAULL, 0x6BFB5FB11F8D5D08ULL, 0x56033046FC7B6BABULL, 0xF0CFBC209AF4361DULL,
    0xA9E391615EE61B08ULL, 0x6599855F14A06840ULL,
};

// |x| below kFastReductionLimit: n = nearest(x 2/pi), and x - n pi/2 with as many parts of
// pi/2 as the cancellation needs (x near a multiple of pi/2 loses up to about 60 bits).
int ReduceFast(double x, double* y0, double* y1) {
  constexpr double kRound = 0x1.8p52;
  const double fn = (x * kTwoOverPi + kRound) - kRound;
  const int n = static_cast<int>(fn);
  double r = x - fn * kPio2Part1;  // exact
  double w = fn * kPio2Tail1;
  double y = r - w;
  // Takes the next part of pi/2 off r; w keeps what that leaves.
  const auto next = [&](double part, double tail) {
    const double t = r;
    w = fn * part;
    r = t - w;
    w = fn * tail - ((t - r) - w);
    y = r - w;
  };
  const auto exponent = [](double v) { return static_cast<int>(Bits(v) >> 52) & 0x7ff; };
  if (exponent(x) - exponent(y) > 16) {
    next(kPio2Part2, kPio2Tail2);
    if (exponent(x) - exponent(y) > 49) next(kPio2Part3, kPio2Tail3);
  }
  *y0 = y;
  *y1 = (r - y) - w;
  return n;
}

// (hi, lo) = a * b for 64-bit words, in 32-bit pieces.
void Multiply64(uint64_t a, uint64_t b, uint64_t* hi, uint64_t* lo) {
  const uint64_t a0 = a & 0xffffffffu, a1 = a >> 32;
  const uint64_t b0 = b & 0xffffffffu, b1 = b >> 32;
  const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const uint64_t middle = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
  *lo = (middle << 32) | (p00 & 0xffffffffu);
  *hi = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
}

// 64 bits of the little-endian number `words` starting at bit `low`.
uint64_t BitsAt(const uint64_t* words, int low) {
  const int w = low >> 6, o = low & 63;
  return o == 0 ? words[w] : (words[w] >> o) | (words[w + 1] << (64 - o));
}

// Any finite |x| (used from kFastReductionLimit up): x = m 2^e with an integer m, and
// x 2/pi mod 4 is worked out exactly from the digits of 2/pi that matter: those before
// bit e - 1 only add multiples of 4, and 192 bits from there leave over 120 bits of the
// fraction however close x comes to a multiple of pi/2.
int ReduceLong(double x, double* y0, double* y1) {
  const bool negative = x < 0;
  const uint64_t b = Bits(x);
  const int e = static_cast<int>((b >> 52) & 0x7ff) - 1075;
  const uint64_t m = (b & 0xfffffffffffffULL) | (1ULL << 52);
  const int first = e - 1 > 1 ? e - 1 : 1;  // the first digit used, counted from 1
  const int word = (first - 1) >> 6, offset = (first - 1) & 63;
  uint64_t window[3];  // most significant first
  for (int k = 0; k < 3; ++k) {
    const uint64_t hiPart = kTwoOverPiBits[word + k] << offset;
    window[k] = offset == 0 ? hiPart : hiPart | (kTwoOverPiBits[word + k + 1] >> (64 - offset));
  }
  // product = m * window, little-endian words.
  uint64_t product[5] = {};
  uint64_t carry = 0;
  for (int k = 0; k < 3; ++k) {
    uint64_t hi, lo;
    Multiply64(m, window[2 - k], &hi, &lo);
    product[k] = lo + carry;
    carry = hi + (product[k] < lo ? 1 : 0);
  }
  product[3] = carry;
  // x 2/pi = product * 2^(e - (first + 191)): bits from `point` up are the whole part.
  const int point = first + 191 - e;
  int n = static_cast<int>(BitsAt(product, point) & 3);
  uint64_t fh = BitsAt(product, point - 64);
  uint64_t fl = BitsAt(product, point - 128);
  bool below = false;  // the fraction is past one half: reduce towards the next multiple
  if (fh >> 63) {
    ++n;
    below = true;
    fl = ~fl + 1;
    fh = ~fh + (fl == 0 ? 1 : 0);
  }
  // The fraction f = (fh, fl) 2^-128 as a double-double, then times pi/2.
  int shift = 0;
  if (fh == 0) {
    fh = fl;
    fl = 0;
    shift = 64;
  }
  if (fh == 0) {  // cannot happen (pi is irrational), but would shift by 64 below
    *y0 = *y1 = 0.0;
    return negative ? -n : n;
  }
  const int z = std::countl_zero(fh);
  if (z > 0) {
    fh = (fh << z) | (fl >> (64 - z));
    fl <<= z;
  }
  shift += z;
  const double a = static_cast<double>(fh >> 11) * PowerOfTwo(-53 - shift);
  const double c =
      static_cast<double>(((fh & 0x7ff) << 53) | (fl >> 11)) * PowerOfTwo(-117 - shift);
  double p, err;
  TwoProduct(a, kPiOver2Hi, &p, &err);
  const double tail = err + (a * kPiOver2Lo + c * kPiOver2Hi);
  double r0 = p + tail;
  double r1 = tail - (r0 - p);
  if (below != negative) {
    r0 = -r0;
    r1 = -r1;
  }
  *y0 = r0;
  *y1 = r1;
  return negative ? -n : n;
}

int Reduce(double x, double* y0, double* y1) {
  if (Abs(x) < kFastReductionLimit) return ReduceFast(x, y0, y1);
  return ReduceLong(x, y0, y1);
}

// ---------------------------------------------------------------- kernels on |x + y| <= pi/4
double KernelSin(double x, double y) {
  constexpr double S1 = -0x1.5555555555549p-3;
  constexpr double S2 = 0x1.111111110f8a6p-7;
  constexpr double S3 = -0x1.a01a019c161d5p-13;
  constexpr double S4 = 0x1.71de357b1fe7dp-19;
  constexpr double S5 = -0x1.ae5e68a2b9cebp-26;
  constexpr double S6 = 0x1.5d93a5acfd57cp-33;
  const double z = x * x;
  const double v = z * x;
  const double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
  return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

double KernelCos(double x, double y) {
  constexpr double C1 = 0x1.555555555554cp-5;
  constexpr double C2 = -0x1.6c16c16c15177p-10;
  constexpr double C3 = 0x1.a01a019cb1590p-16;
  constexpr double C4 = -0x1.27e4f809c52adp-22;
  constexpr double C5 = 0x1.1ee9ebdb4b1c4p-29;
  constexpr double C6 = -0x1.8fae9be8838d4p-37;
  const double z = x * x;
  const double w = z * z;
  const double r = z * (C1 + z * (C2 + z * C3)) + w * w * (C4 + z * (C5 + z * C6));
  const double hz = 0.5 * z;
  const double one = 1.0 - hz;
  return one + (((1.0 - one) - hz) + (z * r - x * y));
}

constexpr uint32_t kPiOver4High = 0x3fe921fb;  // |x| up to about pi/4 needs no reduction
constexpr uint32_t kTinyHigh = 0x3e400000;     // 2^-27: sin x rounds to x, cos x to 1
constexpr uint32_t kNonFiniteHigh = 0x7ff00000;

}  // namespace

double Sin(double x) {
  const uint32_t ix = HighMagnitude(x);
  if (ix <= kPiOver4High) return ix < kTinyHigh ? x : KernelSin(x, 0.0);
  if (ix >= kNonFiniteHigh) return x - x;
  double y0, y1;
  switch (Reduce(x, &y0, &y1) & 3) {
    case 0: return KernelSin(y0, y1);
    case 1: return KernelCos(y0, y1);
    case 2: return -KernelSin(y0, y1);
    default: return -KernelCos(y0, y1);
  }
}

double Cos(double x) {
  const uint32_t ix = HighMagnitude(x);
  if (ix <= kPiOver4High) return ix < kTinyHigh ? 1.0 : KernelCos(x, 0.0);
  if (ix >= kNonFiniteHigh) return x - x;
  double y0, y1;
  switch (Reduce(x, &y0, &y1) & 3) {
    case 0: return KernelCos(y0, y1);
    case 1: return -KernelSin(y0, y1);
    case 2: return -KernelCos(y0, y1);
    default: return KernelSin(y0, y1);
  }
}

void SinCos(double x, double* cosine, double* sine) {
  const uint32_t ix = HighMagnitude(x);
  if (ix <= kPiOver4High) {
    *cosine = ix < kTinyHigh ? 1.0 : KernelCos(x, 0.0);
    *sine = ix < kTinyHigh ? x : KernelSin(x, 0.0);
    return;
  }
  if (ix >= kNonFiniteHigh) {
    *cosine = *sine = x - x;
    return;
  }
  double y0, y1;
  const int n = Reduce(x, &y0, &y1) & 3;
  const double s = KernelSin(y0, y1);
  const double c = KernelCos(y0, y1);
  switch (n) {
    case 0: *cosine = c; *sine = s; break;
    case 1: *cosine = -s; *sine = c; break;
    case 2: *cosine = -c; *sine = -s; break;
    default: *cosine = s; *sine = -c; break;
  }
}

namespace {

// ---------------------------------------------------------------- arc tangent
constexpr double kAtanHi[] = {0x1.dac670561bb4fp-2, 0x1.921fb54442d18p-1, 0x1.f730bd281f69bp-1,
                              0x1.921fb54442d18p+0};
constexpr double kAtanLo[] = {0x1.a2b7f222f65e2p-56, 0x1.1a62633145c07p-55,
                              0x1.007887af0cbbdp-56, 0x1.1a62633145c07p-54};
constexpr double kAtanPoly[] = {
    0x1.555555555550dp-2, -0x1.999999998ebc4p-3, 0x1.24924920083ffp-3, -0x1.c71c6fe231671p-4,
    0x1.745cdc54c206ep-4, -0x1.3b0f2af749a6dp-4, 0x1.10d66a0d03d51p-4, -0x1.dde2d52defd9ap-5,
    0x1.97b4b24760debp-5, -0x1.2b4442c6a6c2fp-5, 0x1.0ad3ae322da11p-6,
};

// atan(t + dt) = hi + lo for finite t >= 0 and |dt| within an ulp or so of t, with lo small
// beside hi, so that pi - atan can be formed without a second full rounding. The tail enters
// through atan's derivative, 1 / (1 + t^2).
void AtanWithTail(double t, double dt, double* hi, double* lo) {
  const uint32_t it = HighMagnitude(t);
  if (it >= 0x44100000) {  // t >= 2^66
    *hi = kAtanHi[3];
    *lo = kAtanLo[3];
    return;
  }
  const double tail = dt == 0.0 ? 0.0 : dt / (1.0 + t * t);
  int id;
  double x = t;
  if (it < 0x3fdc0000) {  // t < 0.4375
    if (it < 0x3e400000) {  // t < 2^-27
      *hi = t;
      *lo = tail;
      return;
    }
    id = -1;
  } else if (it < 0x3ff30000) {  // t < 1.1875
    if (it < 0x3fe60000) {  // 0.4375 <= t < 0.6875
      id = 0;
      x = (2.0 * t - 1.0) / (2.0 + t);
    } else {  // 0.6875 <= t < 1.1875
      id = 1;
      x = (t - 1.0) / (t + 1.0);
    }
  } else if (it < 0x40038000) {  // t < 2.4375
    id = 2;
    x = (t - 1.5) / (1.0 + 1.5 * t);
  } else {  // 2.4375 <= t < 2^66
    id = 3;
    x = -1.0 / t;
  }
  const double z = x * x;
  const double w = z * z;
  const double* a = kAtanPoly;
  const double s1 = z * (a[0] + w * (a[2] + w * (a[4] + w * (a[6] + w * (a[8] + w * a[10])))));
  const double s2 = w * (a[1] + w * (a[3] + w * (a[5] + w * (a[7] + w * a[9]))));
  if (id < 0) {
    *hi = x;
    *lo = -(x * (s1 + s2) - tail);
    return;
  }
  *hi = kAtanHi[id];
  *lo = x - ((x * (s1 + s2) - kAtanLo[id]) - tail);
}

int Exponent(double x) { return static_cast<int>((Bits(x) >> 52) & 0x7ff) - 1023; }

}  // namespace

double Atan2(double y, double x) {
  constexpr double kPi = 0x1.921fb54442d18p+1;
  constexpr double kPiLo = 0x1.1a62633145c07p-53;
  constexpr double kPiOver2 = 0x1.921fb54442d18p+0;
  constexpr double kPiOver4 = 0x1.921fb54442d18p-1;
  if (x != x || y != y) return x + y;
  const bool yNegative = Bits(y) >> 63, xNegative = Bits(x) >> 63;
  const int quadrant = (yNegative ? 1 : 0) | (xNegative ? 2 : 0);
  if (y == 0.0) {
    switch (quadrant) {
      case 0:
      case 1: return y;                 // atan2(+-0, +anything) = +-0
      case 2: return kPi + kPiLo;       // atan2(+0, -anything) = pi
      default: return -kPi - kPiLo;     // atan2(-0, -anything) = -pi
    }
  }
  if (x == 0.0) return yNegative ? -kPiOver2 - 0.5 * kPiLo : kPiOver2 + 0.5 * kPiLo;
  const double ax = Abs(x), ay = Abs(y);
  const bool xInfinite = HighMagnitude(x) == kNonFiniteHigh;
  const bool yInfinite = HighMagnitude(y) == kNonFiniteHigh;
  if (xInfinite) {
    if (yInfinite) {
      switch (quadrant) {
        case 0: return kPiOver4 + 0.25 * kPiLo;
        case 1: return -kPiOver4 - 0.25 * kPiLo;
        case 2: return 3.0 * kPiOver4 + 0.75 * kPiLo;
        default: return -3.0 * kPiOver4 - 0.75 * kPiLo;
      }
    }
    switch (quadrant) {
      case 0: return 0.0;
      case 1: return -0.0;
      case 2: return kPi + kPiLo;
      default: return -kPi - kPiLo;
    }
  }
  if (yInfinite) return yNegative ? -kPiOver2 - 0.5 * kPiLo : kPiOver2 + 0.5 * kPiLo;

  const int k = Exponent(ay) - Exponent(ax);
  if (k > 60) {  // |y/x| > 2^60
    const double z = kPiOver2 + 0.5 * kPiLo;
    return yNegative ? -z : z;
  }
  double hi = 0.0, lo = 0.0;  // atan |y/x|
  if (!(xNegative && k < -60)) {  // else |y/x| < 2^-60 with x < 0: pi, whatever the rest
    // t + dt = |y| / |x| to about 106 bits, where Dekker's product can be trusted: the
    // quotient's own rounding would otherwise pass half an ulp into small angles.
    double sx = ax, sy = ay;
    const int top = Exponent(ax) > Exponent(ay) ? Exponent(ax) : Exponent(ay);
    const int low = Exponent(ax) < Exponent(ay) ? Exponent(ax) : Exponent(ay);
    if (top > 500 && low - 600 >= -960) {
      sx *= 0x1p-600;
      sy *= 0x1p-600;
    } else if (top < -400) {
      sx *= 0x1p600;
      sy *= 0x1p600;
    }
    const double t = sy / sx;
    double dt = 0.0;
    if (Exponent(sx) > -960 && Exponent(sy) > -960 && Exponent(sx) < 990 && Exponent(sy) < 990 &&
        Exponent(t) > -960 && Exponent(t) < 990) {
      double p, e;
      TwoProduct(t, sx, &p, &e);
      dt = ((sy - p) - e) / sx;
    }
    AtanWithTail(t, dt, &hi, &lo);
  }
  if (!xNegative) {
    const double z = hi + lo;
    return yNegative ? -z : z;
  }
  // pi - atan, with pi - hi's rounding error carried into the last addition.
  double s, e;
  TwoSum(kPi, -hi, &s, &e);
  const double z = s + ((e + kPiLo) - lo);
  return yNegative ? -z : z;
}

}  // namespace gmath
