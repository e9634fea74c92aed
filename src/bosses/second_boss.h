// State of the stage-2 boss: a giant head (enemy slot 1) set into the scenery, six turrets
// on it (slots 2 to 7), a beam emitter (11) and a guard emitter (12) at its centre, and
// the homing missiles of the upper pair (slots 200 to 399).
#pragma once

struct Enemy;

// Boss phases: which band's script has started; they also pick the head's picture.
constexpr int kSecondBossWaiting = 0;
constexpr int kSecondBossFirstBand = 1;
constexpr int kSecondBossMiddleBand = 2;
constexpr int kSecondBossFinalBand = 3;
constexpr int kSecondBossDying = 10;

// Turrets carry the picture size and item count of their enemy types; the set-up fixes them
// so the revenge volley does not depend on what the slots held during stage 2.
constexpr int kSecondBossTurretWidth = 64;
constexpr int kSecondBossTurretHeight = 64;
constexpr int kSecondBossGunItemCount = 3;   // type 40
constexpr int kSecondBossPodItemCount = 4;   // type 45

struct SecondBossState {
  int bodyFullHealth = 0;  // the reference for the health bands
  int phase = 0;
  int deathTimer = 0;  // frames since the dying sequence started
  int allTurretsDestroyed = 0;
  int firstBandStep = 0;
  int middleBandStep = 0;
  int finalBandStep = 0;
  int scriptCounter = 0;  // frames since the last ResetPartPatterns

  void Reset() { *this = SecondBossState{}; }
};

// The stage state of the fight.
constexpr int kSecondBossStageState = 25;

void SetUpSecondBoss();
void UpdateSecondBoss();
void DrawSecondBoss();
// The collision pass's test of the beam (while it is on) against the heroine.
void SecondBossBeamAgainstPlayer();

// One frame of a missile: straight for its first 40 drawn frames, then turning towards the
// heroine by at most 0.008 turn a frame.
void SteerMissile(Enemy& missile);

// Restart the parts' patterns (slots 2 and up) and the script's frame count.
void ResetPartPatterns();
// The same for the head too, and the beam off.
void ResetBossPatterns();

// The attack patterns, each one frame of the firing slot (second_boss_patterns.cpp).
void SecondBossPatternA();
void SecondBossPatternB();
void SecondBossPatternC(int step);
void SecondBossPatternD(int period);
void SecondBossPatternE();
void SecondBossPatternF(int slot, double direction);
void SecondBossPatternG(int slot, double count, double spread, double speedStep, double turn);
void SecondBossPatternH(int slot);
void SecondBossPatternJ(int slot, int type, double count, int fans, int period, double spread,
                        double step, double speed);
void SecondBossPatternK(int slot, int type, int period, double step, double speed);
void SecondBossPatternL(int slot);
void SecondBossPatternM();

// Where the head's muzzle is: 180 pixels out along its direction.
double SecondBossMuzzleX();
double SecondBossMuzzleY();
