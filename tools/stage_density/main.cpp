// stage_density: runs the shipped stage scripts through the real enemy and bullet code,
// with a stand-in heroine at (320, 400) who wears down what flies in front of her, and
// prints how crowded the field gets. A tool for tuning the waves, not a verdict.
//
// Usage: stage_density [data folder's parent] [difficulty 4..7] [focused damage a frame]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "enemies/enemy_table.h"
#include "enemies/object_pool.h"
#include "platform/platform.h"
#include "session/background.h"
#include "session/stage_script.h"
#include "session/world.h"
#include "shell/program_state.h"

namespace {

struct Script {
  const char* name;
  int stage, firstSlot, offset;
};

constexpr Script kScripts[] = {
    {"stage11", 1, 0, 0},       {"stage12", 1, 100, 1200}, {"stage21", 2, 0, 0},
    {"stage22", 2, 30, 0},      {"stage23", 2, 40, 1000},  {"stage24", 2, 100, 0},
    {"stage26", 2, 300, 1200},  {"stage27", 2, 400, 0},    {"stage31", 3, 0, 3150},
    {"stage32", 3, 50, 0},      {"stage33", 3, 250, 1600}, {"stage34", 3, 350, 4200},
};

// Everything in the field takes a little from the spread shots; the lowest enemy in her
// column takes the focused damage.
constexpr double kSpreadDamage = 0.3;

bool InField(const Enemy& e) { return e.x > 120 && e.x < 520 && e.y > 0 && e.y < 440; }

void LoadStage(const std::string& root, int stage) {
  world.Reset();
  for (int slot = 0; slot < kEnemyCount; ++slot) ClearEnemy(slot);
  BackgroundState& b = world.background;
  world.session.stageState = stage * 10 - 1;
  b.upperSpeed = stage == 2 ? 1.0 : 2.0;
  b.scrollRate = stage == 1 ? 0.0 : stage == 2 ? 0.5 : -1.0;
  // The stage-2 strip pictures as generated.
  b.heightA = 1000;
  b.heightB = 3780;
  b.heightBase = 960;
  b.stripHeight = b.heightA + b.heightB;
  for (const Script& s : kScripts) {
    if (s.stage != stage) continue;
    LoadStageScript((root + "/data/stage/" + s.name + ".csv").c_str(), s.firstSlot, s.offset);
  }
}

void RunStage(const std::string& root, int stage, double focus) {
  LoadStage(root, stage);
  const int end = stage == 2 ? StageTwoEnd() : LargestAppearFrame() + (stage == 1 ? 480 : 801);
  world.session.stageState = stage * 10;
  world.player.playerX = 320;
  world.player.playerY = 400;
  std::vector<double> damage(kEnemyCount, 0.0);
  std::vector<int> woke(kEnemyCount, 0), entered(kEnemyCount, 0);
  int peak = 0, peakFrame = 0, windowPeak = 0;
  long total = 0;
  std::vector<int> windows;
  for (int frame = 1; frame <= end; ++frame) {
    world.session.stageFrame = frame;
    if (stage == 3) world.background.scrollRate = frame < 700 ? -1.0 : 10.0;
    for (Enemy& e : world.enemies.records) {
      e.prevX = e.x;
      e.prevY = e.y;
    }
    UpdateEnemies();
    UpdateObjectPool();
    int focused = -1;
    for (int i = 0; i < kEnemyCount; ++i) {
      Enemy& e = world.enemies.records[i];
      if (e.state < 1 || e.type == 0) continue;
      woke[i] = 1;
      if (!InField(e)) continue;
      entered[i] = 1;
      damage[i] += kSpreadDamage;
      if (std::fabs(e.x - world.player.playerX) < 80 &&
          (focused < 0 || e.y > world.enemies.records[focused].y)) {
        focused = i;
      }
    }
    if (focused >= 0) damage[focused] += focus;
    for (int i = 0; i < kEnemyCount; ++i) {
      Enemy& e = world.enemies.records[i];
      if (e.state >= 1 && damage[i] >= 1.0) {
        const int whole = static_cast<int>(damage[i]);
        e.hp -= whole;
        damage[i] -= whole;
      }
      const double dx = e.x - e.prevX, dy = e.y - e.prevY;
      e.heading = std::atan2(dx, -dy);
      e.moved = std::sqrt(dx * dx + dy * dy);
    }
    DrawEnemies();  // the openings of the gunboats and turrets finish in the draw
    int bullets = 0;
    for (const PoolObject& p : world.pool.objects) {
      if (p.active >= 1 && p.kind == 0 && p.x >= 120 && p.x <= 520 && p.y >= 0 && p.y <= 480) ++bullets;
    }
    total += bullets;
    if (bullets > peak) {
      peak = bullets;
      peakFrame = frame;
    }
    if (bullets > windowPeak) windowPeak = bullets;
    if (frame % 600 == 0 || frame == end) {
      windows.push_back(windowPeak);
      windowPeak = 0;
    }
  }
  std::printf("stage %d: %d frames (%.1f s), bullets on screen: peak %d at frame %d, mean %.1f\n",
              stage, end, end / 60.0, peak, peakFrame, static_cast<double>(total) / end);
  std::printf("  peak of each 10 s:");
  for (int w : windows) std::printf(" %d", w);
  std::printf("\n");
  for (int i = 0; i < kEnemyCount; ++i) {
    const Enemy& e = world.enemies.records[i];
    if (e.type == 0) continue;
    if (woke[i] == 0) std::printf("  slot %d (type %d) never woke\n", i, e.type);
    else if (entered[i] == 0) std::printf("  slot %d (type %d) never entered the field\n", i, e.type);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string root = argc > 1 ? argv[1] : ".";
  program.difficulty = argc > 2 ? std::atoi(argv[2]) : kNormal;
  const double focus = argc > 3 ? std::atof(argv[3]) : 4.0;
  SelectBackend(BackendKind::Headless);
  if (PlatformInit() != 0) return 1;
  for (int stage = 1; stage <= 3; ++stage) RunStage(root, stage, focus);
  PlatformEnd();
  return 0;
}
