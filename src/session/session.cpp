/*
 * Runs one game session a frame at a time. SessionUpdate dispatches on world.session.gameMode to
 * play, the ending, the staff roll, the unlock notice or the talk and menu controller, then
 * records the frame in live play and acts on exit requests. Play moves through stageState: a
 * set-up state (9, 14, 19, 24, 29, 34, 44) is run once by RunStageSetUp and moves to the running
 * state one above. RunStageDriver updates that running state each frame until CheckStagePartEnd
 * moves it on. SessionDraw follows the same mode, drawing play, a saved frame under the menus, or
 * the ending screens.
 */
#include "session/session.h"

#include <climits>

#include "assets/images.h"
#include "assets/sounds.h"
#include "bosses/boss_framework.h"
#include "bosses/boss_state.h"
#include "bosses/first_boss.h"
#include "bosses/second_boss.h"
#include "enemies/enemy_table.h"
#include "enemies/object_pool.h"
#include "persistence/demo.h"
#include "persistence/replay.h"
#include "platform/platform.h"
#include "player/player.h"
#include "player/weapons.h"
#include "session/background.h"
#include "session/controller.h"
#include "session/effects.h"
#include "session/ending.h"
#include "session/hud.h"
#include "session/random.h"
#include "session/score_file_bridge.h"
#include "session/stage_script.h"
#include "session/talk.h"
#include "session/world.h"
#include "shell/input.h"
#include "shell/program_state.h"

