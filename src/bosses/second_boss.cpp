/*
 * Runs the stage-2 boss: a head with six turrets, a beam emitter and a guard emitter, plus homing
 * missiles. SetUpSecondBoss places every part and resets world.secondBoss with a full-health value
 * chosen by difficulty. Each frame UpdateSecondBoss moves damage from shielded turrets onto the
 * head, then picks one of three bands from the head's hp as a fraction of that value. Each band
 * runs a step-switch script whose waits count scriptCounter, which ResetPartPatterns zeroes. After
 * that it steers missiles, removes destroyed parts, and turns the beam emitter to the head's
 * angle. When the head falls, every part goes with it and a timed dying sequence hands over to
 * talk mode.
 */
#include "enemies/enemy_access.h"
#include "bosses/second_boss.h"


#include "assets/sounds.h"
#include "bosses/first_boss.h"
#include "enemies/enemy_table.h"
#include "enemies/object_pool.h"
#include "math/trig.h"
#include "platform/platform.h"
#include "player/player_state.h"
#include "scoring/score.h"
#include "session/background.h"
#include "session/effects.h"
#include "session/session_state.h"
#include "session/world.h"
#include "shell/program_state.h"

namespace {

constexpr int kHead = 1;
constexpr int kInnerLeft = 2, kInnerRight = 3;
constexpr int kPodLeft = 4, kPodRight = 5;
constexpr int kOuterLeft = 6, kOuterRight = 7;
constexpr int kBeamEmitter = 11;
constexpr int kGuardEmitter = 12;
// The beam emitter's state while the beam is on; SecondBossBeamAgainstPlayer tests the beam only
// in this state.
constexpr int kBeamOn = 3;
// The missile slot range, end excluded: 200 slots, passed to SpawnPart and walked by
// UpdateSecondBoss.
constexpr int kFirstMissile = 200, kMissileEnd = 400;

constexpr int kHeadType = 201;
constexpr int kBeamType320 = 320;
constexpr int kMissileType = 115;

constexpr int kEffectTurretFlash = 17;

// The largest turn a missile makes in one frame, in turns.
constexpr double kMissileTurn = 0.008;

bool Alive(int slot) { return Slot(slot).state >= 1; }

struct TurretPlace {
  int slot, type, health;
  double x, y;
};
constexpr TurretPlace kTurrets[6] = {
    {kInnerLeft, 40, 6000, 228, 134}, {kInnerRight, 40, 6000, 409, 134},
    {kPodLeft, 45, 4000, 262, 53},    {kPodRight, 45, 4000, 394, 53},
    {kOuterLeft, 40, 6000, 190, 208}, {kOuterRight, 40, 6000, 448, 208}};

// Indexed by DifficultyLevel(). The value becomes bodyFullHealth and also the health of both
// emitters.
constexpr int kFullHealth[4] = {50000, 60000, 65000, 70000};

// A slot of the head's centre group: head, beam emitter, guard emitter.
void PlaceAtCentre(int slot, int type, int health, int score) {
  Enemy& e = Slot(slot);
  e.state = 1;
  e.hittable = 10;
  e.type = type;
  e.hp = e.maxHp = health;
  e.score = score;
  e.x = 319;
  e.y = 136;
  // 0.25 turn is the direction the final script eases the head back towards.
  e.angle = 0.25;
}

// Example: with 50000, Band(0.3) is 15000 and Band(0.65) is 32500.
double Band(double fraction) { return fraction * world.secondBoss.bodyFullHealth; }

// ---- shields

void Shield(int slot) {
  Enemy& t = Slot(slot);
  if (t.state < 1 || t.hp >= t.maxHp) return;
  // hp − maxHp is negative, so the head loses exactly the turret's damage: a turret at 5400 of
  // 6000 costs the head 600 and is restored to 6000. ApplyShields runs before the kill pass, so a
  // shielded turret is topped up before its hp is checked.
  Slot(kHead).hp += t.hp - t.maxHp;
  t.hp = t.maxHp;
}

void ApplyShields() {
  // Easy and below shield all six turrets every frame. Harder levels shield only the outer pair,
  // and only while the head is above 30% of full health, that is, before the final band.
  if (program.difficulty <= kEasy) {
    for (int slot = kInnerLeft; slot <= kOuterRight; ++slot) Shield(slot);
    return;
  }
  for (int slot = kOuterLeft; slot <= kOuterRight; ++slot) {
    if (Slot(kHead).hp > Band(0.3)) Shield(slot);
  }
}

// ---- dying

void FourExplosions(double x, double y) {
  SpawnEffect(kEffectBombLarge, x + 30, y + 30, 1);
  SpawnEffect(kEffectBombLarge, x - 30, y - 30, 1);
  SpawnEffect(kEffectBombLarge, x - 30, y + 30, 1);
  SpawnEffect(kEffectBombLarge, x + 30, y - 30, 1);
}

void Die(SecondBossState& s) {
  Enemy& head = Slot(kHead);
  const double x = head.x, y = head.y;
  switch (s.deathTimer) {
    case 0: PlayOnce(snd.crash_big); SpawnEffect(kEffectBombLarge, x + 30, y + 30, 1); break;
    case 20: PlayOnce(snd.crash_big); SpawnEffect(kEffectBombLarge, x - 30, y - 30, 1); break;
    case 40: PlayOnce(snd.crash_big); SpawnEffect(kEffectBombLarge, x - 30, y + 30, 1); break;
    case 60: PlayOnce(snd.crash_big); SpawnEffect(kEffectBombLarge, x + 30, y - 30, 1); break;
    case 100: {
      PlayOnce(snd.crash_boss);
      SpawnEffect(kEffectShockGrow, x, y, 30);
      head.state = 0;
      const double aim = AimAtPlayer(x, y);
      SpawnPoolObject(kPoolBombItem, 52, 25, x, y, aim, 0, 1, 0);
      // allTurretsDestroyed is only set by FinalBand. The extend item is aimed 0.1 turn off the
      // bomb item's aim.
      if (s.allTurretsDestroyed == 1) {
        SpawnPoolObject(kPoolExtendItem, 50, 25, x, y, AimAtPlayer(x, y) + 0.1, 0, 1, 0);
      }
      break;
    }
    case 250:
      // Also ends the turrets' endless smoke.
      world.effects.ClearEffects();
      world.session.gameMode = kModeTalkAfterSecondBoss;
      break;
    case 251: world.session.stageState = 29; break;
    default: break;
  }
  s.deathTimer += 1;
}

// Die ran earlier in this update, so the dying sequence's case 0 comes on the next frame.
void DestroyHead(SecondBossState& s) {
  Enemy& head = Slot(kHead);
  head.hp = 0;
  head.state = 0;
  AddScore(head.score);
  // Everything else goes with it, without score.
  for (int slot = 2; slot < kEnemyCount; ++slot) {
    Enemy& e = Slot(slot);
    if (e.state < 1) continue;
    e.state = 0;
    PlayOnce(snd.crash);
    SpawnEffect(kEffectBombMedium, e.x, e.y, 1);
  }
  SpawnEffect(kEffectClearToItems, head.x, head.y, 1);
  s.phase = kSecondBossDying;
  world.background.wreckAngle = head.angle;
}

// ---- scripts

// Steps that wait move on once the script has run longer than the wait.
void WaitThen(int& step, int wait, int next) {
  // Example: with a wait of 200 the step moves on when the counter reaches 201. The counter grows
  // at the end of every update and is zeroed by ResetPartPatterns.
  if (world.secondBoss.scriptCounter > wait) step = next;
}

void FlashLivingTurrets(int last) {
  // Easy and below get no warning flash.
  if (program.difficulty <= kEasy) return;
  for (int slot = kInnerLeft; slot <= last; ++slot) {
    if (Alive(slot)) SpawnEffect(kEffectTurretFlash, Slot(slot).x, Slot(slot).y, 100);
  }
}

// The opening of the middle and final scripts.
void BandBreak(int phase, int lastFlashedTurret) {
  const Enemy& head = Slot(kHead);
  PlayOnce(snd.crash_big);
  FourExplosions(head.x, head.y);
  SpawnEffect(kEffectClearToItems, head.x, head.y, 1);
  world.secondBoss.phase = phase;
  // This also zeroes scriptCounter, and the band's first wait counts from here.
  ResetBossPatterns();
  FlashLivingTurrets(lastFlashedTurret);
}

void FirstScriptStep() {
  SecondBossState& s = world.secondBoss;
  int& step = s.firstBandStep;
  const bool hardPlus = program.difficulty >= kHard;
  // Steps are spaced apart, and any other value, including the 0 left by Reset, goes to step 1
  // through default, so the script opens one frame after the band is first reached.
  switch (step) {
    case 1:
      s.phase = kSecondBossFirstBand;
      ResetBossPatterns();
      PlayOnce(snd.activate);
      FlashLivingTurrets(kPodRight);
      step = 2;
      break;
    case 2: WaitThen(step, 200, 5); break;
    case 5: ResetPartPatterns(); step = 6; break;
    case 6: WaitThen(step, 100, 9); break;
    case 9: ResetPartPatterns(); step = 10; break;
    case 10:
      if (Alive(kInnerLeft)) SecondBossPatternF(kInnerLeft, +1);
      if (Alive(kInnerRight)) SecondBossPatternF(kInnerRight, -1);
      WaitThen(step, 600, 15);
      break;
    case 15: ResetPartPatterns(); step = 16; break;
    case 16: WaitThen(step, 100, 19); break;
    case 19:
      ResetPartPatterns();
      // After the reset the left turret starts at 120 and the right at 0, so the inner pair's G
      // cycles run out of step.
      Slot(kInnerLeft).fireTimer = 120;
      step = 20;
      break;
    case 20: {
      const double n = hardPlus ? 7 : 5;
      if (Alive(kInnerLeft)) SecondBossPatternG(kInnerLeft, n, 0.2, 0.2, +0.003);
      if (Alive(kInnerRight)) SecondBossPatternG(kInnerRight, n, 0.2, 0.2, -0.003);
      // Below Hard the script returns to step 5 after G, repeating F then G. Hard and up go on to
      // the outer pair's H and then return to step 5.
      WaitThen(step, 800, hardPlus ? 25 : 5);
      break;
    }
    case 25: ResetPartPatterns(); step = 26; break;
    case 26: WaitThen(step, 200, 29); break;
    case 29:
      ResetPartPatterns();
      // The outer left starts 50 frames into its H cycle and the right starts at 0.
      Slot(kOuterLeft).fireTimer = 50;
      step = 30;
      break;
    case 30:
      SecondBossPatternH(kOuterLeft);
      SecondBossPatternH(kOuterRight);
      WaitThen(step, 550, 5);
      break;
    default: step = 1; break;
  }
}

// With both inner turrets gone the outer pair fire a turning cross.
void OuterCross() {
  struct Cross {
    double count;
    int period;
    double speed;
  };
  constexpr Cross kCross[4] = {{3, 18, 1.4}, {3, 18, 1.4}, {5, 8, 1.8}, {5, 6, 1.8}};
  const Cross& c = kCross[DifficultyLevel()];
  SecondBossPatternJ(kOuterLeft, 5, c.count, 2, c.period, 0.12, +0.12, c.speed);
  // This is set between the two calls on every frame, so the right cross restarts a quarter turn
  // ahead of the left's new aim, whatever its own turn step did.
  Slot(kOuterRight).aim = Slot(kOuterLeft).aim + 0.25;
  SecondBossPatternJ(kOuterRight, 5, c.count, 2, c.period, 0.12, -0.11, c.speed);
}

void FirstBand() {
  SecondBossPatternA();
  // Once both inner turrets are gone, firstBandStep stays where it was and the script never
  // resumes.
  if (Alive(kInnerLeft) || Alive(kInnerRight)) {
    FirstScriptStep();
  } else {
    OuterCross();
  }
}

// Middle-band turret fire: J at spread 0.05 and speed 1.
void MiddleJ(int slot, int type, int fans, int period, double step) {
  SecondBossPatternJ(slot, type, 9, fans, period, 0.05, step, 1);
}

void MiddleTurretFire() {
  const bool inner2 = Alive(kInnerLeft), inner3 = Alive(kInnerRight);
  // Below Hard the outer pair fire only after both inner turrets are gone, and each living inner
  // turret fires on a 100-frame period.
  if (program.difficulty < kHard) {
    if (!inner2 && !inner3) {
      MiddleJ(kOuterLeft, 9, 7, 50, +0.05);
      MiddleJ(kOuterRight, 9, 7, 50, -0.05);
    }
    if (inner2) MiddleJ(kInnerLeft, 10, 10, 100, +0.065);
    if (inner3) MiddleJ(kInnerRight, 10, 10, 100, -0.065);
    return;
  }
  const bool maniacs = program.difficulty >= kManiacs;
  // Periods are 50, 34 and 100 on Hard, and 30, 17 and 50 on Maniacs.
  const int r1 = maniacs ? 30 : 50, r2 = maniacs ? 17 : 34, r3 = maniacs ? 50 : 100;
  const bool podAlive = Alive(kPodLeft) || Alive(kPodRight);
  if (!inner2 && !inner3) {
    MiddleJ(kOuterLeft, 9, 7, r1, +0.05);
    MiddleJ(kOuterRight, 9, 7, r1, -0.05);
  } else if (inner2 && !inner3) {
    MiddleJ(kInnerLeft, 10, 7, r2, +0.042);
  } else if (!podAlive) {
    // Slot 3 lives here; slot 2 fires even when destroyed, from where it stood.
    MiddleJ(kInnerLeft, 10, 7, r2, +0.042);
  } else if (!inner2) {
    MiddleJ(kInnerRight, 10, 7, r2, -0.042);
  } else {
    MiddleJ(kInnerLeft, 10, 10, r3, +0.065);
    MiddleJ(kInnerRight, 10, 10, r3, -0.065);
  }
}

void MiddleBand() {
  SecondBossPatternB();
  int& step = world.secondBoss.middleBandStep;
  switch (step) {
    // Flashes turrets 2 to 5, waits 200 frames, resets, and then stays on step 10 for the rest of
    // the band.
    case 1: BandBreak(kSecondBossMiddleBand, kPodRight); step = 5; break;
    case 5: WaitThen(step, 200, 9); break;
    case 9: ResetPartPatterns(); step = 10; break;
    case 10: MiddleTurretFire(); break;
    default: step = 1; break;
  }
}

// Final script rounds: one inner and the opposite outer turret fire rings; the head joins
// in once either of them has fallen.
void FinalRound(int inner, double innerStep, int outer, double outerStep) {
  const int level = DifficultyLevel();
  // Levels 0 and 1 use periods 40 and 30, level 2 uses 30 and 20, and level 3 uses 20 and 10.
  const int p = level <= 1 ? 40 : level == 2 ? 30 : 20;
  const int q = level <= 1 ? 30 : level == 2 ? 20 : 10;
  if (Alive(inner)) SecondBossPatternK(inner, 6, p, innerStep, 1.2);
  if (Alive(outer)) SecondBossPatternK(outer, 5, q, outerStep, 1);
  // The head's C pattern starts with 30 once one of the pair has fallen and tightens to 12 when
  // both have.
  const int fallen = (Alive(inner) ? 0 : 1) + (Alive(outer) ? 0 : 1);
  if (fallen == 2) SecondBossPatternC(12);
  if (fallen == 1) SecondBossPatternC(30);
}

void FinalScriptStep() {
  SecondBossState& s = world.secondBoss;
  int& step = s.finalBandStep;
  Enemy& head = Slot(kHead);
  switch (step) {
    case 1: BandBreak(kSecondBossFinalBand, kOuterRight); step = 5; break;
    case 5:
      // The head eases back towards straight down.
      head.fireTimer2 += 1;
      // Each frame closes 1/200 of the remaining gap. From 0.35 the first frame turns −0.0005, and
      // after 201 frames about 37% of the gap, near 0.037, is still left.
      head.aim2 = (0.25 - head.angle) / 200;
      head.angle += head.aim2;
      // head.fireTimer2 was zeroed by ResetBossPatterns inside BandBreak.
      if (head.fireTimer2 > 200) step = 6;
      break;
    // Nothing resets scriptCounter between BandBreak and here, so after step 5's 201 frames it
    // already exceeds 150 and this wait ends at once. Coming back from step 20, it already exceeds
    // 800.
    case 6: WaitThen(step, 150, 9); break;
    case 9: ResetPartPatterns(); step = 10; break;
    case 10:
      FinalRound(kInnerLeft, +0.005, kOuterRight, -0.008);
      WaitThen(step, 800, 15);
      break;
    case 15: ResetPartPatterns(); step = 16; break;
    case 16: WaitThen(step, 150, 19); break;
    case 19: ResetPartPatterns(); step = 20; break;
    case 20:
      FinalRound(kInnerRight, -0.005, kOuterLeft, +0.008);
      WaitThen(step, 800, 5);
      break;
    default: step = 1; break;
  }
}

void FinalBand() {
  if (!Alive(kPodLeft)) SecondBossPatternL(kPodLeft);
  if (!Alive(kPodRight)) SecondBossPatternL(kPodRight);
  const bool gunsAlive =
      Alive(kInnerLeft) || Alive(kInnerRight) || Alive(kOuterLeft) || Alive(kOuterRight);
  if (!gunsAlive) {
    const bool maniacs = program.difficulty >= kManiacs;
    if (Alive(kPodLeft) || Alive(kPodRight)) {
      SecondBossPatternD(maniacs ? 8 : 16);
    } else {
      // Die reads this flag to add the extend item.
      world.secondBoss.allTurretsDestroyed = 1;
      SecondBossPatternE();
      const int level = DifficultyLevel();
      // The D period is 64 on levels 0 and 1, 32 on level 2 and 24 on level 3.
      SecondBossPatternD(level == 3 ? 24 : level == 2 ? 32 : 64);
    }
  }
  // When the last gun falls, finalBandStep stays at its step and the script stops.
  if (gunsAlive) FinalScriptStep();
}

void BandWork() {
  const double h = Slot(kHead).hp;
  // Example: with 60000 full health, 18000 or less is the final band, 39000 or less the middle
  // band, and above that the first band. The band follows the current hp, so a drop past both
  // thresholds between frames skips the middle band's script.
  if (h <= Band(0.3)) {
    FinalBand();
  } else if (h <= Band(0.65)) {
    MiddleBand();
  } else {
    FirstBand();
  }
}

// The upper pair launch a missile each every 160 frames, alternately.
void LaunchMissiles() {
  constexpr int kPods[2] = {kPodLeft, kPodRight};
  constexpr double kLaunchAngle[2] = {0.65, 0.85};
  for (int i = 0; i < 2; ++i) {
    Enemy& pod = Slot(kPods[i]);
    if (pod.state < 1) continue;
    if (pod.fireTimer == 0) {
      SpawnPart(kMissileType, pod.x, pod.y, kLaunchAngle[i], 2.5, kFirstMissile, kMissileEnd);
    }
    // The right pod's timer starts at 80 at set-up and after every ResetPartPatterns while the
    // left's is zeroed, so with a 160-frame period the pods launch 80 frames apart.
    pod.fireTimer = (pod.fireTimer + 1) % 160;
  }
}

void KillPart(int slot) {
  Enemy& e = Slot(slot);
  e.hp = 0;
  e.state = 0;
  AddScore(e.score);
  // Slots 2 to 7 are the turrets; every other part, such as a missile, gets the smaller blast.
  if (slot >= kInnerLeft && slot <= kOuterRight) {
    PlayOnce(snd.crash_big);
    SpawnEffect(kEffectBombLarge, e.x, e.y, 1);
    SpawnEffect(kEffectFireSmoke, e.x, e.y, -1);  // smokes until the dying sequence
    SpawnEffect(kEffectClearToItems, e.x, e.y, 1);
    if (program.difficulty >= kManiacs) FireRevengeBullets(e);
  } else {
    PlayOnce(snd.crash);
    SpawnEffect(kEffectBombMedium, e.x, e.y, 1);
  }
}

}  // namespace

