// One play update and one play draw at full load, each on the same restored world,
// timed in CPU time of this thread.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "bench_common.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "session/session.h"
#include "session/world.h"
#include "shell/input.h"
#include "shell/program_state.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

// This thread's CPU time: on a machine shared with other work the wall clock also counts
// the time the scheduler gave to others. The wall time is reported beside it.
struct Clock {
  double cpu, wall;
  static Clock now() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    const double wall = std::chrono::duration<double>(
                            std::chrono::steady_clock::now().time_since_epoch()).count();
    return {static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9, wall};
  }
};

double Seconds(const Clock& from, const Clock& to) { return to.cpu - from.cpu; }
double WallSeconds(const Clock& from, const Clock& to) { return to.wall - from.wall; }

World& FullLoad() {
  static World saved;
  static const bool built = [] {
    if (!bench::BuildFullLoad()) return false;
    saved = world;
    return true;
  }();
  if (!built) saved.Reset();
  return saved;
}

bool Prepare(benchmark::State& state) {
  if (!bench::EnsureBooted()) {
    state.SkipWithError("no game folder with data/ (pass --game_dir=DIR)");
    return false;
  }
  if (FullLoad().session.stageState != 10) {
    state.SkipWithError("the game did not reach stage 1");
    return false;
  }
  program.playMode = 0;
  program.difficulty = kNormal;
  headless::SetPad(1, kBtnShot | kBtnLaser);
  PollInput();
  PollInput();  // held, not freshly pressed
  return true;
}

void ReportLoad(benchmark::State& state, const bench::Load& load) {
  state.counters["pool"] = load.poolInUse;
  state.counters["enemies"] = load.enemiesActing;
  state.counters["effects"] = load.effects;
  state.counters["shots"] = load.shots;
  state.counters["laser"] = load.laserSegments;
}

void ReportFrameShare(benchmark::State& state, double seconds, double wallSeconds) {
  const double perFrame = seconds / static_cast<double>(state.iterations());
  state.counters["ms"] = perFrame * 1e3;
  state.counters["frame_%"] = 100 * perFrame / kFrameSeconds;
  state.counters["wall_ms"] = 1e3 * wallSeconds / static_cast<double>(state.iterations());
}

void BM_PlayUpdateFullLoad(benchmark::State& state) {
  if (!Prepare(state)) return;
  world = FullLoad();
  ReportLoad(state, bench::CountLoad());
  double total = 0, wall = 0;
  for (auto _ : state) {
    world = FullLoad();
    const auto start = Clock::now();
    PlayUpdate();
    const auto end = Clock::now();
    state.SetIterationTime(Seconds(start, end));
    total += Seconds(start, end);
    wall += WallSeconds(start, end);
  }
  ReportFrameShare(state, total, wall);
  headless::SetPad(1, 0);
}
BENCHMARK(BM_PlayUpdateFullLoad)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Clear and the whole play draw into the back buffer on the processor: with the platform's
// own blitters (sdl:0, what runs without a graphics card) or through SDL's software
// renderer (sdl:1, for comparison). The present (a copy into the snapshot surface headless,
// a scaled copy on a window) is reported on its own. With $OSTREL_BENCH_SHOT=PREFIX the
// frame is also saved as PREFIX-own.png or PREFIX-sdl.png, to compare the two.
void BM_PlayDrawFullLoad(benchmark::State& state) {
  if (!Prepare(state)) return;
  if (!bench::HasPictures()) {
    state.SkipWithError("no graphic/ in the game folder (a build with OSTREL_ASSETS=ON)");
    return;
  }
  const bool sdl = state.range(0) != 0;
  headless::SetDrawMode(sdl ? headless::DrawMode::SdlSurface : headless::DrawMode::Surface);
  SetDrawTarget(kBackBuffer);
  // Pictures decode on their first draw: keep that out of the timing.
  for (int i = 0; i < 2; ++i) {
    world = FullLoad();
    ClearScreen();
    PlayDraw();
    PresentFrame();
  }
  if (const char* shot = std::getenv("OSTREL_BENCH_SHOT"); shot != nullptr && shot[0] != '\0') {
    headless::SaveScreenshot((std::string(shot) + (sdl ? "-sdl.png" : "-own.png")).c_str());
  }
  ReportLoad(state, bench::CountLoad());
  double total = 0, wall = 0, present = 0;
  for (auto _ : state) {
    world = FullLoad();
    const auto start = Clock::now();
    ClearScreen();
    PlayDraw();
    const auto drawn = Clock::now();
    PresentFrame();
    const auto end = Clock::now();
    state.SetIterationTime(Seconds(start, drawn));
    total += Seconds(start, drawn);
    wall += WallSeconds(start, drawn);
    present += Seconds(drawn, end);
  }
  ReportFrameShare(state, total, wall);
  state.counters["present_ms"] = 1e3 * present / static_cast<double>(state.iterations());
  headless::SetDrawMode(headless::DrawMode::Off);
  headless::SetPad(1, 0);
}
BENCHMARK(BM_PlayDrawFullLoad)->ArgName("sdl")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
