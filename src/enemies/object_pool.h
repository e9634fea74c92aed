// The 2000-record pool of enemy bullets, beams and items, the helpers through which
// enemies and bosses fire, the motion pass, the three draw passes and the hit test
// against the heroine.
#pragma once

constexpr int kPoolSize = 2000;

// Search regions of the bullet helpers: [first, end).
constexpr int kPoolLowFirst = 0;
constexpr int kPoolLowEnd = 100;
constexpr int kPoolMainFirst = 100;
constexpr int kPoolMainEnd = 1700;
constexpr int kPoolHighFirst = 1700;
constexpr int kPoolHighEnd = 2000;

// Pool record kinds.
constexpr int kPoolBullet = 0;          // enemy bullet, also the beam
constexpr int kPoolExtendItem = 2;      // type 50
constexpr int kPoolPowerItem = 3;       // type 51
constexpr int kPoolBombItem = 4;        // type 52
constexpr int kPoolFullPowerItem = 5;   // type 53
constexpr int kPoolDropItem = 10;       // score item from a cancelled bullet
constexpr int kPoolHomingDropItem = 11; // score item, always attracted
constexpr int kPoolScoreItem = 12;      // score item from a destroyed enemy

constexpr int kBeamType = 30;

// Beam phases, held in `active`.
constexpr int kBeamWarning = 1;
constexpr int kBeamGrowing = 2;
constexpr int kBeamFull = 3;
constexpr int kBeamFading = 4;

struct PoolObject {
  int active = 0;       // 0 free, 1 in use; a beam's phase 1..4
  int kind = 0;
  int timer = 0;        // advanced by the draw passes
  int type = 0;         // 1..20 bullets, 30 beam, 50..53 items, 0 score items
  double radius = 0;    // hit radius; a beam's full length
  double x = 0, y = 0;
  double angle = 0;     // turns: 0 right, 0.25 down
  double spin = 0;      // turns per frame
  double speed = 0;     // pixels per frame before the difficulty factor; a beam's growth per step
  double accel = 0;     // a beam's hold time
};

struct ObjectPool {
  PoolObject objects[kPoolSize];
  // Per search region (low, main, high): every slot from the region's start up to here is
  // in use, so searches start here. Lowered by NoteFreed.
  int firstMaybeFree[3] = {kPoolLowFirst, kPoolMainFirst, kPoolHighFirst};
  // Per search region: no slot from here to the region's end is in use, so the passes over
  // the pool stop here. Raised by NoteInUse, lowered once a frame by the motion pass.
  int inUseEnd[3] = {kPoolLowFirst, kPoolMainFirst, kPoolHighFirst};

  void Reset() {
    for (PoolObject& o : objects) o = PoolObject{};
    firstMaybeFree[0] = inUseEnd[0] = kPoolLowFirst;
    firstMaybeFree[1] = inUseEnd[1] = kPoolMainFirst;
    firstMaybeFree[2] = inUseEnd[2] = kPoolHighFirst;
  }
};

// Every write of active = 0 outside a reset must be followed by this.
void NoteFreed(int slot);
// Every write of a non-zero active to a free slot outside the spawn helpers must be
// followed by this.
void NoteInUse(int slot);

// Calls visit(slot) for every slot that may be in use, in slot order. A record put in a
// later slot during the walk is visited, as it would be by a walk over all 2000 slots.
template <class Visit>
void ForEachPoolSlot(ObjectPool& pool, Visit&& visit) {
  constexpr int kRegionFirst[3] = {kPoolLowFirst, kPoolMainFirst, kPoolHighFirst};
  for (int r = 0; r < 3; ++r) {
    for (int i = kRegionFirst[r]; i < pool.inUseEnd[r]; ++i) visit(i);
  }
}

// Zeroes all 2000 records (game start).
void ClearObjectPool();

// Hit radius of a bullet graphic type (0 for types outside 1..20).
double BulletRadius(int type);

// Displacement factor of the difficulty: 0.8 Easy, 1.0 Normal and Hard, 1.2 Maniacs.
double PoolSpeedFactor(int difficulty);

// Direction from (x, y) to the heroine, in turns (-0.5..0.5).
double AimAtPlayer(double x, double y);

// Bullets into the main region (slots 100..1699), the low region (0..99) and the high
// region (1700..1999, always type 11). Return the slot, or -1 when the region is full.
int SpawnBullet(double x, double y, double angle, double spin, double speed, double accel, int type);
int SpawnBulletLow(double x, double y, double angle, double spin, double speed, double accel, int type);
int SpawnBulletHigh(double x, double y, double angle, double spin, double speed, double accel);

// `count` bullets spread evenly over `spread` turns centred on `centre`.
// The argument order (speed before count, spin and accel after it) is the one every caller uses.
void SpawnFan(double x, double y, double centre, double spread, double speed, double count,
              double spin, double accel, int type);
void SpawnFanLow(double x, double y, double centre, double spread, double speed, double count,
                 double spin, double accel, int type);
void SpawnFanHigh(double x, double y, double centre, double spread, double speed, double count,
                  double spin, double accel);

// Score item of kind 10 or 11 where a bullet was cancelled (first free slot of the whole pool).
void SpawnDropItem(int kind, double x, double y);
// Score item of kind 12 from a destroyed enemy; draws one Random() when a slot is free.
void SpawnScoreItem(double x, double y);

// Direct creation (items of enemies, bosses and the heroine's miss; boss beams):
// the first free slot of the whole pool with `active` 1 and `timer` 0. Returns the slot or -1.
int SpawnPoolObject(int kind, int type, double radius, double x, double y, double angle,
                    double spin, double speed, double accel);

// Frees an in-use bullet (kind 0 or 1, beams included) and, when dropKind is 10 or 11,
// puts a score item where it was. The slot is freed first, so the item may reuse it.
void CancelBullet(int slot, int dropKind);
// True for the records the bullet cancelling acts on: in use and of kind 0 or 1.
bool IsCancellableBullet(const PoolObject& o);

// Motion pass; returns the number of moving (in-use, non-beam) records.
int UpdateObjectPool();

// Draw passes, in the play draw's order; each also advances the timers.
void DrawScoreItems();
void DrawEnemyBullets();
void DrawDroppedItems();

// Whether a beam covers the point, by its phase.
bool BeamCovers(const PoolObject& beam, double px, double py);

// Bullets and beams against the heroine; item pick-ups.
void TestPoolAgainstPlayer();
