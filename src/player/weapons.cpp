/*
 * Fires, moves, hit-tests and draws the heroine's shots, laser segments and bomb, and prices each
 * hit. FireShotVolley and FireLaserSegment fill the pools and MoveWeapons moves them.
 * CollisionPass notes the slots in flight and tests each live, hittable enemy against her body,
 * her shots, her close-range laser and her segments; a segment hit leaves laserBlocked and
 * laserTopY behind. DrawWeapons runs UpdateLaserLength on those before drawing the beam and
 * cancelling bullets by its length. The bomb's damage happens in DrawBomb through BombStep, one
 * timer step per call, and damage everywhere goes through the boss barrier test.
 */
#include "enemies/enemy_access.h"
#include "math/trig.h"
#include "player/weapons.h"

#include <cmath>

#include "assets/images.h"
#include "assets/sounds.h"
#include "bosses/second_boss.h"
#include "enemies/enemy_table.h"
#include "enemies/object_pool.h"
#include "platform/platform.h"
#include "scoring/score.h"
#include "session/effects.h"
#include "session/sin_cos_memo.h"
#include "session/world.h"
#include "shell/program_state.h"

namespace {

// Angles in turns, 0.75 straight up (sin 1.5π = −1 and y grows downward), fanned ±0.025 and ±0.05.
// At speed 15 the 0.7 shot moves about −4.6 in x and −14.3 in y a frame.
constexpr double kShotAngles[5] = {0.75, 0.7, 0.8, 0.775, 0.725};
// BombStep ends the bomb and lowers the barrier at this frame; UpdatePlayer keeps her unhittable
// below it.
constexpr int kBombLength = 200;
constexpr double kBombAngle = 1.4032447186034411;
constexpr double kBombSwing = 3.979350694547071;

SinCosMemo shotDirections[kPlayerShotCount];  // by slot

// The shots and laser segments in flight when the collision pass starts, in slot order.
// Nothing is fired during the pass, so each enemy need look at these only (each is
// checked again, as a hit on an earlier enemy uses it up).
struct InFlight {
  int shots[kPlayerShotCount];
  int shotCount = 0;
  int segments[kLaserSegmentCount];
  int segmentCount = 0;
  bool duringPass = false;  // else a lone test takes its own list
} inFlight;

// Slots are kept in pool order, so enemies see shots in the same order as a scan of the pool.
void NoteInFlight() {
  const PlayerState& p = world.player;
  inFlight.shotCount = 0;
  for (int i = 0; i < kPlayerShotCount; ++i) {
    if (p.playerShotPool[i].active) inFlight.shots[inFlight.shotCount++] = i;
  }
  inFlight.segmentCount = 0;
  for (int i = 0; i < kLaserSegmentCount; ++i) {
    if (p.laserSegmentPool[i].active) inFlight.segments[inFlight.segmentCount++] = i;
  }
}

// Capped at 2000, the level GaugeFull and the boost start test for.
void RaiseGauge(int amount) {
  PlayerState& p = world.player;
  p.boostGauge += amount;
  if (p.boostGauge > kBoostGaugeFull) p.boostGauge = kBoostGaugeFull;
}

// A zero-size box at one point; a positive HitEnemy result counts as a hit.
bool HitsPoint(double x, double y, int slot) { return HitEnemy(x, y, x, y, slot) > 0; }

// Damage by the boosted laser: against a boss the fraction rule, else the plain rule.
void LaserDamage(Enemy& e) {
  // The boosted boss rule ignores the barrier. The plain rule takes 5 × (power + 1), 15 at power
  // 2, only when the barrier is down, and it also covers boosted hits while no boss is present.
  const PlayerState& p = world.player;
  if (p.boosting && world.boss.bossPresent >= 1) {
    e.hp = BoostedLaserBossHp(e.hp, p.powerLevel, program.difficulty, world.session.stageState);
  } else if (!BarrierBlocks()) {
    e.hp -= 5 * (p.powerLevel + 1);
  }
}

void TestShots(int slot) {
  PlayerState& p = world.player;
  Enemy& e = world.enemies.records[slot];
  for (int n = 0; n < inFlight.shotCount; ++n) {
    PlayerShot& s = p.playerShotPool[inFlight.shots[n]];
    // A hit spends the shot, so later enemies in the pass skip it. Unboosted: power + 1 damage and
    // 1 gauge; boosted: triple damage and no gauge. Score at power 2 with 3 bombs: 10 × 3 × 2 =
    // 60.
    if (!s.active || !HitsPoint(s.x, s.y, slot)) continue;
    PlaySound(snd.shot_bomb, kPlayOnce, true);
    SpawnEffect(10, s.x, s.y, 1);
    AddScore(ScorePerHit(kHitShot, p.powerLevel, p.bombs, p.boosting));
    e.hitFlag = 1;
    s.active = 0;
    if (p.boosting) {
      if (!BarrierBlocks()) e.hp -= 3 * (p.powerLevel + 1);
    } else {
      if (!BarrierBlocks()) e.hp -= p.powerLevel + 1;
      RaiseGauge(1);  // also when the barrier held
    }
  }
}

void TestLaserCloseRange(int slot) {
  PlayerState& p = world.player;
  // The box spans 24 either side of her, from 35 above to 20 below, once the laser has been held a
  // frame. Unboosted contact gives 10 gauge a frame; the sound plays only on even frames.
  if (p.laserFramesHeld < 1) return;
  if (HitEnemy(p.playerX - 24, p.playerY - 35, p.playerX + 24, p.playerY + 20, slot) <= 0) {
    return;
  }
  Enemy& e = world.enemies.records[slot];
  e.hitFlag = 1;
  if (p.animFrame % 2 == 0) PlaySound(snd.laser_bomb, kPlayOnce, true);
  AddScore(ScorePerHit(kHitLaserClose, p.powerLevel, p.bombs, p.boosting));
  if (!p.boosting) {
    if (!BarrierBlocks()) e.hp -= 5 * (p.powerLevel + 1);
    RaiseGauge(10);
  } else {
    LaserDamage(e);
  }
}

void TestLaserSegments(int slot) {
  PlayerState& p = world.player;
  Enemy& e = world.enemies.records[slot];
  for (int n = 0; n < inFlight.segmentCount; ++n) {
    LaserSegment& s = p.laserSegmentPool[inFlight.segments[n]];
    if (!s.active) continue;
    // The positive result is added to the enemy's y to place where the beam stops; if the enemy
    // covers her own point the beam stops at her. The sound and the hit effect alternate by frame
    // parity.
    const int bottom = HitEnemy(s.x - s.halfWidth, s.y, s.x + s.halfWidth, s.y + 30, slot);
    if (bottom <= 0) continue;
    p.laserBlocked = 1;
    p.laserHitY = HitsPoint(p.playerX, p.playerY, slot) ? p.playerY : e.y + bottom;
    s.active = 0;
    p.laserTopY = p.laserHitY + 12;
    if (p.animFrame % 2 != 0) {
      PlaySound(snd.laser_bomb, kPlayOnce, true);
    } else {
      SpawnEffect(9, p.playerX, p.laserHitY, 1);
    }
    e.hitFlag = 1;
    AddScore(ScorePerHit(kHitLaserSegment, p.powerLevel, p.bombs, p.boosting));
    if (!p.boosting) RaiseGauge(2);
    LaserDamage(e);
  }
}

bool InsideBoostCancel(const PoolObject& o, double length) {
  const PlayerState& p = world.player;
  if (p.playerX - 16 < o.x && o.x < p.playerX + 16 && p.playerY - length < o.y &&
      o.y < p.playerY + 10) {
    return true;
  }
  // Besides the rectangle over the beam, two circles 18 to either side and 12 up catch bullets
  // within 20 plus the bullet's radius: a radius of 4 gives reach 24, tested as d² < 576.
  const double reach = 20 + o.radius;
  for (double side : {-18.0, 18.0}) {
    const double cx = p.playerX + side, cy = p.playerY - 12;
    const double d2 = (o.x - cx) * (o.x - cx) + (o.y - cy) * (o.y - cy);
    if (d2 < reach * reach) return true;
  }
  return false;
}

struct BeamImages {
  const int* tiles;  // 3 frames
  const int* start;  // 2 frames
  int end;
  int width;
};

// Widths 16, 24 and 32 for power 0–1, 2–3 and 4 up; FireLaserSegment's half widths 8, 12 and 16
// follow the same bands.
BeamImages BeamFor(int power) {
  if (power <= 1) {
    return {img.mybullet_laser_1, img.mybullet_laser_start_1, img.mybullet_laser_end_1, 16};
  }
  if (power <= 3) {
    return {img.mybullet_laser_2, img.mybullet_laser_start_2, img.mybullet_laser_end_2, 24};
  }
  return {img.mybullet_laser_3, img.mybullet_laser_start_3, img.mybullet_laser_end_3, 32};
}

void DrawBeam() {
  const PlayerState& p = world.player;
  const BeamImages b = BeamFor(p.powerLevel);
  const int tile = b.tiles[(p.animFrame % 12) / 4];
  const int x = static_cast<int>(p.playerX) - b.width / 2;
  const int y = static_cast<int>(p.playerY);
  const int length = static_cast<int>(p.laserLength);
  const int n = p.laserTileCount;
  // Length 100 gives 2 tiles, drawn from y − 115 and y − 67, then the 4 leftover rows at y − 19,
  // so the strip ends 15 above her.
  const int partRows = length % 48;
  if (partRows > 0) DrawImagePart(x, y + 48 * n - length - 15, 0, 0, b.width, partRows, tile, true);
  for (int i = 0; i < n; ++i) DrawImage(x, y - length - 15 + 48 * i, tile, true);
  // The start and end caps are drawn only for a positive length.
  if (p.laserLength > 0) {
    DrawImageRotatedAbout(static_cast<int>(p.playerX), static_cast<int>(p.playerY - 20), 42, 51,
                          1.0, 0.0, b.start[(p.animFrame % 8) / 4], true);
    DrawImageRotatedAbout(static_cast<int>(p.playerX), static_cast<int>(p.playerY - p.laserLength),
                          32, 32, 1.0, 0.0, b.end, true);
  }
}

void BombStep(PlayerState& p) {
  // Shrinking shockwave for t 1–49, bomb image fading in for 50–79, sound at 80, then 81–99 swing
  // and take 5 × (power + 1) a frame from each live enemy (95 in all at power 0). DrawBomb raises
  // the barrier each frame, so that damage is blocked while a boss is present.
  const int t = p.bombTimer;
  const int x = static_cast<int>(p.playerX), y = static_cast<int>(p.playerY);
  if (t == 0) {
    PlaySound(snd.bomb_start, kPlayOnce, true);
  } else if (t < 50) {
    DrawImageRotated(x, y, 1 - t / 50.0, 0.0, img.shockwave_01_shoc_01, true);
  } else if (t < 80) {
    SetBlendMode(kBlendAdd, static_cast<int>((t - 50) / 30.0 * 255));
    DrawImageRotated(x, y, 1.0, kBombAngle, img.mybullet_bomb, true);
    SetBlendMode(kBlendNone, 255);
  } else if (t == 80) {
    PlaySound(snd.bomb, kPlayOnce, true);
  } else if (t < 100) {
    SetBlendMode(kBlendAdd, 255);
    DrawImageRotated(x, y, 1.0, kBombAngle + (t - 80) / 20.0 * kBombSwing, img.mybullet_bomb,
                     true);
    SetBlendMode(kBlendNone, 255);
    SpawnEffect(31, 0, 0, 1);
    SpawnEffect(30, 0, 0, 100);
    for (Enemy& e : world.enemies.records) {
      if (e.state >= 1 && !BarrierBlocks()) e.hp -= 5 * (p.powerLevel + 1);
    }
  } else if (t == kBombLength) {
    p.bombActive = 0;
    p.playerControl = kControlFull;
    world.boss.bossBarrier = 2;
  }
}

}  // namespace

