/*
 * Builds a repeatable, heavily loaded play scene for the benchmarks and counts what is live in it.
 * The game is booted once from the game folder, which comes from OSTREL_GAME_DIR or the build
 * default and can be replaced with SetGameDir before the first boot. BuildFullLoad steps a fresh
 * game into stage 1 and snapshots the world. It then refills the enemy records, the bullet pools
 * and items, the effect slots, the player shots and a laser column with fixed, spread-out entries.
 * CountLoad tallies the live entries so the benchmarks can report the load they measured.
 */
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench_common.h"
#include "enemies/enemy_table.h"
#include "enemies/object_pool.h"
#include "harness.h"
#include "platform/headless.h"
#include "session/effects.h"
#include "session/session_state.h"
#include "session/world.h"
#include "shell/input.h"
#include "shell/program_state.h"

namespace bench {

namespace {

// The folder is resolved once, on the first call: the environment variable if it is set and
// non-empty, else the compiled-in OSTREL_BENCH_GAME_DIR. Returning a reference lets SetGameDir
// overwrite it afterwards.
std::string& GameDirStorage() {
  static std::string dir = [] {
    const char* env = std::getenv("OSTREL_GAME_DIR");
    return std::string(env != nullptr && env[0] != '\0' ? env : OSTREL_BENCH_GAME_DIR);
  }();
  return dir;
}

bool IsDir(const std::string& path) {
  std::error_code ec;
  // The error_code overload turns a missing or unreadable path into false instead of an exception.
  return std::filesystem::is_directory(path, ec);
}

// Types that act and fire from where they stand (bosses and parts are left out).
constexpr int kActingTypes[] = {10, 15, 20, 30, 35, 40, 45, 50, 55, 56, 60, 61, 65, 66, 85};
// FillEffects cycles through these five kinds, so slot i gets kind i % 5.
constexpr int kEffectKinds[] = {kEffectBombLarge, kEffectBombMedium, kEffectFireSmoke,
                                kEffectLaserHit, kEffectShotHit};

// Spread over the play field, away from the heroine at (320, 420) so nothing hits her.
void FieldPoint(int i, double top, double bottom, double* x, double* y) {
  *x = 125 + (i * 7919 % 390);
  *y = top + (i * 104729 % static_cast<int>(bottom - top));
  // A point within 80 pixels of the heroine is moved 160 up. For example, (320, 400) is 20 away
  // and becomes (320, 240).
  const double dx = *x - 320, dy = *y - 420;
  if (dx * dx + dy * dy < 80 * 80) *y -= 160;
}

void FillEnemies() {
  const int frame = world.session.stageFrame;
  for (int i = 0; i < kEnemyCount; ++i) {
    // Each of the kEnemyCount records is rebuilt from ClearEnemy onward, whatever the snapshot
    // held in it.
    ClearEnemy(i);
    Enemy& e = world.enemies.records[i];
    // The types repeat in table order. With 15 entries, records 0 and 15 both get type 10.
    e.type = kActingTypes[i % std::size(kActingTypes)];
    FieldPoint(i, 20, 300, &e.pathFromX, &e.pathFromY);
    ApplyEnemyTypeDefaults(i);
    // The path end and the previous position copy the position the type defaults left, so the
    // enemy starts with no pending path and no movement since the last frame.
    e.pathToX = e.x;
    e.pathToY = e.y;
    e.prevX = e.x;
    e.prevY = e.y;
    e.state = kEnemyActing;
    e.appearFrame = frame;  // far from leaving
    e.hp = 1000000;         // survives the shots, so the next frame looks the same
    e.fireTimer = 0;        // every pattern fires on its first step
    e.speed = 1;
  }
}

void FillPool() {
  double x, y;
  int n = 0;
  // n runs on through all four loops, so each spawned object gets its own field point, angle (n %
  // 100) / 100 and last argument 1 + n % 20. For example, n = 123 gives 0.23 and 4.
  for (int i = 0; i < kPoolLowEnd - kPoolLowFirst; ++i, ++n) {
    FieldPoint(n, 5, 470, &x, &y);
    SpawnBulletLow(x, y, (n % 100) / 100.0, 0, 0.3, 0, 1 + n % 20);
  }
  // 200 items follow: i = 0, 4, 8, … make 50 power items, and the other 150 are score items.
  for (int i = 0; i < 200; ++i, ++n) {
    FieldPoint(n, 5, 470, &x, &y);
    if (i % 4 == 0) {
      SpawnPoolObject(kPoolPowerItem, 51, 25, x, y, 0.75, 0, 1, 0);
    } else {
      SpawnScoreItem(x, y);
    }
  }
  for (int i = 0; i < kPoolMainEnd - kPoolMainFirst; ++i, ++n) {
    FieldPoint(n, 5, 470, &x, &y);
    SpawnBullet(x, y, (n % 100) / 100.0, 0.001, 0.3, 0, 1 + n % 20);
  }
  for (int i = 0; i < kPoolHighEnd - kPoolHighFirst; ++i, ++n) {
    FieldPoint(n, 5, 470, &x, &y);
    SpawnBulletHigh(x, y, (n % 100) / 100.0, 0, 0.3, 0);
  }
}

void FillEffects() {
  double x, y;
  for (int i = 0; i < kEffectSlots; ++i) {
    // i * 3 + 1 keeps the effect points off the points the enemies and the pool take from i and n
    // directly.
    FieldPoint(i * 3 + 1, 20, 460, &x, &y);
    SpawnEffect(kEffectKinds[i % std::size(kEffectKinds)], x, y, -1);
  }
}

void FillWeapons() {
  PlayerState& p = world.player;
  // The heroine stands at (320, 420), the point FieldPoint keeps clear, with full power and full
  // control.
  p.playerX = 320;
  p.playerY = 420;
  p.powerLevel = kMaxPowerLevel;
  p.playerControl = kControlFull;
  for (int i = 0; i < kPlayerShotCount; ++i) {
    PlayerShot& s = p.playerShotPool[i];
    s.active = 1;
    // i * 37 % 380 spans 0..379, so the shots fall within x 130..509. Likewise y falls within
    // 10..409.
    s.x = 130 + (i * 37 % 380);
    s.y = 10 + (i * 53 % 400);
    s.angle = 0.75;
    s.speed = 20;
  }
  // The laser reaches the top of the screen: one segment every 30 pixels.
  const int segments = static_cast<int>(p.playerY / 30);
  // With playerY = 420 there are 420 / 30 = 14 segments, the top one at y = 420 − 30 × 14 = 0.
  for (int i = 0; i < segments; ++i) {
    LaserSegment& s = p.laserSegmentPool[i];
    s.active = 1;
    s.halfWidth = 16;
    s.x = p.playerX;
    s.y = p.playerY - 30.0 * (i + 1);
    s.angle = 0.75;
    s.speed = 30;
  }
  // The held-frame count is set to the segment count, 14 here.
  p.laserFramesHeld = segments;
}

}  // namespace

const std::string& GameDir() { return GameDirStorage(); }
void SetGameDir(const std::string& dir) { GameDirStorage() = dir; }
bool HasData() { return IsDir(GameDir() + "/data"); }
bool HasPictures() { return IsDir(GameDir() + "/graphic"); }
bool HasSounds() { return IsDir(GameDir() + "/sound"); }

bool EnsureBooted() {
  // This static runs at most once per process. If data/ is missing or the boot fails, every later
  // call returns false without retrying.
  static const bool booted = HasData() && harness::Boot(GameDir());
  return booted;
}

bool BuildFullLoad() {
  if (!EnsureBooted()) return false;
  // Nothing is drawn during the lead-in frames.
  headless::SetDrawMode(headless::DrawMode::Off);
  static World snapshot;  // the scene's end must not change what we measure
  {
    // The Game exists only inside this block. The world copied inside it is written back after the
    // Game is destroyed.
    harness::Game game(0, kNormal);
    // Into stage 1 with its script loaded.
    while (game.FramesStepped() < 600 &&
           !(world.session.gameMode == kModePlay && world.session.stageState == 10)) {
      // The game is stepped with no buttons for at most 600 frames, until play mode reaches stage
      // state 10. If the cap comes first, the check below returns false.
      game.Step(0);
    }
    if (world.session.stageState != 10) return false;
    // Thirty more idle frames pass before the snapshot is taken.
    for (int i = 0; i < 30; ++i) game.Step(0);
    snapshot = world;
  }
  world = snapshot;
  // The captured pool and effects are emptied before the fills, so the counted load comes from the
  // fills alone.
  world.pool.Reset();
  world.effects.ClearEffects();
  FillEnemies();
  FillPool();
  FillEffects();
  FillWeapons();
  program.playMode = 0;
  program.difficulty = kNormal;
  return true;
}

Load CountLoad() {
  Load load;
  // Each tally adds a bool, which counts 1 for every live entry.
  for (const PoolObject& o : world.pool.objects) load.poolInUse += o.active != 0;
  for (const Enemy& e : world.enemies.records) load.enemiesActing += e.state == kEnemyActing;
  for (const Effect& e : world.effects.effects) load.effects += e.active != 0;
  for (const PlayerShot& s : world.player.playerShotPool) load.shots += s.active != 0;
  for (const LaserSegment& s : world.player.laserSegmentPool) load.laserSegments += s.active != 0;
  return load;
}

}  // namespace bench
