// The extra boss's attack patterns. Several draw Random(): keep every call where it is.

#include "enemies/enemy_access.h"
#include "assets/sounds.h"
#include "bosses/boss_framework.h"
#include "bosses/boss_patterns.h"
#include "enemies/enemy_table.h"
#include "enemies/object_pool.h"
#include "math/trig.h"
#include "platform/platform.h"
#include "session/effects.h"
#include "session/random.h"
#include "session/world.h"
#include "shell/program_state.h"

using namespace boss_pattern;

namespace {

Enemy& Body() { return world.enemies.records[kBossBody]; }

bool Maniacs() { return program.difficulty == kManiacs; }

// True once the drawing has raised the sword and held it for 20 frames.
bool SwordRaised() { return world.boss.swordPose == 3 && Body().animTimer >= 20; }

// Ten single bullets in a line, speeds 3.6 + 0.3 i.
void SwordLine(double angle) {
  const Enemy& e = Body();
  // The speeds run 3.6, 3.9 and so on up to 6.3, so the ten bullets string out along the line as
  // they fly.
  for (int i = 0; i < 10; ++i) Single(e.x, e.y, angle, 3.6 + 0.3 * i, 15);
}

// The cut of the extra boss's swords: sword pose 4 and a fresh aim.
void Cut() {
  Enemy& e = Body();
  PlayOnce(snd.robe_sword);
  world.boss.swordPose = 4;
  e.aim = AimFrom(e.x, e.y);
}

// X1-4's sword: six lines, 0.12 to -0.08 off the aim at the cut.
void SwordLines() {
  Enemy& e = Body();
  BossState& b = world.boss;
  switch (e.fireTimer) {
    case 0: b.swordPose = 1; break;
    case 1:
      if (b.swordPose != 3) return;
      break;
    case 3:
      Cut();
      SwordLine(e.aim + 0.12);
      break;
    case 7: SwordLine(e.aim + 0.08); break;
    case 12: SwordLine(e.aim + 0.04); break;
    case 17: SwordLine(e.aim); break;
    case 22: SwordLine(e.aim - 0.04); break;
    case 27: SwordLine(e.aim - 0.08); break;
    default: break;
  }
  // This line is reached only when the timer may advance. From 71 it wraps to 0, and the sword is
  // asked for again.
  e.fireTimer = (e.fireTimer + 1) % 72;
}

// X1-5's burst: a ring aimed at the heroine from a point at the field's side.
void SideBurst(double x, double y, int n) {
  PlayOnce(snd.crash);
  SpawnEffect(kEffectBombMedium, x, y, 1);
  // The ring is aimed at the heroine from the burst point and flies at speed 2 on kManiacs, 1
  // otherwise.
  Ring(x, y, AimFrom(x, y), Maniacs() ? 2.0 : 1.0, n, 13);
}

// Every 5th frame (every 4th on kManiacs) seven bullets are aimed at the heroine, each off by (r %
// 100 / 100 - 0.5) × 0.27. For example, r % 100 = 80 gives +0.081. Each volley makes seven
// Random() draws.
void Spray() {
  Enemy& e = Body();
  if (e.fireTimer == 0) {
    const double a = AimFrom(e.x, e.y);
    for (int i = 0; i < 7; ++i) {
      const int r = Random();
      SpawnBullet(e.x, e.y, a + ((r % 100) / 100.0 - 0.5) * 0.27, 0, 3, 0, 6);
    }
  }
  e.fireTimer = (e.fireTimer + 1) % (Maniacs() ? 4 : 5);
}

// X1-8: the corners the running pods pass, in their order of travel.
struct Leg {
  // Each leg lasts 100 frames. 4 px a frame covers the 400 px from x 120 to 520, and 4.8 px a
  // frame covers the 480 px of the field's height.
  double dx, dy;  // per frame
  double angle;   // the way the pod faces
};
constexpr Leg kLegs[4] = {
    {4, 0, 0.75},     // bottom edge, rightward
    {0, -4.8, 0.5},   // right edge, upward
    {-4, 0, 0.25},    // top edge, leftward
    {0, 4.8, 0.0},    // left edge, downward
};
struct RunningPod {
  int slot;
  int firstLeg;
  double x, y;
};
// Each pod starts on a corner with the leg that leaves it: pod 10 at the bottom left going right,
// pod 20 at the bottom right going up, and so on round the field.
constexpr RunningPod kRunningPods[4] = {
    {10, 0, 120, 480}, {20, 1, 520, 480}, {30, 2, 520, 0}, {40, 3, 120, 0}};

// X1-11's volley size and speed by its frame count.
void VolleyByTime(int t, int* n, double* speed) {
  static const struct {
    int below;
    int n;
    double speed;
  } kSteps[] = {{100, 9, 2.7}, {200, 10, 2.9}, {300, 11, 3.1}, {400, 12, 3.3},
                {500, 13, 3.5}, {600, 14, 3.7}};
  // The first row whose bound is above t wins. t = 450 gives 13 at 3.5, and any t of 600 or more
  // falls through to 15 at 3.9.
  for (const auto& s : kSteps) {
    if (t < s.below) {
      *n = s.n;
      *speed = s.speed;
      return;
    }
  }
  *n = 15;
  *speed = 3.9;
}

// The orb rule of X2-4: a ring of its size every 10 frames around a turning centre.
void RunOrb(Enemy& orb) {
  // The ring's aim points at the heroine only on the orb's first frame. After that it turns by
  // aim2 each frame.
  if (orb.fireTimer == 0) orb.aim = AimFrom(orb.x, orb.y);
  // fireTimer2 holds the ring size chosen when the orb was made, and the sign of aim2 picks bullet
  // type 15 or 16.
  if (orb.fireTimer % 10 == 0) Ring(orb.x, orb.y, orb.aim, 3.8, orb.fireTimer2, orb.aim2 > 0 ? 15 : 16);
  orb.aim += orb.aim2;
  ++orb.fireTimer;
}

int NextOrbSlot(int current) {
  // Slots cycle through 200..489. Both 0 (no orb yet) and 489 lead to 200, and 250 leads to 251.
  if (current < 200 || current >= 489) return 200;
  return current + 1;
}

}  // namespace

