// Small helpers shared by the enemy and boss code.
#pragma once

#include "assets/sounds.h"
#include "enemies/enemy_table.h"
#include "platform/platform.h"
#include "session/world.h"

constexpr double kPi = 3.14159265358979323846;

inline Enemy& Slot(int slot) { return world.enemies.records[slot]; }

// Plays a sound effect once, from its start.
inline void PlayOnce(int sound) { PlaySound(sound, kPlayOnce, true); }
