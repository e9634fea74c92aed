// The bosses' phase scripts: one step a frame, chosen by the phase's step number.

#include "enemies/enemy_access.h"
#include "assets/sounds.h"
#include "bosses/boss_framework.h"
#include "bosses/boss_patterns.h"
#include "enemies/enemy_table.h"
#include "math/trig.h"
#include "platform/platform.h"
#include "session/effects.h"
#include "session/world.h"
#include "shell/program_state.h"

namespace {

// The boss body's record; every script in this file moves the body and fires from it through this
// slot.
Enemy& Body() { return world.enemies.records[kBossBody]; }
BossState& Boss() { return world.boss; }

// The test is strictly greater, so Waited(150) first holds when frameCounter reaches 151. The
// counter runs from the last pattern reset, so each rest is timed from that reset.
bool Waited(int frames) { return Boss().frameCounter > frames; }

// The body back to its home point; a pattern reset on arrival.
bool Home() {
  // A nonzero return from MoveEnemyTo counts as arrival at (320, 100) at speed 2. Until then the
  // calling step simply repeats next frame.
  if (MoveEnemyTo(kBossBody, 320, 100, 2) == 0) return false;
  // Resetting on arrival makes the Waited step that follows count from the moment the body got
  // home.
  ResetBossPatternState();
  return true;
}

// Every timed pattern opens here. The counter restarts and gunPose goes to 1, and TimeUp puts it
// back to 0.
void PatternStart() {
  ResetBossPatternState();
  Boss().gunPose = 1;
}

// The end of a timed run: true once the counter has passed the limit.
bool TimeUp(int limit) {
  // This is the same strict test as Waited, so TimeUp(800) becomes true once frameCounter reaches
  // 801 after PatternStart's reset.
  if (Boss().frameCounter <= limit) return false;
  Boss().gunPose = 0;
  return true;
}

// A slot counts as alive at state 1 or above, so a destroyed option at state 0 stops firing.
bool Lives(int slot) { return Slot(slot).state >= 1; }

// A new phase opens with a burst over the whole field.
void PhaseBurst() {
  PlayOnce(snd.crash_big);
  SpawnEffect(kEffectClearToItems, 0, 0, 1);
}

// Both pods always get the same state. The scripts use 2 when a pod pattern starts, 6 when it ends
// and 0 when the pods are destroyed.
void SetPods(int state) {
  Slot(kLeftPod).state = state;
  Slot(kRightPod).state = state;
}

// Slots 10 and 20 are the pair of options that the phase scripts spawn with SpawnOption.
void RetirePair() {
  RetireOption(10);
  RetireOption(20);
}

// A broken wing crashes where it lands and scatters its last rings.
void WingLands(int wing) {
  Enemy& w = Slot(wing);
  PlayOnce(snd.crash_big);
  // State 0 takes the wing out of play. Its bomb effect and its last rings then come from its
  // final position.
  w.state = 0;
  SpawnEffect(kEffectBombLarge, w.x, w.y, 1);
  PatternT4_1(wing);
}

// Third boss, phase 4 step 5: the right wing follows the left one down.
void RightWingFlies(int& step) {
  // These 20 frames run from the last pattern reset, which phase 4 makes when step 3 ends, not
  // from the left wing's landing.
  if (!Waited(20)) return;
  // The right wing drops to (420, 260), the mirror of the left wing's (220, 260) about x = 320.
  if (MoveEnemyTo(kRightWing, 420, 260, 3) == 0) return;
  WingLands(kRightWing);
  ResetBossPatternState();
  // step refers to the phase-4 entry of phaseStep, so this write moves the phase on.
  step = 6;
}

void StartVoruver() {
  // The background settings and the music are applied only on frames when the track isn't already
  // playing, so the repeated calls from step 3 don't restart it.
  if (IsSoundPlaying(snd.bgm_voruver) == 1) return;
  BackgroundState& bg = world.background;
  bg.upperSpeed = 10.0;
  bg.lowerSpeed = 5.0;
  bg.scrollRate = 0.0;
  bg.drift = 20.0;
  PlayMusic(snd.bgm_voruver);
}

}  // namespace

