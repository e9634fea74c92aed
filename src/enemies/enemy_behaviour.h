// Motions and fire patterns of the enemy types while they act.
#pragma once

struct Enemy;

// The type's motion, then its fire pattern (state 3).
void ActEnemy(Enemy& e);
// Type 56 fires while it flies in.
void FireWhileFlyingIn(Enemy& e);

// Turns the chaser towards the heroine by at most `turn` turns and moves it by `speed`.
void ChaseStep(Enemy& e, double turn, double speed);