int PatternX1_1() {
  Enemy& e = Body();
  // The pattern reports done once fireTimer reaches 1199.
  if (e.fireTimer >= 1199) return 1;
  static const struct {
    int last;
    double spread, speed;
    int count;
    double turn;
  } kRows[] = {{250, 0.22, 6.0, 9, 0.032},   {500, 0.23, 6.3, 10, -0.032},
               {650, 0.24, 6.6, 11, 0.043},  {800, 0.25, 6.9, 12, -0.043},
               {1050, 0.26, 7.2, 13, 0.06},  {1 << 30, 0.27, 7.6, 14, 0.09}};
  if (e.fireTimer % 10 == 0) {
    for (const auto& row : kRows) {
      // Rows are matched by their last frame. At fireTimer 700 the 800 row applies: 12 bullets at
      // 6.9 and a turn of -0.043. The 1 << 30 bound catches every later frame.
      if (e.fireTimer > row.last) continue;
      Fan(e.x, e.y, e.aim, row.spread, row.speed, row.count, 6);
      // Each volley is two fans half a turn apart.
      Fan(e.x, e.y, e.aim + 0.5, row.spread, row.speed, row.count, 6);
      e.aim += row.turn;
      break;
    }
  }
  // On kManiacs an extra aimed bullet is fired every 18 frames, counted by fireTimer2.
  if (Maniacs() && e.fireTimer2 % 18 == 0) SpawnBullet(e.x, e.y, AimFrom(e.x, e.y), 0, 2.5, 0, 5);
  ++e.fireTimer2;
  ++e.fireTimer;
  return 0;
}