// Each call runs one step of phase 1. s is a reference into phaseStep, so a step change made here
// is what the next frame runs. Any value without a case, including the 0 left by BossState::Reset,
// restarts at step 1. After the entry steps 1 to 5, steps 6 to 20 loop: home, rest, pattern
// T1-1/T1-2, home, rest, pattern T1-3/T1-4, then back to 6.
void ThirdBossPhase1() {
  int& s = Boss().phaseStep[kStepPhase1];
  Enemy& body = Body();
  switch (s) {
    case 1:
      if (MoveBossTo(320, 100, 100) == 1) {
        ResetAndClearParts();
        s = 2;
      }
      break;
    case 2:
      // Unlike Waited, this test is inclusive, so the step ends at frame 60.
      if (Boss().frameCounter >= 60) {
        ResetAndClearParts();
        world.session.gameMode = 33;
        s = 3;
      }
      break;
    case 3:
      // StartVoruver is called on every frame of step 3 while the body makes its first sweep.
      StartVoruver();
      if (MoveBossTo(150, 300, 75) == 1) {
        ResetBossPatternState();
        s = 4;
      }
      break;
    case 4:
      if (MoveBossTo(480, 140, 75) == 1) {
        ResetBossPatternState();
        // From here the body and both wings can be hit, and the pods cannot.
        body.hittable = 10;
        Slot(kLeftWing).hittable = 10;
        Slot(kRightWing).hittable = 10;
        Slot(kLeftPod).hittable = 0;
        Slot(kRightPod).hittable = 0;
        s = 5;
      }
      break;
    case 5:
      if (MoveBossTo(320, 100, 75) == 1) {
        ResetBossPatternState();
        s = 6;
      }
      break;
    case 6:
      if (Home()) s = 7;
      break;
    case 7:
      // Step 7 jumps straight to 9, so the pattern begins only after 151 frames of rest at home.
      if (Waited(150)) s = 9;
      break;
    case 9:
      PatternStart();
      Slot(kRightWing).fireTimer = 10;
      s = 10;
      break;
    case 10: {
      PatternT1_1(kBossBody);
      const Enemy& l = Slot(kLeftWing);
      const Enemy& r = Slot(kRightWing);
      // Each wing fires from a point 50 px further out from the centre and 30 px below the wing.
      PatternT1_2(kLeftWing, l.x - 50, l.y + 30);
      PatternT1_2(kRightWing, r.x + 50, r.y + 30);
      if (TimeUp(800)) s = 11;
      break;
    }
    // Step 11 only forwards to 15.
    case 11: s = 15; break;
    case 15:
      if (Home()) s = 16;
      break;
    case 16:
      if (Waited(150)) s = 19;
      break;
    case 19:
      PatternStart();
      Slot(kLeftWing).fireTimer = 10;
      s = 20;
      break;
    case 20: {
      PatternT1_4();
      const Enemy& l = Slot(kLeftWing);
      const Enemy& r = Slot(kRightWing);
      // The last argument mirrors the pattern: 1 for the left wing and -1 for the right.
      PatternT1_3(kLeftWing, l.x - 50, l.y + 30, 1);
      PatternT1_3(kRightWing, r.x + 50, r.y + 30, -1);
      // Going back to 6 repeats the whole home, rest and pattern cycle.
      if (TimeUp(800)) s = 6;
      break;
    }
    default: s = 1; break;
  }
}

