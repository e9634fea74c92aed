// Runs the game scene on the headless platform with scripted keys, one frame at a time.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>

#include "assets/images.h"
#include "persistence/replay.h"
#include "platform/headless.h"
#include "session/game_scene.h"
#include "session/world.h"
#include "shell/input.h"
#include "shell/program_state.h"
#include "support/headless_env.h"

namespace session_test {

// The default ranking table (in its own file: the score file's header and the score's
// header cannot share one).
void ResetRanking();

constexpr int kUp = 0xC8;
constexpr int kDown = 0xD0;
constexpr int kLeft = 0xCB;
constexpr int kRight = 0xCD;
constexpr int kZ = 0x2C;       // Shot / confirm
constexpr int kX = 0x2D;       // Bomb / cancel
constexpr int kEscape = 0x01;  // Start / pause

// Holds exactly these keys and polls the input (without running a frame).
inline void HoldKeys(std::initializer_list<int> keys) {
  headless::ReleaseAllKeys();
  for (int key : keys) headless::SetKey(key, true);
  PollInput();
}

// A clean platform, input, program state, ranking and replay buffer. Images are loaded
// once; in a test folder without pictures every handle is invalid and draws nothing.
inline void ResetGameWorld(int playMode = 0, int difficulty = kNormal) {
  StartHeadlessPlatform();
  static bool imagesLoaded = false;
  if (!imagesLoaded) {
    LoadAllImages();
    imagesLoaded = true;
  }
  headless::SetDrawMode(headless::DrawMode::Off);
  headless::ReleaseAllKeys();
  for (int pad = 1; pad <= 4; ++pad) headless::SetPad(pad, 0);
  ResetKeyConfiguration();
  PollInput();
  PollInput();
  program.Reset();
  program.playMode = playMode;
  program.difficulty = difficulty;
  ResetRanking();
  ClearReplayBuffer();
}

class GameDriver {
 public:
  GameDriver() { Restart(); }

  // A fresh scene object, as the scene loop builds it.
  void Restart() {
    scene_ = std::make_unique<scGame>();
    scene_->init();
    scene_->start();
  }

  // One frame with exactly these keys held.
  void Step(std::initializer_list<int> keys = {}) {
    HoldKeys(keys);
    scene_->frame();
    if (afterStep) afterStep();
  }
  // A press and a release.
  void Tap(int key) {
    Step({key});
    Step();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step();
  }

  bool ended() const { return scene_->endFlag; }
  void Finish() { scene_->finish(); }
  int mode() const { return world.session.gameMode; }

  // Called after every frame (to watch the state frame by frame).
  std::function<void()> afterStep;

 private:
  std::unique_ptr<scGame> scene_;
};

}  // namespace session_test