void FireShotVolley() {
  PlayerState& p = world.player;
  if (!IsSoundPlaying(snd.shot_bomb)) PlaySound(snd.shot, kPlayOnce, true);
  // The free-slot search resumes after the last slot filled; when the pool runs out the rest of
  // the volley is dropped. The shot sound is skipped while the hit sound plays.
  int next = 0;
  for (double angle : kShotAngles) {
    while (next < kPlayerShotCount && p.playerShotPool[next].active) ++next;
    if (next == kPlayerShotCount) return;
    p.playerShotPool[next] = PlayerShot{1, p.playerX, p.playerY - 15, angle, 15};
  }
}

void FireLaserSegment() {
  PlayerState& p = world.player;
  // The sound plays when animFrame % 6 == 3 and the hit sound is silent. One segment per call goes
  // into the first free slot, 30 above her; none if all 100 are live.
  if (!IsSoundPlaying(snd.laser_bomb) && p.animFrame % 6 == 3) {
    PlaySound(snd.laser, kPlayOnce, true);
  }
  const double halfWidth = p.powerLevel <= 1 ? 8 : p.powerLevel <= 3 ? 12 : 16;
  for (LaserSegment& s : p.laserSegmentPool) {
    if (s.active) continue;
    s = LaserSegment{1, halfWidth, p.playerX, p.playerY - 30, 0.75, 30};
    return;
  }
}

