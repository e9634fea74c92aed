// The 200-slot effect pool (explosions, shock waves, screen clears, flashes, popups)
// and the 50 stage-3 background particles.
#pragma once

constexpr int kEffectSlots = 200;
constexpr int kParticleSlots = 50;

struct Effect {
  int active;
  int kind;
  int timer;
  int param;  // animation loops (-1 for ever) or a length in frames, by kind
  char text[16];
  double x, y;  // kind 32: y is the delay in frames
};

struct BackgroundParticle {
  int active;
  int timer;
  int kind;
  double x, y;
  double spin;  // turns per frame, or a fixed angle in turns
};

struct EffectPool {
  Effect effects[kEffectSlots];
  BackgroundParticle particles[kParticleSlots];

  void Reset() { *this = EffectPool{}; }
  void ClearEffects();
  void ClearParticles();
};

// Effect kinds others spawn.
constexpr int kEffectMyBomb = 1;
constexpr int kEffectBombLarge = 2;
constexpr int kEffectBombMedium = 3;
constexpr int kEffectFireSmoke = 5;
constexpr int kEffectLaserHit = 9;
constexpr int kEffectShotHit = 10;
constexpr int kEffectShockGrow = 13;
constexpr int kEffectAura = 15;
constexpr int kEffectClearSparks = 30;
constexpr int kEffectClearToItems = 31;
constexpr int kEffectClearDelayed = 32;
constexpr int kEffectClearToHomingItems = 33;
constexpr int kEffectScorePopup = 40;
constexpr int kEffectTallyPopup = 41;
constexpr int kEffectBulletEnd = 50;
constexpr int kEffectWhiteFlash = 60;
constexpr int kEffectBlackFlash = 61;

// Takes the lowest free slot; -1 (nothing created) when all 200 are busy.
int SpawnEffect(int kind, double x, double y, int param);
int SpawnScorePopup(double x, double y, const char* text);
int SpawnTallyPopup(double x, double y, const char* text);
// Runs every live effect once: its rule (draw or screen clear), then timer + 1.
void DrawEffects();

void SpawnDebrisParticle();
void SpawnFlashParticle();
void MoveParticles();
void DrawParticles();
