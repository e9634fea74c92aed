/*
 * Starts a demo once the title has gone idle. DemoTimer counts idle frames and, past the limit,
 * asks ChooseDemo for a file from the clock's seconds. It then loads that file's input bytes into
 * the shared replay buffer and sends the program to the game in playMode 2.
 */
#include "persistence/demo.h"

#include <cstdio>
#include <ctime>

#include "assets/sounds.h"
#include "menus/title_scene.h"
#include "persistence/replay.h"
#include "persistence/score_file.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/program_state.h"

DemoState demo;

namespace {

// Directions, Shot, Bomb, Boost, button 0x80, Laser and Start all count as input.
constexpr uint32_t kAnyInput = 0x00FF | 0x1300;

// Returns 0 when the local time cannot be read, which chooses demo 0.
int LocalSeconds() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return 0;
  return local.tm_sec;
}

}  // namespace

// Example for 41 seconds: index 41 % 3 = 2 and runs-through 1. With Maniacs unlocked, the index
// becomes 5, then 8 because 41 is odd. With it locked, the result is index 2 and runs-through 0.
// So a locked game picks demos 0..2 and an unlocked one picks 3..8.
DemoChoice ChooseDemo(int seconds, int maniacsUnlocked) {
  DemoChoice choice{seconds % 3, seconds % 2};
  if (maniacsUnlocked == 1) {
    choice.index += 3;
    if (seconds % 2 == 1) choice.index += 3;
  } else {
    choice.demoRunsThrough = 0;
  }
  return choice;
}

void DemoTimer(scTitle& title) {
  // Input resets the count before the increment, so idleFrames is 1 after a frame with input.
  if (Held(kAnyInput)) title.idleFrames = 0;
  ++title.idleFrames;
  if (title.idleFrames <= kDemoIdleFrames) return;

  DemoChoice choice = ChooseDemo(LocalSeconds(), scores.maniacsUnlocked);
  demo.demoRunsThrough = choice.demoRunsThrough;
  title.demoIndex = choice.index;
  title.endFlag = true;
  program.playMode = 2;
  program.nextScene = kSceneGame;
  LoadDemo(title.demoIndex);
  if (IsSoundPlaying(snd.bgm_deru_dazav)) StopSound(snd.bgm_deru_dazav);
}

int LoadDemo(int index) {
  char path[32];
  std::snprintf(path, sizeof path, "data\\demo%d.rpy", index + 1);
  int file = OpenFile(path);
  if (file <= 0) return 0;

  // The 21 bytes before the difficulty byte are skipped. The body loop stops when ReadByte returns
  // a negative value or the buffer is full.
  for (int i = 0; i < 21; ++i) ReadByte(file);
  int difficulty = ReadByte(file);
  // Game code indexes tables by difficulty: a damaged file plays on Normal.
  program.difficulty = (difficulty < kEasy || difficulty > kManiacs) ? kNormal : difficulty;

  ClearReplayBuffer();
  uint8_t* body = replay.replayBuffer();
  size_t length = 0;
  for (int byte = ReadByte(file); byte >= 0 && length < kReplayCapacity; byte = ReadByte(file)) {
    body[length++] = static_cast<uint8_t>(byte);
  }
  replay.replayLength = length;
  CloseFile(file);
  return 1;
}
