// The third boss's attack patterns.
#include <cmath>

#include "enemies/enemy_access.h"
#include "assets/sounds.h"
#include "bosses/boss_framework.h"
#include "bosses/boss_patterns.h"
#include "enemies/enemy_table.h"
#include "enemies/object_pool.h"
#include "math/trig.h"
#include "platform/platform.h"
#include "session/world.h"
#include "shell/program_state.h"

using namespace boss_pattern;

namespace {

Enemy& Body() { return world.enemies.records[kBossBody]; }

bool HardOrHarder() { return program.difficulty >= kHard; }

// A straight boss beam downward from the body.
void BossBeam() {
  const Enemy& body = Body();
  PlaySound(snd.robe_laser, kPlayOnce, true);
  // The beam is a pooled bullet fired at 0.25 turn, straight down, from the body's current
  // position.
  SpawnPoolObject(kPoolBullet, kBeamType, 630, body.x, body.y, 0.25, 0, 5, 0);
}

// The circling sway T2-4 and T4-2 share.
void SwayBody(Enemy& body) {
  // The body traces a figure whose vertical bob runs at twice the horizontal rate. aim2 grows
  // 0.0035 a frame, so one full sway takes about 286 frames.
  body.x = 320 + 100 * gmath::Sin(2 * kPi * body.aim2);
  body.y = 90 + 10 * gmath::Cos(4 * kPi * body.aim2);
  body.aim2 += 0.0035;
}

// Releases a minion from each open pod: type 110 flies straight, 115 homes.
void MinionFromPod(int pod, int type, double angle) {
  const Enemy& body = Body();
  // The pods sit 100 pixels either side of the body at its height. The slot range passed to
  // SpawnPart depends on the minion type.
  const double x = pod == kLeftPod ? body.x - 100 : body.x + 100;
  if (type == 110) {
    SpawnPart(type, x, body.y, angle, 3, kFirstStraightMinion, kFirstHomingMinion);
  } else {
    SpawnPart(type, x, body.y, angle, 3, kFirstHomingMinion, kEnemyCount);
  }
}

// Wraps an angle that has just passed one turn back into range. It assumes the step that got there
// was less than a turn.
double KeepInTurn(double d) { return d >= 1 ? d - 1 : d; }

}  // namespace

namespace boss_pattern {

double AimFrom(double x, double y) {
  const PlayerState& p = world.player;
  // Returns the direction to the heroine in turns rather than radians, as every Fan and Ring here
  // expects.
  return gmath::Atan2(p.playerY - y, p.playerX - x) / (2 * kPi);
}

void Fan(double x, double y, double centre, double spread, double speed, int count, int type) {
  SpawnFan(x, y, centre, spread, speed, count, 0, 0, type);
}

void Ring(double x, double y, double centre, double speed, int n, int type) {
  // A spread of 1 - 1/n leaves the gap between the last and first bullet equal to the others. For
  // n = 4 the spread is 0.75 turn, giving bullets a quarter turn apart.
  SpawnFan(x, y, centre, 1 - 1.0 / n, speed, n, 0, 0, type);
}

void Single(double x, double y, double angle, double speed, int type) {
  // Zero spread and a count of one give a lone bullet.
  SpawnFan(x, y, angle, 0, speed, 1, 0, 0, type);
}

}  // namespace boss_pattern

void PatternT1_1(int slot) {
  Enemy& e = Slot(slot);
  const int k = ByDifficulty(16, 10, 10, 10);
  const int q = ByDifficulty(4, 4, 6, 8);
  const double v = ByDifficulty(3.0, 3.0, 3.5, 3.7);
  if (e.fireTimer % k == 0) {
    // The ring turns 0.02 turn each volley for the first 200 frames of the 400-frame cycle, then
    // turns back. With k of 10 that is 20 volleys each way. With k of 16 it is 13 forward and 12
    // back, so the ring drifts 0.02 turn each cycle.
    e.angle += e.fireTimer < 200 ? 0.02 : -0.02;
    Ring(e.x, e.y, e.angle, v, q, 6);
  }
  e.fireTimer = (e.fireTimer + 1) % 400;
}

void PatternT1_2(int wing, double x, double y) {
  Enemy& e = Slot(wing);
  // The wing slot only keeps time; the fan starts from the x, y passed in.
  if (e.fireTimer == 0) Fan(x, y, AimFrom(x, y), 0.3, 2.0, ByDifficulty(5, 7, 11, 15), 13);
  e.fireTimer = (e.fireTimer + 1) % 30;
}

