// Drives a scene on the headless platform one frame at a time with scripted keys.
#pragma once

#include <initializer_list>

#include "platform/headless.h"
#include "shell/input.h"
#include "shell/program_state.h"
#include "shell/scene.h"
#include "support/headless_env.h"

namespace menu_test {

// DirectInput scan codes of the slot-0 keys.
constexpr int kUp = 0xC8;
constexpr int kDown = 0xD0;
constexpr int kLeft = 0xCB;
constexpr int kRight = 0xCD;
constexpr int kZ = 0x2C;       // Shot
constexpr int kX = 0x2D;       // Bomb
constexpr int kEscape = 0x01;  // Start

// One frame with exactly these keys held.
inline void Step(Scene& scene, std::initializer_list<int> keys = {}) {
  headless::ReleaseAllKeys();
  for (int key : keys) headless::SetKey(key, true);
  PollInput();
  scene.frame();
}

// Presses and releases one key (two frames), so the next tap of it is a new press.
inline void Tap(Scene& scene, int key) {
  Step(scene, {key});
  Step(scene);
}

// A clean platform, input and program state; call before building a scene.
inline void ResetMenuWorld() {
  StartHeadlessPlatform();
  headless::ReleaseAllKeys();
  for (int pad = 1; pad <= 4; ++pad) headless::SetPad(pad, 0);
  ResetKeyConfiguration();
  PollInput();
  PollInput();
  program.Reset();
}

}  // namespace menu_test