void PatternX1_2() {
  Enemy& hub = Slot(kRingCentre);
  // The hub is pinned to the field's centre on every frame.
  hub.x = 320;
  hub.y = 240;
  if (hub.fireTimer == 0) {
    // This runs once, and fireTimer 1 marks the start angle as set.
    hub.angle = AimFrom(320, 240) - 0.2;
    hub.fireTimer = 1;
  }
  for (int k = 1; k <= 4; ++k) {
    Enemy& o = Slot(kRingCentre + k);
    // Angles count in turns, since positions use Cos(2π·angle). The four options sit a quarter
    // turn apart on a 30 px circle that turns 0.0015 per frame.
    o.angle = (k - 1) * 0.25 + hub.angle;
    o.x = 320 + 30 * gmath::Cos(2 * kPi * o.angle);
    o.y = 240 + 30 * gmath::Sin(2 * kPi * o.angle);
  }
  hub.angle += 0.0015;
}

int PatternX1_3(int slot) {
  Enemy& e = Slot(slot);
  e.y -= 3;
  e.fireTimer = (e.fireTimer + 1) % 12;
  if (e.fireTimer == 0) {
    // Each volley has n rows at speeds 2.4 + 0.3 i, half of them sideways and half aimed at the
    // heroine.
    const int n = ByDifficulty(5, 5, 7, 9);
    const int type = Maniacs() ? 9 : 11;
    // The sideways fans point inward: 0.5 (towards smaller x) for an option on the right half, 0
    // for one on the left.
    const double side = e.x > 320 ? 0.5 : 0;
    for (int i = 0; i < n; ++i) {
      Fan(e.x, e.y, side, 0.1, 2.4 + 0.3 * i, 3, type);
      Fan(e.x, e.y, AimFrom(e.x, e.y), 0.1, 2.4 + 0.3 * i, 3, type);
    }
  }
  // Starting at y 480, the option passes y < 0 after 161 frames. It is then retired and the caller
  // moves on.
  if (e.y < 0) {
    RetireOption(slot);
    return 1;
  }
  return 0;
}

int PatternX1_4() {
  Enemy& body = Body();
  Enemy& p10 = Slot(10);
  Enemy& p20 = Slot(20);
  static const int kPods[4] = {10, 11, 20, 21};
  // The four options are spawned on the pattern's first frame, counted by body.fireTimer2, while
  // the sword runs on body.fireTimer.
  if (body.fireTimer2 == 0) {
    static const double kX[4] = {220, 180, 420, 460};
    static const double kFirst[4] = {0, 0.5, 0.5, 0};
    for (int i = 0; i < 4; ++i) {
      SpawnOption(kPods[i], kTypeAnglePod, kX[i], 80);
      Slot(kPods[i]).aim = kFirst[i];
    }
  }
  // Two pairs circling their centres in opposite senses.
  const double circle[4] = {p10.aim2, p10.aim2 + 0.5, p20.aim2, p20.aim2 + 0.5};
  const double centreX[4] = {200, 200, 440, 440};
  // Each option is placed on a 20 px circle around x 200 or 440 at y 80. The two options of a pair
  // sit half a turn apart, and the two pairs turn in opposite senses at 0.004 per frame.
  for (int i = 0; i < 4; ++i) {
    Enemy& p = Slot(kPods[i]);
    p.x = centreX[i] + 20 * gmath::Cos(2 * kPi * circle[i]);
    p.y = 80 + 20 * gmath::Sin(2 * kPi * circle[i]);
    p.angle = circle[i];
  }
  p10.aim2 += 0.004;
  p20.aim2 -= 0.004;
  // Option 10's fireTimer times the fire of all four options in a 72-frame cycle.
  const int s = p10.fireTimer;
  if (s == 0) {
    // At the start of each cycle every option aims at the heroine, nudged +0.01 or -0.01, with
    // opposite signs within each pair.
    static const double kOffset[4] = {0.01, -0.01, -0.01, 0.01};
    for (int i = 0; i < 4; ++i) {
      Enemy& p = Slot(kPods[i]);
      p.aim = AimFrom(p.x, p.y) + kOffset[i];
    }
  }
  // Fans go out on even frames 0 to 42, 22 volleys per cycle, with 5 bullets each on kManiacs and
  // 3 otherwise.
  if (s % 2 == 0 && s <= 42) {
    for (int i = 0; i < 4; ++i) {
      Enemy& p = Slot(kPods[i]);
      Fan(p.x, p.y, p.aim, 0.18, 3.5, Maniacs() ? 5 : 3, 20);
    }
  }
  p10.fireTimer = (s + 1) % 72;
  SwordLines();
  ++body.fireTimer2;
  // After 801 frames the options are retired and the caller is told the pattern is over.
  if (body.fireTimer2 > 800) {
    for (int slot : kPods) RetireOption(slot);
    return 1;
  }
  return 0;
}

