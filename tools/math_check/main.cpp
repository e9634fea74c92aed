// ostrel-math-check: measures the game's sine, cosine and arc tangent against MPFR over
// millions of arguments (the game's ranges, the hard cases of argument reduction, and the
// edge cases) and prints each function's worst error in units in the last place.
//   ostrel-math-check [--points N] [--seed S]
// Fails when an error reaches one ulp, when a special value (zero's sign, infinity, NaN)
// differs from the true result's, or when SinCos differs from Sin and Cos.
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "math/trig.h"

namespace {

constexpr mpfr_prec_t kPrecision = 160;

// The error of `got` against the exact `want`, in ulps of want's binade (subnormal ulps below
// the normal range). Infinity when a zero, an infinity or a NaN does not match exactly.
double UlpError(double got, const mpfr_t want) {
  if (mpfr_nan_p(want)) return got != got ? 0 : INFINITY;
  if (got != got) return INFINITY;
  if (mpfr_inf_p(want) || mpfr_zero_p(want)) {
    const double w = mpfr_get_d(want, MPFR_RNDN);
    return std::bit_cast<uint64_t>(w) == std::bit_cast<uint64_t>(got) ? 0 : INFINITY;
  }
  mpfr_t diff;
  mpfr_init2(diff, kPrecision + 1100);
  mpfr_set_d(diff, got, MPFR_RNDN);
  mpfr_sub(diff, diff, want, MPFR_RNDN);
  mpfr_abs(diff, diff, MPFR_RNDN);
  long e = mpfr_get_exp(want) - 1;  // want is in [2^e, 2^(e+1))
  if (e < -1022) e = -1022;
  mpfr_mul_2si(diff, diff, -(e - 52), MPFR_RNDN);
  const double err = mpfr_get_d(diff, MPFR_RNDN);
  mpfr_clear(diff);
  // A result of the wrong sign (zero included) is wrong whatever its size.
  if (mpfr_sgn(want) != 0 && ((got < 0) != (mpfr_sgn(want) < 0)) && got != 0) return INFINITY;
  return err;
}

struct Worst {
  const char* name;
  double ulps = 0;
  double arg1 = 0, arg2 = 0;
  double got = 0;
  long count = 0;
  void Note(double err, double a, double b, double g) {
    ++count;
    if (err > ulps || err != err) {
      ulps = err;
      arg1 = a;
      arg2 = b;
      got = g;
    }
  }
};

class Arguments {
 public:
  explicit Arguments(uint64_t seed) : rng_(seed) {}
  double Uniform(double lo, double hi) {
    return lo + (hi - lo) * (static_cast<double>(rng_() >> 11) * 0x1p-53);
  }
  // Any finite double with an exponent between lo and hi, either sign.
  double LogUniform(int lo, int hi) {
    const uint64_t r = rng_();
    const int e = lo + static_cast<int>(rng_() % static_cast<uint64_t>(hi - lo + 1));
    const uint64_t biased = static_cast<uint64_t>(e + 1023 < 0 ? 0 : e + 1023);
    return std::bit_cast<double>((r & 0x800fffffffffffffULL) | (biased << 52));
  }
  // A few ulps either side of k pi/4 for |k| up to `kMax`.
  double NearQuarterPi(int64_t kMax) {
    const int64_t k = static_cast<int64_t>(rng_() % static_cast<uint64_t>(2 * kMax + 1)) - kMax;
    const double base = static_cast<double>(k) * 0x1.921fb54442d18p-1;
    const int64_t step = static_cast<int64_t>(rng_() % 17) - 8;
    return std::bit_cast<double>(std::bit_cast<uint64_t>(base) + static_cast<uint64_t>(step));
  }
  uint64_t Next() { return rng_(); }

 private:
  std::mt19937_64 rng_;
};

// Known hard cases for argument reduction: doubles very close to multiples of pi/2.
const double kHardAngles[] = {
    0x1.6ac5b262ca1ffp+849,  // the double closest to a multiple of pi/2
    0x1.921fb54442d18p+0, 0x1.921fb54442d18p+1, 0x1.921fb54442d18p+2, 0x1.921fb54442d18p-1,
    0x1.2d97c7f3321d2p+1, 0x1.f6a7a2955385ep+1, 0x1.5fdbbe9bba775p+2, 0x1.c463abeccb2bbp+2,
    1e22, 5.0e15, 0x1p1023, 0x1.fffffffffffffp+1023, 0x1.921fb5p+20, 0x1.921fb4fffffffp+20,
    0x1p-1074, 0x1p-1022, 0x1p-27, 0x1.fffffffffffffp-28, 0x1p-26, 1e-300, 0.0,
    3.0, 6.0, 355.0, 103993.0, 104348.0, 208341.0, 312689.0, 833719.0, 1146408.0,
};

void CheckSinCos(double x, Worst* sinWorst, Worst* cosWorst, long* mismatches, mpfr_t mx,
                 mpfr_t out) {
  const double s = gmath::Sin(x);
  const double c = gmath::Cos(x);
  double pc, ps;
  gmath::SinCos(x, &pc, &ps);
  if (std::bit_cast<uint64_t>(pc) != std::bit_cast<uint64_t>(c) ||
      std::bit_cast<uint64_t>(ps) != std::bit_cast<uint64_t>(s)) {
    if (!(c != c && pc != pc && s != s && ps != ps)) {
      if (*mismatches < 5) std::printf("SinCos(%a) differs from Cos and Sin\n", x);
      ++*mismatches;
    }
  }
  mpfr_set_d(mx, x, MPFR_RNDN);
  mpfr_sin(out, mx, MPFR_RNDN);
  sinWorst->Note(UlpError(s, out), x, 0, s);
  mpfr_cos(out, mx, MPFR_RNDN);
  cosWorst->Note(UlpError(c, out), x, 0, c);
}

void CheckAtan2(double y, double x, Worst* worst, mpfr_t my, mpfr_t mx, mpfr_t out) {
  const double a = gmath::Atan2(y, x);
  mpfr_set_d(my, y, MPFR_RNDN);
  mpfr_set_d(mx, x, MPFR_RNDN);
  mpfr_atan2(out, my, mx, MPFR_RNDN);
  worst->Note(UlpError(a, out), y, x, a);
}

void Report(const Worst& w) {
  if (w.arg2 == 0 && w.name[0] != 'a') {
    std::printf("%-6s %10ld points  worst %.4f ulp at x = %a (got %a)\n", w.name, w.count, w.ulps,
                w.arg1, w.got);
  } else {
    std::printf("%-6s %10ld points  worst %.4f ulp at y = %a, x = %a (got %a)\n", w.name, w.count,
                w.ulps, w.arg1, w.arg2, w.got);
  }
}

}  // namespace