namespace {

// Image handle of the frozen frame; a picture, not game state.
int suspendedFrame = kInvalidImage;

// Mode 1 pauses into the replay pause and mode 2 shows DEMO PLAY; only mode 0 records frames.
bool InPlayback() { return program.playMode == 1 || program.playMode == 2; }

void SetSpeeds(double upper, double lower, double rate, double drift) {
  BackgroundState& b = world.background;
  b.upperSpeed = upper;
  b.lowerSpeed = lower;
  b.scrollRate = rate;
  b.drift = drift;
}

// The per-frame update of the running stage part: the enemy script in 10, 20 and 30, a boss update
// in 15, 25, 35 and 45. Set-up and end states do nothing here.
void RunStageDriver() {
  switch (world.session.stageState) {
    case 10:
    case 20:
    case 30: UpdateEnemies(); break;
    case 15: UpdateFirstBoss(); break;
    case 25: UpdateSecondBoss(); break;
    case 35: UpdateThirdBoss(); break;
    case 45: UpdateExtraBoss(); break;
    default: break;
  }
}

// Random() is drawn only in states 30 and 35, so the sequence stays tied to these states and
// frames. Example: in state 30 at frame 4250 (even), debris spawns when Random() % 12 is 0, one
// chance in twelve; frames 4101 to 4249 spawn nothing.
void SpawnStageParticles() {
  const SessionState& s = world.session;
  if (s.stageState == 30) {
    if (s.stageFrame >= 4250) {
      int r = Random() % 12;
      if (r == s.stageFrame % 2) SpawnDebrisParticle();
    } else if (s.stageFrame <= 4100 && s.stageFrame % 5 == 0) {
      SpawnFlashParticle();
    }
  } else if (s.stageState == 35) {
    int r = Random() % 6;
    if (r == s.stageFrame % 2) SpawnDebrisParticle();
  }
}

// A live enemy is dropped once it is outside x -320..960 or y -200..550, a margin around the 640
// by 480 screen.
void CullEnemies() {
  for (Enemy& e : world.enemies.records) {
    if (e.state >= 1 && (e.x < -320 || e.x > 960 || e.y < -200 || e.y > 550)) e.state = 0;
  }
}

// Every live enemy explodes before all slots are cleared. stageFrame restarts at 0 so the extra
// boss counts from its own start.
void SetUpExtraBossStage() {
  for (Enemy& e : world.enemies.records) {
    if (e.state >= 1) {
      e.state = 0;
      SpawnEffect(kEffectBombMedium, e.x, e.y, 1);
    }
  }
  SpawnEffect(kEffectClearSparks, 0, 0, 1);
  for (int i = 0; i < kEnemyCount; ++i) ClearEnemy(i);
  SetSpeeds(-10.0, -5.0, 0.0, -20.0);
  world.background.backgroundSwitch = 0;
  world.session.stageFrame = 0;
  // Voruver's sound is deleted only if it still plays; Vaduvera starts unless it already plays.
  ReleaseMusicIfPlaying(kMusicVoruver);
  StartMusicIfNotPlaying(kMusicVaduvera);
  SetUpExtraBoss();
}

// Runs on every play frame of states 36 and 46. Nothing here changes the state, so a clear-sparks
// effect spawns each such frame, and stageFrame is held at 1 (PlayUpdate's increment then makes it
// 2).
void AfterLastBoss() {
  for (int i = 0; i < kEnemyCount; ++i) ClearEnemy(i);
  for (Enemy& e : world.enemies.records) {
    if (e.state >= 1) e.state = 0;
  }
  SpawnEffect(kEffectClearSparks, 0, 0, 1);
  world.session.stageFrame = 1;
}

// Fades the stage-two music over its last 300 frames and silences it over the final 100. Example:
// with end 5000 and frame 4800, (5000 - 4800 - 100) * volume / 200 gives half the volume; from
// frame 4900 on it clamps to 0.
void FadeStageTwoMusic(int end, int frame) {
  int volume = (end - frame - 100) * program.musicVolume / 200;
  if (volume < 0) volume = 0;
  SetSoundVolume(volume, StageMusicHandle(kMusicNuclearnexus));
}

// (animFrame & 15) / 8 is 0 or 1, so the marker switches between its two pictures every 8 frames.
void DrawHitMarker() {
  const PlayerState& p = world.player;
  DrawImageRotated(static_cast<int>(p.playerX), static_cast<int>(p.playerY), 1.0, 0.0,
                   img.my_hantei[(p.animFrame & 15) / 8], true);
}

void LeaveToTitle() {
  world.session.leave = kLeaveToTitle;
}

// The pause key in play: freeze the frame, silence the stage music.
void Pause() {
  SessionState& s = world.session;
  s.gameMode = program.playMode == 1 ? kModeReplayPause : kModePause;
  // The menu takes no keys in this frame: the same press would resume at once.
  s.pauseMarker = 1;
  CaptureSuspendedFrame();
  // Every stage music that plays is stopped, and pausedMusic keeps the lowest-numbered one found.
  s.pausedMusic = kMusicNone;
  for (int which = kMusicNuclearnexus; which <= kMusicVaduvera; ++which) {
    int handle = StageMusicHandle(which);
    if (IsSoundPlaying(handle) != 0) {
      StopSound(handle);
      if (s.pausedMusic == kMusicNone) s.pausedMusic = which;
    }
  }
}

// Retry freezes the session, so later updates, draws and SessionEnd return at once. It clears the
// replay buffer only in live play. End leaves to the title, or first shows the unlock notice when
// the unlock state differs from the one last seen.
void ActOnExitRequest() {
  SessionState& s = world.session;
  if (s.exitRequest == kExitRetry) {
    s.frozen = 1;
    if (!InPlayback()) ClearReplayBuffer();
    StopStageMusics();
    s.leave = kLeaveRetry;
  } else if (s.exitRequest == kExitEnd) {
    // Cleared so the end is handled once; a retry needs no clearing because the freeze stops every
    // later frame.
    s.exitRequest = kExitNone;
    if (ManiacsUnlocked() == UnlockSeen()) {
      StopStageMusics();
      LeaveToTitle();
    } else {
      s.gameMode = kModeUnlockNotice;
    }
  }
}

// After a shot press, the current unlock state is stored as seen, so the notice does not come back
// for it.
void RunUnlockNotice() {
  if (!Pressed(kBtnShot)) return;
  SetUnlockSeen(ManiacsUnlocked());
  StopStageMusics();
  LeaveToTitle();
}

}  // namespace

// The render target is created on first use and reused; each call copies the current screen into
// it.
void CaptureSuspendedFrame() {
  if (suspendedFrame == kInvalidImage) suspendedFrame = CreateRenderTarget(640, 480);
  GetDrawScreenGraph(0, 0, 640, 480, suspendedFrame);
}

int SuspendedFrameImage() { return suspendedFrame; }

// A music already playing is left alone, so a stage change does not restart it.
void StartMusicIfNotPlaying(int which) {
  if (IsSoundPlaying(StageMusicHandle(which)) != 0) return;
  PlayMusic(LoadStageMusic(which));
}