// Phase 2 clears the parts and bursts, then loops from step 5. The loop is home, rest, pod pattern
// T2-2, a return, pattern T2-3, and on Hard or above a second pod pattern T2-4 before it starts
// again.
void ThirdBossPhase2() {
  int& s = Boss().phaseStep[kStepPhase2];
  Enemy& body = Body();
  switch (s) {
    case 1:
      ResetAndClearParts();
      PhaseBurst();
      s = 2;
      break;
    case 2:
      // Unlike Home, this arrival makes no pattern reset, so step 3's wait counts from the last
      // reset before it.
      if (MoveEnemyTo(kBossBody, 320, 100, 2) == 1) s = 3;
      break;
    case 3:
      if (Waited(100)) {
        PatternStart();
        s = 4;
      }
      break;
    case 4:
      // The body swings on an ellipse around (320, 100), with x between 180 and 460 and y between
      // 80 and 120, as aim2 advances 0.02 per frame.
      body.x = 320 + 140 * gmath::Sin(body.aim2);
      body.y = 100 - 20 * gmath::Cos(body.aim2);
      body.aim2 += 0.02;
      // The step ends when T2-1 reports that it is done. gunPose is cleared by hand because TimeUp
      // isn't used here.
      if (PatternT2_1() == 1) {
        Boss().gunPose = 0;
        s = 5;
      }
      break;
    case 5:
      if (Home()) s = 6;
      break;
    case 6:
      if (Waited(100)) s = 9;
      break;
    case 9:
      ResetBossPatternState();
      SetPods(2);
      Boss().gunPose = 1;
      s = 10;
      break;
    case 10:
      PatternT2_2();
      if (TimeUp(600)) {
        SetPods(6);
        s = 15;
      }
      break;
    case 15:
      if (MoveEnemyTo(kBossBody, 320, 100, 2) == 1) s = 19;
      break;
    case 19:
      PatternStart();
      s = 20;
      break;
    case 20:
      PatternT2_3();
      // On kHard or any higher difficulty the extra pod pattern of steps 25 to 30 runs. Otherwise
      // the loop returns to step 5.
      if (TimeUp(600)) s = program.difficulty >= kHard ? 25 : 5;
      break;
    case 25:
      if (Home()) s = 26;
      break;
    case 26:
      if (Waited(100)) {
        ResetBossPatternState();
        s = 29;
      }
      break;
    case 29:
      ResetBossPatternState();
      SetPods(2);
      Slot(kLeftPod).fireTimer = 15;
      Boss().gunPose = 1;
      s = 30;
      break;
    case 30:
      PatternT2_4();
      if (TimeUp(700)) {
        SetPods(6);
        // After T2-4 the loop returns to 5, so on Hard the phase cycles through T2-2, T2-3 and
        // T2-4.
        s = 5;
      }
      break;
    default: s = 1; break;
  }
}

// Phase 3 destroys the pods in step 1, then loops from step 5 through four two-option patterns.
// Each pattern is ended by TimeUp and RetirePair: T3-2/3/4, then T3-5/6, then T3-7/8, then
// T3-9/10.
void ThirdBossPhase3() {
  int& s = Boss().phaseStep[kStepPhase3];
  switch (s) {
    case 1: {
      const Enemy& l = Slot(kLeftPod);
      const Enemy& r = Slot(kRightPod);
      // The left pod gets a large bomb and the right pod a medium one before both are set to state
      // 0.
      SpawnEffect(kEffectBombLarge, l.x, l.y, 1);
      SpawnEffect(kEffectBombMedium, r.x, r.y, 1);
      PlayOnce(snd.crash_big);
      SetPods(0);
      ResetBossPatternState();
      SpawnEffect(kEffectClearToItems, 0, 0, 1);
      s = 2;
      break;
    }
    case 2:
      if (MoveEnemyTo(kBossBody, 320, 100, 2) == 1) s = 3;
      break;
    case 3:
      if (Waited(100)) {
        ResetBossPatternState();
        s = 4;
      }
      break;
    case 4:
      if (PatternT3_1() == 1) s = 5;
      break;
    case 5:
      if (Home()) s = 6;
      break;
    case 6:
      if (Waited(100)) {
        ResetBossPatternState();
        s = 9;
      }
      break;
    case 9:
      ResetBossPatternState();
      // The options start at opposite corners, (130, 0) and (510, 480), facing opposite ways with
      // angles 0 and 0.5.
      SpawnOption(10, kTypeAnglePod, 130, 0);
      Slot(10).angle = 0;
      SpawnOption(20, kTypeAnglePod, 510, 480);
      Slot(20).angle = 0.5;
      Boss().gunPose = 1;
      s = 10;
      break;
    case 10:
      // A destroyed option stops its own pattern, while the body's T3-4 goes on.
      if (Lives(10)) PatternT3_2();
      if (Lives(20)) PatternT3_3();
      PatternT3_4();
      if (TimeUp(600)) {
        RetirePair();
        s = 15;
      }
      break;
    case 15:
      if (Home()) s = 16;
      break;
    case 16:
      if (Waited(50)) {
        ResetBossPatternState();
        s = 19;
      }
      break;
    case 19:
      ResetBossPatternState();
      SpawnOption(10, kTypeAnglePod, 200, 100);
      SpawnOption(20, kTypeAnglePod, 440, 100);
      Boss().gunPose = 1;
      s = 20;
      break;
    case 20:
      if (Lives(10)) PatternT3_5(10, 0);
      // The second option gets a phase of pi against the first option's 0.
      if (Lives(20)) PatternT3_5(20, 3.14159265358979323846);
      PatternT3_6();
      if (TimeUp(600)) {
        RetirePair();
        s = 25;
      }
      break;
    case 25:
      if (Home()) s = 26;
      break;
    case 26:
      if (Waited(100)) {
        ResetBossPatternState();
        s = 29;
      }
      break;
    case 29:
      ResetBossPatternState();
      SpawnOption(10, kTypeAnglePod, 200, 100);
      SpawnOption(20, kTypeAnglePod, 440, 100);
      Slot(20).fireTimer = 15;
      Boss().gunPose = 1;
      s = 30;
      break;
    case 30:
      PatternT3_7();
      if (Lives(10)) PatternT3_8(10);
      if (Lives(20)) PatternT3_8(20);
      if (TimeUp(600)) {
        RetirePair();
        s = 35;
      }
      break;
    case 35:
      if (Home()) s = 36;
      break;
    case 36:
      if (Waited(50)) {
        ResetBossPatternState();
        s = 39;
      }
      break;
    case 39:
      ResetBossPatternState();
      SpawnOption(10, kTypePlainPod, 220, 100);
      SpawnOption(20, kTypePlainPod, 420, 100);
      Boss().gunPose = 1;
      s = 40;
      break;
    case 40:
      PatternT3_9();
      // Each option also receives its spawn x, 220 or 420.
      if (Lives(10)) PatternT3_10(10, 220);
      if (Lives(20)) PatternT3_10(20, 420);
      if (TimeUp(800)) {
        RetirePair();
        // The loop goes back to step 5: home, rest, pattern T3-1, then the four option patterns
        // again.
        s = 5;
      }
      break;
    default: s = 1; break;
  }
}