void SteerMissile(Enemy& m) {
  if (m.animTimer >= 40) {
    const double g = AimAtPlayer(m.x, m.y);
    // d is the forward turn from the missile's angle to the aim, in 0 ≤ d < 1. Within 0.008 either
    // way the missile snaps onto the aim; for d below 0.5 it turns forward, otherwise back.
    // Example: angle 0.996 and aim 0.2 give d = 0.204, so the angle becomes 1.004 and wraps to
    // 0.004.
    const double d = TurnFraction(g - m.angle);
    if (d <= kMissileTurn || 1 - d <= kMissileTurn) {
      m.angle += d;  // locks onto her
    } else if (d < 0.5) {
      m.angle += kMissileTurn;
    } else {
      m.angle -= kMissileTurn;
    }
    m.angle = TurnFraction(m.angle);
  }
  m.x += m.moved * gmath::Cos(2 * kPi * m.angle);
  m.y += m.moved * gmath::Sin(2 * kPi * m.angle);
}

void ResetPartPatterns() {
  world.secondBoss.scriptCounter = 0;
  for (int slot = 2; slot < kEnemyCount; ++slot) {
    Enemy& e = Slot(slot);
    // Dead slots whose timers are already 0 or below are skipped; dead slots with a running timer
    // are still cleared.
    if (e.state < 1 && e.fireTimer < 1 && e.fireTimer2 < 1) continue;
    e.fireTimer = e.fireTimer2 = e.pathStep = 0;
    e.aim = e.aim2 = e.aim3 = 0;
  }
  // This keeps the right pod's missile launches 80 frames apart from the left's after every reset.
  Slot(kPodRight).fireTimer = 80;
}