int main(int argc, char** argv) {
  long points = 10'000'000;
  uint64_t seed = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--points") == 0 && i + 1 < argc) {
      points = std::strtol(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else {
      std::fprintf(stderr, "usage: ostrel-math-check [--points N] [--seed S]\n");
      return 2;
    }
  }
  mpfr_t mx, my, out;
  mpfr_init2(mx, 53);
  mpfr_init2(my, 53);
  mpfr_init2(out, kPrecision);
  Worst sinW{"sin"}, cosW{"cos"}, atanW{"atan2"};
  long mismatches = 0;
  Arguments args(seed);

  // Edge cases first: every special value with either sign, and the hard angles.
  const double inf = INFINITY, nan = NAN;
  std::vector<double> specials = {0.0, 1e-310, 0x1p-1074, 0x1p-1022, 1e-20, 0.5, 1.0, 2.0,
                                  1e10, 1e300, 0x1.fffffffffffffp+1023, inf, nan};
  for (double x : kHardAngles) specials.push_back(x);
  for (int k = -64; k <= 64; ++k) specials.push_back(k * 0x1.921fb54442d18p-1);
  for (double x : specials) {
    for (double v : {x, -x}) CheckSinCos(v, &sinW, &cosW, &mismatches, mx, out);
  }
  for (double y : specials) {
    for (double x : specials) {
      for (double sy : {y, -y}) {
        for (double sx : {x, -x}) CheckAtan2(sy, sx, &atanW, my, mx, out);
      }
    }
  }

  // The bulk: angles the game turns through, sums of many turns, near multiples of pi/4,
  // tiny ones, and any double at all.
  const long angles = points / 2;
  for (long i = 0; i < angles; ++i) {
    double x;
    const long share = i % 100;
    if (share < 45) x = args.Uniform(-6.5, 6.5);
    else if (share < 70) x = args.Uniform(-2000, 2000);
    else if (share < 85) x = args.NearQuarterPi(share < 80 ? 4096 : 1 << 22);
    else if (share < 92) x = args.LogUniform(-60, -1);
    else if (share < 97) x = args.LogUniform(0, 40);
    else x = args.LogUniform(-1074, 1023);
    CheckSinCos(x, &sinW, &cosW, &mismatches, mx, out);
  }
  const long pairs = points - angles;
  for (long i = 0; i < pairs; ++i) {
    double y, x;
    const long share = i % 100;
    if (share < 50) {  // distances on the screen
      y = args.Uniform(-800, 800);
      x = args.Uniform(-800, 800);
    } else if (share < 70) {  // near the arc tangent's breakpoints and the axes
      static const double kRatios[] = {0.4375, 0.6875, 1.1875, 2.4375, 1.0, 1e-9, 1e9};
      x = args.Uniform(-1000, 1000);
      const double r = kRatios[args.Next() % 7] * args.Uniform(0.999, 1.001);
      y = (args.Next() & 1 ? r : -r) * x;
    } else if (share < 90) {
      y = args.LogUniform(-30, 30);
      x = args.LogUniform(-30, 30);
    } else {
      y = args.LogUniform(-1074, 1023);
      x = args.LogUniform(-1074, 1023);
    }
    CheckAtan2(y, x, &atanW, my, mx, out);
  }

  Report(sinW);
  Report(cosW);
  Report(atanW);
  mpfr_clears(mx, my, out, nullptr);
  if (mismatches) std::printf("%ld SinCos results differ from Sin and Cos\n", mismatches);
  const bool ok = sinW.ulps < 1 && cosW.ulps < 1 && atanW.ulps < 1 && mismatches == 0;
  std::printf("%s\n", ok ? "every result is within one ulp" : "FAILED: an error reached one ulp");
  return ok ? 0 : 1;
}
