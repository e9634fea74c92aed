// The software blitters alone, on the draws a busy play frame is made of: swarms of small
// round bullets, fewer large explosions, a full-height laser and full-screen copies.
// Each reports the time per sprite (s/sprite).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/soft_blit.h"

namespace {

constexpr int kScreenW = 640;
constexpr int kScreenH = 480;

struct Picture {
  std::vector<uint32_t> pixels;
  soft::Canvas canvas;
  Picture(int w, int h) : pixels(size_t(w) * h, 0) { canvas = {pixels.data(), w, h, w}; }
};

// A round sprite: opaque in the middle, fading at the rim, clear in the corners.
Picture RoundSprite(int size) {
  Picture p(size, size);
  const double r = size / 2.0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
      const double a = d >= 1 ? 0 : d < 0.7 ? 1 : (1 - d) / 0.3;
      const auto alpha = static_cast<uint32_t>(a * 255);
      p.pixels[size_t(y) * size + x] =
          alpha << 24 | uint32_t(x * 255 / size) << 16 | uint32_t(y * 255 / size) << 8 | 0x80u;
    }
  }
  return p;
}

Picture& Screen() {
  static Picture screen(kScreenW, kScreenH);
  return screen;
}

// Positions spread over the screen, some partly off its edges, in a fixed order.
struct Spot {
  int x, y;
  double degrees;
};
std::vector<Spot> Spots(int count, int size) {
  std::vector<Spot> spots;
  uint32_t seed = 2463534242u;
  for (int i = 0; i < count; ++i) {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    const int x = static_cast<int>(seed % (kScreenW + size)) - size / 2;
    const int y = static_cast<int>((seed >> 11) % (kScreenH + size)) - size / 2;
    spots.push_back({x, y, (seed >> 3) % 3600 / 10.0});
  }
  return spots;
}

soft::Paint PaintFor(soft::Blend blend) {
  soft::Paint p;
  p.blend = blend;
  p.alpha = 255;
  return p;
}

// The shared machine's other work only ever adds time: with repetitions, the least is
// the figure to compare.
double Least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void ReportPerSprite(benchmark::State& state, int count) {
  state.counters["per_sprite"] = benchmark::Counter(
      count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// args: blend, sprite size, count, turned
void BM_Sprites(benchmark::State& state) {
  const auto blend = static_cast<soft::Blend>(state.range(0));
  const int size = static_cast<int>(state.range(1));
  const int count = static_cast<int>(state.range(2));
  const bool turned = state.range(3) != 0;
  const Picture sprite = RoundSprite(size);
  const std::vector<Spot> spots = Spots(count, size);
  const soft::Paint paint = PaintFor(blend);
  const soft::Rect part{0, 0, size, size};
  const soft::Canvas& screen = Screen().canvas;
  for (auto _ : state) {
    for (const Spot& s : spots) {
      if (turned) {
        soft::CopyTransformed(screen, sprite.canvas, part, s.x, s.y, size, size, s.degrees,
                              size / 2.0, size / 2.0, false, false, paint);
      } else {
        soft::CopyPlain(screen, sprite.canvas, part, s.x, s.y, paint);
      }
    }
    benchmark::ClobberMemory();
  }
  ReportPerSprite(state, count);
}

void SpriteArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"blend", "size", "count", "turned"});
  for (int turned : {0, 1}) {
    for (int blend : {0, 1, 2}) {
      b->Args({blend, 16, 10000, turned});
      b->Args({blend, 64, 200, turned});
    }
  }
}
BENCHMARK(BM_Sprites)
    ->Apply(SpriteArgs)
    ->ComputeStatistics("min", Least)
    ->Unit(benchmark::kMicrosecond);

// A 16x16 picture stretched to a 16x640 laser, added, upright and slanted.
void BM_Laser(benchmark::State& state) {
  const Picture beam = RoundSprite(16);
  const double degrees = static_cast<double>(state.range(0));
  const soft::Paint paint = PaintFor(soft::Blend::Add);
  for (auto _ : state) {
    soft::CopyTransformed(Screen().canvas, beam.canvas, {0, 0, 16, 16}, 312, -80, 16, 640, degrees,
                          8, 320, false, false, paint);
    benchmark::ClobberMemory();
  }
  ReportPerSprite(state, 1);
}
BENCHMARK(BM_Laser)
    ->Arg(0)
    ->Arg(20)
    ->ComputeStatistics("min", Least)
    ->Unit(benchmark::kMicrosecond);

// A full-screen background: a plain copy, white and tinted, and scaled up by a tenth.
void BM_Background(benchmark::State& state) {
  Picture back(kScreenW, kScreenH);
  for (size_t i = 0; i < back.pixels.size(); ++i)
    back.pixels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
  soft::Paint paint = PaintFor(soft::Blend::Copy);
  if (state.range(0) == 1) paint.g = 128;
  const soft::Rect part{0, 0, kScreenW, kScreenH};
  for (auto _ : state) {
    if (state.range(0) == 2) {
      soft::CopyTransformed(Screen().canvas, back.canvas, part, -32, -24, kScreenW * 1.1,
                            kScreenH * 1.1, 0, 0, 0, false, false, paint);
    } else {
      soft::CopyPlain(Screen().canvas, back.canvas, part, 0, 0, paint);
    }
    benchmark::ClobberMemory();
  }
  ReportPerSprite(state, 1);
}
BENCHMARK(BM_Background)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ComputeStatistics("min", Least)
    ->Unit(benchmark::kMicrosecond);

// Half-transparent full-screen fill, as the pause screen darkens the play.
void BM_Fill(benchmark::State& state) {
  soft::Paint paint = PaintFor(soft::Blend::Alpha);
  paint.alpha = 128;
  paint.r = paint.g = paint.b = 0;
  for (auto _ : state) {
    soft::FillRect(Screen().canvas, {0, 0, kScreenW, kScreenH}, paint);
    benchmark::ClobberMemory();
  }
  ReportPerSprite(state, 1);
}
BENCHMARK(BM_Fill)->ComputeStatistics("min", Least)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A field-wide opaque layer laid over the play at a constant strength, as the first stage's
// upper sky is: args: alpha (255 is the plain copy under it).
void BM_FieldLayer(benchmark::State& state) {
  Picture layer(400, 480);
  for (size_t i = 0; i < layer.pixels.size(); ++i)
    layer.pixels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
  soft::Paint paint = PaintFor(state.range(0) == 255 ? soft::Blend::Copy : soft::Blend::Alpha);
  paint.alpha = static_cast<uint8_t>(state.range(0));
  for (auto _ : state) {
    soft::CopyPlain(Screen().canvas, layer.canvas, {0, 0, 400, 480}, 120, 0, paint);
    benchmark::ClobberMemory();
  }
  ReportPerSprite(state, 1);
}
BENCHMARK(BM_FieldLayer)
    ->Arg(255)
    ->Arg(210)
    ->ComputeStatistics("min", Least)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
