/*
 * Runs the third boss and the extra boss once a frame. A set-up fills the body and part slots,
 * then clears the fight's variables while keeping the barrier. Each update shares hit points among
 * live slots and advances the defeat sequence once defeatState reaches kBossDefeated. Until then
 * it checks for defeat and runs the phase script picked by the remaining hit points. The option
 * helpers only set a slot's state and type; the draw pass in boss_draw plays their openings and
 * closings and frees the slots.
 */
#include "enemies/enemy_access.h"
#include "bosses/boss_framework.h"

#include <cmath>

#include "assets/sounds.h"
#include "enemies/enemy_table.h"
#include "enemies/object_pool.h"
#include "math/trig.h"
#include "persistence/score_file.h"
#include "platform/platform.h"
#include "scoring/score.h"
#include "session/effects.h"
#include "session/world.h"
#include "shell/program_state.h"

namespace {

constexpr int kThirdBossHp = 200000;
constexpr int kThirdBossHpEasy = 160000;
constexpr int kExtraBossHp = 180000;
// The extra boss stays in phase 1 while the body has more than this, a quarter of kExtraBossHp,
// and switches to phase 2 at 45000 or below.
constexpr int kExtraBossPhase2Hp = 45000;

Enemy* Records() { return world.enemies.records; }
Enemy& Body() { return world.enemies.records[kBossBody]; }

// Used to keep a playback from unlocking Maniacs in ExtraBossDefeatCheck.
bool InPlayback() { return program.playMode == 1 || program.playMode == 2; }

// Explosion of the defeat sequences: a large burst and its sound.
void Explosion(double x, double y) {
  PlayOnce(snd.crash_big);
  SpawnEffect(kEffectBombLarge, x, y, 1);
}

// A fresh slot starts in state 1 and unhittable; maxHp keeps the starting value, which the phase
// thresholds are measured against.
void SetUpSlot(int slot, int type, int hp, int score, double x, double y) {
  Enemy& e = Records()[slot];
  e.state = 1;
  e.animTimer = 0;
  e.type = type;
  e.hp = hp;
  e.maxHp = hp;
  e.score = score;
  e.hittable = 0;
  e.x = x;
  e.y = y;
}

// The set-ups clear the fight's own variables; the barrier outlives the third boss on Maniacs.
// Every boss variable but the barrier's two: on Maniacs the third boss's last phase raises
// the barrier switch for the rest of the game, through the extra boss's fight, and a miss's
// barrier stays up until a bomb ends, whichever fight begins meanwhile.
void ResetBossVariables(int hp) {
  BossState& b = world.boss;
  const int present = b.bossPresent;
  const int barrier = b.bossBarrier;
  b.Reset();
  b.bossPresent = present;
  b.bossBarrier = barrier;
  // Starting sharedHp at full hit points lets ShareHitPoints' minimum begin from it.
  b.sharedHp = hp;
}

// Every live slot 1..199 takes the lowest hit points among them, so a hit anywhere lowers all.
void ShareHitPoints() {
  BossState& b = world.boss;
  Enemy* r = Records();
  // The minimum starts from sharedHp, so a slot refilled to full never raises the others. For
  // example, body 150000 and wing 149000 leave every slot at 149000.
  int lowest = b.sharedHp;
  for (int i = 1; i < 200; ++i) {
    if (r[i].state >= 1 && r[i].hp < lowest) lowest = r[i].hp;
  }
  b.sharedHp = lowest;
  // Dead slots are written as well, so a part spawned later into any of these slots already
  // carries the shared value.
  for (int i = 1; i < 200; ++i) r[i].hp = lowest;
}

// Every other live slot goes up with the body.
void DestroyOtherSlots(bool withSound) {
  Enemy* r = Records();
  // Starts at slot 2, leaving the follower (0) and the body (1). With withSound, each live slot
  // plays its own crash.
  for (int i = 2; i < kEnemyCount; ++i) {
    if (r[i].state < 1) continue;
    r[i].state = 0;
    if (withSound) PlayOnce(snd.crash);
    SpawnEffect(kEffectBombMedium, r[i].x, r[i].y, 1);
  }
}

// Two routes. Without the extra route there are eight explosions 20 frames apart while she flies
// to (150, 50) and then off to (320, -80), which ends in mode 36. On the extra route she rises,
// the music stops at t 0, an item may drop at 20, the body goes at 120 and stage state 44 follows
// at 160.
void ThirdBossDefeatSequence() {
  BossState& b = world.boss;
  Enemy& body = Body();
  const int t = b.defeatTimer;
  const double x = body.x;
  const double y = body.y;
  if (!ExtraRouteChosen()) {
    if (t == 0 || t == 80) Explosion(x + 30, y + 30);
    if (t == 20 || t == 100) Explosion(x - 30, y - 30);
    if (t == 40 || t == 120) Explosion(x - 30, y + 30);
    if (t == 60 || t == 140) Explosion(x + 30, y - 30);
    if (b.defeatState == kBossDefeated) {
      // A move under way at the defeat ends first (the move keeps its target); only the end
      // of the flight to (150, 50) itself turns her away.
      const bool arrived = MoveEnemyTo(kBossBody, 150, 50, 3) == 1;
      // Checking the target keeps arrival at a move begun before the defeat from counting as the
      // end of this flight.
      if (arrived && body.pathToX == 150 && body.pathToY == 50) b.defeatState = kBossLeaving;
    } else if (MoveEnemyTo(kBossBody, 320, -80, 3) == 1) {
      body.state = 0;
      world.session.gameMode = 36;
      world.session.stageState = 36;
    }
    return;
  }
  MoveBossTo(x, -80, 80);
  switch (t) {
    case 0:
      Explosion(x + 30, y + 30);
      if (IsSoundPlaying(snd.bgm_voruver) == 1) StopSound(snd.bgm_voruver);
      SpawnEffect(kEffectBlackFlash, 0, 0, 160);
      break;
    case 20:
      Explosion(x - 30, y - 30);
      // Hard drops a bomb item and Normal an extend item; other difficulties drop nothing.
      if (program.difficulty == kHard) {
        SpawnPoolObject(kPoolBombItem, 52, 25, x, y, AimAtPlayer(x, y), 0, 1, 0);
      } else if (program.difficulty == kNormal) {
        SpawnPoolObject(kPoolExtendItem, 50, 25, x, y, AimAtPlayer(x, y), 0, 1, 0);
      }
      break;
    case 40: Explosion(x - 30, y + 30); break;
    case 60: Explosion(x + 30, y - 30); break;
    case 120:
      PlayOnce(snd.crash_boss);
      body.state = 0;
      SpawnEffect(kEffectShockGrow, x, y, 30);
      break;
    case 160: world.session.stageState = 44; break;
    default: break;
  }
}

// Runs only while the body's hit points are 0 or below. Without continues, Normal or above sets
// ending 1 and Maniacs then overrides it with 4.
void ThirdBossDefeatCheck() {
  Enemy& body = Body();
  if (body.hp > 0) return;
  body.hittable = 0;
  body.hp = 0;
  AddScore(body.score);
  DestroyOtherSlots(true);
  SpawnEffect(kEffectClearToItems, body.x, body.y, 1);
  world.boss.defeatState = kBossDefeated;
  if (world.session.continuesUsed == 0) {
    if (program.difficulty >= kNormal) world.session.endingIndex = 1;
    if (program.difficulty == kManiacs) world.session.endingIndex = 4;
  }
}

// Thresholds scale with maxHp. At 200000: phase 1 above 160000, phase 2 down to 110000, phase 3
// down to 20000, and phase 4 at or below 20000.
void RunThirdBossPhase() {
  const Enemy& body = Body();
  const double h = body.hp;
  const double m = body.maxHp;
  if (h <= 0.1 * m) {
    ThirdBossPhase4();
  } else if (h <= 0.55 * m) {
    ThirdBossPhase3();
  } else if (h <= 0.8 * m) {
    ThirdBossPhase2();
  } else {
    ThirdBossPhase1();
  }
}

// Wings follow the body while whole; the pods hang at the wing tips.
void PlaceWings() {
  Enemy* r = Records();
  const Enemy& body = r[kBossBody];
  // The same tilt the wing drawing uses, at most 0.2 radians. Only whole wings (state 1) follow
  // the body, and each pod sits 40 pixels outward along that tilt.
  const double w = 0.2 * gmath::Sin(body.heading);
  if (r[kLeftWing].state == 1) {
    r[kLeftWing].x = body.x - 9;
    r[kLeftWing].y = body.y - 2;
    r[kLeftPod].x = r[kLeftWing].x - 40 * gmath::Cos(w);
    r[kLeftPod].y = r[kLeftWing].y - 40 * gmath::Sin(w);
  }
  if (r[kRightWing].state == 1) {
    r[kRightWing].x = body.x + 9;
    r[kRightWing].y = body.y - 2;
    r[kRightPod].x = r[kRightWing].x + 40 * gmath::Cos(w);
    r[kRightPod].y = r[kRightWing].y + 40 * gmath::Sin(w);
  }
}

// Angles are in turns in [0, 1) and moved is the speed in pixels per frame. Slots 200..399 fly
// straight, and slots 400 and up steer toward the heroine.
void MoveMinions() {
  Enemy* r = Records();
  for (int i = kFirstStraightMinion; i < kFirstHomingMinion; ++i) {
    Enemy& e = r[i];
    if (e.state < 1) continue;
    e.x += gmath::Cos(2 * kPi * e.angle) * e.moved;
    e.y += gmath::Sin(2 * kPi * e.angle) * e.moved;
  }
  const PlayerState& p = world.player;
  for (int i = kFirstHomingMinion; i < kEnemyCount; ++i) {
    Enemy& e = r[i];
    if (e.state < 1) continue;
    const double aim = gmath::Atan2(p.playerY - e.y, p.playerX - e.x) / (2 * kPi);
    // d is how far the aim is ahead of the current angle, wrapped into [0, 1). For example, angle
    // 0.9 and aim 0.1 give fmod(-0.8) = -0.8, then 0.2.
    double d = std::fmod(aim - e.angle, 1.0);
    if (d < 0) d += 1.0;
    double turn = d;
    // Turns at most 0.008 a frame, taking the shorter way. Within 0.008 either side it snaps onto
    // the aim, so 0.2 turns by +0.008 to 0.908.
    if (d > 0.008 && d < 1 - 0.008) turn = d < 0.5 ? 0.008 : -0.008;
    e.angle = std::fmod(e.angle + turn, 1.0);
    if (e.angle < 0) e.angle += 1.0;
    e.x += gmath::Cos(2 * kPi * e.angle) * e.moved;
    e.y += gmath::Sin(2 * kPi * e.angle) * e.moved;
  }
}

// Each live part or minion from slot 10 up with no hit points left crashes, scores and bursts.
void RemoveDeadParts() {
  Enemy* r = Records();
  for (int i = kFirstPart; i < kEnemyCount; ++i) {
    Enemy& e = r[i];
    if (e.state < 1 || e.hp > 0) continue;
    PlayOnce(snd.crash);
    e.hp = 0;
    e.state = 0;
    AddScore(e.score);
    SpawnEffect(kEffectBombMedium, e.x, e.y, 1);
  }
}

// Keyed on defeatTimer. At 0 comes the white flash, through 100 the music fades, and until 200
// bursts repeat every 35 frames. At 200 the body goes, at 300 the background switches, and from
// 470 on the stage and game modes become 46.
void ExtraBossDefeatSequence() {
  BossState& b = world.boss;
  Enemy& body = Body();
  const int t = b.defeatTimer;
  const double x = body.x;
  const double y = body.y;
  if (t == 0) {
    Explosion(x + 30, y + 30);
    SpawnEffect(kEffectWhiteFlash, 0, 0, 300);
  } else if (t == 200) {
    PlayOnce(snd.crash_boss);
    body.state = 0;
    SpawnEffect(kEffectShockGrow, x, y, 30);
  } else if (t == 300) {
    world.background.backgroundSwitch = 1;
  } else {
    if (t <= 100) {
      // The music fades linearly from program.musicVolume to 0, so at t 50 it plays at half
      // volume.
      const int volume = static_cast<int>((1 - t / 100.0) * program.musicVolume);
      SetSoundVolume(volume, snd.bgm_vaduvera);
    }
    if (t >= 470) {
      world.session.stageState = 46;
      world.session.gameMode = 46;
    }
    if (t <= 200) {
      // Six large bursts in each 35-frame cycle, at offsets 0, 5, 15, 20, 25 and 30; only 15 and
      // 30 play the sound.
      switch (t % 35) {
        case 0: SpawnEffect(kEffectBombLarge, x + 30, y + 30, 1); break;
        case 5: SpawnEffect(kEffectBombLarge, x - 30, y - 30, 1); break;
        case 15: Explosion(x - 30, y + 30); break;
        case 20: SpawnEffect(kEffectBombLarge, x + 30, y - 30, 1); break;
        case 25: SpawnEffect(kEffectBombLarge, x - 30, y + 30, 1); break;
        case 30: Explosion(x - 30, y - 30); break;
        default: break;
      }
    }
  }
}

void ExtraBossDefeatCheck() {
  Enemy& body = Body();
  if (body.hp > 0) return;
  body.hittable = 0;
  body.hp = 0;
  // State 5 is what DrawEmblem turns into the emblem's fade (state 6).
  body.state = 5;
  AddScore(body.score);
  DestroyOtherSlots(false);
  SpawnEffect(kEffectClearToItems, body.x, body.y, 1);
  // Clearing bossPresent ends DrawBossBarrier's glow for this fight.
  world.boss.bossPresent = 0;
  if (world.session.continuesUsed == 0) {
    switch (program.difficulty) {
      case kNormal: world.session.endingIndex = 2; break;
      case kHard: world.session.endingIndex = 3; break;
      case kManiacs: world.session.endingIndex = 4; break;
      default: break;
    }
    // Maniacs unlocks only for a defeat without continues, and never from a playback.
    if (!InPlayback()) scores.maniacsUnlocked = 1;
  }
  world.boss.defeatState = kBossDefeated;
}

void FollowBody() {
  Enemy* r = Records();
  r[kBossFollower].x = r[kBossBody].x;
  r[kBossFollower].y = r[kBossBody].y;
}

}  // namespace

