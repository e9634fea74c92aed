/*
 * Keeps enemy bullets, items and beams in one fixed pool split into low, main and high slot
 * regions, and handles their spawning, motion, drawing and contact with the heroine. Spawners take
 * the first free slot of a region through FirstFree, which uses the per-region firstMaybeFree
 * hints. NoteInUse and NoteFreed keep those hints and the per-region inUseEnd marks current as
 * slots fill and empty. UpdateObjectPool moves each record and rebuilds inUseEnd. The draw passes
 * advance the timers that drive animation and item homing, and TestPoolAgainstPlayer marks the
 * heroine dying or collects items.
 */
#include "enemies/enemy_access.h"
#include "enemies/object_pool.h"


#include "assets/images.h"
#include "math/trig.h"
#include "platform/platform.h"
#include "scoring/score.h"
#include "session/random.h"
#include "session/sin_cos_memo.h"
#include "session/world.h"
#include "shell/program_state.h"

namespace {

PoolObject* Pool() { return world.pool.objects; }

// Each pool slot has its own sine and cosine memo, indexed by the slot number in MoveRecord.
SinCosMemo directions[kPoolSize];  // by slot

// Assumes the regions lie in the order low, main, high. kRegionEnd gives each region's end in the
// same numbering.
int RegionOf(int slot) { return slot < kPoolLowEnd ? 0 : slot < kPoolMainEnd ? 1 : 2; }
constexpr int kRegionEnd[3] = {kPoolLowEnd, kPoolMainEnd, kPoolHighEnd};

// First free slot of [first, end), or -1. Skips each region's known in-use prefix.
int FirstFree(int first, int end) {
  PoolObject* pool = Pool();
  int i = first;
  while (i < end) {
    const int r = RegionOf(i);
    int& hint = world.pool.firstMaybeFree[r];
    const int regionEnd = end < kRegionEnd[r] ? end : kRegionEnd[r];
    // Slots below the hint are taken to be in use, so the scan starts at whichever of i and the
    // hint comes later.
    int j = i > hint ? i : hint;
    while (j < regionEnd && pool[j].active != 0) ++j;
    // The hint moves only when the scan began at or before it, so every slot from the hint to j
    // was seen busy. It also needs j to have found a free slot, or the scan to have reached the
    // region's true end rather than a clipped one. Example: hint 5, first 0, slots 5 and 6 busy, 7
    // free. Then j is 7, the hint becomes 7 and slot 7 is returned. The hint stays on the returned
    // slot, because that slot is still free until the caller fills it.
    if (i <= hint && (j < regionEnd || regionEnd == kRegionEnd[r])) hint = j;
    if (j < regionEnd) return j;
    // The search continues into the next region when the range reaches it.
    i = regionEnd;
  }
  return -1;
}

int SpawnBulletIn(int first, int end, double x, double y, double angle, double spin,
                  double speed, double accel, int type) {
  const int slot = FirstFree(first, end);
  if (slot < 0) return -1;
  // The slot is noted before its fields are set, which raises the region's inUseEnd to cover it.
  NoteInUse(slot);
  PoolObject& o = Pool()[slot];
  o.active = 1;
  o.kind = kPoolBullet;
  o.timer = 0;
  o.type = type;
  // The radius comes from the bullet type, not from the caller.
  o.radius = BulletRadius(type);
  o.x = x;
  o.y = y;
  o.angle = angle;
  o.spin = spin;
  o.speed = speed;
  o.accel = accel;
  return slot;
}

// The even spread shared by the three fan helpers. Nothing is freed while a fan fires, so
// each bullet's search may start after the previous bullet's slot, and once the region is
// full the rest of the fan finds no room either: the same slots as a search from the start.
void Fan(int first, int end, double x, double y, double centre, double spread, double speed,
         double count, double spin, double accel, int type) {
  int from = first;
  auto fire = [&](double angle) {
    const int slot = from < end ? SpawnBulletIn(from, end, x, y, angle, spin, speed, accel, type) : -1;
    // After a failed search, from is set to end, so the remaining bullets of the fan skip the
    // search entirely.
    from = slot < 0 ? end : slot + 1;
  };
  if (count > 1) {
    // i / (count - 1) is a floating-point division because count is a double. Example: count 5,
    // centre 0.25 and spread 0.2 give 0.15, 0.2, 0.25, 0.3 and 0.35 turns. Any count below 1 fires
    // nothing.
    for (int i = 0; i < count; ++i) fire(centre + spread * (i / (count - 1) - 0.5));
  } else if (count == 1) {
    fire(centre);
  }
}

void HomeIn(PoolObject& o) {
  // Aims at the heroine's current position and sets speed 10. The aim is recomputed on every call,
  // so a homing record follows her.
  o.angle = AimAtPlayer(o.x, o.y);
  o.speed = 10;
}

void DrawCentred(const PoolObject& o, double scale, double rotation, int image) {
  DrawImageRotated(static_cast<int>(o.x), static_cast<int>(o.y), scale, rotation, image, true);
}

// Rotation that turns the pictures a 30-degree step every 8 timer units.
double SpinningRotation(int timer) { return ((timer % 96) / 8) * kPi / 6; }

enum class BulletBlend { kNone, kAdditive };
enum class BulletTurn { kNone, kSpinning, kDirection };

struct BulletLook {
  const int* frames;  // first handle of the set
  int period;         // timer modulo
  int step;           // timer units per frame
  BulletBlend blend;
  BulletTurn turn;
};

// Looks of bullet types 1..20 (index type - 1).
const BulletLook& LookOf(int type) {
  // The frame is frames[(timer % period) / step]. Rows with period and step 1 always read
  // frames[0], which is why they take the address of a single handle.
  static const BulletLook looks[20] = {
      {img.bullet_l_01, 12, 3, BulletBlend::kAdditive, BulletTurn::kSpinning},
      {img.bullet_l_01_2, 12, 3, BulletBlend::kAdditive, BulletTurn::kSpinning},
      {img.bullet_l_02, 16, 4, BulletBlend::kAdditive, BulletTurn::kNone},
      {img.bullet_l_02_2, 16, 4, BulletBlend::kAdditive, BulletTurn::kNone},
      {&img.bullet_m_01, 1, 1, BulletBlend::kNone, BulletTurn::kNone},
      {&img.bullet_m_01_2, 1, 1, BulletBlend::kNone, BulletTurn::kNone},
      {img.bullet_s_01, 16, 4, BulletBlend::kNone, BulletTurn::kNone},
      {img.bullet_s_01_2, 16, 4, BulletBlend::kNone, BulletTurn::kNone},
      {img.bullet_s_02, 16, 4, BulletBlend::kNone, BulletTurn::kNone},
      {img.bullet_s_02_2, 16, 4, BulletBlend::kNone, BulletTurn::kNone},
      {img.bullet_ss01, 8, 4, BulletBlend::kNone, BulletTurn::kNone},
      {img.bullet_ss01_2, 8, 4, BulletBlend::kNone, BulletTurn::kNone},
      {img.bullet_ss02, 16, 4, BulletBlend::kNone, BulletTurn::kNone},
      {img.bullet_ss02_2, 16, 4, BulletBlend::kNone, BulletTurn::kNone},
      {&img.bullet_d_m_02, 1, 1, BulletBlend::kNone, BulletTurn::kDirection},
      {&img.bullet_d_m_02_2, 1, 1, BulletBlend::kNone, BulletTurn::kDirection},
      {img.bullet_d_m_03, 12, 4, BulletBlend::kNone, BulletTurn::kDirection},
      {img.bullet_d_m_03_2, 12, 4, BulletBlend::kNone, BulletTurn::kDirection},
      {img.bullet_d_m_04, 8, 4, BulletBlend::kNone, BulletTurn::kDirection},
      {img.bullet_d_m_04_2, 8, 4, BulletBlend::kNone, BulletTurn::kDirection},
  };
  // There is no range check here, so callers must keep type within 1..20, as DrawBullet does.
  return looks[type - 1];
}

void DrawBullet(const PoolObject& o) {
  if (o.type < 1 || o.type > 20) return;
  const BulletLook& look = LookOf(o.type);
  const int image = look.frames[(o.timer % look.period) / look.step];
  double rotation = 0;
  if (look.turn == BulletTurn::kSpinning) rotation = SpinningRotation(o.timer);
  // These pictures point down; turn them to the direction of travel.
  if (look.turn == BulletTurn::kDirection) rotation = 2 * kPi * (o.angle - 0.25);
  // Additive blending is on only for this one draw and is set back to mode 0 right after.
  if (look.blend == BulletBlend::kAdditive) SetBlendMode(2, 255);
  DrawCentred(o, 1, rotation, image);
  if (look.blend == BulletBlend::kAdditive) SetBlendMode(0, 255);
}

bool TouchesPlayer(const PoolObject& o, double px, double py, double hitRadius) {
  const double dx = px - o.x;
  const double dy = py - o.y;
  const double reach = hitRadius + o.radius;
  // The test is strict, so circles that only touch at their edges miss.
  return dx * dx + dy * dy < reach * reach;
}

}  // namespace

