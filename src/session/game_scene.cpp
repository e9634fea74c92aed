/*
 * Runs one game session as a scene: start sets it up, each frame updates, draws and presents it,
 * and finish ends it.
 */
#include "session/game_scene.h"

#include "persistence/replay.h"
#include "platform/platform.h"
#include "session/session.h"
#include "session/world.h"
#include "shell/program_state.h"

void scGame::init() {}

void scGame::start() {
  SessionStart();
  ResetGameStart();
}

void scGame::finish() { SessionEnd(); }

void scGame::frame() {
  SessionState& s = world.session;
  if (s.frozen != 0) return;
  const bool frameOfPlay = SessionUpdate();
  // Checked again because the update can freeze the session; a frozen frame is neither drawn nor
  // presented.
  if (s.frozen == 0) {
    SessionDraw();
    fps.draw(616, 468);
    PresentFrame();
    if (frameOfPlay) NextFrame();
  }
  frameCounter += 1;
  s.pauseMarker = 0;
  if (s.leave == kLeaveRetry) {
    program.nextScene = kSceneDummy;
    endFlag = true;
  } else if (s.leave == kLeaveToTitle) {
    program.nextScene = kSceneTitle;
    endFlag = true;
  }
}