// Normal or above with no miss yet, or a raised routeSwitch, leads to the extra boss.
bool ExtraRouteChosen() {
  return (program.difficulty >= kNormal && world.player.missCount == 0) ||
         world.player.routeSwitch >= 1;
}

void SetUpThirdBoss() {
  const int hp = program.difficulty == kEasy ? kThirdBossHpEasy : kThirdBossHp;
  for (int slot = kBossBody; slot <= kRightPod; ++slot) {
    // Slots 1..5 take types 301..305 and the same hit points, all starting above the field at
    // (320, -80); only the body is worth score.
    SetUpSlot(slot, 300 + slot, hp, slot == kBossBody ? 1000000 : 0, 320, -80);
  }
  ResetBossVariables(hp);
}

void SetUpExtraBoss() {
  SetUpSlot(kBossBody, kTypeBody, kExtraBossHp, 5000000, 320, -80);
  // The follower has type 0 and starts 30 pixels below the body; FollowBody then pins it to the
  // body each frame.
  SetUpSlot(kBossFollower, 0, kExtraBossHp, 0, 320, -50);
  ResetBossVariables(kExtraBossHp);
  world.background.backgroundSwitch = 0;
}

void UpdateThirdBoss() {
  BossState& b = world.boss;
  Enemy* r = Records();
  // Hit points are shared only while a wing is whole; once both are broken each slot keeps its
  // own.
  if (r[kLeftWing].state == 1 || r[kRightWing].state == 1) ShareHitPoints();
  if (b.defeatState >= kBossDefeated) {
    // The sequence runs before the check, so it first runs on the frame after the check marks the
    // defeat, and the phase below is skipped from that frame on.
    ThirdBossDefeatSequence();
    ++b.defeatTimer;
  }
  if (b.defeatState < kBossDefeated && r[kBossBody].state >= 1) ThirdBossDefeatCheck();
  if (r[kBossBody].state >= 1 && b.defeatState < kBossDefeated) RunThirdBossPhase();
  PlaceWings();
  MoveMinions();
  RemoveDeadParts();
  ++b.frameCounter;
}