// Phase 4 sends both wings up, then down to crash one after the other. It ends in pattern T4-2 at
// step 10, and no case leaves that step.
void ThirdBossPhase4() {
  int& s = Boss().phaseStep[kStepPhase4];
  switch (s) {
    case 1:
      // Only kManiacs switches on the barrier in this phase.
      if (program.difficulty == kManiacs) Boss().bossPresent = 1;
      ResetAndClearParts();
      PhaseBurst();
      s = 2;
      break;
    case 2:
      if (MoveEnemyTo(kBossBody, 320, 100, 2) == 1) {
        ResetBossPatternState();
        Slot(kLeftWing).state = 2;
        Slot(kRightWing).state = 2;
        s = 3;
      }
      break;
    case 3: {
      // Both moves are stored in locals before the test, so each wing moves every frame. Written
      // inside the ||, the left wing's move would be skipped once the right wing's returned 1.
      const int right = MoveEnemyTo(kRightWing, 460, 70, 1);
      const int left = MoveEnemyTo(kLeftWing, 240, 70, 1);
      // The step ends when either wing reaches its point above the body, (240, 70) or (460, 70).
      if (right == 1 || left == 1) {
        ResetBossPatternState();
        s = 4;
      }
      break;
    }
    case 4:
      if (MoveEnemyTo(kLeftWing, 220, 260, 3) == 1) {
        WingLands(kLeftWing);
        s = 5;
        RightWingFlies(s);  // the right wing's step starts in the same frame
      }
      break;
    case 5: RightWingFlies(s); break;
    case 6:
      if (Waited(50)) {
        ResetBossPatternState();
        s = 9;
      }
      break;
    case 9:
      PatternStart();
      s = 10;
      break;
    // This step never changes s.
    case 10: PatternT4_2(); break;
    default: s = 1; break;
  }
}

