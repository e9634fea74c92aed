/*
 * Holds one row of defaults per enemy type and copies them onto a slot once its stage-script row
 * has been read: score, health chosen by difficulty, item count, size, hittable value, and then
 * the start position. Turrets read during the stage-2 set-up first have their path rewritten so
 * that they wake in step with the scrolling background.
 */
#include "enemies/enemy_types.h"

#include <climits>
#include <cmath>

#include "enemies/enemy_table.h"
#include "session/random.h"
#include "session/world.h"
#include "shell/program_state.h"

namespace {

// FindEnemyType searches this table in order and returns the first row whose type matches. A type
// not listed here gets no defaults.
constexpr EnemyTypeInfo kTypes[] = {
    // type, score, hp, hp on Hard+, width, height, items, hittable, leaves
    {0, 0, 0, 0, 10, 10, 0, 0, true},
    {10, 2000, 2, 2, 29, 29, 1, 10, true},
    {11, 2000, 2, 2, 29, 29, 1, 10, false},
    {15, 4000, 6, 6, 29, 29, 2, 10, false},
    {20, 20000, 100, 100, 66, 71, 4, 10, false},
    {25, 20000, 100, 100, 66, 71, 4, 10, false},
    {28, 20000, 100, 100, 66, 71, 4, 10, false},
    {30, 5000, 10, 10, 50, 100, 2, 10, false},
    {35, 10000, 10, 10, 50, 100, 2, 10, false},
    {40, 12000, 70, 140, 64, 64, 3, 10, false},
    {45, 12000, 70, 140, 64, 64, 4, 10, false},
    {50, 20000, 500, 1000, 108, 60, 6, 10, true},
    {55, 40000, 350, 700, 108, 60, 8, 10, true},
    {56, 40000, 350, 700, 108, 60, 8, 10, false},
    {60, 8000, 50, 50, 30, 30, 2, 10, false},
    {61, 8000, 50, 50, 30, 30, 2, 10, false},
    {65, 15000, 100, 100, 30, 30, 3, 10, false},
    {66, 15000, 100, 100, 30, 30, 3, 10, false},
    {70, 60000, 300, 300, 153, 113, 10, 10, true},
    {75, 60000, 300, 300, 153, 113, 10, 10, true},
    {80, 2000, 2, 2, 40, 40, 1, 10, false},
    {85, 8000, 2, 2, 40, 40, 2, 10, false},
    {90, 50000, 200, 200, 80, 80, 10, 10, true},
    {91, 50000, 200, 200, 80, 80, 10, 10, true},
    {95, 50000, 600, 1000, 80, 80, 10, 10, true},
    {96, 50000, 600, 1000, 80, 80, 10, 10, false},
    {100, 10000, 30, 60, 39, 50, 2, 10, false},
    {105, 16000, 80, 160, 39, 50, 3, 10, false},
    {110, 200, 2, 2, 5, 5, 1, 5, true},
    {115, 200, 2, 2, 5, 5, 1, 5, true},
};

// Stage-2 turrets are anchored to the background: they wake when the strip has scrolled
// to the row's y and drop in from the top edge to a random height.
void AnchorToBackground(Enemy& e) {
  const double rate = world.background.scrollRate;
  // The turret moves 120 px right, and its start takes the same x, so the drop is straight down.
  e.pathToX = e.pathToX + 120;
  e.pathFromX = e.pathToX;
  // This must run before pathFromY is reset, because it uses the row's y. With strip height 2000,
  // row y 800 and rate 2, the turret wakes at frame 600. A zero rate gives INT_MIN through
  // TruncToInt.
  e.appearFrame = TruncToInt((world.background.stripHeight - e.pathFromY) / rate);
  e.pathFromY = 0;
  const int r = Random();
  e.pathToY = 30 + r % 30;
  // The turret drops at the scroll rate.
  e.speed = rate;
}

}  // namespace

const EnemyTypeInfo* FindEnemyType(int type) {
  for (const EnemyTypeInfo& info : kTypes) {
    if (info.type == type) return &info;
  }
  return nullptr;
}

int TruncToInt(double value) {
  // The range test comes before the cast because converting an out-of-range double to int is
  // undefined. NaN fails both comparisons, so it also gives INT_MIN.
  if (value >= -2147483648.0 && value < 2147483648.0) return static_cast<int>(value);
  return INT_MIN;
}

// A negative a gives a result of 0 or below, since % truncates toward zero.
int SafeMod(int a, int m) { return m > 0 ? a % m : 0; }

bool EnemyTypeLeaves(int type) {
  const EnemyTypeInfo* info = FindEnemyType(type);
  return info != nullptr && info->leaves;
}

void ApplyEnemyTypeDefaults(int slot) {
  if (slot < 0 || slot >= kEnemyCount) return;
  Enemy& e = world.enemies.records[slot];
  // Anchoring runs first so that the position copied at the end is the rewritten start.
  if ((e.type == 100 || e.type == 105) && world.session.stageState == 19) AnchorToBackground(e);
  const EnemyTypeInfo* info = FindEnemyType(e.type);
  if (info != nullptr) {
    e.score = info->score;
    // Any difficulty at or above kHard takes hpHard.
    e.hp = program.difficulty >= kHard ? info->hpHard : info->hp;
    e.itemCount = info->itemCount;
    e.width = info->width;
    e.height = info->height;
    e.hittable = info->hittable;
  }
  // This also runs for unlisted types, which keep their old fields but still start at pathFrom.
  e.x = e.pathFromX;
  e.y = e.pathFromY;
}