void UpdateExtraBoss() {
  BossState& b = world.boss;
  Enemy& body = Body();
  if (body.state >= 1) ShareHitPoints();
  if (b.defeatState == kBossDefeated) {
    ExtraBossDefeatSequence();
    ++b.defeatTimer;
  }
  // With the body gone only the counter and the follower advance.
  if (body.state <= 0) {
    ++b.frameCounter;
    FollowBody();
    return;
  }
  // Once beaten the body keeps 0 hit points through the sequence; the check runs once.
  if (b.defeatState != kBossDefeated) ExtraBossDefeatCheck();
  if (b.defeatState != kBossDefeated) {
    // The phase is picked afresh each frame from the remaining hit points.
    if (body.hp > kExtraBossPhase2Hp) {
      ExtraBossPhase1();
    } else {
      ExtraBossPhase2();
    }
  }
  ++b.frameCounter;
  FollowBody();
}

void ResetBossPatternState() {
  BossState& b = world.boss;
  b.frameCounter = 0;
  b.gunPose = 0;
  b.swordPose = 0;
  b.piercePose = 0;
  b.laughState = 0;
  for (Enemy& e : world.enemies.records) {
    // A slot is skipped only if it is dead and both fire timers are below 1, so a dead slot with a
    // timer still running is cleared too.
    if (e.state < 1 && e.fireTimer < 1 && e.fireTimer2 < 1) continue;
    e.fireTimer = 0;
    e.fireTimer2 = 0;
    e.pathStep = 0;
    e.aim = 0;
    e.aim2 = 0;
    e.aim3 = 0;
  }
}