void PatternT1_3(int wing, double x, double y, double swing) {
  Enemy& e = Slot(wing);
  if (e.fireTimer == 0) {
    // The centre swings 0.12 turn either side of straight down. aim advances by 0.1 × swing per
    // volley, so with swing 1 the sweep repeats every 10 volleys, and the sign of swing sets its
    // direction.
    Fan(x, y, 0.25 + 0.12 * gmath::Sin(2 * kPi * e.aim), 0.3, 2.0, ByDifficulty(5, 7, 11, 15), 14);
    e.aim += 0.1 * swing;
  }
  e.fireTimer = (e.fireTimer + 1) % 30;
}

void PatternT1_4() {
  Enemy& e = Body();
  if (e.fireTimer == 0) {
    const int n = ByDifficulty(5, 7, 7, 7);
    const double s = ByDifficulty(0.12, 0.08, 0.12, 0.12);
    const int q = ByDifficulty(3, 3, 5, 5);
    const double b = ByDifficulty(4.0, 4.0, 3.6, 3.6);
    const double aim = AimFrom(e.x, e.y);
    // All n fans share one aim and stack 0.3 apart in speed.
    for (int i = 0; i < n; ++i) Fan(e.x, e.y, aim, s, b + 0.3 * i, q, 15);
  }
  e.fireTimer = (e.fireTimer + 1) % ByDifficulty(84, 68, 68, 68);
}

int PatternT2_1() {
  Enemy& e = Body();
  // The volley grows by one bullet each cycle because fireTimer2 counts volleys. From fireTimer2
  // of 0, the first volley has m = 2 and w = 0.03. The result becomes 1 once m reaches 8 and stays
  // 1 while fireTimer2 keeps climbing.
  const int m = e.fireTimer2 + 2;
  const double w = (e.fireTimer2 + 1) * 0.03;
  const int cycle = ByDifficulty(120, 100, 100, 100);
  if (e.fireTimer == 0) {
    if (program.difficulty == kManiacs) BossBeam();
    for (int i = 0; i < m; ++i) {
      PlaySound(snd.robe_shot, kPlayOnce, true);
      const double aim = AimFrom(e.x, e.y);
      // The m-bullet fan has spread w - w/m and the (m+1)-bullet fan has spread w. Both have the
      // same spacing, w/m, and they fly 0.25 apart in speed.
      Fan(e.x, e.y, aim, w - w / m, 3.0 + 0.5 * i, m, 16);
      Fan(e.x, e.y, aim, w, 3.25 + 0.5 * i, m + 1, 16);
    }
    ++e.fireTimer2;
  }
  // On Maniacs this fires a second beam each cycle, on top of the one at frame 0.
  if (e.fireTimer == cycle / 2 && HardOrHarder()) BossBeam();
  e.fireTimer = (e.fireTimer + 1) % cycle;
  return m >= 8 ? 1 : 0;
}

void PatternT2_2() {
  Enemy& body = Body();
  Enemy& left = Slot(kLeftPod);
  Enemy& right = Slot(kRightPod);
  if (body.fireTimer == 0) {
    for (int pod = kLeftPod; pod <= kRightPod; ++pod) {
      if (Slot(pod).state < 4) continue;
      // Every 4 frames, each pod in state 4 or above is marked 5 and releases a straight minion
      // downward.
      Slot(pod).state = 5;
      MinionFromPod(pod, 110, 0.25);
    }
  }
  if (body.fireTimer2 == 0 && (left.state >= 4 || right.state >= 5)) {
    SpawnFan(body.x, body.y, AimFrom(body.x, body.y), 0.45, 2.0, ByDifficulty(13, 17, 23, 27), 0,
             0.03, 6);
  }
  body.fireTimer = (body.fireTimer + 1) % 4;
  body.fireTimer2 = (body.fireTimer2 + 1) % ByDifficulty(15, 10, 7, 5);
  body.x = 320 + 100 * gmath::Sin(2 * kPi * body.angle);
  body.y = 100 - 10 * gmath::Cos(2 * kPi * body.angle);
  // The fmod keeps the path angle within one turn.
  body.angle = std::fmod(body.angle + 0.003, 1.0);
}