// A music that is not playing keeps its handle.
void ReleaseMusicIfPlaying(int which) {
  int handle = StageMusicHandle(which);
  if (IsSoundPlaying(handle) != 0) DeleteSound(handle);
}

void StopEndMusics() {
  StopSound(StageMusicHandle(kMusicNuclearnexus));
  StopSound(StageMusicHandle(kMusicVoruver));
}

// Seeding with 0 gives every session the same random sequence from the same inputs. stageState 9
// is then replaced by the player's initialStageState, which picks the set-up the first play update
// runs.
void SessionStart() {
  world.Reset();
  SeedRandom(0);
  SessionState& s = world.session;
  s.gameMode = kModePlay;
  s.stageState = 9;
  s.stageFrame = 0;
  world.background.wreckAngle = 0.25;

  LoadPlayerParameters(world.player);
  s.stageState = world.player.initialStageState;
  ResetRunState();

  for (int i = 0; i < kEnemyCount; ++i) ClearEnemy(i);
  world.effects.ClearEffects();
  ClearObjectPool();
  world.effects.ClearParticles();

  StopSound(snd.bgm_deru_dazav);

  BackgroundState& b = world.background;
  b.upper = {120.0, 0.0};
  b.lower = {120.0, 0.0};
  b.third = {120.0, 0.0};
  TakeBackgroundHeights();
}

void ResetGameStart() {
  SessionState& s = world.session;
  ResetController();
  replay.replayReadPosition = 0;
  s.pausedMusic = kMusicNone;
  ResetEnding();
  s.endingIndex = 0;
}

bool SessionUpdate() {
  SessionState& s = world.session;
  // A frozen session neither updates nor counts a frame.
  if (s.frozen != 0) return false;

  if (Pressed(kBtnStart) && s.gameMode == kModePlay) Pause();

  if (PlaybackInput() != 0) {
    if (program.playMode == 2) {
      LeaveToTitle();
    } else {
      s.gameMode = kModeReplayEnded;
    }
  }

  if (program.playMode == 2) {
    // Any held button in this mask ends the demo.
    if (Held(0x00FF | 0x1300)) LeaveToTitle();
    // A demo that leaves play returns to the title unless demoRunsThrough is set; the mode is put
    // back to play first.
    if (s.gameMode != kModePlay && demo.demoRunsThrough == 0) {
      s.gameMode = kModePlay;
      LeaveToTitle();
    }
  }

  // Kept so the checks below can see whether this frame changed the mode.
  const int modeBefore = s.gameMode;
  switch (s.gameMode) {
    case kModePlay:
    case kModeContinueAccepted: PlayUpdate(); break;
    case kModeEnding: RunEnding(); break;
    case kModeStaffRoll: RunStaffRoll(); break;
    case kModeUnlockNotice: RunUnlockNotice(); break;
    default: RunController(); break;
  }

  // Out of lives: the screen still shows the last frame of play.
  if (s.gameMode == kModeContinuePrompt && modeBefore != kModeContinuePrompt) {
    CaptureSuspendedFrame();
  }

  // A frame of play is one that began or ended in play: the frame that takes the last life
  // (or leaves for the tally or an ending) counts, or a replay would stop one frame short.
  const bool frameOfPlay = modeBefore < kModePause || s.gameMode < kModePause;
  // pauseMarker keeps the frame of a pause or resume out of the recording.
  if (program.playMode == 0 && frameOfPlay && s.pauseMarker == 0) RecordFrame();

  ActOnExitRequest();
  return frameOfPlay;
}

// A continue first restores the player, counts the continue and returns to play; any other mode
// but play does nothing. Boss HP in slot 1 is sampled before and after the updates, so bossHitFlag
// is 1 only on a frame when it dropped.
void PlayUpdate() {
  SessionState& s = world.session;
  if (s.gameMode == kModeContinueAccepted) {
    ContinueRestore();
    s.continuesUsed += 1;
    s.gameMode = kModePlay;
  } else if (s.gameMode != kModePlay) {
    return;
  }
  StoreEnemyPrevPositions();
  s.bossHpSnapshot = world.enemies.records[1].hp;
  RunStageDriver();
  // Runs after the driver, so a set-up state reached at the end of the last frame is set up now,
  // and its running part is first updated on the next frame.
  RunStageSetUp();
  UpdatePlayer();
  s.activeObjects = UpdateObjectPool();
  SpawnStageParticles();
  CullEnemies();
  CollisionPass();
  UpdateEnemyHeadings();
  s.bossHitFlag = s.bossHpSnapshot > world.enemies.records[1].hp ? 1 : 0;
  CheckStagePartEnd();
  // The increment comes after CheckStagePartEnd, which compares the frame before it grows.
  s.stageFrame += 1;
}

