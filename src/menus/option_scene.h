// The option scene: options, key configuration, ranking and replay list, chosen by playMode.
#pragma once

#include <cstdint>

#include "shell/scene.h"

class scOption : public Scene {
 public:
  void init() override {}
  void start() override;
  void finish() override;
  void frame() override;

  // Options: 0 Windowmode, 1 BGM, 2 SE, 3 KeyConfig, 4 End.
  // Key configuration: 0 Shot, 1 Laser, 2 Bomb, 3 Boost, 4 Start, 5 END.
  // Replay list: 0..9 the slots, 10 Back.
  int cursor = 0;
  int windowChoice = 0;   // 0 FULL, 1 WINDOW
  int repeatCounter = 0;  // frames the volume key has been held
  int musicSetting = 50;  // 0..100 in steps of 5
  int effectSetting = 50;
  int keyRows[5] = {1, 2, 3, 4, 5};  // pad numbers 1..10 of Shot, Laser, Bomb, Boost, Start
  uint32_t white = 0;
  uint32_t blue = 0;
};

// The four screens (options_screen.cpp, key_config_screen.cpp, ranking_screen.cpp,
// replay_list_screen.cpp).
void OptionsUpdate(scOption& scene);
void OptionsDraw(scOption& scene);
void KeyConfigUpdate(scOption& scene);
void KeyConfigDraw(scOption& scene);
// Swaps `number` into `row`: any other row holding it takes the row's old number.
void AssignPadNumber(int rows[5], int number, int row);
void RankingUpdate(scOption& scene);
void RankingDraw(scOption& scene);
void ReplayListUpdate(scOption& scene);
void ReplayListDraw(scOption& scene);