// Extra boss phase 1 has an entry with the wing opening and the laugh, then a long loop whose step
// numbers run out of order. After steps 30 to 33 comes 95, 96, 99 and 100, then 45 to 50, 35 to
// 40, 75 to 80, 85 to 90, 55 to 60, 65 to 70, and back to 5.
void ExtraBossPhase1() {
  int& s = Boss().phaseStep[kStepPhase1];
  Enemy& body = Body();
  switch (s) {
    case 1:
      ResetAndClearParts();
      // The barrier goes on for kNormal and every higher difficulty, and it is set again on each
      // frame until the body arrives.
      if (program.difficulty >= kNormal) Boss().bossPresent = 1;
      // The body approaches at speed 1, the slowest approach in these scripts.
      if (MoveEnemyTo(kBossBody, 320, 100, 1) == 1) {
        body.hittable = 10;
        s = 2;
      }
      break;
    case 2:
      PlayOnce(snd.robe_openwing);
      body.state = 2;
      Boss().laughState = 1;
      s = 3;
      break;
    case 3:
      // Step 3 waits for the body's state to reach 4. The counter is then zeroed by hand, with no
      // pattern reset.
      if (body.state == 4) {
        Boss().frameCounter = 0;
        s = 4;
      }
      break;
    case 4:
      if (Waited(100)) {
        // laughState 4 is the stop request.
        Boss().laughState = 4;
        s = 5;
      }
      break;
    case 5:
      if (Home()) s = 6;
      break;
    case 6:
      if (Waited(120)) s = 9;
      break;
    case 9:
      ResetBossPatternState();
      body.aim = 10.0 * world.player.bombs / world.player.playerX;
      Boss().gunPose = 1;
      s = 10;
      break;
    case 10:
      if (PatternX1_1() == 1) {
        Boss().gunPose = 0;
        s = 15;
      }
      break;
    case 15:
      // Pattern X1-2's ring is centred on (320, 240), so the body goes to the field's centre
      // first.
      if (MoveEnemyTo(kBossBody, 320, 240, 2) == 1) s = 16;
      break;
    case 16:
      if (Waited(120)) s = 19;
      break;
    case 19:
      ResetBossPatternState();
      SpawnOptionRing();
      Boss().gunPose = 1;
      s = 20;
      break;
    case 20:
      PatternX1_2();
      PatternT1_1(kBossBody);
      if (TimeUp(800)) {
        // When the pattern times out, five slots get state 4: the ring centre and its four
        // options.
        for (int slot = kRingCentre; slot <= kRingCentre + 4; ++slot) Slot(slot).state = 4;
        s = 25;
      }
      break;
    case 25:
      if (Home()) {
        // The options spawn only once the body is home, then wait 51 frames.
        SpawnOption(10, kTypeHeadingPod, 200, 100);
        SpawnOption(20, kTypeHeadingPod, 440, 100);
        s = 26;
      }
      break;
    case 26:
      if (Waited(50)) s = 29;
      break;
    case 29:
      ResetBossPatternState();
      s = 30;
      break;
    case 30:
      // Option 20, spawned at x 440, crosses to the bottom left corner at speed 5. X1-3 then lifts
      // it 3 px a frame until it leaves the top and is retired. Option 10 does the same from the
      // bottom right in steps 32 and 33.
      if (MoveEnemyTo(20, 120, 480, 5) == 1) s = 31;
      break;
    case 31:
      if (PatternX1_3(20) == 1) s = 32;
      break;
    case 32:
      if (MoveEnemyTo(10, 520, 480, 5) == 1) s = 33;
      break;
    case 33:
      // Step 95 follows here, not 34.
      if (PatternX1_3(10) == 1) s = 95;
      break;
    case 95:
      if (Home()) s = 96;
      break;
    case 96:
      if (Waited(120)) {
        ResetBossPatternState();
        s = 99;
      }
      break;
    case 99:
      ResetBossPatternState();
      s = 100;
      break;
    case 100:
      if (PatternX1_4() == 1) s = 45;
      break;
    case 45:
      if (Home()) s = 46;
      break;
    case 46:
      if (Waited(120)) {
        ResetBossPatternState();
        s = 49;
      }
      break;
    case 49:
      ResetBossPatternState();
      s = 50;
      break;
    case 50:
      if (PatternX1_5() == 1) s = 35;
      break;
    case 35:
      if (Home()) s = 36;
      break;
    case 36:
      if (Waited(150)) s = 39;
      break;
    case 39:
      ResetBossPatternState();
      SpawnOption(10, kTypeAnglePod, 200, 100);
      SpawnOption(20, kTypeAnglePod, 440, 100);
      Boss().gunPose = 1;
      s = 40;
      break;
    case 40:
      PatternX1_6();
      // Both options run X1-7 on every frame, and their angles turn 0.025 a frame in opposite
      // senses.
      PatternX1_7(10);
      PatternX1_7(20);
      Slot(10).angle += 0.025;
      Slot(20).angle -= 0.025;
      if (TimeUp(800)) {
        RetirePair();
        s = 75;
      }
      break;
    case 75:
      if (Home()) s = 76;
      break;
    case 76:
      if (Waited(120)) {
        ResetBossPatternState();
        s = 79;
      }
      break;
    case 79:
      // X1-8's running pods circle the field's edge, so the body waits at the centre (320, 240).
      if (MoveEnemyTo(kBossBody, 320, 240, 2) == 1) {
        ResetBossPatternState();
        s = 80;
      }
      break;
    case 80:
      if (PatternX1_8() == 1) s = 85;
      break;
    case 85:
      if (Home()) s = 86;
      break;
    case 86:
      if (Waited(120)) {
        ResetBossPatternState();
        s = 89;
      }
      break;
    case 89:
      ResetBossPatternState();
      s = 90;
      break;
    case 90:
      if (PatternX1_9() == 1) s = 55;
      break;
    case 55:
      if (Home()) s = 56;
      break;
    case 56:
      if (Waited(120)) {
        ResetBossPatternState();
        s = 59;
      }
      break;
    case 59:
      ResetBossPatternState();
      s = 60;
      break;
    case 60:
      PatternX1_10();
      // The sword pattern X1-10 runs on every frame, and only X1-11's return ends the step.
      if (PatternX1_11() == 1) {
        RetirePair();
        s = 65;
      }
      break;
    case 65:
      if (Home()) s = 66;
      break;
    case 66:
      if (Waited(120)) {
        ResetBossPatternState();
        s = 69;
      }
      break;
    case 69:
      ResetBossPatternState();
      s = 70;
      break;
    case 70:
      // After X1-12 the loop restarts at step 5.
      if (PatternX1_12() == 1) s = 5;
      break;
    default: s = 1; break;
  }
}

