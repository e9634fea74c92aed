// State of the third boss and the extra boss: their counters, poses and the barrier.
// The bodies, wings, pods and parts themselves are enemy records.
#pragma once

// Indices into BossState::phaseStep. The third boss's phases 1 and 2 share their step
// with the extra boss's phases 1 and 2.
constexpr int kStepPhase1 = 0;
constexpr int kStepPhase2 = 1;
constexpr int kStepPhase3 = 2;
constexpr int kStepPhase4 = 3;

// Defeat states.
constexpr int kBossFighting = 0;
constexpr int kBossDefeated = 10;
constexpr int kBossLeaving = 11;  // third boss, normal route

struct BossState {
  int frameCounter;  // frames since the last pattern reset
  int defeatState;
  int defeatTimer;
  int phaseStep[4];
  int sharedHp;  // the lowest hit points among the boss's live slots

  int gunPose;     // 1 while a pattern runs
  int swordPose;   // 0 none, 1 start, 2 swinging, 3 raised, 4 cut, 5 cut running
  int piercePose;  // 0 none, 1 start, 2 raising, 3 raised, 4 strike, 5 strike running, 6 held
  int laughState;  // 0 none, 1 start, 2 opening, 3 laughing, 4 stop, 5 closing

  int orbSlot;       // the extra boss's latest sword orb (200..489), 0 before the first
  int emblemTimer;   // frames of the emblem's current unfolding or fading, advanced by the draw

  int bossPresent;  // the barrier switch
  int bossBarrier;  // 0 none, 1 up, 2..49 fading

  void Reset() { *this = BossState{}; }
};
