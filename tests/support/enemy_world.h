// A fresh headless world for enemy and boss tests: every enemy record cleared and the
// heroine at (320, 440), open to hits.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "enemies/enemy_table.h"
#include "enemies/object_pool.h"
#include "session/world.h"
#include "shell/program_state.h"
#include "support/headless_env.h"

class EnemyWorldTest : public ::testing::Test {
 protected:
  void SetUp() override { StartWorld(kNormal); }
  void TearDown() override { program.difficulty = kNormal; }

  static void StartWorld(int difficulty) {
    StartHeadlessPlatform();
    world.Reset();
    program.difficulty = difficulty;
    for (int i = 0; i < kEnemyCount; ++i) ClearEnemy(i);
    world.player.playerX = 320;
    world.player.playerY = 440;
    world.player.playerControl = 2;
  }

  static Enemy& At(int slot) { return world.enemies.records[slot]; }
  static long long Score() { return std::atoll(world.score.score.digits); }
  static int CountPool(int kind) {
    int n = 0;
    for (const PoolObject& o : world.pool.objects) n += o.active >= 1 && o.kind == kind;
    return n;
  }
};
