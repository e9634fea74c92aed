// Scenes and the frame loop that runs them.
#pragma once

#include <cstdint>

// The frame-rate measurement and the full-screen frame limiter; part of every scene.
class FPS {
 public:
  virtual ~FPS() = default;
  virtual void draw(int x, int y);

  int64_t limiterRemaining = 0;
  int64_t lastFrameTime = 0;
  int limiterPhase = 0;
  int64_t limiterCarry = 0;
  int font = -1;
  int64_t measureStart = 0;
  float fps = 0.0f;
  int frameCount = 0;
  char text[80] = {};
};

// Paces one frame to the 16/17/17 ms pattern, carrying the sub-millisecond rest.
void LimitFrame(FPS& f);

class Scene {
 public:
  Scene();
  virtual ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  virtual void init() = 0;
  virtual void start() = 0;
  virtual void finish() = 0;
  virtual void frame() = 0;

  // Runs the scene from init to finish (the frame loop).
  void run();

  FPS fps;
  bool endFlag = false;
};

// Pass-through scene: one frame, no drawing, then a fresh game.
class scDummy : public Scene {
 public:
  void init() override {}
  void start() override {}
  void finish() override;
  void frame() override { endFlag = true; }
};

// Builds, runs and destroys scenes until nextScene is -1 (or unknown).
void RunSceneLoop();

