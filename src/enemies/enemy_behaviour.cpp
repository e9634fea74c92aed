/*
 * Drives the movement and firing of ordinary enemies. ActEnemy switches on an enemy's type, moves
 * it where that type needs it, then calls a firing pattern. Each pattern keeps its phase in
 * fireTimer, and some keep a second cycle in fireTimer2, with Advance wrapping both modulo a
 * period. Difficulty values come from ByLevel, which gives Hard and Maniacs one shared column.
 * Directions are in turns, and ChaseStep steers an enemy towards the heroine at a limited rate of
 * turn.
 */
#include "enemies/enemy_access.h"
#include "enemies/enemy_behaviour.h"

#include <cmath>

#include "enemies/enemy_table.h"
#include "enemies/object_pool.h"
#include "math/trig.h"
#include "session/world.h"
#include "shell/program_state.h"

namespace {

// The three columns of the difficulty tables: Easy, Normal, Hard and Maniacs.
enum class Level { kEasy, kNormal, kHardPlus };

Level CurrentLevel() {
  // Any difficulty from Hard upwards shares the hard column, and anything at or below Easy takes
  // the easy one.
  if (program.difficulty >= kHard) return Level::kHardPlus;
  if (program.difficulty <= kEasy) return Level::kEasy;
  return Level::kNormal;
}

template <typename T>
T ByLevel(T easy, T normal, T hardPlus) {
  switch (CurrentLevel()) {
    case Level::kEasy: return easy;
    case Level::kNormal: return normal;
    default: return hardPlus;
  }
}

bool HardPlus() { return CurrentLevel() == Level::kHardPlus; }

double Aimed(const Enemy& e) { return AimAtPlayer(e.x, e.y); }

// The timer counts 0 to period - 1, so a pattern tests t against frames inside that range.
void Advance(int& t, int period) { t = (t + 1) % period; }

// 1 (10, 11): an aimed shot.
void Pattern1(Enemy& e) {
  if (e.fireTimer == 0) {
    SpawnFan(e.x, e.y, Aimed(e), 0.02, ByLevel(2, 2, 4), ByLevel(1, 1, 3), 0, 0, 13);
  }
  Advance(e.fireTimer, ByLevel(100, 100, 30));
}

// 2 (15): a short burst of aimed shots.
void Pattern2(Enemy& e) {
  const int t = e.fireTimer;
  // Easy fires at frames 0 and 100 only. Normal and above fire at 0, 40 and 80 of the 320-frame
  // cycle.
  const int q = CurrentLevel() == Level::kEasy ? 100 : 40;
  if (t < 120 && t % q == 0) SpawnFan(e.x, e.y, Aimed(e), 0.03, 3, HardPlus() ? 3 : 1, 0, 0, 13);
  Advance(e.fireTimer, 320);
}

// 3 (20, 25, 28): fans at one aim, then the sway around the arrival point.
void Pattern3(Enemy& e) {
  const int t = e.fireTimer;
  const int k = ByLevel(10, 10, 6);
  if (t == 0) e.aim = Aimed(e);
  if (t < 30 && t % k == 0) SpawnFan(e.x, e.y, e.aim, 0.2, ByLevel(3, 3, 4), ByLevel(3, 3, 5), 0, 0, 5);
  // The sway centres on the arrival point: 50 pixels across and 5 up or down, once every 200
  // frames.
  e.aim3 += 0.005;
  e.x = e.pathToX + 50 * gmath::Sin(2 * kPi * e.aim3);
  e.y = e.pathToY - 5 * gmath::Cos(2 * kPi * e.aim3);
  Advance(e.fireTimer, ByLevel(60, 60, 46));
}

// 4 (30): fans straight down.
void Pattern4(Enemy& e) {
  const int t = e.fireTimer;
  if (HardPlus()) {
    // On Hard and Maniacs, five fans fall on frames 0 to 20, faster than the single
    // lower-difficulty fan.
    if (t < 25 && t % 5 == 0) SpawnFan(e.x, e.y + 20, 0.25, 0.05, e.speed + 2, 3, 0, 0, 9);
  } else if (t == 0) {
    SpawnFan(e.x, e.y + 20, 0.25, 0.05, e.speed + 1, ByLevel(2, 3, 3), 0, 0, 9);
  }
  Advance(e.fireTimer, ByLevel(200, 100, 75));
}

// 5 (35): two shots to the sides, and a fan down on Hard and Maniacs.
void Pattern5(Enemy& e) {
  if (e.fireTimer == 0) {
    SpawnBullet(e.x, e.y, 0, 0, 3, 0, 19);
    SpawnBullet(e.x, e.y, 0.5, 0, 3, 0, 19);
    if (HardPlus()) SpawnFan(e.x, e.y + 20, 0.25, 0.05, e.speed + 1, 3, 0, 0, 9);
  }
  Advance(e.fireTimer, ByLevel(60, 20, 20));
}

// 6 (40) and 7 (45): an even ring, or on Hard and Maniacs a quick run of near-rings.
void RingPattern(Enemy& e, int type, double speed, int n, int period, double hardSpread,
                 double hardSpeed, int hardCount, int hardPeriod) {
  const int t = e.fireTimer;
  if (HardPlus()) {
    if (t < 10 && t % 2 == 0) SpawnFan(e.x, e.y, Aimed(e), hardSpread, hardSpeed, hardCount, 0, 0, type);
    Advance(e.fireTimer, hardPeriod);
    return;
  }
  if (t == 0) SpawnFan(e.x, e.y, Aimed(e), 1 - 1.0 / n, speed, n, 0, 0, type);
  Advance(e.fireTimer, period);
}

void Pattern6(Enemy& e) {
  const bool easy = CurrentLevel() == Level::kEasy;
  // Easy gives a ring of 12 every 100 frames and Normal a ring of 20 every 80. On Hard and
  // Maniacs, five near-rings of 25 fire on frames 0 to 8 of a 30-frame cycle.
  RingPattern(e, 11, 3, easy ? 12 : 20, easy ? 100 : 80, 0.96, 4, 25, 30);
}

void Pattern7(Enemy& e) {
  const bool easy = CurrentLevel() == Level::kEasy;
  RingPattern(e, 12, 2, easy ? 7 : 11, easy ? 200 : 170, 14.0 / 15, 3, 15, 60);
}

// 8 (50): rings from both guns, and a large aimed shot on its own cycle.
void Pattern8(Enemy& e) {
  const int n = ByLevel(20, 30, 21);
  // On Hard and Maniacs each gun fires three rings of 21, at speeds 3, 3.2 and 3.4.
  const int r = ByLevel(1, 1, 3);
  const double i = 0.2;
  if (e.fireTimer == 0) {
    const double aim = Aimed(e);
    for (int k = 0; k < r; ++k) {
      SpawnFan(e.x - 23, e.y - 6, aim, 1 - 1.0 / n, 3 + k * i, n, 0, 0, 6);
      SpawnFan(e.x + 22, e.y - 6, aim, 1 - 1.0 / n, 3 + k * i, n, 0, 0, 6);
    }
  }
  Advance(e.fireTimer, ByLevel(100, 80, 30));
  // fireTimer2 runs its own cycle, so the large shot drifts in and out of step with the rings.
  if (e.fireTimer2 == 0) SpawnBulletLow(e.x, e.y + 6, Aimed(e), 0, 5, 0, 1);
  Advance(e.fireTimer2, ByLevel(140, 100, 100));
}

// 9 (55): swaying fans upwards from both guns, and a large aimed shot.
void Pattern9(Enemy& e) {
  const int t = e.fireTimer;
  if (t % 2 == 0) {
    // w swings up to 0.08 turn over the 300-frame cycle. The two guns take it with opposite signs,
    // so their fans mirror each other.
    const double w = 0.08 * gmath::Sin(2 * kPi * t / 300);
    SpawnFan(e.x - 23, e.y - 6, 0.75 + w, 2.0 / 3, 3, 3, 0, 0, 19);
    SpawnFan(e.x + 22, e.y - 6, 0.75 - w, 2.0 / 3, 3, 3, 0, 0, 19);
  }
  Advance(e.fireTimer, 300);
  if (e.fireTimer2 == 0) SpawnBulletLow(e.x, e.y + 6, Aimed(e), 0, 2, 0, 2);
  Advance(e.fireTimer2, 50);
}

// 10 (56): two curving fans.
void Pattern10(Enemy& e) {
  if (e.fireTimer == 0) {
    const double a = ByLevel(0.08, 0.08, 0.15);
    const double s = ByLevel(3, 3, 4);
    const int n = ByLevel(3, 3, 5);
    // The right gun at 0.2 and the left at 0.3 mirror each other about 0.25, and so do their
    // opposite-signed sixth arguments.
    SpawnFan(e.x + 22, e.y - 6, 0.2, a, s, n, -0.0005, 0, 9);
    SpawnFan(e.x - 23, e.y - 6, 0.3, a, s, n, 0.0005, 0, 9);
  }
  Advance(e.fireTimer, ByLevel(22, 15, 9));
}

// An offset from the enemy's centre, and a firing angle in turns.
struct Shot {
  double dx, dy, angle;
};

// 11 to 14 (60, 61, 65, 66): two shots from the ends of the body, opposite ways.
void Pattern11Or12(Enemy& e, const Shot& a, const Shot& b) {
  if (e.fireTimer == 0) {
    const double s = ByLevel(3, 3, 4);
    if (HardPlus()) SpawnBullet(e.x, e.y, Aimed(e), 0, 4, 0, 7);
    SpawnBullet(e.x + a.dx, e.y + a.dy, a.angle, 0, s, 0, 7);
    SpawnBullet(e.x + b.dx, e.y + b.dy, b.angle, 0, s, 0, 7);
  }
  Advance(e.fireTimer, ByLevel(40, 20, 20));
}

void Pattern13Or14(Enemy& e, const Shot& a, const Shot& b) {
  const int t = e.fireTimer;
  if (t < 15 && t % 2 == 0) {
    SpawnBullet(e.x + a.dx, e.y + a.dy, a.angle, 0, 3, 0, 20);
    SpawnBullet(e.x + b.dx, e.y + b.dy, b.angle, 0, 3, 0, 20);
  }
  // The 15 added frames hold the shots on frames 0 to 14, so the rest from ByLevel follows them.
  Advance(e.fireTimer, ByLevel(40, 20, 14) + 15);
}

constexpr Shot kAcrossUp{-8, -13, 0.75};
constexpr Shot kAcrossDown{9, 13, 0.25};
constexpr Shot kUpDownRight{13, -8, 0};
constexpr Shot kUpDownLeft{-13, 9, 0.5};

// 15 (70): the ellipse, and a turning cross from four guns.
void Pattern15(Enemy& e) {
  // Position comes straight from animTimer: 100 pixels across and 30 up or down, one loop every
  // 60π ≈ 188 frames.
  e.x = 320 + 100 * gmath::Sin(e.animTimer / 30.0);
  e.y = 100 - 30 * gmath::Cos(e.animTimer / 30.0);
  if (e.fireTimer == 0) {
    for (int k = 0; k < 4; ++k) {
      // Four bullets a quarter turn apart make a cross from each gun. The aim then turns 0.05 per
      // volley, and floor keeps it within [0, 1).
      const double a = e.aim + k / 4.0;
      SpawnBullet(e.x - 33, e.y + 35, a, 0, 3, 0, 9);
      SpawnBullet(e.x + 33, e.y + 35, a, 0, 3, 0, 9);
      SpawnBullet(e.x - 51, e.y - 36, a, 0, 4, 0, 10);
      SpawnBullet(e.x + 49, e.y - 36, a, 0, 4, 0, 10);
    }
    const double next = e.aim + 0.05;
    e.aim = next - std::floor(next);
  }
  Advance(e.fireTimer, 10);
}

// 16 (75): only once badly damaged. Stage enemies have no maxHp and never fire.
void Pattern16(Enemy& e) {
  // A 100-hp enemy starts firing once below 50 hp. At exactly half it does not fire.
  if (e.maxHp <= 0 || static_cast<double>(e.hp) / e.maxHp >= 0.5) return;
  const int t = e.fireTimer;
  if (t == 0) e.aim = Aimed(e);
  if (t < 30 && t % 2 == 0) {
    SpawnFan(e.x - 51, e.y - 36, e.aim, 0.3, 4, 3, 0, 0, 11);
    SpawnFan(e.x + 49, e.y - 36, e.aim, 0.3, 4, 3, 0, 0, 11);
  }
  Advance(e.fireTimer, 80);
}

// 17 (96): interleaved fans from the middle and single shots from both sides.
void Pattern17(Enemy& e) {
  const int t = e.fireTimer;
  const int n = ByLevel(4, 5, 7);
  const double a = ByLevel(0.2, 0.2, 0.3);
  if (t == 0) {
    e.aim = AimAtPlayer(e.x, e.y);
    e.aim2 = AimAtPlayer(e.x - 30, e.y);
    e.aim3 = AimAtPlayer(e.x + 30, e.y);
  }
  if (t < 30 && t % 10 == 0) {
    // With n = 5 and a = 0.2, the fans on frames 0, 10 and 20 place bullets at 0, ±0.04 and ±0.08
    // about the aim. The n + 1 fans on frames 5, 15 and 25 fall in between, at ±0.02, ±0.06 and
    // ±0.1.
    SpawnFan(e.x, e.y, e.aim, a * (1 - 1.0 / n), 3, n, 0, 0, 5);
    SpawnFan(e.x - 30, e.y, e.aim2, 0.1, 3, 1, 0, 0, 20);
    SpawnFan(e.x + 30, e.y, e.aim3, 0.1, 3, 1, 0, 0, 20);
  }
  if (t < 30 && t % 10 == 5) SpawnFan(e.x, e.y, e.aim, a, 3, n + 1, 0, 0, 5);
  Advance(e.fireTimer, ByLevel(240, 200, 120) + 30);
}

// 18 (100), and 19 (105) in stage 2: a burst at one aim; the turret turns to the heroine.
void TurretBurst(Enemy& e, int k, int b, int period, int n) {
  const int t = e.fireTimer;
  if (t == 0) e.aim = Aimed(e);
  if (t < b && t % k == 0) SpawnFan(e.x, e.y, e.aim, 0.1, 4, n, 0, 0, 11);
  Advance(e.fireTimer, period);
}

void Pattern18(Enemy& e) {
  e.angle = Aimed(e);
  const int b = ByLevel(10, 10, 20);
  // The burst lasts b frames, and the period is the rest plus b, so the burst always fits.
  TurretBurst(e, ByLevel(4, 2, 2), b, ByLevel(100, 50, 40) + b, ByLevel(1, 1, 3));
}

void Pattern19(Enemy& e) {
  e.angle = Aimed(e);
  const int k = ByLevel(4, 2, 2);
  const int period = ByLevel(100, 50, 30) + 30;
  // Below a stageState of 30 this is the plain burst, with a fixed 30-frame length.
  if (world.session.stageState < 30) {
    TurretBurst(e, k, 30, period, ByLevel(1, 1, 3));
    return;
  }
  // Stage 3: on Hard and Maniacs a stream of lines opens every burst.
  const int t = e.fireTimer;
  if (t == 0) {
    e.aim = Aimed(e);
    if (HardPlus()) {
      // Ten three-bullet fans leave together, 0.1 apart in speed from 4 to 4.9, so they stretch
      // into lines.
      for (int i = 0; i < 10; ++i) SpawnFan(e.x, e.y, Aimed(e), 0.1, 4 + 0.1 * i, 3, 0, 0, 11);
    }
  }
  if (t < 30 && t % k == 0) SpawnFan(e.x, e.y, e.aim, 0.1, 4, 1, 0, 0, 11);
  Advance(e.fireTimer, period);
}

}  // namespace