void EmptyLaserSegments() {
  for (LaserSegment& s : world.player.laserSegmentPool) s = LaserSegment{};
}

void MoveWeapons() {
  PlayerState& p = world.player;
  for (int i = 0; i < kPlayerShotCount; ++i) {
    PlayerShot& s = p.playerShotPool[i];
    if (!s.active) continue;
    double c, sine;
    // Shots are freed past y −40. Segments follow her x and climb 30 a frame (sin 1.5π = −1), plus
    // her own dy so her vertical movement carries the beam; they are freed past −50.
    shotDirections[i].Of(2 * kPi * s.angle, &c, &sine);
    s.x += c * s.speed;
    s.y += sine * s.speed;
    if (s.y < -40) s.active = 0;
  }
  for (LaserSegment& s : p.laserSegmentPool) {
    if (!s.active) continue;
    s.x = p.playerX;
    s.y += gmath::Sin(2 * kPi * s.angle) * s.speed + p.dy;
    if (s.y < -50) s.active = 0;
  }
}

int ScorePerHit(int weapon, int powerLevel, int bombs, int boosting) {
  // f doubles the score at 3 or more bombs; boosted segment hits use 300 against 100 per level
  // instead. Example: power 1, 3 bombs, boosted close range: 2 × 750 × 2 = 3000.
  const int f = bombs >= kMaxBombs ? 2 : 1;
  const int p1 = powerLevel + 1;
  switch (weapon) {
    case kHitShot: return 10 * p1 * f;
    case kHitLaserClose: return p1 * (boosting ? 750 : 250) * f;
    case kHitLaserSegment:
      if (!boosting) return p1 * 50 * f;
      return p1 * (f == 2 ? 300 : 100);
    default: return 0;
  }
}

