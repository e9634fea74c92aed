// The heroine's four weapons: shot volleys, the laser, the bomb and the boost's bullet
// cancelling; the collision and pick-up pass of the play update.
#pragma once

// Five shots at (playerX, playerY - 15), each into the first free slot; none when full.
void FireShotVolley();
// One laser segment at (playerX, playerY - 30), half-width by power.
void FireLaserSegment();
void EmptyLaserSegments();
// Shots fly along their angle; segments rise 30 a frame and follow her.
void MoveWeapons();

// The collision and pick-up pass (play update, after all movement): for every enemy slot
// the hit flag is cleared, then her body test and the weapon hits; then the object pool's
// test against her (bullets, beams, item pick-ups).
void CollisionPass();
// The weapon hits and her body test against one enemy slot.
void TestEnemyAgainstPlayer(int slot);

// Score of one hit. weapon: 0 shot, 1 laser close range, 2 laser segment.
constexpr int kHitShot = 0;
constexpr int kHitLaserClose = 1;
constexpr int kHitLaserSegment = 2;
int ScorePerHit(int weapon, int powerLevel, int bombs, int boosting);
// Hit points after a boosted laser hit on a boss: the fraction rule, truncated toward zero.
int BoostedLaserBossHp(int hp, int powerLevel, int difficulty, int stageState);
// True when the boss barrier stops weapon damage.
bool BarrierBlocks();

// Once a frame, before the effects and her sprite: laser length, shots, boost cancelling
// and the beam.
void DrawWeapons();
void UpdateLaserLength();
void CancelBulletsInBoost();

// Once a frame, after her sprite: the bomb's timeline (it runs in the draw).
void DrawBomb();