void ResetBossPatterns() {
  Enemy& head = Slot(kHead);
  head.aim = head.aim2 = head.aim3 = 0;
  head.fireTimer = head.fireTimer2 = head.pathStep = 0;
  ResetPartPatterns();
  Slot(kBeamEmitter).state = 1;
}

void SetUpSecondBoss() {
  const int full = kFullHealth[DifficultyLevel()];
  PlaceAtCentre(kHead, kHeadType, full, 500000);
  for (const TurretPlace& t : kTurrets) {
    Enemy& e = Slot(t.slot);
    e.state = 1;
    e.hittable = 10;
    e.type = t.type;
    e.hp = e.maxHp = t.health;
    e.score = 100000;
    e.x = t.x;
    e.y = t.y;
    e.width = kSecondBossTurretWidth;
    e.height = kSecondBossTurretHeight;
    e.itemCount = t.type == 45 ? kSecondBossPodItemCount : kSecondBossGunItemCount;
  }
  // This starts the missile alternation; ResetPartPatterns sets the same value again.
  Slot(kPodRight).fireTimer = 80;
  PlaceAtCentre(kBeamEmitter, kBeamType320, full, 0);
  PlaceAtCentre(kGuardEmitter, 0, full, 0);

  SecondBossState& s = world.secondBoss;
  // Reset comes before bodyFullHealth is set, because it would zero that field. It also leaves
  // phase and every band step at 0, so each script opens through its default case.
  s.Reset();
  s.bodyFullHealth = full;
}