int PatternX1_5() {
  Enemy& hub = Slot(kRingCentre);
  BossState& b = world.boss;
  // Random() is drawn on every frame, whether or not a burst follows. The draw sets n to draw % 10
  // + 20.
  const int draw = Random();
  const int n = draw % 10 + 20;
  const int u = hub.fireTimer;
  if (u == 0) {
    SpawnOption(10, kTypeLaserOption, 120, 0);
    SpawnOption(11, kTypeLaserOption, 160, 0);
    SpawnOption(20, kTypeLaserOption, 520, 0);
    SpawnOption(21, kTypeLaserOption, 480, 0);
    b.laughState = 1;
  }
  // The four laser options swing on ellipses, 10 and 11 mirrored about x 120 and 20 and 21 about x
  // 520, with x offsets of ±50 and y offsets of ±40.
  const double h = 50 * gmath::Cos(2 * kPi * hub.aim);
  const double s = gmath::Sin(2 * kPi * hub.aim);
  Slot(10).x = 120 - h;
  Slot(10).y = -40 * s;
  Slot(11).x = 120 + h;
  Slot(11).y = 40 * s;
  Slot(20).x = 520 + h;
  Slot(20).y = -40 * s;
  Slot(21).x = 520 - h;
  Slot(21).y = 40 * s;
  hub.aim += 0.01;
  // Between frames 31 and 749 the bursts alternate sides every 20 frames. At u % 40 == 0 they come
  // from x 130 and at 20 from x 500, at a random height of r % 480.
  if (u > 30 && u < 750) {
    if (u % 40 == 0) {
      const int r = Random();
      const double y = r % 480;
      SideBurst(130, y, n);
    } else if (u % 40 == 20) {
      const int r = Random();
      const double y = r % 480;
      SideBurst(500, y, n);
    }
  }
  if (u == 750) b.laughState = 4;
  // In frames 911 to 1099 gunPose is raised and the aimed spray is fired.
  if (u > 910 && u < 1100) {
    b.gunPose = 1;
    Spray();
  }
  ++hub.fireTimer;
  // Frame 1251 ends the pattern with the options retired.
  if (u > 1250) {
    b.gunPose = 0;
    for (int slot : {10, 11, 20, 21}) RetireOption(slot);
    return 1;
  }
  return 0;
}

void PatternX1_6() {
  Enemy& e = Body();
  if (e.fireTimer == 0) {
    const double aim = AimFrom(e.x, e.y);
    // Every 34 frames the body fires seven aimed fans of three, at speeds 3 to 4.2.
    for (int i = 0; i < 7; ++i) Fan(e.x, e.y, aim, 0.08, 3 + 0.2 * i, 3, 15);
  }
  e.fireTimer = (e.fireTimer + 1) % 34;
  // The body traces a figure with x between 220 and 420 and y between 80 and 100, y moving at
  // twice the rate. One x cycle takes about 333 frames.
  e.x = 320 + 100 * gmath::Sin(2 * kPi * e.aim);
  e.y = 90 + 10 * gmath::Cos(4 * kPi * e.aim);
  e.aim += 0.003;
}