int BoostedLaserBossHp(int hp, int powerLevel, int difficulty, int stageState) {
  // hp 1000 at power 4 (damage 25): maniacs in state 45 gives 997.5 → 997, hard 995, otherwise
  // 987.5 → 987, truncating toward zero.
  const double damage = 5.0 * (powerLevel + 1);
  double after;
  if (difficulty == kManiacs && stageState == 45) {
    after = hp - damage / 10;
  } else if (difficulty == kHard) {
    after = hp - damage / 5;
  } else {
    after = hp - damage * 0.5;
  }
  return static_cast<int>(std::trunc(after));
}

// Both must be positive; a zero in either lets damage through.
bool BarrierBlocks() { return world.boss.bossPresent > 0 && world.boss.bossBarrier > 0; }

void TestEnemyAgainstPlayer(int slot) {
  // Outside a pass it notes the slots itself. Her body is tested only at full control, and a hit
  // only sets dyingFlag, which UpdatePlayer turns into the miss sequence.
  if (!inFlight.duringPass) NoteInFlight();
  PlayerState& p = world.player;
  if (p.playerControl == kControlFull && HitsPoint(p.playerX, p.playerY, slot)) p.dyingFlag = 1;
  TestShots(slot);
  TestLaserCloseRange(slot);
  TestLaserSegments(slot);
}