void PatternT2_3() {
  Enemy& e = Body();
  const int k = ByDifficulty(10, 10, 5, 3);
  if (e.fireTimer % k == 0) {
    const double a = program.difficulty == kManiacs ? 0.1 : 0.12;
    // The two mirrored fans, centred near 0.45 and 0.05 turn, swing together on a 500-frame sine.
    const double s = a * gmath::Sin(2 * kPi * e.fireTimer / 500);
    Fan(e.x, e.y, 0.45 + s, 0.25, 4.8, 9, 5);
    Fan(e.x, e.y, 0.05 + s, 0.25, 4.8, 9, 5);
  }
  constexpr double kSlow = 2.1599999999999997;
  if (e.fireTimer2 == 0) {
    for (double c : {0.15, 0.25, 0.35}) Fan(e.x, e.y, c, 0.05, kSlow, 15, 12);
  }
  if (e.fireTimer2 == 30) {
    for (double c : {0.4, 0.3, 0.2, 0.1}) Fan(e.x, e.y, c, 0.05, kSlow, 15, 12);
  }
  e.fireTimer = (e.fireTimer + 1) % 500;
  e.fireTimer2 = (e.fireTimer2 + 1) % ByDifficulty(100, 80, 60, 48);
}

void PatternT2_4() {
  Enemy& body = Body();
  const int t = body.fireTimer;
  // The aim is fixed at frame 0, so the ten fans at frames 0 to 36 share it. Each fan turns 0.002
  // further and flies 0.3 faster than the one before.
  if (t == 0) body.aim = AimFrom(body.x, body.y);
  if (t % 4 == 0 && t <= 36) {
    const int k = t / 4;
    Fan(body.x, body.y, body.aim + 0.002 * k, 0.2, 3.0 + 0.3 * k, 5, 7);
  }
  for (int pod = kLeftPod; pod <= kRightPod; ++pod) {
    Enemy& p = Slot(pod);
    if (p.state >= 4 && p.fireTimer % 30 == 0) {
      p.state = 5;
      MinionFromPod(pod, 115, body.aim);
    }
    // Each pod's timer runs whatever its state, so a pod that reaches state 4 fires once its own
    // count next hits a multiple of 30.
    ++p.fireTimer;
  }
  body.fireTimer = (t + 1) % 60;
  SwayBody(body);
}

int PatternT3_1() {
  Enemy& e = Body();
  BossState& b = world.boss;
  const int n = e.fireTimer2 + (HardOrHarder() ? 6 : 3);
  // fireTimer is a sequence. Step 0 raises the sword pose and step 1 waits until the pose reaches
  // 3 with animTimer at least 20. Step 2 swings and fires, and steps 7, 12 and 17 add aimed lines.
  // After 98 steps the sequence restarts at 0.
  if (e.fireTimer == 0) {
    b.swordPose = 1;
    e.fireTimer = 1;
    return 0;
  }
  if (e.fireTimer == 1) {
    if (b.swordPose != 3 || e.animTimer < 20) return 0;
    e.fireTimer = 2;
  }
  int done = 0;
  const int k = e.fireTimer2;
  switch (e.fireTimer) {
    case 2: {
      PlaySound(snd.robe_sword, kPlayOnce, true);
      b.swordPose = 4;
      const double aim = AimFrom(e.x, e.y);
      // The speeds come to 4.8 + 1.2i. The cases below run on later calls, so k and n there
      // already include this increment.
      for (int i = 0; i < n; ++i) Fan(e.x, e.y, aim, 0.2, (0.005 * i + 0.02) * 240, 9, 15);
      ++e.fireTimer2;
      break;
    }
    case 7: Fan(e.x, e.y, AimFrom(e.x, e.y), 0.1, 4.8, 2, 6); break;
    case 12: Fan(e.x, e.y, AimFrom(e.x, e.y), 0.005 * k, 4.8, k + 2, 6); break;
    case 17:
      Fan(e.x, e.y, AimFrom(e.x, e.y), 0.01 * k, 4.8, 2 * k + 3, 6);
      // Below Hard, starting from fireTimer2 of 0, step 17 sees n = 4 in the first cycle, so the
      // result becomes 1 in the sixth cycle.
      if (n >= (HardOrHarder() ? 12 : 9)) done = 1;
      break;
    default: break;
  }
  e.fireTimer = (e.fireTimer + 1) % 98;
  return done;
}

