// The game's sine, cosine and arc tangent beside the C library's, per call, over the
// arguments the game gives them: angles of a few turns, now and then a large one, and
// screen distances for the arc tangent.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "math/trig.h"

namespace {

// A power of two, so index & (kCount − 1) wraps 4095 + 1 to 0 without a division.
constexpr size_t kCount = 4096;

const std::vector<double>& Angles() {
  static const std::vector<double> angles = [] {
    // The fixed seed makes every run time the same arguments.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> turn(-4 * 3.141592653589793, 4 * 3.141592653589793);
    std::uniform_real_distribution<double> far(-2000.0, 2000.0);
    std::vector<double> v(kCount);
    // One angle in 16 (i % 16 == 0, 256 of 4096) is drawn from ±2000 instead of ±4π.
    for (size_t i = 0; i < kCount; ++i) v[i] = i % 16 == 0 ? far(rng) : turn(rng);
    return v;
  }();
  return angles;
}

const std::vector<double>& Distances() {
  static const std::vector<double> distances = [] {
    std::mt19937_64 rng(8);
    // Coordinates up to a screen width either way, drawn with their own fixed seed.
    std::uniform_real_distribution<double> d(-640.0, 640.0);
    std::vector<double> v(kCount);
    for (double& x : v) x = d(rng);
    return v;
  }();
  return distances;
}

// F is a template argument, so each function timed gets its own instantiation of the loop.
template <double (*F)(double)>
void Unary(benchmark::State& state) {
  const std::vector<double>& a = Angles();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(F(a[i]));
    i = (i + 1) & (kCount - 1);
  }
}

template <double (*F)(double, double)>
void Binary(benchmark::State& state) {
  const std::vector<double>& d = Distances();
  size_t i = 0;
  for (auto _ : state) {
    // y and x come from neighbouring entries, i and i + 1 wrapped, so the two arguments of one
    // call are separate draws.
    benchmark::DoNotOptimize(F(d[i], d[(i + 1) & (kCount - 1)]));
    i = (i + 1) & (kCount - 1);
  }
}

// These wrappers give the library functions the exact double(double) and double(double, double)
// types the templates take, whatever overloads std::sin and the others have.
double LibSin(double x) { return std::sin(x); }
double LibCos(double x) { return std::cos(x); }
double LibAtan2(double y, double x) { return std::atan2(y, x); }

// Both of one angle, as SinCosMemo asks for them.
void GameSinCos(benchmark::State& state) {
  const std::vector<double>& a = Angles();
  size_t i = 0;
  for (auto _ : state) {
    double c, s;
    gmath::SinCos(a[i], &c, &s);
    // Both outputs are kept alive so neither half of the work can be dropped.
    benchmark::DoNotOptimize(c);
    benchmark::DoNotOptimize(s);
    i = (i + 1) & (kCount - 1);
  }
}

void LibSinAndCos(benchmark::State& state) {
  const std::vector<double>& a = Angles();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::cos(a[i]));
    benchmark::DoNotOptimize(std::sin(a[i]));
    i = (i + 1) & (kCount - 1);
  }
}

BENCHMARK(Unary<gmath::Sin>)->Name("Math/Sin/game");
BENCHMARK(Unary<LibSin>)->Name("Math/Sin/libc");
BENCHMARK(Unary<gmath::Cos>)->Name("Math/Cos/game");
BENCHMARK(Unary<LibCos>)->Name("Math/Cos/libc");
BENCHMARK(Binary<gmath::Atan2>)->Name("Math/Atan2/game");
BENCHMARK(Binary<LibAtan2>)->Name("Math/Atan2/libc");
BENCHMARK(GameSinCos)->Name("Math/SinCos/game");
BENCHMARK(LibSinAndCos)->Name("Math/SinCos/libc");

}  // namespace
