#include "enemies/enemy_table.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "assets/sounds.h"
#include "enemies/enemy_behaviour.h"
#include "enemies/enemy_types.h"
#include "enemies/object_pool.h"
#include "math/trig.h"
#include "platform/platform.h"
#include "scoring/score.h"
#include "session/effects.h"
#include "session/random.h"
#include "session/world.h"
#include "shell/program_state.h"

namespace {

Enemy* Records() { return world.enemies.records; }

const double kStillHeading = gmath::Atan2(0.0, -0.0);

bool ValidSlot(int slot) { return slot >= 0 && slot < kEnemyCount; }

// The path step shared by MoveEnemyTo and MoveBossTo: linear from where the record stood
// when the path started, stopping one step short of the target.
int FollowPath(Enemy& e) {
  if (e.pathStep < e.pathSteps) {
    e.x = e.pathFromX + e.pathStep * (e.pathToX - e.pathFromX) / e.pathSteps;
    e.y = e.pathFromY + e.pathStep * (e.pathToY - e.pathFromY) / e.pathSteps;
    ++e.pathStep;
    return 0;
  }
  e.pathStep = 0;
  return 1;
}

void StartPath(Enemy& e, double tx, double ty) {
  e.pathFromX = e.x;
  e.pathFromY = e.y;
  e.pathToX = tx;
  e.pathToY = ty;
  e.pathStep = 1;
}

// Types that arrive at once, without an entry path.
bool ArrivesAtOnce(int type) {
  switch (type) {
    case 11: case 30: case 35: case 60: case 61: case 65: case 66: return true;
    default: return false;
  }
}

// Types whose draw finishes the opening and sets state 3.
bool OpensInDraw(int type) { return type == 70 || type == 75 || type == 100 || type == 105; }

// A bullet from a random point of the enemy's picture, aimed from that point.
// The x offset is drawn before the y offset.
void BulletFromRandomPoint(const Enemy& e, bool scatter) {
  const int rx = Random();
  const double ox = SafeMod(rx, e.width) - e.width / 2;
  const int ry = Random();
  const double oy = SafeMod(ry, e.height) - e.height / 2;
  double angle = AimAtPlayer(e.x + ox, e.y + oy);
  if (scatter) {
    const int ra = Random();
    angle += (ra % 100) * 2 / 10000.0 - 0.01;
  }
  SpawnBullet(e.x + ox, e.y + oy, angle, 0, 3, 0, 10);
}

// Score items by the heroine's distance: more the closer she was.
int ScoreItemCount(const Enemy& e) {
  const double dx = world.player.playerX - e.x;
  const double dy = world.player.playerY - e.y;
  const double d2 = dx * dx + dy * dy;
  if (d2 < 2601) return e.itemCount * 10;
  if (d2 < 10201) return e.itemCount * 5;
  if (d2 < 22801) return e.itemCount * 3;
  if (d2 < 40401) return e.itemCount * 2;
  return e.itemCount;
}

// The order of the Random() calls here is what replays reproduce.
void KillEnemy(Enemy& e) {
  PlaySound(snd.crash, kPlayOnce, true);

  switch (e.type) {
    case 20: case 25:
      SpawnPoolObject(kPoolPowerItem, 51, 25, e.x, e.y + 20, AimAtPlayer(e.x, e.y), 0, 1, 0);
      break;
    case 28: ++world.score.enemyChain; break;
    case 45: SpawnBulletLow(e.x, e.y, 0.25, 0, 1, 0, 3); break;
    case 56: SpawnEffect(kEffectClearSparks, 0, 0, 120); break;
    case 85:
      for (int i = 0; i < 10; ++i) BulletFromRandomPoint(e, false);
      break;
    default: break;
  }

  if (program.difficulty >= kManiacs && e.type != 80) {
    BulletFromRandomPoint(e, false);
    BulletFromRandomPoint(e, false);
    for (int fired = 2; fired < 5 * e.itemCount; ++fired) BulletFromRandomPoint(e, true);
  }

  e.hp = 0;
  e.state = 0;
  const int gained = e.type == 28 ? e.score * world.score.enemyChain : e.score;
  AddScore(gained);
  char text[16];
  std::snprintf(text, sizeof text, "%d", e.score);
  SpawnScorePopup(e.x + e.width / 2, e.y, text);

  const int items = ScoreItemCount(e);
  for (int i = 0; i < items; ++i) {
    const int ry = Random();
    const int oy = SafeMod(ry, e.height / 2);
    const int rx = Random();
    const int ox = SafeMod(rx, e.width) - e.width / 2;
    SpawnScoreItem(e.x + ox, e.y + oy);
  }

  SpawnEffect(kEffectBombMedium, e.x, e.y, 1);
}

}  // namespace

void ClearEnemy(int slot) {
  if (!ValidSlot(slot)) return;
  Enemy& e = Records()[slot];
  const int items = e.itemCount;
  e = Enemy{};
  e.width = 10;
  e.height = 10;
  e.hittable = 1.0;
  e.itemCount = items;
}