// T3-2 and T3-3: a part riding up and down one side, firing across.
static void SideRider(int slot, double x, double centre, double phase) {
  Enemy& e = Slot(slot);
  if (e.fireTimer == 0) {
    const int q = ByDifficulty(1, 1, 5, 5);
    for (int i = 0; i < q; ++i) Fan(e.x, e.y, centre, 0, 2.4 + 0.3 * i, 1, 11);
  }
  e.fireTimer = (e.fireTimer + 1) % ByDifficulty(12, 8, 8, 8);
  e.x = x;
  // x stays fixed while y runs from 0 to 480 and back, once every 1/0.003 ≈ 333 frames. A phase of
  // π puts the two riders at opposite ends.
  e.y = 240 - 240 * gmath::Cos(2 * kPi * e.aim + phase);
  e.aim += 0.003;
}

void PatternT3_2() { SideRider(10, 130, 0, 0); }

// This rider's centre of 0.5 turn fires leftwards, opposite to the rider at x 130.
void PatternT3_3() { SideRider(20, 510, 0.5, kPi); }

void PatternT3_4() {
  Enemy& e = Body();
  if (e.fireTimer < 10 && e.fireTimer % 2 == 0) {
    const int q = program.difficulty == kManiacs ? 5 : 1;
    // Bullets fall straight down on frames 0, 2, 4, 6 and 8 of each cycle, while the body sways
    // 200 pixels either side.
    for (int i = 0; i < q; ++i) SpawnBullet(e.x, e.y, 0.25, 0, 2.4 + 0.2 * i, 0, 6);
  }
  e.fireTimer = (e.fireTimer + 1) % ByDifficulty(20, 15, 15, 15);
  e.x = 320 + 200 * gmath::Sin(2 * kPi * e.aim);
  e.y = 100 - 10 * gmath::Cos(2 * kPi * e.aim);
  e.aim += 0.003;
}

void PatternT3_5(int slot, double phase) {
  Enemy& e = Slot(slot);
  if (e.fireTimer == 0) {
    const int q = program.difficulty == kManiacs ? 9 : 11;
    SpawnBullet(e.x, e.y, e.aim, 0, 2.4, 0, q);
    SpawnBullet(e.x, e.y, e.aim2, 0, 2.4, 0, q);
  }
  e.fireTimer = (e.fireTimer + 1) % ByDifficulty(5, 4, 3, 3);
  // aim spins once every 50 frames and aim2 once every 200, so the two streams keep drifting
  // relative to each other.
  e.aim = KeepInTurn(e.aim + 0.02);
  e.aim2 = KeepInTurn(e.aim2 + 0.005);
  e.x = 320 + 100 * gmath::Sin(2 * kPi * e.aim3 + phase);
  // The part circles an ellipse 100 pixels wide either side and a third as tall. phase sets its
  // starting point, and the sign of angle mirrors its spin.
  e.y = 100 - 100 * gmath::Cos(2 * kPi * e.aim3 + phase) / 3;
  e.aim3 += 0.008;
  e.angle = phase == 0 ? e.aim2 : -e.aim2;
}

void PatternT3_6() {
  Enemy& e = Body();
  if (e.fireTimer == 0) {
    const int q = ByDifficulty(1, 1, 3, 3);
    const double s = ByDifficulty(0.03, 0.04, 0.04, 0.04);
    const double aim = AimFrom(e.x, e.y);
    for (int i = 0; i < q; ++i) Fan(e.x, e.y, aim, s, 4.8 + 0.3 * i, 11, 12);
  }
  e.fireTimer = (e.fireTimer + 1) % 60;
}

void PatternT3_7() {
  Enemy& e = Body();
  const int t = e.fireTimer;
  if (t % 2 == 0) {
    const double a = AimFrom(e.x, e.y);
    // r1 and r2 swing in opposite phase over 120 frames, between 0.02 and 0.42 turn. At t = 30, r1
    // = 0.02 and r2 = 0.42. The four lines sit in symmetric pairs about the aim.
    const double r1 = (1.1 - gmath::Sin(2 * kPi * t / 120)) * 0.2;
    const double r2 = (1.1 - gmath::Sin(2 * kPi * t / 120 + kPi)) * 0.2;
    Single(e.x, e.y, a + r1, 7.2, 12);
    Single(e.x, e.y, a - r1, 7.2, 12);
    Single(e.x, e.y, a + r2, 7.2, 12);
    Single(e.x, e.y, a - r2, 7.2, 12);
  }
  e.fireTimer = (t + 1) % 120;
}