void ClearObjectPool() { world.pool.Reset(); }

void NoteFreed(int slot) {
  if (slot < 0 || slot >= kPoolSize) return;
  int& hint = world.pool.firstMaybeFree[RegionOf(slot)];
  // This only ever lowers the hint, so FirstFree reconsiders the freed slot on its next search.
  if (slot < hint) hint = slot;
}

void NoteInUse(int slot) {
  if (slot < 0 || slot >= kPoolSize) return;
  int& end = world.pool.inUseEnd[RegionOf(slot)];
  // This only ever raises the end; UpdateObjectPool is where the end shrinks.
  if (slot >= end) end = slot + 1;
}

double BulletRadius(int type) {
  static const double radii[10] = {17, 34, 5, 4, 3, 1, 2, 5, 2, 3};
  if (type < 1 || type > 20) return 0;
  // Types come in pairs that share a radius: types 3 and 4 both read radii[1], which is 34. Types
  // outside 1..20 get 0.
  return radii[(type - 1) / 2];
}

double PoolSpeedFactor(int difficulty) {
  // MoveRecord scales each record's per-frame displacement by this factor; spin and acceleration
  // are not scaled.
  if (difficulty <= kEasy) return 0.8;
  if (difficulty >= kManiacs) return 1.2;
  return 1.0;
}

