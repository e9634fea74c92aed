// Headless playback of one long game, recorded once by the autopilot.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "autopilot.h"
#include "bench_common.h"
#include "harness.h"
#include "platform/headless.h"
#include "session/session_state.h"
#include "session/world.h"
#include "shell/program_state.h"

namespace {

constexpr long kMaxRecordedFrames = 36000;  // ten minutes of play

struct Recording {
  std::vector<uint8_t> body;
  harness::Summary summary;  // what a playback must reproduce
};

// $OSTREL_BENCH_REPLAY names a replay file: played when it exists, else recorded into it
// (so the same game can be profiled with ostrel-replay).
std::string ReplayPath() {
  const char* path = std::getenv("OSTREL_BENCH_REPLAY");
  return path != nullptr ? path : "";
}

bool ReadReplay(const std::string& path, std::vector<uint8_t>* body) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
  int difficulty = 0;
  if (!harness::ParseReplayFile(file, &difficulty, body).empty()) return false;
  return difficulty == kNormal && !body->empty();
}

void WriteReplay(const std::string& path, const std::vector<uint8_t>& body) {
  const char name[8] = {'B', 'E', 'N', 'C', 'H', ' ', ' ', ' '};
  const std::vector<uint8_t> file =
      harness::BuildReplayFile(name, std::string(world.score.score.digits, 12), kNormal, body);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

// Plays on through talks and bosses until the game is lost or won or ten minutes pass.
std::vector<uint8_t> RecordLongGame() {
  harness::Game game(0, kNormal);
  autopilot::Pilot pilot;
  while (game.FramesStepped() < kMaxRecordedFrames && !game.Ended() &&
         world.session.gameMode < kModePause) {
    game.Step(pilot.Next());
  }
  return game.Recording();
}

const Recording& LongGame() {
  static const Recording recording = [] {
    Recording r;
    headless::SetDrawMode(headless::DrawMode::Off);
    const std::string path = ReplayPath();
    if (path.empty() || !ReadReplay(path, &r.body)) {
      r.body = RecordLongGame();
      if (!path.empty()) WriteReplay(path, r.body);
    }
    r.summary = harness::PlayReplay(kNormal, r.body, kMaxRecordedFrames * 2);
    return r;
  }();
  return recording;
}

void BM_ReplayPlayback(benchmark::State& state) {
  if (!bench::EnsureBooted()) {
    state.SkipWithError("no game folder with data/ (pass --game_dir=DIR)");
    return;
  }
  const Recording& game = LongGame();
  if (game.body.empty()) {
    state.SkipWithError("the autopilot recorded nothing");
    return;
  }
  headless::SetDrawMode(headless::DrawMode::Off);
  long frames = 0;
  for (auto _ : state) {
    const harness::Summary s = harness::PlayReplay(kNormal, game.body, kMaxRecordedFrames * 2);
    if (s.stateHash != game.summary.stateHash) {
      state.SkipWithError("playback did not reproduce the recorded game");
      return;
    }
    frames += s.frames;
  }
  state.counters["frames"] = static_cast<double>(game.summary.frames);
  state.counters["stage"] = game.summary.stageState;
  // Frames played per second of real time, in units of the 60 frames a second takes live.
  state.counters["x_realtime"] =
      benchmark::Counter(static_cast<double>(frames) / 60, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayPlayback)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