void PatternX1_7(int slot) {
  Enemy& e = Slot(slot);
  if (e.fireTimer == 0) e.aim = AimFrom(e.x, e.y);
  // The option aims at the start of its 250-frame cycle, fires fans every 5 frames up to frame 195
  // for 40 volleys, then has 50 quiet frames.
  if (e.fireTimer < 200 && e.fireTimer % 5 == 0) {
    const int type = Maniacs() ? 9 : 11;
    // The three fans are the same except for their spins of 0, +0.001 and -0.001.
    for (double spin : {0.0, 0.001, -0.001}) SpawnFan(e.x, e.y, e.aim, 0.2, 3.5, 3, spin, 0, type);
  }
  e.fireTimer = (e.fireTimer + 1) % 250;
}

int PatternX1_8() {
  Enemy& body = Body();
  BossState& b = world.boss;
  const int t = body.fireTimer;
  if (t == 0) b.laughState = 1;
  // The pods appear at frame 50, after the laugh starts at frame 0.
  if (t == 50) {
    for (const RunningPod& p : kRunningPods) {
      SpawnOption(p.slot, kTypeAnglePod, p.x, p.y);
      Slot(p.slot).angle = kLegs[p.firstLeg].angle;
    }
  }
  if (t > 50 && t < 850) {
    const int a = Maniacs() ? 15 : 18;
    const int bb = Maniacs() ? 30 : 42;
    // Pods 10 and 30 fire aimed singles every 18 frames (15 on kManiacs), and pods 20 and 40 fire
    // aimed 9-bullet rings every 42 frames (30).
    if (t % a == 0) {
      for (int slot : {10, 30}) {
        Enemy& p = Slot(slot);
        Single(p.x, p.y, AimFrom(p.x, p.y), 1.5, 6);
      }
    }
    if (t % bb == 0) {
      for (int slot : {20, 40}) {
        Enemy& p = Slot(slot);
        Ring(p.x, p.y, AimFrom(p.x, p.y), 1.2, 9, 5);
      }
    }
  }
  if (t >= 50 && t < 850) {
    // Frames 50 to 849 make two laps of 400 frames each, and g / 100 picks the leg. For example,
    // pod 20 has first leg 1, so at t = 150 it has g = 100 and takes leg 2, the top edge leftward.
    const int g = (t - 50) % 400;
    for (const RunningPod& p : kRunningPods) {
      const Leg& leg = kLegs[(p.firstLeg + g / 100) % 4];
      Enemy& e = Slot(p.slot);
      e.x += leg.dx;
      e.y += leg.dy;
      e.angle = leg.angle;
    }
  }
  // The pods are retired at frame 850. The body carries on until frame 1051, when the laugh stops
  // and the pattern ends.
  if (t == 850) {
    for (const RunningPod& p : kRunningPods) RetireOption(p.slot);
  }
  ++body.fireTimer;
  if (t > 1050) {
    b.laughState = 4;
    return 1;
  }
  return 0;
}

