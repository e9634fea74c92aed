// Everything a game's recorded input determines, in one value: a replay or the
// autopilot's look-ahead copies it, and a new game resets it in one call.
// Holds no pointers and allocates nothing, so `World copy = world;` is a full snapshot.
#pragma once

#include "bosses/boss_state.h"
#include "bosses/first_boss.h"
#include "bosses/second_boss.h"
#include "enemies/enemy_table.h"
#include "enemies/object_pool.h"
#include "player/player_state.h"
#include "scoring/score.h"
#include "session/background.h"
#include "session/effects.h"
#include "session/random.h"
#include "session/session_state.h"

struct World {
  RandomState rng;
  SessionState session;
  ObjectPool pool;
  EnemyTable enemies;
  PlayerState player;
  ScoreState score;
  EffectPool effects;
  BackgroundState background;
  FirstBossState firstBoss;
  SecondBossState secondBoss;
  BossState boss;

  void Reset() {
    rng.Reset();
    session.Reset();
    pool.Reset();
    enemies.Reset();
    player.Reset();
    score.Reset();
    effects.Reset();
    background.Reset();
    firstBoss.Reset();
    secondBoss.Reset();
    boss.Reset();
  }
};

extern World world;
