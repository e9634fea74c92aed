/*
 * Chooses the joypad bits for each frame from the shared global world. In play it steers toward a
 * spot under the nearest enemy above the heroine. When a bullet is near, it first copies the world
 * into the scratch copy `saved`. It then runs each of the nine moves forward through the replay
 * input path. Afterwards it puts back the world, the play mode and the playback byte. Outside play
 * it only presses confirm buttons on a timer.
 */
#include "autopilot.h"

#include <cmath>

#include "enemies/enemy_table.h"
#include "enemies/object_pool.h"
#include "persistence/replay.h"
#include "player/player_state.h"
#include "session/session.h"
#include "session/session_state.h"
#include "session/world.h"
#include "shell/input.h"
#include "shell/program_state.h"

namespace autopilot {
namespace {

// Each step direction carries both encodings, so the move tried in look-ahead is the same move
// sent to the joypad.
struct Move {
  int dx, dy;
  uint32_t pad;      // joypad bits
  uint8_t replay;    // the same move as a replay input byte
};

// Index 0 stands still; ChooseMove returns an index into this table and move_ holds it between
// decisions.
constexpr Move kMoves[9] = {
    {0, 0, 0, 0},
    {0, -1, kBtnUp, kReplayUp},
    {0, 1, kBtnDown, kReplayDown},
    {-1, 0, kBtnLeft, kReplayLeft},
    {1, 0, kBtnRight, kReplayRight},
    {-1, -1, kBtnLeft | kBtnUp, kReplayLeft | kReplayUp},
    {1, -1, kBtnRight | kBtnUp, kReplayRight | kReplayUp},
    {-1, 1, kBtnLeft | kBtnDown, kReplayLeft | kReplayDown},
    {1, 1, kBtnRight | kBtnDown, kReplayRight | kReplayDown},
};

// Scratch copy for the look-ahead: the world is large, so it is kept off the stack.
World saved;

bool IsBossStage(int stageState) {
  return stageState == 15 || stageState == 25 || stageState == 35 || stageState == 45;
}

// Where the heroine would like to be: under the nearest enemy above her, low on the field.
void Target(double* tx, double* ty) {
  const PlayerState& p = world.player;
  *tx = 320.0;
  *ty = IsBossStage(world.session.stageState) ? 380.0 : 400.0;
  double best = 1e9;
  // Record 0 is never considered a target.
  for (int i = 1; i < kEnemyCount; ++i) {
    const Enemy& e = world.enemies.records[i];
    if (e.state < 1 || e.hp <= 0) continue;
    // Only enemies within x 125..515 and at least 40 above the heroine count; without one the
    // target stays at x 320.
    if (e.x < 125 || e.x > 515 || e.y < 0 || e.y > p.playerY - 40) continue;
    // Sideways distance counts fully and height at 0.3: an enemy 10 px aside and 200 above scores
    // 10 + 60 = 70.
    const double d = std::fabs(e.x - p.playerX) + 0.3 * (p.playerY - e.y);
    if (d < best) {
      best = d;
      *tx = e.x;
    }
  }
}

// Distance from the heroine to the closest enemy bullet (beams count at their axis).
double Clearance() {
  const PlayerState& p = world.player;
  double best = 1e9;
  for (int i = 0; i < kPoolSize; ++i) {
    const PoolObject& o = world.pool.objects[i];
    if (o.active == 0 || o.kind != kPoolBullet) continue;
    if (o.type == kBeamType) {
      // A beam over the heroine ends the search at once with no clearance.
      if (BeamCovers(o, p.playerX, p.playerY)) return 0.0;
      continue;
    }
    // Radius is subtracted, so an overlapping bullet gives a negative clearance; with no bullets
    // the result stays 1e9.
    const double d = std::hypot(o.x - p.playerX, o.y - p.playerY) - o.radius;
    if (d < best) best = d;
  }
  return best;
}

bool ThreatNear(double radius) { return Clearance() < radius; }

}  // namespace

Pilot::Pilot(Options options) : options_(options) {}

uint32_t Pilot::Next() {
  const int mode = world.session.gameMode;
  // modeFrames_ restarts on each mode change, and MenuInput times its presses from it.
  if (mode != lastMode_) {
    lastMode_ = mode;
    modeFrames_ = 0;
  } else {
    ++modeFrames_;
  }
  const uint32_t bits = mode == kModePlay ? PlayInput() : MenuInput();
  lastBits_ = bits;
  ++frame_;
  return bits;
}

uint32_t Pilot::MenuInput() {
  // Confirm every few frames; the name entry first jumps to its end key.
  const int mode = world.session.gameMode;
  // Start on frames 4, 20, 36…; Shot on 12, 28, 44… of each mode.
  if (mode == kModeNameEntry && modeFrames_ % 16 == 4) return kBtnStart;
  if (modeFrames_ % 16 == 12) return kBtnShot;
  return 0;
}

int Pilot::ChooseMove(bool* doomed) {
  *doomed = false;
  const PlayerState& p = world.player;
  double tx, ty;
  Target(&tx, &ty);

  const bool danger = ThreatNear(70.0);
  // Plain steering is used when look-ahead is off, no bullet is within 70, or the heroine lacks
  // full control.
  if (!options_.lookAhead || !danger || p.playerControl != kControlFull) {
    // Steer toward the target with a small dead zone.
    const int sx = tx > p.playerX + 6 ? 1 : (tx < p.playerX - 6 ? -1 : 0);
    const int sy = ty > p.playerY + 6 ? 1 : (ty < p.playerY - 6 ? -1 : 0);
    for (int m = 0; m < 9; ++m) {
      if (kMoves[m].dx == sx && kMoves[m].dy == sy) return m;
    }
    return 0;
  }

  // Every candidate restarts from this copy. The real world, play mode and playback byte are
  // restored afterwards, so the live game goes on untouched.
  saved = world;
  const int savedPlayMode = program.playMode;
  const int savedPlayback = replay.playbackInputByte;
  program.playMode = 1;  // the heroine reads the candidate input byte

  double bestScore = -1e18;
  int best = move_;
  int bestSurvived = 0;
  for (int m = 0; m < 9; ++m) {
    world = saved;
    int survived = options_.horizon;
    double worst = 1e9;
    for (int t = 0; t < options_.horizon; ++t) {
      // Shot is held in every simulated frame.
      replay.playbackInputByte = kMoves[m].replay | kReplayShot;
      PlayUpdate();
      // A changed miss count marks a death at frame t.
      if (world.player.missCount != saved.player.missCount) {
        survived = t;
        break;
      }
      if (world.session.gameMode != kModePlay) break;
      const double c = Clearance();
      if (c < worst) worst = c;
    }
    const double dist = std::hypot(world.player.playerX - tx, world.player.playerY - ty);
    // Survival dominates: 10000 per frame outlived against at most 2400 for clearance. With 12
    // frames survived and a worst clearance of 50, the score is 121500 minus the distance.
    double score = survived * 10000.0 + std::fmin(worst, 80.0) * 30.0 - dist;
    if (m == move_) score += 5.0;  // a little inertia against dithering
    if (score > bestScore) {
      bestScore = score;
      best = m;
      bestSurvived = survived;
    }
  }
  world = saved;
  program.playMode = savedPlayMode;
  replay.playbackInputByte = savedPlayback;
  *doomed = bestSurvived < options_.horizon / 2;
  return best;
}

uint32_t Pilot::PlayInput() {
  const PlayerState& p = world.player;
  uint32_t bits = kBtnShot;

  const bool near = ThreatNear(90.0);
  // A close bullet forces a decision every other frame; otherwise one comes every decideEvery
  // frames, and move_ is held in between.
  if ((near && frame_ % 2 == 0) || frame_ % options_.decideEvery == 0) {
    bool doomed = false;
    move_ = ChooseMove(&doomed);
    // A bomb is not pressed two frames running, so the button is released between presses.
    if (doomed && p.bombs > 0 && p.playerControl == kControlFull && !(lastBits_ & kBtnBomb)) {
      bits |= kBtnBomb;
    }
  }
  bits |= kMoves[move_].pad;

  if (p.boostGauge >= kBoostGaugeFull && p.boosting == 0 && !(lastBits_ & kBtnBoost)) {
    bits |= kBtnBoost;
  }
  // The laser for bosses, when nothing is close.
  if (IsBossStage(world.session.stageState) && !near) bits = (bits & ~kBtnShot) | kBtnLaser;
  return bits;
}

void ForgetHit() {
  PlayerState& p = world.player;
  // The flag is cleared only while the miss timer is zero and the heroine has full control.
  if (p.dyingFlag != 0 && p.missTimer == 0 && p.playerControl == kControlFull) p.dyingFlag = 0;
}

std::vector<uint32_t> DifficultyTaps(int difficulty) {
  std::vector<uint32_t> taps;
  if (difficulty == kEasy) taps.push_back(kBtnUp);
  // One Down for each step above kNormal, then Shot confirms.
  for (int d = kNormal; d < difficulty; ++d) taps.push_back(kBtnDown);
  taps.push_back(kBtnShot);
  return taps;
}

}  // namespace autopilot