void ResetAndClearParts() {
  ResetBossPatternState();
  Enemy* r = Records();
  // The parts go with a medium burst but no sound, no score and no item clear.
  for (int i = kFirstPart; i < kEnemyCount; ++i) {
    if (r[i].state < 1) continue;
    SpawnEffect(kEffectBombMedium, r[i].x, r[i].y, 1);
    ClearEnemy(i);
  }
}

void SpawnOption(int slot, int type, double x, double y) {
  PlayOnce(snd.robe_opt);
  Enemy& e = Records()[slot];
  e.state = 1;
  e.animTimer = 0;
  e.type = type;
  // Options are hittable at 10. Their hit points start at the body's maxHp; in slots below 200
  // ShareHitPoints lowers them to the shared value.
  e.hittable = 10;
  e.x = x;
  e.y = y;
  e.hp = Body().maxHp;
  e.maxHp = Body().maxHp;
  e.score = 0;
  // An angle of 0.25 gives PartRotation a full turn, so the part starts upright.
  e.angle = 0.25;
}

void RetireOption(int slot) {
  Enemy& e = Records()[slot];
  if (e.state < 1) return;
  // Laser options take state 4, which DrawPart runs as laser-close, then open-close, then free;
  // other parts take 3, which passes to 4 and then closes and frees.
  e.state = e.type == kTypeLaserOption ? 4 : 3;
}

void SpawnOptionRing() {
  PlayOnce(snd.robe_opt);
  // One sound covers all five slots. The hub has type 0, so DrawParts, which draws only pod and
  // option types, does not draw it.
  for (int slot = kRingCentre; slot <= kRingCentre + 4; ++slot) {
    Enemy& e = Records()[slot];
    e.state = 1;
    e.animTimer = 0;
    e.hittable = 10;
    e.x = 320;
    e.y = 240;
    e.hp = Body().maxHp;
    e.maxHp = Body().maxHp;
    e.score = 0;
    e.type = slot == kRingCentre ? 0 : kTypeLaserOption;
  }
}
