// Stand-ins for values other subsystems have not published yet. Each is replaced by the
// owner's field as soon as it appears.
#pragma once

namespace pending {
struct Values {
  int bossBarrier;
  int bossPresent;
  int gameMode;
  int stageState;
  int enemyChain;
};
inline Values values{};
}  // namespace pending

inline int& BossBarrierRef() { return pending::values.bossBarrier; }
inline int& BossPresentRef() { return pending::values.bossPresent; }
inline int& GameModeRef() { return pending::values.gameMode; }
inline int& StageStateRef() { return pending::values.stageState; }
inline int& EnemyChainRef() { return pending::values.enemyChain; }
// Keeps a copy of the screen for the continue prompt.
inline void CaptureContinueScreen() {}