void PatternT3_8(int slot) {
  Enemy& e = Slot(slot);
  const double s = ByDifficulty(0.2, 0.2, 0.1, 0.12);
  const int q = ByDifficulty(3, 3, 5, 7);
  const int w = ByDifficulty(50, 30, 12, 8);
  // The aim is fixed at the start, so the ten fans on even frames 0 to 18 share it. The turret's
  // angle still follows the heroine every frame, through the rest of w frames.
  if (e.fireTimer == 0) e.aim = AimFrom(e.x, e.y);
  if (e.fireTimer < 20 && e.fireTimer % 2 == 0) Fan(e.x, e.y, e.aim, s, 4.8, q, 11);
  e.angle = AimFrom(e.x, e.y);
  e.fireTimer = (e.fireTimer + 1) % (w + 20);
}

void PatternT3_9() {
  Enemy& e = Body();
  if (e.fireTimer == 0) {
    const double s = ByDifficulty(0.03, 0.035, 0.035, 0.035);
    Fan(e.x, e.y, 0.25 + 0.15 * gmath::Sin(2 * kPi * e.angle), s, 2.0, 11, 12);
    // Extra fans follow the same sine 0.2 and 0.4 turn ahead, so the volley spreads into a wave.
    if (HardOrHarder()) Fan(e.x, e.y, 0.25 + 0.15 * gmath::Sin(2 * kPi * (e.angle + 0.2)), s, 2.0, 11, 12);
    if (program.difficulty == kManiacs) {
      Fan(e.x, e.y, 0.25 + 0.15 * gmath::Sin(2 * kPi * (e.angle + 0.4)), s, 2.0, 11, 12);
    }
  }
  e.fireTimer = (e.fireTimer + 1) % ByDifficulty(22, 12, 12, 12);
  e.angle += 0.004;
  if (!HardOrHarder()) return;
  // The wings fire only while the heroine is level with them or above.
  for (int wing = kLeftWing; wing <= kRightWing; ++wing) {
    Enemy& w = Slot(wing);
    if (world.player.playerY > w.y) continue;
    if (w.fireTimer == 0) Fan(w.x, w.y, AimFrom(w.x, w.y), 0.25, 6.0, 19, 1);
    // A wing's timer stops while the heroine is below it, so its next volley resumes from where
    // the count stopped.
    w.fireTimer = (w.fireTimer + 1) % 100;
  }
}

void PatternT3_10(int slot, double centreX) {
  Enemy& e = Slot(slot);
  if (e.fireTimer == 0) SpawnBullet(e.x, e.y, 0.25, 0, 2.5, 0, 11);
  // A bullet falls every second frame while x swings 120 pixels either side of centreX, once every
  // 200 frames.
  e.fireTimer = (e.fireTimer + 1) % 2;
  e.x = centreX + 120 * gmath::Sin(2 * kPi * e.aim);
  e.y = 100;
  e.aim += 0.005;
}

void PatternT4_1(int wing) {
  Enemy& e = Slot(wing);
  if (e.fireTimer == 0) {
    const int n = ByDifficulty(3, 5, 8, 8);
    const int q = ByDifficulty(13, 17, 23, 23);
    const double b = ByDifficulty(5.5, 5.5, 6.0, 6.0);
    const double aim = AimFrom(e.x, e.y);
    // The n rings share the aim and step 0.2 apart in speed.
    for (int i = 0; i < n; ++i) Ring(e.x, e.y, aim, b + 0.2 * i, q, 15);
  }
  e.fireTimer = (e.fireTimer + 1) % 100;
}

void PatternT4_2() {
  Enemy& e = Body();
  const int d = program.difficulty;
  if (e.fireTimer == 0) {
    SpawnFanLow(e.x, e.y, AimFrom(e.x, e.y), 0.2 - 0.2 / (d - 2), 3, d - 2, 0, 0, 4);
  }
  if (e.fireTimer == 100) SpawnFanLow(e.x, e.y, AimFrom(e.x, e.y), 0.2, 3, d - 1, 0, 0, 4);
  const int m = ByDifficulty(5, 5, 4, 4);
  if (e.fireTimer2 % m == 0) {
    // The ring turns 0.034 turn per volley for the first 120 frames of the 240-frame cycle, then
    // turns back.
    e.aim += e.fireTimer2 < 120 ? 0.034 : -0.034;
    Ring(e.x, e.y, e.aim, 4.3, ByDifficulty(8, 12, 14, 14), 6);
  }
  e.fireTimer = (e.fireTimer + 1) % 200;
  e.fireTimer2 = (e.fireTimer2 + 1) % 240;
  SwayBody(e);
}
