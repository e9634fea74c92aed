// Start-up to the first title frame, as the program does it, with the software renderer
// decoding every picture. Each measurement is a fresh process (this program re-run with
// --startup-child), so nothing is loaded already.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "assets/images.h"
#include "assets/sounds.h"
#include "bench_common.h"
#include "harness.h"
#include "persistence/score_file.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/startup.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

struct StartupTimes {
  double loadingPicture = 0;  // ms from the start until the loading picture is presented
  double assets = 0;          // ms in LoadPicturesAndSounds (pictures decoded in parallel)
  double firstFrame = 0;      // ms from the start until the title's first frame is presented
  long peakKb = 0;            // the child's peak resident memory
  double cpu = 0;             // ms of CPU time the child used up to the first frame
};

// A scratch working folder that sees the game's data, pictures and sounds.
std::string MakeWorkDir(const std::string& gameDir) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "ostrel-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  std::error_code ec;
  const fs::path game = fs::absolute(gameDir, ec);
  for (const char* sub : {"data", "graphic", "sound"}) {
    if (fs::exists(game / sub, ec)) fs::create_directory_symlink(game / sub, fs::path(pattern) / sub, ec);
  }
  return pattern;
}

bool RunChild(const std::string& gameDir, StartupTimes* times, double* processMs) {
  const auto start = Clock::now();
  std::string line;
  const bool ran = RunSelf({"--startup-child", gameDir}, &line);
  *processMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return ran && std::sscanf(line.c_str(), "%lf %lf %lf %ld %lf", &times->loadingPicture,
                            &times->assets, &times->firstFrame, &times->peakKb, &times->cpu) == 5;
}

void BM_StartupToTitle(benchmark::State& state) {
  if (!HasData() || !HasPictures()) {
    state.SkipWithError("no game folder with data/ and graphic/ (pass --game_dir=DIR)");
    return;
  }
  StartupTimes sum;
  double processSum = 0;
  for (auto _ : state) {
    StartupTimes t;
    double processMs = 0;
    if (!RunChild(GameDir(), &t, &processMs)) {
      state.SkipWithError("the start-up child failed");
      return;
    }
    state.SetIterationTime(t.firstFrame / 1e3);
    sum.loadingPicture += t.loadingPicture;
    sum.assets += t.assets;
    sum.firstFrame += t.firstFrame;
    sum.peakKb = std::max(sum.peakKb, t.peakKb);
    sum.cpu += t.cpu;
    processSum += processMs;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["loading_pic_ms"] = sum.loadingPicture / n;
  state.counters["assets_ms"] = sum.assets / n;
  state.counters["process_ms"] = processSum / n;
  state.counters["cpu_ms"] = sum.cpu / n;
  state.counters["peak_MB"] = sum.peakKb / 1024.0;
  if (!HasSounds()) state.SetLabel("no sound/ in the game folder: sounds not measured");
}
BENCHMARK(BM_StartupToTitle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int RunStartupChild(const std::string& gameDir) {
  const auto start = Clock::now();
  auto ms = [&start] {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  };
  const std::string work = MakeWorkDir(gameDir);
  std::error_code ec;
  if (work.empty()) return 1;
  std::filesystem::current_path(work, ec);
  if (ec) return 1;

  // What the program's start does, on the software renderer.
  SelectBackend(BackendKind::Headless);
  headless::SetDrawMode(headless::DrawMode::Surface);
  if (PlatformInit() != 0) return 1;
  SetDrawTarget(kBackBuffer);
  SetUpArchiveAndLoadingPicture();
  DrawImage(0, 0, img.screen_loading, true);
  PresentFrame();
  StartupTimes t;
  t.loadingPicture = ms();
  ResetKeyConfiguration();
  PollInput();
  const double mark = ms();
  LoadPicturesAndSounds();
  t.assets = ms() - mark;
  MakeDirectory("replay");
  LoadScoreFile();
  {
    harness::Program title;
    title.Step(0);
    t.firstFrame = ms();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  t.peakKb = usage.ru_maxrss;
  t.cpu = 1e3 * (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec));
  PlatformEnd();
  std::printf("%.3f %.3f %.3f %ld %.3f\n", t.loadingPicture, t.assets, t.firstFrame, t.peakKb,
              t.cpu);
  std::fflush(stdout);
  std::filesystem::remove_all(work, ec);  // our own scratch folder: symlinks and the replay folder
  return 0;
}

}  // namespace bench