// Phase 2 is a sword dive at the heroine, a return, then pattern X2-3/X2-4 until hit points fall
// to 18000 or below. From step 30 the final X2-3/X2-5 pair runs, and it has no exit.
void ExtraBossPhase2() {
  int& s = Boss().phaseStep[kStepPhase2];
  Enemy& body = Body();
  const PlayerState& p = world.player;
  switch (s) {
    case 1:
      ResetAndClearParts();
      PhaseBurst();
      s = 2;
      break;
    case 2:
      if (MoveEnemyTo(kBossBody, 320, 100, 2) == 1) s = 3;
      break;
    case 3:
      if (Waited(150)) {
        ResetBossPatternState();
        s = 4;
      }
      break;
    case 4:
      ResetBossPatternState();
      Boss().piercePose = 1;
      s = 5;
      break;
    case 5:
      // The test is inclusive, so the rise lasts until frame 31.
      if (Boss().frameCounter >= 31) {
        ResetBossPatternState();
        PlayOnce(snd.robe_sword);
        Boss().piercePose = 4;
        s = 6;
      }
      break;
    case 6:
      // The body fires fans every 6 frames while the heroine is above y = 400, and every 3 frames
      // when she is lower.
      PatternX2_1(p.playerY < 400 ? 6 : 3);
      // The target is 10 px below the heroine and is re-read each frame, so the body chases her.
      if (MoveBossTo(p.playerX, p.playerY + 10, 30) == 1) {
        // A dive that ends above y = 400 continues to the bottom edge on the far side: from the
        // left half (x < 320) to x = 520, otherwise to x = 120. A dive that ends at y 400 or below
        // goes straight to the rest.
        if (body.y < 400) {
          s = body.x < 320 ? 7 : 8;
        } else {
          ResetBossPatternState();
          s = 9;
        }
      }
      break;
    case 7:
    case 8: {
      PatternX2_1(6);
      const double x = s == 7 ? 520 : 120;
      if (MoveEnemyTo(kBossBody, x, 480, 5) == 1) {
        ResetBossPatternState();
        s = 9;
      }
      break;
    }
    case 9:
      if (Waited(30)) {
        Boss().gunPose = 1;
        s = 10;
      }
      break;
    case 10:
      PatternX2_2();
      if (MoveBossTo(320, 100, 100) == 1) {
        ResetBossPatternState();
        s = 15;
      }
      break;
    case 15:
      if (MoveEnemyTo(kBossBody, 320, 100, 2) == 1) {
        ResetBossPatternState();
        s = 16;
      }
      break;
    case 16:
      if (Waited(100)) s = 19;
      break;
    case 19:
      ResetBossPatternState();
      s = 20;
      break;
    case 20:
      PatternX2_3();
      PatternX2_4();
      // This step switches on the body's own hit points, not on a timer.
      if (body.hp <= 18000) s = 25;
      break;
    case 25:
      Boss().laughState = 1;
      // The counter is zeroed by hand, so the 31-frame wait of step 26 counts from the start of
      // the laugh.
      Boss().frameCounter = 0;
      s = 26;
      break;
    case 26:
      if (Waited(30)) s = 30;
      break;
    case 30:
      PatternX2_3();
      PatternX2_5();
      break;
    default: s = 1; break;
  }
}
