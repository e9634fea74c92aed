// The second boss's attack patterns. t is the firing slot's fireTimer, advanced modulo the
// pattern's period at the end of each call.

#include "enemies/enemy_access.h"
#include "assets/sounds.h"
#include "bosses/first_boss.h"
#include "bosses/second_boss.h"
#include "enemies/enemy_table.h"
#include "enemies/object_pool.h"
#include "math/trig.h"
#include "platform/platform.h"
#include "session/effects.h"
#include "session/world.h"
#include "shell/program_state.h"

namespace {

constexpr int kHead = 1;
constexpr int kBeamEmitter = 11;
constexpr int kGuardEmitter = 12;

constexpr int kBeamOff = 1;
constexpr int kBeamOn = 3;

constexpr int kEffectShrinkingRing = 16;
constexpr int kEffectShrinkingRingManiacs = 22;

bool Maniacs() { return program.difficulty >= kManiacs; }

void Advance(int& timer, int period) { timer = (timer + 1) % period; }

// The head points only into the lower half, between 0.05 and 0.45 turn.
double ClampedTarget() {
  const Enemy& head = Slot(kHead);
  const double g = AimAtPlayer(head.x, head.y);
  if (g > 0.45 || g < -0.25) return 0.45;
  if (g < 0.05) return 0.05;
  return g;
}

// An even ring of 19 from the muzzle with one line on the heroine.
void MuzzleRing() {
  const double mx = SecondBossMuzzleX(), my = SecondBossMuzzleY();
  SpawnFan(mx, my, AimAtPlayer(mx, my), 18.0 / 19, 2, 19, 0, 0, 19);
}

struct PatternA {
  int turn, rest;
};
constexpr PatternA kPatternA[4] = {{200, 100}, {200, 100}, {60, 20}, {60, 70}};

constexpr SpokeVolley kPatternE[4] = {{3, 2, 3}, {3, 2, 3}, {4, 3, 4}, {4, 3, 4}};

struct PatternF {
  int rings;
  double count, speed, speedStep, turn;
};
constexpr PatternF kPatternF[4] = {{7, 7, 1.4, 0.06, 0.07},
                                   {7, 7, 1.4, 0.06, 0.07},
                                   {7, 9, 1.8, 0.12, 0.07},
                                   {10, 13, 1.8, 0.08, 0.11}};

struct PatternL {
  double count, speed;
  int period;
};
constexpr PatternL kPatternL[4] = {{5, 1.2, 40}, {5, 1.2, 40}, {9, 2, 30}, {13, 2, 20}};

}  // namespace

double SecondBossMuzzleX() {
  const Enemy& head = Slot(kHead);
  return head.x + 180 * gmath::Cos(2 * kPi * head.angle);
}

double SecondBossMuzzleY() {
  const Enemy& head = Slot(kHead);
  return head.y + 180 * gmath::Sin(2 * kPi * head.angle);
}

// A: turn to the heroine, announce with a shrinking ring, then one large bullet (on Maniacs
// the beam for 50 frames).
void SecondBossPatternA() {
  Enemy& head = Slot(kHead);
  const PatternA& p = kPatternA[DifficultyLevel()];
  const int t = head.fireTimer;
  if (t == 0) head.aim2 = (ClampedTarget() - head.angle) / p.turn;
  if (t < p.turn) head.angle += head.aim2;
  if (t == p.turn) {
    const int kind = Maniacs() ? kEffectShrinkingRingManiacs : kEffectShrinkingRing;
    SpawnEffect(kind, SecondBossMuzzleX(), SecondBossMuzzleY(), 50);
  }
  if (t == p.turn + 50) {
    if (Maniacs()) {
      Slot(kBeamEmitter).state = kBeamOn;
    } else {
      PlayOnce(snd.boss_shot);
      SpawnBulletLow(SecondBossMuzzleX(), SecondBossMuzzleY(), head.angle, 0, 3, 0, 3);
    }
  }
  if (Maniacs() && t == 160) Slot(kBeamEmitter).state = kBeamOff;
  Advance(head.fireTimer, p.turn + p.rest + 50);
}

// B: turn to the heroine's side, then sweep towards straight down, firing (on Maniacs the
// beam stays on through the sweep).
void SecondBossPatternB() {
  Enemy& head = Slot(kHead);
  const double sweep = DifficultyLevel() >= 2 ? 0.0011 : 0.001;
  const int t = head.fireTimer;
  if (t == 0) {
    Slot(kBeamEmitter).state = kBeamOff;
    const double g = AimAtPlayer(head.x, head.y);
    double target;
    if (g >= -0.25 && g <= 0.25) {
      target = 0.05;
      head.fireTimer2 = 1;
    } else {
      target = 0.45;
      head.fireTimer2 = -1;
    }
    head.aim2 = (target - head.angle) / 80;
  }
  if (t > 0 && t < 80) head.angle += head.aim2;
  if (t == 80) {
    head.aim2 = head.fireTimer2 >= 0 ? sweep : -sweep;
    if (Maniacs()) {
      PlayOnce(snd.boss_shot);
      Slot(kBeamEmitter).state = kBeamOn;
    }
  }
  if (t > 80 && t < 280) {
    head.angle += head.aim2;
    if (!Maniacs() && t % 15 == 0) {
      PlayOnce(snd.boss_shot);
      SpawnBullet(SecondBossMuzzleX(), SecondBossMuzzleY(), head.angle, 0, 3, 0, 3);
    }
  }
  if (Maniacs() && t == 280) Slot(kBeamEmitter).state = kBeamOff;
  Advance(head.fireTimer, 380);
}

