// gmath's special values, which the C standard fixes exactly (zeros keep their sign, the axes
// and infinities give the quarter turns). Accuracy everywhere else is measured against MPFR
// by ostrel-math-check.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "math/trig.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 0x1.921fb54442d18p+1;

bool SameBits(double a, double b) {
  if (a != a && b != b) return true;
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

TEST(GameMath, Atan2EdgesAreExact) {
  struct Case {
    double y, x, want;
  } cases[] = {
      {0.0, 1.0, 0.0},          {-0.0, 1.0, -0.0},         {0.0, -1.0, kPi},
      {-0.0, -1.0, -kPi},       {0.0, 0.0, 0.0},           {-0.0, 0.0, -0.0},
      {0.0, -0.0, kPi},         {-0.0, -0.0, -kPi},        {1.0, 0.0, kPi / 2},
      {-1.0, -0.0, -kPi / 2},   {kInf, 5.0, kPi / 2},      {-kInf, -5.0, -kPi / 2},
      {3.0, kInf, 0.0},         {-3.0, kInf, -0.0},        {3.0, -kInf, kPi},
      {-3.0, -kInf, -kPi},      {kInf, kInf, kPi / 4},     {-kInf, -kInf, -3 * kPi / 4},
      {kNaN, 1.0, kNaN},        {1.0, kNaN, kNaN},         {1.0, 1.0, kPi / 4},
      {-2.0, -2.0, -3 * kPi / 4},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(SameBits(gmath::Atan2(c.y, c.x), c.want))
        << "atan2(" << c.y << ", " << c.x << ") = " << gmath::Atan2(c.y, c.x);
  }
}

TEST(GameMath, SinCosEdgesAndSinCosAgree) {
  struct Case {
    double x, sine, cosine;
  } cases[] = {
      {0.0, 0.0, 1.0},  {-0.0, -0.0, 1.0}, {1e-300, 1e-300, 1.0}, {-0x1p-1074, -0x1p-1074, 1.0},
      {kInf, kNaN, kNaN}, {-kInf, kNaN, kNaN}, {kNaN, kNaN, kNaN},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(SameBits(gmath::Sin(c.x), c.sine)) << c.x;
    EXPECT_TRUE(SameBits(gmath::Cos(c.x), c.cosine)) << c.x;
  }
  // One reduction for both gives the same bits as each alone, small angles to huge ones.
  for (double x : {0.5, -2.0, 3.14159, 100.0, -1e6, 0x1.921fb5p+20, 1e22, -0x1.6ac5b262ca1ffp+849}) {
    double c, s;
    gmath::SinCos(x, &c, &s);
    EXPECT_TRUE(SameBits(c, gmath::Cos(x))) << x;
    EXPECT_TRUE(SameBits(s, gmath::Sin(x))) << x;
  }
}

}  // namespace
