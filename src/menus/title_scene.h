// The title scene: main menu, difficulty select and the idle demo start.
#pragma once

#include <cstdint>

#include "shell/scene.h"

class scTitle : public Scene {
 public:
  void init() override;
  void start() override;
  void finish() override;
  void frame() override;

  // Main menu: 0 Start, 1 Ranking, 2 Replay, 3 Option, 4 Exit.
  // Difficulty select: -1 Easy, 0 Normal, 1 Hard, 2 Maniacs.
  int cursor = 0;
  int selectOpen = 0;
  int idleFrames = 0;  // frames without input, for the demo start
  int demoIndex = 0;
  uint32_t white = 0;
  uint32_t blue = 0;
};

// The title's main-menu and difficulty-select steps (title_scene.cpp, difficulty_select.cpp).
void TitleMenuUpdate(scTitle& title);
void TitleMenuDraw(scTitle& title);
void DifficultySelectUpdate(scTitle& title);
void DifficultySelectDraw(scTitle& title);
