// Every stage enemy's fire pattern, run through the real enemy update against the pool:
// what the first volley holds and on which frames the following volleys come.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "enemies/enemy_table.h"
#include "enemies/object_pool.h"
#include "math/trig.h"
#include "session/world.h"
#include "shell/program_state.h"
#include "support/enemy_world.h"

namespace {

constexpr double kPiValue = 3.14159265358979323846;
// The enemy at (320, 200) and the heroine straight below it at (320, 440): every shot
// aimed from the enemy's centre flies at 0.25.
constexpr double kX = 320, kY = 200;
constexpr double kAimed = 0.25;
constexpr int kE = kEasy, kN = kNormal, kH = kHard, kM = kManiacs;

// The aim at the heroine from a point beside the enemy's centre.
double AimFrom(double dx) { return gmath::Atan2(440 - kY, 320 - (kX + dx)) / (2 * kPiValue); }

enum class Via { Fan, Low };

// One spawn call of a pattern; a single Bullet is a fan of one with no spread.
struct Shot {
  Via via;
  double dx, dy;  // from the enemy's centre when it fires
  double centre, spread, speed, count, spin;
  int type;
};
Shot Fan(double dx, double dy, double centre, double spread, double speed, double count,
         int type, double spin = 0) {
  return {Via::Fan, dx, dy, centre, spread, speed, count, spin, type};
}
Shot Bullet(double dx, double dy, double angle, double speed, int type) {
  return {Via::Fan, dx, dy, angle, 0, speed, 1, 0, type};
}
Shot Low(double dx, double dy, double angle, double speed, int type) {
  return {Via::Low, dx, dy, angle, 0, speed, 1, 0, type};
}

// The frames on which a fire timer fires: f mod period below burst and a multiple of step.
struct Schedule {
  int step = 1, burst = 0, period = 0;
  bool Fires(int f) const {
    return period > 0 && f % period < burst && (f % period) % step == 0;
  }
};
Schedule Every(int period) { return {1, 1, period}; }

struct Case {
  int type, difficulty;
  std::vector<Shot> first;  // the volley of the first acting frame
  Schedule timer, timer2;   // timer2's period 0: the pattern has one timer
  int stageState = 20;
  double fall = 0;  // the type's own motion before it fires, down (a chaser, a falling
                    // turret, the ellipse flyer)
};

Case C(int type, int difficulty, std::vector<Shot> first, Schedule timer, Schedule timer2 = {},
       int stageState = 20, double fall = 0) {
  return Case{type, difficulty, std::move(first), timer, timer2, stageState, fall};
}

struct Spawned {
  bool low;
  int type;
  double x, y, angle, speed, spin;
  bool operator<(const Spawned& o) const {
    return std::tie(low, type, speed, angle, x, y) < std::tie(o.low, o.type, o.speed, o.angle, o.x, o.y);
  }
};

std::vector<Spawned> Expected(const Case& c) {
  std::vector<Spawned> out;
  for (const Shot& s : c.first) {
    const double x = kX + s.dx, y = kY + c.fall + s.dy;
    // An even fan over `spread` turns, first and last bullet at its edges.
    for (int i = 0; i < s.count; ++i) {
      const double a = s.count > 1 ? s.centre + s.spread * (i / (s.count - 1) - 0.5) : s.centre;
      out.push_back({s.via == Via::Low, s.type, x, y, a, s.speed, s.spin});
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<Spawned> InPool() {
  std::vector<Spawned> out;
  for (int i = 0; i < kPoolSize; ++i) {
    const PoolObject& o = world.pool.objects[i];
    if (o.active < 1) continue;
    out.push_back({i < kPoolMainFirst, o.type, o.x, o.y, o.angle, o.speed, o.spin});
  }
  std::sort(out.begin(), out.end());
  return out;
}

class FirePatternTest : public EnemyWorldTest {};

TEST_F(FirePatternTest, FirstVolleyAndTheFramesOfTheNext) {
  const double ring12 = 1 - 1.0 / 12, ring20 = 1 - 1.0 / 20, ring7 = 1 - 1.0 / 7;
  const double ring11 = 1 - 1.0 / 11, ring30 = 1 - 1.0 / 30, ring21 = 1 - 1.0 / 21;
  const double w17 = AimFrom(-30), e17 = AimFrom(30);
  std::vector<Case> cases = {
      // 2: a chaser, bursts in its first 120 frames
      C(15, kE, {Fan(0, 0, kAimed, 0.03, 3, 1, 13)}, {100, 120, 320}, {}, 20, 2),
      C(15, kN, {Fan(0, 0, kAimed, 0.03, 3, 1, 13)}, {40, 120, 320}, {}, 20, 2),
      C(15, kH, {Fan(0, 0, kAimed, 0.03, 3, 3, 13)}, {40, 120, 320}, {}, 20, 2),
      // 3: the swaying heavies
      C(20, kE, {Fan(0, 0, kAimed, 0.2, 3, 3, 5)}, {10, 30, 60}),
      C(25, kN, {Fan(0, 0, kAimed, 0.2, 3, 3, 5)}, {10, 30, 60}),
      C(28, kM, {Fan(0, 0, kAimed, 0.2, 4, 5, 5)}, {6, 30, 46}),
      // 4 and 5 (speed 0 here, so the fans fly at 1 and 2)
      C(30, kE, {Fan(0, 20, 0.25, 0.05, 1, 2, 9)}, Every(200)),
      C(30, kN, {Fan(0, 20, 0.25, 0.05, 1, 3, 9)}, Every(100)),
      C(30, kH, {Fan(0, 20, 0.25, 0.05, 2, 3, 9)}, {5, 25, 75}),
      C(35, kE, {Bullet(0, 0, 0, 3, 19), Bullet(0, 0, 0.5, 3, 19)}, Every(60)),
      C(35, kN, {Bullet(0, 0, 0, 3, 19), Bullet(0, 0, 0.5, 3, 19)}, Every(20)),
      C(35, kM,
       {Bullet(0, 0, 0, 3, 19), Bullet(0, 0, 0.5, 3, 19), Fan(0, 20, 0.25, 0.05, 1, 3, 9)},
       Every(20)),
      // 6 and 7: rings, and aimed bursts on Hard and above
      C(40, kE, {Fan(0, 0, kAimed, ring12, 3, 12, 11)}, Every(100)),
      C(40, kN, {Fan(0, 0, kAimed, ring20, 3, 20, 11)}, Every(80)),
      C(40, kH, {Fan(0, 0, kAimed, 0.96, 4, 25, 11)}, {2, 10, 30}),
      C(45, kE, {Fan(0, 0, kAimed, ring7, 2, 7, 12)}, Every(200), {}, 20, 1),
      C(45, kN, {Fan(0, 0, kAimed, ring11, 2, 11, 12)}, Every(170), {}, 20, 1),
      C(45, kM, {Fan(0, 0, kAimed, 14.0 / 15, 3, 15, 12)}, {2, 10, 60}, {}, 20, 1),
      // 8: two rings from the guns, one large shot from the middle on its own timer
      C(50, kE,
       {Fan(-23, -6, kAimed, ring20, 3, 20, 6), Fan(22, -6, kAimed, ring20, 3, 20, 6),
        Low(0, 6, kAimed, 5, 1)},
       Every(100), Every(140)),
      C(50, kN,
       {Fan(-23, -6, kAimed, ring30, 3, 30, 6), Fan(22, -6, kAimed, ring30, 3, 30, 6),
        Low(0, 6, kAimed, 5, 1)},
       Every(80), Every(100)),
      C(50, kH,
       {Fan(-23, -6, kAimed, ring21, 3, 21, 6), Fan(22, -6, kAimed, ring21, 3, 21, 6),
        Fan(-23, -6, kAimed, ring21, 3.2, 21, 6), Fan(22, -6, kAimed, ring21, 3.2, 21, 6),
        Fan(-23, -6, kAimed, ring21, 3.4, 21, 6), Fan(22, -6, kAimed, ring21, 3.4, 21, 6),
        Low(0, 6, kAimed, 5, 1)},
       Every(30), Every(100)),
      // 9: upward fans every other frame, the same on every difficulty
      C(55, kE,
       {Fan(-23, -6, 0.75, 2.0 / 3, 3, 3, 19), Fan(22, -6, 0.75, 2.0 / 3, 3, 3, 19),
        Low(0, 6, kAimed, 2, 2)},
       {2, 300, 300}, Every(50)),
      C(55, kM,
       {Fan(-23, -6, 0.75, 2.0 / 3, 3, 3, 19), Fan(22, -6, 0.75, 2.0 / 3, 3, 3, 19),
        Low(0, 6, kAimed, 2, 2)},
       {2, 300, 300}, Every(50)),
      // 10: two curling fans
      C(56, kE,
       {Fan(22, -6, 0.2, 0.08, 3, 3, 9, -0.0005), Fan(-23, -6, 0.3, 0.08, 3, 3, 9, 0.0005)},
       Every(22)),
      C(56, kN,
       {Fan(22, -6, 0.2, 0.08, 3, 3, 9, -0.0005), Fan(-23, -6, 0.3, 0.08, 3, 3, 9, 0.0005)},
       Every(15)),
      C(56, kH,
       {Fan(22, -6, 0.2, 0.15, 4, 5, 9, -0.0005), Fan(-23, -6, 0.3, 0.15, 4, 5, 9, 0.0005)},
       Every(9)),
      // 11 to 14: the small crossers (speed 0 here)
      C(60, kE, {Bullet(-8, -13, 0.75, 3, 7), Bullet(9, 13, 0.25, 3, 7)}, Every(40)),
      C(60, kN, {Bullet(-8, -13, 0.75, 3, 7), Bullet(9, 13, 0.25, 3, 7)}, Every(20)),
      C(60, kH,
       {Bullet(0, 0, kAimed, 4, 7), Bullet(-8, -13, 0.75, 4, 7), Bullet(9, 13, 0.25, 4, 7)},
       Every(20)),
      C(61, kE, {Bullet(13, -8, 0, 3, 7), Bullet(-13, 9, 0.5, 3, 7)}, Every(40)),
      C(61, kM,
       {Bullet(0, 0, kAimed, 4, 7), Bullet(13, -8, 0, 4, 7), Bullet(-13, 9, 0.5, 4, 7)},
       Every(20)),
      C(65, kE, {Bullet(-8, -13, 0.75, 3, 20), Bullet(9, 13, 0.25, 3, 20)}, {2, 15, 55}),
      C(65, kN, {Bullet(-8, -13, 0.75, 3, 20), Bullet(9, 13, 0.25, 3, 20)}, {2, 15, 35}),
      C(65, kH, {Bullet(-8, -13, 0.75, 3, 20), Bullet(9, 13, 0.25, 3, 20)}, {2, 15, 29}),
      C(66, kN, {Bullet(13, -8, 0, 3, 20), Bullet(-13, 9, 0.5, 3, 20)}, {2, 15, 35}),
      C(66, kM, {Bullet(13, -8, 0, 3, 20), Bullet(-13, 9, 0.5, 3, 20)}, {2, 15, 29}),
      // 17: a ring between two aimed shots, then a ring in its gaps
      C(96, kE,
       {Fan(0, 0, kAimed, 0.2 * 0.75, 3, 4, 5), Fan(-30, 0, w17, 0.1, 3, 1, 20),
        Fan(30, 0, e17, 0.1, 3, 1, 20)},
       {5, 30, 270}),
      C(96, kN,
       {Fan(0, 0, kAimed, 0.2 * 0.8, 3, 5, 5), Fan(-30, 0, w17, 0.1, 3, 1, 20),
        Fan(30, 0, e17, 0.1, 3, 1, 20)},
       {5, 30, 230}),
      C(96, kH,
       {Fan(0, 0, kAimed, 0.3 * (1 - 1.0 / 7), 3, 7, 5), Fan(-30, 0, w17, 0.1, 3, 1, 20),
        Fan(30, 0, e17, 0.1, 3, 1, 20)},
       {5, 30, 150}),
      // 18 and 19: the turrets
      C(100, kE, {Fan(0, 0, kAimed, 0.1, 4, 1, 11)}, {4, 10, 110}),
      C(100, kN, {Fan(0, 0, kAimed, 0.1, 4, 1, 11)}, {2, 10, 60}),
      C(100, kH, {Fan(0, 0, kAimed, 0.1, 4, 3, 11)}, {2, 20, 60}),
      C(105, kE, {Fan(0, 0, kAimed, 0.1, 4, 1, 11)}, {4, 30, 130}),
      C(105, kN, {Fan(0, 0, kAimed, 0.1, 4, 1, 11)}, {2, 30, 80}),
      C(105, kM, {Fan(0, 0, kAimed, 0.1, 4, 3, 11)}, {2, 30, 60}),
      C(105, kN, {Fan(0, 0, kAimed, 0.1, 4, 1, 11)}, {2, 30, 80}, {}, 30),
  };
  // 15: the ellipse flyer (its motion puts it at (320, 70) first) fires a four-way cross
  // from each of four guns.
  for (int difficulty : {kE, kM}) {
    Case cross = C(70, difficulty, {}, Every(10), {}, 20, 70 - kY);
    for (int k = 0; k < 4; ++k) {
      const double a = k / 4.0;
      for (const Shot& gun : {Bullet(-33, 35, a, 3, 9), Bullet(33, 35, a, 3, 9),
                              Bullet(-51, -36, a, 4, 10), Bullet(49, -36, a, 4, 10)}) {
        cross.first.push_back(gun);
      }
    }
    cases.push_back(cross);
  }
  // Stage 3 on Hard: ten fans of three, a stream of lines, open every burst.
  Case stream = C(105, kH, {Fan(0, 0, kAimed, 0.1, 4, 1, 11)}, {2, 30, 60}, {}, 30);
  for (int k = 0; k < 10; ++k) stream.first.push_back(Fan(0, 0, kAimed, 0.1, 4 + 0.1 * k, 3, 11));
  cases.push_back(stream);

  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " difficulty " << c.difficulty
                                    << " stage state " << c.stageState);
    StartWorld(c.difficulty);
    world.session.stageState = c.stageState;
    world.background.upperSpeed = 0;
    world.background.scrollRate = 0;
    Enemy& e = At(10);
    e.type = c.type;
    ApplyEnemyTypeDefaults(10);
    e.state = kEnemyActing;
    e.x = e.pathFromX = e.pathToX = kX;
    e.y = e.pathFromY = e.pathToY = kY;
    e.speed = 0;
    e.heading = -kPiValue;  // a chaser already heading straight down at the heroine

    UpdateEnemies();
    const std::vector<Spawned> want = Expected(c), got = InPool();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i].low, want[i].low);
      EXPECT_EQ(got[i].type, want[i].type);
      EXPECT_NEAR(got[i].angle, want[i].angle, 1e-9);
      EXPECT_NEAR(got[i].speed, want[i].speed, 1e-9);
      EXPECT_NEAR(got[i].spin, want[i].spin, 1e-12);
      EXPECT_NEAR(got[i].x, want[i].x, 1e-9);
      EXPECT_NEAR(got[i].y, want[i].y, 1e-9);
    }

    // Later volleys: compared frame by frame while the enemy would still fire (chasers and
    // the falling turret stop below y 350).
    const int frames = c.fall > 0 ? static_cast<int>((349 - kY) / c.fall) : 2 * c.timer.period;
    for (int f = 1; f < frames; ++f) {
      ClearObjectPool();
      UpdateEnemies();
      const bool fired = !InPool().empty();
      ASSERT_EQ(fired, c.timer.Fires(f) || c.timer2.Fires(f)) << "frame " << f;
    }
  }
}

}  // namespace
