// State of the stage-1 boss: a winged body (enemy slot 1) with two wing pods (slots 2, 3)
// and a shadow (slot 0) that trails the body by one update.
#pragma once

struct Enemy;

// Boss phases.
constexpr int kFirstBossEntry = 0;
constexpr int kFirstBossFullHealth = 1;
constexpr int kFirstBossPodsFlyingOut = 2;
constexpr int kFirstBossPodsInPlace = 3;
constexpr int kFirstBossToCentre = 4;
constexpr int kFirstBossLastPhase = 5;
constexpr int kFirstBossDying = 10;

// Pods carry the picture size and item count of their enemy type; the set-up fixes them so
// the revenge volley does not depend on what the slot held during stage 1.
constexpr int kFirstBossPodWidth = 80;
constexpr int kFirstBossPodHeight = 80;
constexpr int kFirstBossPodItemCount = 10;

struct FirstBossState {
  int phase = 0;
  int deathTimer = 0;  // frames since the dying sequence started

  void Reset() { *this = FirstBossState{}; }
};

void SetUpFirstBoss();
void UpdateFirstBoss();

// The Maniacs volley of a destroyed enemy, from random points of its picture: two aimed
// bullets, then scattered ones up to 5 x itemCount. Used by both bosses' parts.
void FireRevengeBullets(const Enemy& e);

// x - floor(x): the part of a turn count in 0 <= f < 1.
double TurnFraction(double turns);

// Rotating spokes from the four gun ports of the first boss's body; the second boss's beam
// emitter fires the same. `spokes` bullets from each port, then the aim turns on.
struct SpokeVolley {
  int spokes;
  double lowerSpeed, upperSpeed;
};
void FireSpokes(Enemy& e, const SpokeVolley& volley);

// The ellipse above the field that the first boss's body and the second boss's emitter ride.
void EllipseFlight(Enemy& e);