double AimAtPlayer(double x, double y) {
  // Returns the angle to the heroine in turns, the same unit PoolObject angles use.
  return gmath::Atan2(world.player.playerY - y, world.player.playerX - x) / (2 * kPi);
}

int SpawnBullet(double x, double y, double angle, double spin, double speed, double accel,
                int type) {
  return SpawnBulletIn(kPoolMainFirst, kPoolMainEnd, x, y, angle, spin, speed, accel, type);
}

int SpawnBulletLow(double x, double y, double angle, double spin, double speed, double accel,
                   int type) {
  return SpawnBulletIn(kPoolLowFirst, kPoolLowEnd, x, y, angle, spin, speed, accel, type);
}

int SpawnBulletHigh(double x, double y, double angle, double spin, double speed, double accel) {
  // The high region always fires type 11.
  return SpawnBulletIn(kPoolHighFirst, kPoolHighEnd, x, y, angle, spin, speed, accel, 11);
}

void SpawnFan(double x, double y, double centre, double spread, double speed, double count,
              double spin, double accel, int type) {
  Fan(kPoolMainFirst, kPoolMainEnd, x, y, centre, spread, speed, count, spin, accel, type);
}

void SpawnFanLow(double x, double y, double centre, double spread, double speed, double count,
                 double spin, double accel, int type) {
  Fan(kPoolLowFirst, kPoolLowEnd, x, y, centre, spread, speed, count, spin, accel, type);
}

void SpawnFanHigh(double x, double y, double centre, double spread, double speed, double count,
                  double spin, double accel) {
  Fan(kPoolHighFirst, kPoolHighEnd, x, y, centre, spread, speed, count, spin, accel, 11);
}

int SpawnPoolObject(int kind, int type, double radius, double x, double y, double angle,
                    double spin, double speed, double accel) {
  // The search covers the whole pool, across all three regions.
  const int slot = FirstFree(0, kPoolSize);
  if (slot < 0) return -1;
  NoteInUse(slot);
  PoolObject& o = Pool()[slot];
  o.active = 1;
  o.kind = kind;
  o.timer = 0;
  o.type = type;
  o.radius = radius;
  o.x = x;
  o.y = y;
  o.angle = angle;
  o.spin = spin;
  o.speed = speed;
  o.accel = accel;
  return slot;
}

void SpawnDropItem(int kind, double x, double y) {
  // A drop item starts at 0.25 turns, downward, at speed 6.
  SpawnPoolObject(kind, 0, 25, x, y, 0.25, 0, 6, 0);
}

void SpawnScoreItem(double x, double y) {
  // Random() only when there is room: replays depend on the exact number of draws.
  if (FirstFree(0, kPoolSize) < 0) return;
  const int r = Random();
  // With r % 100 = 50 the angle is 0.75 turns, upward, so the item rises until MoveRecord takes
  // over its direction at timer 50.
  SpawnPoolObject(kPoolScoreItem, 0, 25, x, y, 0.6 + (r % 100) * 0.3 / 100, 0, 6, 0);
}

