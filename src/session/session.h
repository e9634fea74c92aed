// One game session: start, the once-a-frame update and draw, and the end.
#pragma once

void SessionStart();
// Returns true for a frame of play (recorded in live play, counted in every mode).
bool SessionUpdate();
void SessionDraw();
void SessionEnd();

// The scene-level reset after SessionStart: controller, replay position, ending viewer.
void ResetGameStart();

// Play update (game modes 0 and 201) and play draw.
void PlayUpdate();
void PlayDraw();

// Every enemy slot is cleared and the stage frame starts again.
void ClearEnemies();
// Removes every live enemy with a small explosion, then one screen clear.
void ClearField();
// The set-up of the current stage state, when it is one.
void RunStageSetUp();
// Stage-part ends: called at the end of each play update.
void CheckStagePartEnd();

// Keeps a copy of the screen for the frozen frame under the in-game menus.
void CaptureSuspendedFrame();
int SuspendedFrameImage();

// Stage musics (numbers as in sounds.h).
void StartMusicIfNotPlaying(int which);
void ReleaseMusicIfPlaying(int which);
void StopEndMusics();  // "nuclearnexus" and "Voruver"
