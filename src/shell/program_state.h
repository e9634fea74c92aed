// The few values that live for the whole run and cross scenes.
#pragma once

struct ProgramState {
  int windowed = 1;              // 1 in a window, 0 full screen
  int switchedToFullScreen = 0;  // the options screen switched to full screen; read by the limiter
  int nextScene = 0;             // 0 title, 1 game, 2 option, 3 pass-through, -1 quit
  int titleCursor = 0;           // main-menu entry the title restores
  int playMode = 0;              // option scene: screen; game scene: input source
  int difficulty = 5;            // 4 Easy, 5 Normal, 6 Hard, 7 Maniacs
  int musicVolume = 63;          // kit volume 0..255 every music start uses
  int english = 0;               // 1: the story and the game's notes in English
  int settingsSaveFailed = 0;    // the last write of qmk.txt failed: the title says so

  void Reset() { *this = ProgramState{}; }
};

extern ProgramState program;

// Scene numbers in ProgramState::nextScene.
constexpr int kSceneTitle = 0;
constexpr int kSceneGame = 1;
constexpr int kSceneOption = 2;
constexpr int kSceneDummy = 3;
constexpr int kSceneQuit = -1;

// Difficulty values.
constexpr int kEasy = 4;
constexpr int kNormal = 5;
constexpr int kHard = 6;
constexpr int kManiacs = 7;

// 0 Easy, 1 Normal, 2 Hard, 3 Maniacs: the row of a table of values by difficulty.
inline int DifficultyLevel() {
  if (program.difficulty <= kEasy) return 0;
  if (program.difficulty >= kManiacs) return 3;
  return program.difficulty - kEasy;
}