int PatternX1_9() {
  Enemy& body = Body();
  Enemy& p10 = Slot(10);
  Enemy& p20 = Slot(20);
  const int t = body.fireTimer;
  // u steps through a 48-frame cycle, and the body aims at u = 0.
  const int u = t % 48;
  if (t == 0) {
    world.boss.gunPose = 1;
    SpawnOption(10, kTypePlainPod, 180, 40);
    SpawnOption(20, kTypePlainPod, 460, 40);
    p10.aim = 0.25;
    p20.aim = 0.25;
  }
  if (u == 0) body.aim = AimFrom(body.x, body.y);
  if (u == 47) {
    ++body.fireTimer2;
    // Once the fan size reaches 6 it alternates between 5 and 6, because 7 is pulled back to 5.
    if (body.fireTimer2 > 6) body.fireTimer2 = 5;
  }
  // The fan grows by one bullet each cycle; in the first cycle it is empty.
  if (u % 4 == 0 && u <= 44 && body.fireTimer2 > 0) {
    // Twelve fans go out each cycle, at u = 0, 4 and so on up to 44, at speeds 3 to 6.3.
    Fan(body.x, body.y, body.aim, 0.2, 3 + 0.3 * (u / 4), body.fireTimer2, 19);
  }
  // The body moves with x between 230 and 410 and y between 60 and 140, y at twice the rate. The
  // pods swing ±60 at three times the rate.
  body.x = 320 + 90 * gmath::Sin(2 * kPi * body.aim2);
  body.y = 100 + 40 * gmath::Sin(4 * kPi * body.aim2);
  p10.x = 180 + 60 * gmath::Sin(6 * kPi * body.aim2);
  p20.x = 460 + 60 * gmath::Sin(6 * kPi * body.aim2);
  body.aim2 += 0.003;
  if (t % 2 == 0) {
    // Every second frame each pod fires straight down at 0.25.
    SpawnBullet(p10.x, p10.y, 0.25, 0, 4.2, 0, 11);
    SpawnBullet(p20.x, p20.y, 0.25, 0, 4.2, 0, 11);
  }
  if (t % (Maniacs() ? 2 : 3) == 0) {
    const int q = Maniacs() ? 10 : 13;
    SpawnBullet(p10.x, p10.y, p10.aim, 0, 2.3, 0, q);
    SpawnBullet(p20.x, p20.y, p20.aim, 0, 2.3, 0, q);
    // The pods' aims turn in opposite senses by 0.06 per shot, so each pod draws a spiral.
    p10.aim -= 0.06;
    p20.aim += 0.06;
  }
  ++body.fireTimer;
  if (t > 800) {
    RetireOption(10);
    RetireOption(20);
    world.boss.gunPose = 0;
    return 1;
  }
  return 0;
}

void PatternX1_10() {
  Enemy& e = Body();
  BossState& b = world.boss;
  switch (e.fireTimer) {
    case 0: b.swordPose = 1; break;
    case 1:
      if (!SwordRaised()) return;
      Cut();
      SwordLine(e.aim + 0.18);
      break;
    case 7: SwordLine(e.aim + 0.06); break;
    case 12: SwordLine(e.aim - 0.06); break;
    case 17: SwordLine(e.aim - 0.18); break;
    default: break;
  }
  e.fireTimer = (e.fireTimer + 1) % (Maniacs() ? 98 : 120);
}

int PatternX1_11() {
  Enemy& p10 = Slot(10);
  Enemy& p20 = Slot(20);
  // Option 10's fireTimer is the clock, and at 800 the pattern reports done.
  const int t = p10.fireTimer;
  if (t >= 800) return 1;
  if (t == 0) {
    SpawnOption(10, kTypeAnglePod, 240, 50);
    SpawnOption(20, kTypeAnglePod, 400, 50);
  }
  // Every 45 frames each option fires n fans spaced 1/n of a turn, a full circle of 15-bullet
  // fans. Option 20's circle is laid out in the opposite sense.
  if (t % 45 == 0) {
    int n = 0;
    double speed = 0;
    VolleyByTime(t, &n, &speed);
    const double a10 = AimFrom(p10.x, p10.y);
    const double a20 = AimFrom(p20.x, p20.y);
    for (int i = 0; i < n; ++i) {
      Fan(p10.x, p10.y, a10 + static_cast<double>(i) / n, 0.05, speed, 15, 5);
      Fan(p20.x, p20.y, a20 - static_cast<double>(i) / n, 0.05, speed, 15, 5);
    }
  }
  p10.angle += 0.025;
  p20.angle -= 0.025;
  ++p10.fireTimer;
  return 0;
}

