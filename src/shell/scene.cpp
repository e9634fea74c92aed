/*
 * Runs the scenes one after another and drives each scene's frame loop, with an FPS meter and a
 * frame limiter. RunSceneLoop creates the scene that program.nextScene names, runs it and deletes
 * it. It stops when a scene leaves kSceneQuit there or when no scene exists for the number.
 * Scene::run calls init and start, then repeats input polling, the message pump and frame until
 * endFlag is set, and ends with finish.
 */
#include "shell/scene.h"

#include <cstdio>

#include "platform/platform.h"
#include "shell/input.h"
#include "shell/program_state.h"
#include "shell/startup.h"

void FPS::draw(int x, int y) {
  if (fps == 0.0f) return;  // nothing measured yet in this scene
  std::snprintf(text, sizeof text, "%4.1f", static_cast<double>(fps));
  DrawTextWithFont(x, y, text, MakeColor(255, 255, 255), font);
}

void LimitFrame(FPS& f) {
  f.limiterPhase += 1;
  if (f.limiterPhase == 3) f.limiterPhase = 0;
  // Phase goes up before it is read, so the targets cycle 17, 17, 16 ms: 50 ms every three frames,
  // about 60 frames a second.
  const int64_t target = f.limiterPhase == 0 ? 16000 : 17000;
  f.limiterRemaining = target - (NowMicroseconds() - f.lastFrameTime);
  // The carry keeps the part below a millisecond. For example 2,500 µs left waits 2 ms and carries
  // 500 into the next frame; a total of zero or less drops the carry.
  const int64_t total = f.limiterCarry + f.limiterRemaining;
  const int64_t wait = total / 1000;
  if (wait > 0) {
    WaitMilliseconds(static_cast<int>(wait));
    f.limiterCarry = total - wait * 1000;
  } else {
    f.limiterCarry = 0;
  }
  f.lastFrameTime = NowMicroseconds();
}

Scene::Scene() { fps.font = CreateFontToHandle(nullptr, 11, 0, 0); }

Scene::~Scene() { DeleteFont(fps.font); }

void Scene::run() {
  init();
  start();
  const int64_t begin = NowMicroseconds();
  fps.measureStart = begin;
  fps.fps = 0.0f;
  fps.frameCount = 0;
  fps.lastFrameTime = begin;
  fps.limiterPhase = 0;
  fps.limiterCarry = 0;

  bool quit = false;
  while (!endFlag) {
    WaitForFrame();
    PollInput();
    if (PumpMessages() != 0) {
      endFlag = true;
      quit = true;
      program.nextScene = kSceneQuit;
      break;
    }
    if (TakeWindowModeToggle()) ToggleWindowMode(this);
    frame();

    fps.frameCount += 1;
    if (fps.frameCount == 60) {
      const int64_t now = NowMicroseconds();
      const int64_t elapsed = now - fps.measureStart;
      // Averaged over 60 frames: 1,000,000 µs elapsed gives 60.0.
      fps.fps = elapsed > 0 ? static_cast<float>(60000000.0 / static_cast<double>(elapsed)) : 0.0f;
      fps.measureStart = now;
      fps.frameCount = 0;
    }
    // The limiter runs only in full screen, after the options screen has switched to it.
    if (program.windowed == 0 && program.switchedToFullScreen == 1) LimitFrame(fps);
    fps.lastFrameTime = NowMicroseconds();
  }
  finish();
  // Set again after finish, so a finish that picks its own next scene cannot undo a quit from the
  // window.
  if (quit) program.nextScene = kSceneQuit;
}

// The pass-through scene always hands over to the game scene.
void scDummy::finish() { program.nextScene = kSceneGame; }

// Defined beside the scene classes so this file needs none of them.
Scene* CreateScene(int number);

void RunSceneLoop() {
  program.nextScene = kSceneTitle;
  for (;;) {
    Scene* scene = CreateScene(program.nextScene);
    if (scene == nullptr) {
      program.nextScene = kSceneQuit;
      return;
    }
    scene->run();
    delete scene;
    if (program.nextScene == kSceneQuit) return;
  }
}