void ChaseStep(Enemy& e, double turn, double speed) {
  const double g = Aimed(e);
  // heading is taken in radians and shifted by three quarters of a turn into turns.
  double h = (e.heading + 3 * kPi / 2) / (2 * kPi);
  // Within one step of the target, the angle snaps onto it.
  if (std::fabs(g - h) < turn) {
    e.angle = g;
  } else {
    // Shifting h by a whole turn when it is more than half a turn from g makes the step go the
    // short way round. For h = 0.9 and g = 0.1, h becomes -0.1, and the angle steps up by turn.
    if (h - 0.5 > g) {
      h -= 1;
    } else if (h + 0.5 < g) {
      h += 1;
    }
    e.angle = h <= g ? h + turn : h - turn;
  }
  e.x += gmath::Cos(2 * kPi * e.angle) * speed;
  e.y += gmath::Sin(2 * kPi * e.angle) * speed;
}

void FireWhileFlyingIn(Enemy& e) { Pattern10(e); }

void ActEnemy(Enemy& e) {
  switch (e.type) {
    case 10: Pattern1(e); break;
    case 11: {
      // The direction comes from the path endpoints, so the enemy flies a straight line at its
      // speed whatever its current position.
      const double dir = gmath::Atan2(e.pathToY - e.pathFromY, e.pathToX - e.pathFromX);
      e.x += gmath::Cos(dir) * e.speed;
      e.y += gmath::Sin(dir) * e.speed;
      Pattern1(e);
      break;
    }
    case 15:
      ChaseStep(e, 0.001, 2);
      // Only an enemy above y 350 fires; movement continues below it.
      if (e.y < 350) Pattern2(e);
      break;
    case 20: case 25: case 28: Pattern3(e); break;
    case 30:
      e.y += e.speed;
      Pattern4(e);
      break;
    case 35:
      e.y += e.speed;
      Pattern5(e);
      break;
    case 40:
      // Types 40 and 56 drift with the upper background, at a third and a half of its speed.
      e.y += world.background.upperSpeed / 3;
      if (e.y < 350) Pattern6(e);
      break;
    case 45:
      e.y += 1;
      if (e.y < 350) Pattern7(e);
      break;
    case 50: Pattern8(e); break;
    case 55: Pattern9(e); break;
    case 56:
      e.y += world.background.upperSpeed / 2;
      Pattern10(e);
      break;
    case 60: case 65:
      // Starting at or left of x 320 moves the enemy right, otherwise left. Types 61 and 66 use
      // the same rule vertically about y 240.
      if (e.pathFromX <= 320) {
        e.x += e.speed;
      } else {
        e.x -= e.speed;
      }
      if (e.type == 60) {
        Pattern11Or12(e, kAcrossUp, kAcrossDown);
      } else {
        Pattern13Or14(e, kAcrossUp, kAcrossDown);
      }
      break;
    case 61: case 66:
      if (e.pathFromY <= 240) {
        e.y += e.speed;
      } else {
        e.y -= e.speed;
      }
      if (e.type == 61) {
        Pattern11Or12(e, kUpDownRight, kUpDownLeft);
      } else {
        Pattern13Or14(e, kUpDownRight, kUpDownLeft);
      }
      break;
    case 70: Pattern15(e); break;
    case 75: Pattern16(e); break;
    case 80: ChaseStep(e, 0.01, 4); break;
    case 85: ChaseStep(e, 0.001, 1); break;
    case 96: Pattern17(e); break;
    case 100:
      // The turrets move with the background scroll, so they stay fixed to the scenery.
      e.y += world.background.scrollRate;
      Pattern18(e);
      break;
    case 105:
      e.y += world.background.scrollRate;
      Pattern19(e);
      break;
    default: break;
  }
}