void UpdateSecondBoss() {
  SecondBossState& s = world.secondBoss;
  Enemy& head = Slot(kHead);

  ApplyShields();
  if (s.phase == kSecondBossDying) Die(s);

  if (head.state >= 1) {
    // The head is checked again after this call because DestroyHead sets it to state 0, which
    // stops the band scripts in the same frame.
    if (head.hp <= 0) DestroyHead(s);
    if (head.state >= 1) BandWork();
    // This still runs in the frame the head falls, but DestroyHead has set the pods to state 0, so
    // nothing launches.
    LaunchMissiles();
    const Enemy& guard = Slot(kGuardEmitter);
    // On Normal and up, the guard emitter fires pattern M while the heroine's y is at most the
    // guard's, which PlaceAtCentre set to 136.
    if (program.difficulty >= kNormal && world.player.playerY <= guard.y) SecondBossPatternM();
  }

  for (int slot = kFirstMissile; slot < kMissileEnd; ++slot) {
    if (Slot(slot).state >= 1) SteerMissile(Slot(slot));
  }

  // The kill pass scores and removes any part that is still alive but whose hp has reached 0,
  // missiles included.
  for (int slot = 2; slot < kEnemyCount; ++slot) {
    const Enemy& e = Slot(slot);
    if (e.state >= 1 && e.hp <= 0) KillPart(slot);
  }

  s.scriptCounter += 1;
  // The beam emitter takes the head's angle each frame, so the beam points where the head faces.
  Slot(kBeamEmitter).angle = head.angle;
}

// The beam reaches 690 pixels out from the emitter; points every 10 pixels are tested
// against the heroine, as for the later bosses' laser options.
void SecondBossBeamAgainstPlayer() {
  const Enemy& emitter = Slot(kBeamEmitter);
  PlayerState& p = world.player;
  if (emitter.state != kBeamOn || p.playerControl != kControlFull) return;
  const double c = gmath::Cos(2 * kPi * emitter.angle);
  const double s = gmath::Sin(2 * kPi * emitter.angle);
  constexpr double kReach = 1.0 + 20;  // the heroine's hit radius and the beam's half width
  // Tests 70 points from 0 to 690 pixels. They are 10 apart and the reach is 21, so neighbouring
  // circles overlap and cover the line out to 711 pixels without gaps.
  for (int d = 0; d <= 690; d += 10) {
    const double dx = p.playerX - (emitter.x + d * c);
    const double dy = p.playerY - (emitter.y + d * s);
    if (dx * dx + dy * dy < kReach * kReach) {
      p.dyingFlag = 1;
      return;
    }
  }
}