int PatternX1_12() {
  Enemy& body = Body();
  Enemy& p10 = Slot(10);
  Enemy& p20 = Slot(20);
  Enemy& hub = Slot(kRingCentre);
  // The pattern is done after 800 frames of body.fireTimer, and the options are retired on the
  // call after the last frame.
  if (body.fireTimer >= 800) {
    RetireOption(10);
    RetireOption(20);
    return 1;
  }
  // Frame 0 only sets up and returns: it asks for the sword, spawns two options and starts option
  // 10's timer at 23.
  if (body.fireTimer == 0) {
    world.boss.swordPose = 1;
    SpawnOption(10, kTypeAnglePod, 200, 100);
    SpawnOption(20, kTypeAnglePod, 440, 100);
    p10.fireTimer = 23;
    body.fireTimer = 1;
    return 0;
  }
  if (body.fireTimer == 1) {
    // Frame 1 waits for the raised sword, then puts the hub at the sword's point, 45 px left of
    // and 15 px above the body. The same frame goes on to fire.
    if (!SwordRaised()) return 0;
    hub.x = body.x - 45;
    hub.y = body.y - 15;
  }
  p10.angle += 0.025;
  p20.angle -= 0.025;
  for (Enemy* p : {&p10, &p20}) {
    // Each option fires an aimed fan every 47 of its own frames.
    if (p->fireTimer % 47 == 0) {
      SpawnFanLow(p->x, p->y, AimFrom(p->x, p->y), 0.9090909090909091, 3, 11, 0, 0, 4);
    }
    ++p->fireTimer;
  }
  // Every 4 frames the hub fires two rings, 6 bullets each on kManiacs and 4 otherwise. Their aims
  // turn in opposite senses, at 0.004 and 0.0029.
  if (hub.fireTimer % 4 == 0) {
    const int r = Maniacs() ? 6 : 4;
    Ring(hub.x, hub.y, hub.aim, 5, r, 5);
    Ring(hub.x, hub.y, hub.aim2, 5, r, 5);
  }
  ++hub.fireTimer;
  hub.aim += 0.004;
  hub.aim2 -= 0.0029;
  ++body.fireTimer;
  return 0;
}

void PatternX2_1(int cycle) {
  Enemy& e = Body();
  // The body fires once per cycle. When the cycle drops from 6 to 3 the timer may stand at 4 or 5,
  // and the modulo wrap brings it back within the new cycle.
  if (e.fireTimer % cycle == 0) {
    const int n = ByDifficulty(5, 5, 7, 9);
    // The fans point at 0.75, straight up, in rows at speeds 1.6 + 0.3 i.
    for (int i = 0; i < n; ++i) Fan(e.x, e.y, 0.75, 0.5, 1.6 + 0.3 * i, 2, 16);
  }
  e.fireTimer = (e.fireTimer + 1) % cycle;
}

void PatternX2_2() {
  Enemy& e = Body();
  if (e.fireTimer == 0) SpawnFan(e.x, e.y, AimFrom(e.x, e.y), 0.38, 2, 13, 0, 0.03, 6);
  // One aimed fan of 13 goes out every 10, 10, 7 or 5 frames, as ByDifficulty picks.
  e.fireTimer = (e.fireTimer + 1) % ByDifficulty(10, 10, 7, 5);
}

void PatternX2_3() {
  Enemy& e = Slot(kBossFollower);
  // The follower fires every 10 frames in a 260-frame cycle, and s sweeps one sine period over
  // that cycle. The left fans mirror the right fans about the vertical: 0.52 - 0.12 s is 0.5 minus
  // the right fan's angle, and 0.65 - 0.1 s is the same for the low fans, modulo a turn.
  if (e.fireTimer % 10 == 0) {
    const double s = gmath::Sin(2 * kPi * e.fireTimer / 260);
    const int n = Maniacs() ? 25 : 9;
    const double lx = e.x - 20, rx = e.x + 20, py = e.y - 10;
    SpawnFanHigh(rx, py, 0.12 * s - 0.02, 0.25, 5, n, 0, 0);
    SpawnFanHigh(lx, py, 0.52 - 0.12 * s, 0.25, 5, n, 0, 0);
    SpawnFanLow(rx, py, 0.85 + 0.1 * s, 0.25, 7, n, 0, 0, 2);
    SpawnFanLow(lx, py, 0.65 - 0.1 * s, 0.25, 7, n, 0, 0, 2);
  }
  e.fireTimer = (e.fireTimer + 1) % 260;
}

