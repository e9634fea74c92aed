// The 500 enemy records; slot 1 is a boss's body. Stage enemies, boss bodies and parts
// share the records, the hit boxes and the draw.
#pragma once

constexpr int kEnemyCount = 500;

// Enemy states.
constexpr int kEnemyWaiting = 0;
constexpr int kEnemyFlyingIn = 1;
constexpr int kEnemyArrived = 2;
constexpr int kEnemyActing = 3;
constexpr int kEnemyLeft = 4;

// Frames after `appearFrame` at which leaving types fly off.
constexpr int kEnemyLeaveAfter = 480;

// The fields every pass over the 500 records reads come first and fill one cache line
// (the passes run over all records each frame, most of them waiting or empty).
struct alignas(64) Enemy {
  int state = 0;
  int type = 0;
  int hp = 0;
  int appearFrame = 0;
  int hitFlag = 0;
  double hittable = 0;
  double x = 0, y = 0;
  double prevX = 0, prevY = 0;
  double heading = 0;  // radians, 0 up, pi down
  double moved = 0;
  int animTimer = 0;
  int maxHp = 0;
  int score = 0;
  int pathSteps = 0;
  int width = 0, height = 0;
  int itemCount = 0;
  int fireTimer = 0;
  int fireTimer2 = 0;
  int pathStep = 0;
  double pathFromX = 0, pathFromY = 0;
  double pathToX = 0, pathToY = 0;
  double aim = 0, aim2 = 0, aim3 = 0;  // turns
  double angle = 0;                    // turns
  double speed = 0;
};

struct EnemyTable {
  Enemy records[kEnemyCount];

  void Reset() {
    for (Enemy& e : records) e = Enemy{};
  }
};

// Sets every field to 0 except width and height 10 and hittable 1.0; keeps itemCount.
void ClearEnemy(int slot);

// Score, health, items, size, hittable and position of a freshly read stage-script row
// (types 100 and 105 read in the stage-2 set-up are re-anchored to the background first).
void ApplyEnemyTypeDefaults(int slot);

// True for the types that fly off upwards 480 frames after appearing.
bool EnemyTypeLeaves(int type);

// The timeline driver: step of every slot, the death pass, the edge cull.
void UpdateEnemies();
void StepEnemy(int slot);
void EnemyDeathPass();
void EnemyEdgeCull();

// Moves along a straight path in equal steps; 1 on the call after the last step, else 0.
int MoveEnemyTo(int slot, double tx, double ty, double speed);
// The same for slot 1 over a given number of steps.
int MoveBossTo(double tx, double ty, int steps);

// A small part (missile, minion) in the first waiting slot of firstSlot..endSlot-1.
void SpawnPart(int type, double x, double y, double angle, double moved, int firstSlot,
               int endSlot);

// Rectangle x1..x2, y1..y2 (a point when x1 = x2, y1 = y2) against the type's hit boxes:
// 0 for a miss, else the struck box's bottom edge below the enemy's centre (at least 1).
int HitEnemy(double x1, double y1, double x2, double y2, int slot);

// Draws every record of state at least 1 and advances its animTimer.
void DrawEnemies();

// Per-frame bookkeeping of the play update: positions at its start, and after the
// collision pass the heading (radians, 0 up) and distance of the frame's motion.
void StoreEnemyPrevPositions();
void UpdateEnemyHeadings();