void ClearEnemies() {
  for (int i = 0; i < kEnemyCount; ++i) ClearEnemy(i);
  world.session.stageFrame = 0;
}

// Outside the set-up states nothing happens, so calling this every frame changes nothing while a
// part runs.
void RunStageSetUp() {
  SessionState& s = world.session;
  switch (s.stageState) {
    case 9:
      ClearEnemies();
      SetSpeeds(2.0, 1.0, 0.0, 0.0);
      StartMusicIfNotPlaying(kMusicNuclearnexus);
      LoadStageScript("data/stage/stage11.csv", 0, 0);
      // The stage12 rows start at slot 100 and appear 1200 frames after the stage11 rows.
      // stage1End is the largest appear frame in the table, which times the talk before the first
      // boss.
      LoadStageScript("data/stage/stage12.csv", 100, 1200);
      s.stage1End = LargestAppearFrame();
      s.stageState = 10;
      break;
    case 14:
      ClearEnemies();
      SetSpeeds(2.0, 1.0, 0.0, 0.0);
      StartMusicIfNotPlaying(kMusicNuclearnexus);
      SetUpFirstBoss();
      s.stageState = 15;
      break;
    case 19:
      ClearEnemies();
      SetSpeeds(1.0, 1.0, 0.5, 0.0);
      StartMusicIfNotPlaying(kMusicNuclearnexus);
      LoadStageScript("data/stage/stage21.csv", 0, 0);
      LoadStageScript("data/stage/stage22.csv", 30, 0);
      LoadStageScript("data/stage/stage23.csv", 40, 1000);
      LoadStageScript("data/stage/stage24.csv", 100, 0);
      LoadStageScript("data/stage/stage26.csv", 300, 1200);
      LoadStageScript("data/stage/stage27.csv", 400, 0);
      s.stageState = 20;
      break;
    case 24:
      ClearEnemies();
      SetSpeeds(0.0, 0.0, 0.0, 0.0);
      ReleaseMusicIfPlaying(kMusicNuclearnexus);
      StartMusicIfNotPlaying(kMusicGuardian);
      SetUpSecondBoss();
      s.stageState = 25;
      break;
    case 29:
      ClearEnemies();
      SetSpeeds(2.0, 1.0, -1.0, 4.0);
      world.background.stripOffset = -339.0;
      ReleaseMusicIfPlaying(kMusicGuardian);
      StartMusicIfNotPlaying(kMusicOmnidirectional);
      LoadStageScript("data/stage/stage31.csv", 0, 3150);
      LoadStageScript("data/stage/stage32.csv", 50, 0);
      LoadStageScript("data/stage/stage33.csv", 250, 1600);
      LoadStageScript("data/stage/stage34.csv", 350, 4200);
      s.stage3End = LargestAppearFrame();
      s.stageState = 30;
      break;
    // Unlike the other set-ups, scrollRate and stripOffset are left as stage three set them.
    case 34: {
      ClearEnemies();
      BackgroundState& b = world.background;
      b.upperSpeed = 2.0;
      b.lowerSpeed = 1.0;
      b.drift = 4.0;
      ReleaseMusicIfPlaying(kMusicOmnidirectional);
      // Voruver is loaded here but not started.
      if (IsSoundPlaying(StageMusicHandle(kMusicVoruver)) == 0) LoadStageMusic(kMusicVoruver);
      SetUpThirdBoss();
      s.stageState = 35;
      break;
    }
    // No ClearEnemies here: SetUpExtraBossStage clears the slots and restarts stageFrame itself.
    case 44:
      SetUpExtraBossStage();
      s.stageState = 45;
      break;
    default: break;
  }
}