int MoveEnemyTo(int slot, double tx, double ty, double speed) {
  if (!ValidSlot(slot)) return 1;
  Enemy& e = Records()[slot];
  if (e.pathStep == 0) {
    const double dx = tx - e.x;
    const double dy = ty - e.y;
    StartPath(e, tx, ty);
    e.pathSteps = TruncToInt(std::sqrt(dx * dx + dy * dy) / speed);
  }
  return FollowPath(e);
}

int MoveBossTo(double tx, double ty, int steps) {
  Enemy& e = Records()[1];
  if (e.pathStep == 0) {
    StartPath(e, tx, ty);
    e.pathSteps = steps;
  }
  return FollowPath(e);
}

void SpawnPart(int type, double x, double y, double angle, double moved, int firstSlot,
               int endSlot) {
  if (firstSlot < 0) firstSlot = 0;
  if (endSlot > kEnemyCount) endSlot = kEnemyCount;
  Enemy* records = Records();
  for (int i = firstSlot; i < endSlot; ++i) {
    Enemy& e = records[i];
    if (e.state != 0) continue;
    e.state = 1;
    e.type = type;
    e.hp = 1;
    e.maxHp = 1;
    e.score = 10;
    e.hittable = 3.0;
    e.x = e.prevX = e.pathFromX = e.pathToX = x;
    e.y = e.prevY = e.pathFromY = e.pathToY = y;
    e.angle = angle;
    e.moved = moved;
    e.heading = 0;
    e.aim = 0;
    e.aim2 = 0;
    e.animTimer = 0;
    e.fireTimer = 0;
    e.fireTimer2 = 0;
    e.pathStep = 0;
    e.pathSteps = 0;
    e.appearFrame = 0;
    return;
  }
}

void StepEnemy(int slot) {
  Enemy& e = Records()[slot];
  if (e.state == kEnemyLeft) e.state = kEnemyWaiting;
  if (e.state == kEnemyActing && world.session.stageFrame >= e.appearFrame + kEnemyLeaveAfter &&
      EnemyTypeLeaves(e.type)) {
    e.state = kEnemyActing + MoveEnemyTo(slot, e.x, -100, e.speed);
  }
  if (e.state == kEnemyActing) ActEnemy(e);
  if (e.state == kEnemyArrived && !OpensInDraw(e.type)) e.state = kEnemyActing;
  if (e.state == kEnemyFlyingIn) {
    if (ArrivesAtOnce(e.type)) {
      e.state = kEnemyArrived;
    } else if (e.type == 56) {
      FireWhileFlyingIn(e);
      e.state = kEnemyFlyingIn + 2 * MoveEnemyTo(slot, e.pathToX, e.pathToY, e.speed);
    } else {
      e.state = kEnemyFlyingIn + MoveEnemyTo(slot, e.pathToX, e.pathToY, e.speed);
    }
  }
  if (e.state == kEnemyWaiting && world.session.stageFrame == e.appearFrame) e.state = kEnemyFlyingIn;
}

namespace {

void DieIfDestroyed(Enemy& e) {
  if (e.state >= 1 && e.hp <= 0 && e.type >= 1) KillEnemy(e);
}

void LeaveIfOutside(Enemy& e) {
  if (e.state >= 1 && (e.x < 0 || e.x > 640 || e.y < -100 || e.y > 580)) e.state = 0;
}

}  // namespace

void EnemyDeathPass() {
  for (Enemy& e : world.enemies.records) DieIfDestroyed(e);
}

void EnemyEdgeCull() {
  for (Enemy& e : world.enemies.records) LeaveIfOutside(e);
}

void UpdateEnemies() {
  Enemy* records = Records();
  const int frame = world.session.stageFrame;
  for (int i = 0; i < kEnemyCount; ++i) {
    // Most records wait for a later frame; for them a step changes nothing.
    if (records[i].state == kEnemyWaiting && records[i].appearFrame != frame) continue;
    StepEnemy(i);
  }
  // The death pass then the edge cull, in one walk: a death touches only its own record
  // (and the pool, effects and score, which the cull never reads), so the order of every
  // effect is that of two walks.
  for (Enemy& e : world.enemies.records) {
    DieIfDestroyed(e);
    LeaveIfOutside(e);
  }
}

void StoreEnemyPrevPositions() {
  Enemy* records = Records();
  for (int i = 0; i < kEnemyCount; ++i) {
    records[i].prevX = records[i].x;
    records[i].prevY = records[i].y;
  }
}

void UpdateEnemyHeadings() {
  Enemy* records = Records();
  for (int i = 0; i < kEnemyCount; ++i) {
    Enemy& e = records[i];
    const double dx = e.x - e.prevX;
    const double dy = e.y - e.prevY;
    // Most records did not move: atan2(+0, -0) is pi and the distance 0. Both are +0.0
    // exactly when no bit of either is set.
    if ((std::bit_cast<uint64_t>(dx) | std::bit_cast<uint64_t>(dy)) == 0) {
      e.heading = kStillHeading;
      e.moved = 0;
      continue;
    }
    e.heading = gmath::Atan2(dx, -dy);
    e.moved = std::sqrt(dx * dx + dy * dy);
  }
}