// Only active records of kinds 0 and 1 count.
bool IsCancellableBullet(const PoolObject& o) { return o.active >= 1 && o.kind <= 1; }

void CancelBullet(int slot, int dropKind) {
  PoolObject& o = Pool()[slot];
  // The position is read before freeing because the drop item's search can return this same slot,
  // since NoteFreed may have lowered the hint to it, and would overwrite o.
  const double x = o.x;
  const double y = o.y;
  o.active = 0;
  NoteFreed(slot);
  // Only these two kinds leave a drop; any other value just removes the bullet.
  if (dropKind == kPoolDropItem || dropKind == kPoolHomingDropItem) SpawnDropItem(dropKind, x, y);
}

namespace {

// One record's motion, homing and leaving the field.
void MoveRecord(PoolObject& o, int i, double f, double px, double py, bool laserFiring,
                int* count) {
  // Beams neither move here nor count toward the total that UpdateObjectPool returns.
  if (o.active < 1 || o.type == kBeamType) return;
  ++*count;

  // From timer 50, drop and score items home on the heroine while the laser fires or while she is
  // within 150 px plus their radius. Otherwise they fall at speed 4. Homing drop items always
  // home.
  if (o.timer >= 50) {
    if (o.kind == kPoolDropItem || o.kind == kPoolScoreItem) {
      const double dx = px - o.x;
      const double dy = py - o.y;
      const double reach = o.radius + 150;
      if (laserFiring || dx * dx + dy * dy < reach * reach) {
        HomeIn(o);
      } else {
        o.angle = 0.25;
        o.speed = 4;
      }
    } else if (o.kind == kPoolHomingDropItem) {
      HomeIn(o);
    }
  }
  // Power items still present at timer 6000 home regardless of distance.
  if ((o.kind == kPoolPowerItem || o.kind == kPoolFullPowerItem) && o.timer >= 6000) HomeIn(o);

  const double theta = o.angle * 2 * kPi;
  double cosTheta, sinTheta;
  // The direction comes from the angle before spin is added, so spin and accel only affect the
  // next frame's step.
  directions[i].Of(theta, &cosTheta, &sinTheta);
  // Only the displacement is scaled by the difficulty factor: at 1.2, a speed-5 bullet covers 6 px
  // per frame.
  o.x += cosTheta * o.speed * f;
  o.y += sinTheta * o.speed * f;
  o.angle += o.spin;
  o.speed += o.accel;

  if (o.kind == kPoolBullet) {
    // Bullets are freed once they pass a margin around the play area, and NoteFreed lets the slot
    // be reused at once.
    if (o.x < 100 || o.x > 540 || o.y < -20 || o.y > 500) {
      o.active = 0;
      NoteFreed(i);
    }
  } else if (o.kind >= kPoolDropItem) {
    if (o.x < 20 || o.x > 620 || o.y < -100 || o.y > 495) {
      o.active = 0;
      NoteFreed(i);
    }
  } else if (o.kind >= kPoolExtendItem && o.kind <= kPoolFullPowerItem) {
    // Items bounce inside the play field; they are not pulled back, so one still
    // outside next frame turns again.
    const double v = o.speed;
    if (o.x < 120 || o.x > 520) {
      // Reflects off a side wall: the new direction keeps the sine and negates the cosine. When x
      // is out, the y test is skipped, so at a corner only the horizontal part turns.
      o.angle = gmath::Atan2(v * sinTheta, -v * cosTheta) / (2 * kPi);
    } else if (o.y < 0 || o.y > 460) {
      // Reflects off the top or bottom: the new direction keeps the cosine and negates the sine.
      o.angle = gmath::Atan2(-v * sinTheta, v * cosTheta) / (2 * kPi);
    }
  }
}

}  // namespace

int UpdateObjectPool() {
  const double f = PoolSpeedFactor(program.difficulty);
  const double px = world.player.playerX;
  const double py = world.player.playerY;
  const bool laserFiring = world.player.laserFiring > 0;
  PoolObject* pool = Pool();
  int count = 0;
  // One past the last slot still in use after this pass, per region.
  int stillInUse[3] = {kPoolLowFirst, kPoolMainFirst, kPoolHighFirst};
  ForEachPoolSlot(world.pool, [&](int i) {
    PoolObject& o = pool[i];
    MoveRecord(o, i, f, px, py, laserFiring, &count);
    // This is checked after the move, so a record freed this frame no longer extends its region's
    // mark. Beams still count as in use even though MoveRecord skips them. An empty region ends
    // with its mark at its first slot.
    if (o.active >= 1) stillInUse[RegionOf(i)] = i + 1;
  });
  // The marks are replaced rather than raised, so they can shrink as well as grow.
  for (int r = 0; r < 3; ++r) world.pool.inUseEnd[r] = stillInUse[r];
  // Returns the number of active records that are not beams.
  return count;
}