// C: turn to the heroine while firing rings every `step` frames.
void SecondBossPatternC(int step) {
  Enemy& head = Slot(kHead);
  const int t = head.fireTimer;
  if (t == 0) head.aim2 = (ClampedTarget() - head.angle) / 100;
  if (t < 100) {
    head.angle += head.aim2;
    if (t % step == 0) MuzzleRing();
  }
  Advance(head.fireTimer, 200);
}

// D: the head spins a full turn in 200 frames, ringing every `period` frames.
void SecondBossPatternD(int period) {
  Enemy& head = Slot(kHead);
  if (head.fireTimer == 0) MuzzleRing();
  head.angle += 0.005;
  Advance(head.fireTimer, period);
}

// E: the beam emitter rides an ellipse above the head and fires rotating spokes.
void SecondBossPatternE() {
  Enemy& e = Slot(kBeamEmitter);
  EllipseFlight(e);
  if (e.fireTimer == 0) FireSpokes(e, kPatternE[DifficultyLevel()]);
  e.angle += 0.006;
  Advance(e.fireTimer, 10);
}

// F: rings at rising speeds, turned a little further each volley.
void SecondBossPatternF(int slot, double direction) {
  Enemy& e = Slot(slot);
  const PatternF& p = kPatternF[DifficultyLevel()];
  if (e.fireTimer == 0) {
    for (int i = 0; i < p.rings; ++i) {
      SpawnFan(e.x, e.y, e.aim, 1 - 1 / p.count, p.speed + i * p.speedStep, p.count, 0, 0, 15);
    }
    e.aim += direction * p.turn;
  }
  Advance(e.fireTimer, 46);
}

// G: ten aimed fans, each faster and turned a little further.
void SecondBossPatternG(int slot, double count, double spread, double speedStep, double turn) {
  Enemy& e = Slot(slot);
  if (program.difficulty >= kManiacs) {
    count += 4;
    spread += 0.05;
  }
  const int t = e.fireTimer;
  if (t == 0) e.aim = AimAtPlayer(e.x, e.y);
  const int q = t / 4;
  if (q < 10 && t % 4 == 0) {
    SpawnFan(e.x, e.y, e.aim + q * turn, spread, 2 + q * speedStep, count, 0, 0, 8);
  }
  Advance(e.fireTimer, 240);
}

// H: aimed triples that speed up as they fly.
void SecondBossPatternH(int slot) {
  Enemy& e = Slot(slot);
  const int t = e.fireTimer;
  if (t < 70 && t % 3 == 0) SpawnFan(e.x, e.y, AimAtPlayer(e.x, e.y), 0.08, 5, 3, 0, 0.01, 5);
  Advance(e.fireTimer, 120);
}

// J: `fans` fans evenly round the circle, turned by `step` each volley.
void SecondBossPatternJ(int slot, int type, double count, int fans, int period, double spread,
                        double step, double speed) {
  Enemy& e = Slot(slot);
  if (e.fireTimer == 0) {
    for (int i = 0; i < fans; ++i) {
      SpawnFan(e.x, e.y, e.aim + static_cast<double>(i) / fans, spread, speed, count, 0, 0, type);
    }
    e.aim += step;
  }
  Advance(e.fireTimer, period);
}

// K: an even ring of 17 from a turning aim.
void SecondBossPatternK(int slot, int type, int period, double step, double speed) {
  Enemy& e = Slot(slot);
  if (e.fireTimer == 0) SpawnFan(e.x, e.y, e.aim, 16.0 / 17, speed, 17, 0, 0, type);
  e.aim += step;
  Advance(e.fireTimer, period);
}

// L: a destroyed pod keeps firing aimed fans from where it stood.
void SecondBossPatternL(int slot) {
  Enemy& e = Slot(slot);
  const PatternL& p = kPatternL[DifficultyLevel()];
  if (e.fireTimer == 0) SpawnFan(e.x, e.y, AimAtPlayer(e.x, e.y), 0.3, p.speed, p.count, 0, 0, 12);
  Advance(e.fireTimer, p.period);
}

// M: the guard's answer to a heroine above the head's centre: 19 large bullets.
void SecondBossPatternM() {
  Enemy& e = Slot(kGuardEmitter);
  if (e.fireTimer == 0) SpawnFan(e.x, e.y, AimAtPlayer(e.x, e.y), 0.25, 6, 19, 0, 0, 1);
  Advance(e.fireTimer, 100);
}
