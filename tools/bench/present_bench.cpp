// The present of a frame drawn on the processor into a window at 640 x 480 and at twice that,
// as on a machine without a graphics card: handed to the X server to scale (what the game
// does at whole multiples), scaled here into the window's surface (what it does when the
// server cannot), and SDL's software renderer scaling it. Each measurement runs
// in a fresh process (this program with --present-child) on the desktop back end, in the X
// display of $DISPLAY when there is one (xvfb-run), else SDL's dummy video driver.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "assets/images.h"
#include "bench_common.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace bench {

namespace {

constexpr int kFrames = 120;

double CpuMicroseconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

// Runs one child; its one line of output is the CPU time of a present (the scale and the
// copy to the display, not the wait for the frame's due time), in microseconds.
const char* const kWays[] = {"server", "surface", "renderer"};

bool RunChild(int scale, int way, double* cpuPerFrame) {
  std::string line;
  return RunSelf({"--present-child", GameDir(), std::to_string(scale), kWays[way]},
                 &line) &&
         std::sscanf(line.c_str(), "%lf", cpuPerFrame) == 1;
}

// Arguments: the window's scale, and the way: 0 the X server scales, 1 the game scales into
// the window's surface, 2 SDL's software renderer scales.
void BM_PresentScaled(benchmark::State& state) {
  if (!HasPictures()) {
    state.SkipWithError("no game folder with graphic/ (pass --game_dir=DIR)");
    return;
  }
  for (auto _ : state) {
    double cpu = 0;
    if (!RunChild(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), &cpu)) {
      state.SkipWithError("the present child failed");
      return;
    }
    state.SetIterationTime(cpu / 1e6);
  }
  state.SetLabel(std::getenv("DISPLAY") != nullptr ? "X display" : "dummy video driver");
}
BENCHMARK(BM_PresentScaled)
    ->ArgNames({"scale", "way"})
    ->ArgsProduct({{1, 2}, {0, 1, 2}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3);

}  // namespace

int RunPresentChild(const std::string& gameDir, int scale, const std::string& way) {
  const bool renderer = way == "renderer";
  if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (way == "surface") setenv("OSTREL_SCALE_HERE", "1", 1);
  // The machine without a graphics card: SDL's software renderer, and the window's pixels
  // the display's own (not a texture of an OpenGL drawn on the processor).
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  SetDataRoot(gameDir);
  SelectBackend(BackendKind::Sdl);
  ChangeWindowMode(true);
  if (PlatformInit() != 0) return 1;
  plat::State& s = plat::S();
  s.rendererScalesAlways = renderer;
  SDL_SetWindowSize(s.window, 640 * scale, 480 * scale);
  SetDrawTarget(kBackBuffer);
  const int picture = LoadImage("graphic/screen/title/pic.jpg");
  if (picture < 0) return 1;
  // Let the window settle at its size before timing.
  for (int i = 0; i < 10; ++i) {
    PumpMessages();
    DrawImage(0, 0, picture, false);
    PresentFrame();
  }
  double cpu = 0;
  for (int i = 0; i < kFrames; ++i) {
    PumpMessages();
    DrawImage(0, 0, picture, false);
    // The present's own work, without its wait for the frame's due time.
    const double before = CpuMicroseconds();
    plat::CompositeBackBuffer();
    plat::FinishPresent();
    cpu += CpuMicroseconds() - before;
  }
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(s.window, &w, &h);  // the size timed was the size asked for
  PlatformEnd();
  if (w != 640 * scale || h != 480 * scale) return 1;
  std::printf("%.1f\n", cpu / kFrames);
  return 0;
}

}  // namespace bench