// With drawing off (replays, tools) these passes only advance the records' timers.
void DrawScoreItems() {
  PoolObject* pool = Pool();
  const bool drawing = DrawingEnabled();
  ForEachPoolSlot(world.pool, [&](int i) {
    PoolObject& o = pool[i];
    // This pass reaches only kinds from kPoolDropItem up.
    if (o.active < 1 || o.kind < kPoolDropItem) return;
    if (drawing) {
      // Homing drop items are drawn at 80, the rest at 100.
      SetBlendMode(1, o.kind == kPoolHomingDropItem ? 80 : 100);
      DrawCentred(o, 1.2, SpinningRotation(o.timer), img.myitem_pt[(o.timer % 48) / 8]);
      SetBlendMode(0, 255);
    }
    // The timer advances even with drawing off, because it drives both animation and the homing
    // start at 50.
    ++o.timer;
  });
}

void DrawEnemyBullets() {
  PoolObject* pool = Pool();
  const bool drawing = DrawingEnabled();
  ForEachPoolSlot(world.pool, [&](int i) {
    PoolObject& o = pool[i];
    if (o.active < 1) return;
    // DrawBullet ignores types outside 1..20, but the timer still advances for every active
    // record.
    if (drawing) DrawBullet(o);
    ++o.timer;
  });
}

void DrawDroppedItems() {
  PoolObject* pool = Pool();
  const bool drawing = DrawingEnabled();
  ForEachPoolSlot(world.pool, [&](int i) {
    PoolObject& o = pool[i];
    if (o.active < 1 || o.kind < kPoolExtendItem) return;
    if (!drawing) {
      ++o.timer;
      return;
    }
    // Kinds with no picture in this switch still get their timer advanced.
    int image = -1;
    switch (o.kind) {
      case kPoolExtendItem: image = img.myitem_extend[(o.timer % 96) / 8]; break;
      case kPoolPowerItem: image = img.myitem_power_2[(o.timer % 72) / 8]; break;
      case kPoolBombItem: image = img.myitem_bomb[(o.timer % 64) / 8]; break;
      case kPoolFullPowerItem: image = img.myitem_fullpower[(o.timer % 48) / 8]; break;
      default: break;
    }
    if (image != -1) DrawCentred(o, 1, 0, image);
    ++o.timer;
  });
}

bool BeamCovers(const PoolObject& beam, double px, double py) {
  if (!(px > beam.x - 20 && px < beam.x + 20)) return false;
  // The beam column is 40 px wide. A growing beam reaches timer * speed px below its top, so timer
  // 10 at speed 8 covers 80 px. A full beam uses radius as its length.
  if (beam.active == kBeamGrowing) return py > beam.y && py < beam.y + beam.timer * beam.speed;
  if (beam.active == kBeamFull) return py > beam.y && py < beam.y + beam.radius;
  return false;
}

void TestPoolAgainstPlayer() {
  const double px = world.player.playerX;
  const double py = world.player.playerY;
  const double hitRadius = world.player.hitRadius;
  PoolObject* pool = Pool();
  ForEachPoolSlot(world.pool, [&](int i) {
    PoolObject& o = pool[i];
    const int control = world.player.playerControl;
    // Beams strike from control 2 upward, whatever their active value, and are never tested as
    // bullets or items.
    if (control >= 2 && o.active >= 1 && o.type == kBeamType) {
      if (BeamCovers(o, px, py)) world.player.dyingFlag = 1;
      return;
    }
    // Other records need active exactly 1 and control of at least 1. Bullets then also need
    // control 2 or more, while items are collected from control 1.
    if (control < 1 || o.active != 1) return;
    if (o.kind == kPoolBullet) {
      // A bullet that strikes stays where it is; more hits in the frame change nothing.
      if (control >= 2 && TouchesPlayer(o, px, py, hitRadius)) world.player.dyingFlag = 1;
    } else if (o.kind >= kPoolExtendItem) {
      // Collecting the item is left to CollectItem, which receives the slot.
      if (TouchesPlayer(o, px, py, hitRadius)) CollectItem(i);
    }
  });
}