void CollisionPass() {
  // Cleared first so only this pass's segment hits can stop the beam. hitFlag is cleared for every
  // slot, live or not; duringPass is dropped before the pool test so any later lone test notes
  // slots again.
  world.player.laserBlocked = 0;
  NoteInFlight();
  inFlight.duringPass = true;
  for (int slot = 0; slot < kEnemyCount; ++slot) {
    Enemy& e = world.enemies.records[slot];
    e.hitFlag = 0;
    if (e.state >= 1 && e.hittable > 0) TestEnemyAgainstPlayer(slot);
  }
  inFlight.duringPass = false;
  TestPoolAgainstPlayer();
  // Last, as the draw after the update tested it: nothing later in this frame reads the flag.
  if (world.session.stageState == kSecondBossStageState) SecondBossBeamAgainstPlayer();
}

void UpdateLaserLength() {
  PlayerState& p = world.player;
  if (p.laserBlocked) {
    // Her y 400 with a top of 212 gives length 188 and 6 frames held, so growth resumes from
    // there. A hit at her own point gives −12 and 0 frames, which clears the beam below.
    p.laserLength = p.playerY - p.laserTopY;
    p.laserFramesHeld = static_cast<int>(std::trunc(p.laserLength / 30));
  } else if (p.playerY < p.laserLength) {
    p.laserLength = p.playerY;
  } else {
    p.laserLength = p.laserFramesHeld * 30;
  }
  const double whole = std::trunc(p.laserLength);
  p.laserTileCount = static_cast<int>(std::trunc((p.laserLength - std::fmod(whole, 48.0)) / 48));
  if (p.laserFramesHeld == 0) {
    p.laserBlocked = 0;
    p.laserLength = 0;
    p.laserTileCount = 0;
  }
}

void CancelBulletsInBoost() {
  const PlayerState& p = world.player;
  if (!p.boosting || !p.laserFiring) return;
  // Only while boosting with the laser on. The position is copied before the slot is freed so the
  // effect and the dropped item use it.
  ForEachPoolSlot(world.pool, [&](int i) {
    PoolObject& o = world.pool.objects[i];
    if (!IsCancellableBullet(o) || !InsideBoostCancel(o, p.laserLength)) return;
    const double x = o.x, y = o.y;
    o.active = 0;
    NoteFreed(i);
    SpawnEffect(50, x, y, 1);
    SpawnDropItem(kPoolHomingDropItem, x, y);
  });
}

void DrawWeapons() {
  PlayerState& p = world.player;
  // Run first so the bullet cancel and the beam both use this frame's length.
  UpdateLaserLength();
  if (p.boosting) {
    SetBlendMode(kBlendNone, 255);
  } else {
    SetBlendMode(kBlendAlpha, 100);
  }
  // The power level is clamped to 0–5 for the image, and the image is turned a quarter turn past
  // the shot's angle.
  const int shotImage = img.mybullet_shot[p.powerLevel < 0 ? 0 : p.powerLevel > 5 ? 5 : p.powerLevel];
  for (const PlayerShot& s : p.playerShotPool) {
    if (!s.active) continue;
    DrawImageRotated(static_cast<int>(s.x), static_cast<int>(s.y), 1.0,
                     2 * kPi * (s.angle + 0.25), shotImage, true);
  }
  CancelBulletsInBoost();
  // The beam is drawn only while she has some control, not during the miss's first part.
  if (p.playerControl >= kControlUnhittable) DrawBeam();
  SetBlendMode(kBlendNone, 255);
}

void DrawBomb() {
  PlayerState& p = world.player;
  if (!p.bombActive) return;
  // Control and barrier are re-asserted every frame of the bomb, before the step, which may end it
  // at 200.
  p.playerControl = kControlUnhittable;
  world.boss.bossBarrier = 1;
  BombStep(p);
  ++p.bombTimer;
}