// Type 25 gets hp 0 instead of state 0. Once SpawnEffect returns a negative value, no more
// explosions are spawned and the final screen clear is skipped too.
void ClearField() {
  bool poolFull = false;
  for (Enemy& e : world.enemies.records) {
    if (e.state < 1) continue;
    // This type dies by its own rules, dropping what it carries.
    if (e.type == 25) {
      e.hp = 0;
    } else {
      e.state = 0;
    }
    if (!poolFull && SpawnEffect(kEffectBombMedium, e.x, e.y, 1) < 0) poolFull = true;
  }
  if (!poolFull) SpawnEffect(kEffectClearSparks, 0, 0, 1);
}

// Example for stage one with stage1End 3000: the field clears at frame 3480, the talk starts at
// 3481, and once the frame passes 3520 the state becomes 14. Stage three clears at stage3End + 801
// and moves to 34 on the next frame.
void CheckStagePartEnd() {
  SessionState& s = world.session;
  int f = s.stageFrame;
  switch (s.stageState) {
    case 10: {
      int e = s.stage1End;
      if (f == e + 480) ClearField();
      if (f == e + 481) s.gameMode = kModeTalkBeforeFirstBoss;
      if (f > e + 520) s.stageState = 14;
      break;
    }
    case 20: {
      int end = StageTwoEnd();
      if (f > end - 300) FadeStageTwoMusic(end, f);
      if (f > end) {
        ClearField();
        s.stageState = 24;
      }
      break;
    }
    case 30: {
      int e = s.stage3End;
      if (f == e + 801) ClearField();
      if (f > e + 801) s.stageState = 34;
      break;
    }
    case 36:
    case 46: AfterLastBoss(); break;
    default: break;
  }
}

// The draw order sets the layers: background, particles up to state 45, boss pictures, enemies,
// weapons, effects, the player, enemy bullets above the player, then the hit marker and the HUD on
// top. Particles move here, once for each drawn frame.
void PlayDraw() {
  const SessionState& s = world.session;
  MoveParticles();
  DrawBackground();
  if (s.stageState <= 45) DrawParticles();
  if (s.stageState == 25) DrawSecondBoss();
  if (s.stageState == 35 || s.stageState == 45) DrawBoss();
  DrawScoreItems();
  DrawEnemies();
  DrawBossBarrier();
  DrawWeapons();
  DrawEffects();
  DrawPlayer();
  DrawEnemyBullets();
  DrawBomb();
  DrawDroppedItems();
  DrawHitMarker();
  DrawHud();
}

void SessionDraw() {
  SessionState& s = world.session;
  if (s.frozen != 0) return;
  ClearScreen();
  switch (s.gameMode) {
    case kModeStaffRoll: DrawStaffRoll(); break;
    case kModeEnding: DrawEnding(); break;
    case kModePause:
    case kModeReplayPause:
      SetBlendMode(kBlendFrozen, 100);
      DrawImage(0, 0, suspendedFrame, false);
      SetBlendMode(kBlendNone, 0);
      break;
    case kModeContinuePrompt:
      // Once the game-over request is shown, no frame of play is drawn under the menu; before
      // that, the frozen frame is drawn at brightness 40 of 255.
      if (s.exitRequest != kExitGameOverShown) {
        SetDrawBrightness(40, 40, 40);
        SetBlendMode(kBlendFrozen, 100);
        DrawImage(0, 0, suspendedFrame, false);
        SetBlendMode(kBlendNone, 0);
        SetDrawBrightness(255, 255, 255);
      }
      break;
    default: PlayDraw(); break;
  }
  // Every mode but play, including the talks, adds the menu screen. The unlock notice picture is
  // drawn last and covers it.
  if (s.gameMode != kModePlay) DrawMenuScreen();
  if (program.playMode == 2 && s.demoBlink % 2 == 0) DrawSpriteText(250, 220, "DEMO PLAY", 1);
  s.demoBlink += 1;
  if (s.gameMode == kModeUnlockNotice) DrawImage(0, 0, img.kelvorn, false);
}

void SessionEnd() {
  // A frozen session skips this: ActOnExitRequest already stopped the music and, in live play
  // only, cleared the replay buffer.
  if (world.session.frozen != 0) return;
  CloseTalk();
  StopStageMusics();
  ClearReplayBuffer();
}
