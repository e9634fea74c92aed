// The boss barrier values the heroine's weapons and misses read and write; they live in
// the bosses' state (world.boss).
#pragma once

#include "session/world.h"

inline int& BossBarrierRef() { return world.boss.bossBarrier; }
inline int& BossPresentRef() { return world.boss.bossPresent; }