void PatternX2_4() {
  Enemy& body = Body();
  BossState& b = world.boss;
  bool advance = true;
  switch (body.fireTimer) {
    case 0: b.swordPose = 1; break;
    // The 200-frame cycle holds at frame 1 until the sword is raised. Frame 2 makes an orb and
    // frame 100 launches it.
    case 1: advance = SwordRaised(); break;
    case 2: {
      b.orbSlot = NextOrbSlot(b.orbSlot);
      ClearEnemy(b.orbSlot);
      Enemy& orb = Slot(b.orbSlot);
      orb.state = 1;
      orb.hittable = 0;
      orb.x = body.x - 45;
      orb.y = body.y - 15;
      const int c = b.frameCounter;
      // The ring size grows with the phase's frameCounter: 5000 gives 8, and 8000 or more gives
      // 10.
      orb.fireTimer2 = c >= 8000 ? 10 : c >= 6000 ? 9 : c >= 4000 ? 8 : c >= 2000 ? 7 : 6;
      // Orbs in even slots turn their rings one way and orbs in odd slots the other.
      orb.aim2 = b.orbSlot % 2 == 0 ? 0.004 : -0.004;
      SpawnEffect(22, orb.x, orb.y, 98);
      break;
    }
    case 100: {
      PlayOnce(snd.robe_sword);
      Enemy& orb = Slot(b.orbSlot);
      // The orb starts moving at speed 2 toward the heroine.
      orb.speed = 2;
      b.swordPose = 4;
      orb.angle = AimFrom(orb.x, orb.y);
      break;
    }
    default: break;
  }
  if (advance) body.fireTimer = (body.fireTimer + 1) % 200;
  Enemy* r = world.enemies.records;
  // Every live record from index 2 up is run as an orb and moved by its angle and speed. A record
  // whose animTimer has passed 999 is cleared.
  for (int i = 2; i < kEnemyCount; ++i) {
    Enemy& orb = r[i];
    if (orb.state < 1) continue;
    RunOrb(orb);
    orb.x += gmath::Cos(2 * kPi * orb.angle) * orb.speed;
    orb.y += gmath::Sin(2 * kPi * orb.angle) * orb.speed;
    if (orb.animTimer > 999) ClearEnemy(i);
  }
}

void PatternX2_5() {
  Enemy& e = Body();
  Enemy& h1 = Slot(10);
  Enemy& h2 = Slot(20);
  Enemy& h3 = Slot(30);
  Enemy& h4 = Slot(40);
  // Every 5 frames the body fires four fans of four bullets: two from the right point at speed 4
  // and two from the left point at speed 5.
  if (e.fireTimer == 0) {
    const double rx = e.x + 55, ry = e.y - 15;
    const double lx = e.x - 31, ly = e.y - 14;
    Fan(rx, ry, h1.aim, 0.75, 4, 4, 5);
    Fan(rx, ry, h2.aim, 0.75, 4, 4, 5);
    Fan(lx, ly, h3.aim, 0.75, 5, 4, 6);
    Fan(lx, ly, h4.aim, 0.75, 5, 4, 6);
  }
  e.fireTimer = (e.fireTimer + 1) % 5;
  // The four aims turn at different rates, two each way.
  h1.aim += 0.0028;
  h2.aim -= 0.0039;
  h3.aim += 0.004;
  h4.aim -= 0.0029;
}
