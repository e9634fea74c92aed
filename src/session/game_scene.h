// The in-game scene: one game session from stage 1 to the return to the title.
#pragma once

#include "shell/scene.h"

class scGame : public Scene {
 public:
  void init() override;
  void start() override;
  void finish() override;
  void frame() override;

  int frameCounter = 0;
  // Set by "Retry": the scene neither updates nor draws again.
  bool frozen = false;
};
