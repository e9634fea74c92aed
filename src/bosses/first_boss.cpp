/*
 * Runs the stage-1 boss fight over four enemy slots: a shadow, the body and two wing pods.
 * SetUpFirstBoss fills the slots and puts world.firstBoss in the entry phase, and UpdateFirstBoss
 * then runs once a frame. Each frame advances the entry sweep or the dying sequence, checks
 * whether the body or a pod has been destroyed, lets arrived pods fire, and picks the body's
 * attack from its health band. The phase field carries the fight through entry, full health, pods
 * out, return to centre, last phase and dying. At the end of each update the shadow copies the
 * body's position, state and hp.
 */
#include "enemies/enemy_access.h"
#include "bosses/first_boss.h"

#include <cmath>

#include "assets/sounds.h"
#include "enemies/enemy_table.h"
#include "enemies/enemy_types.h"
#include "enemies/object_pool.h"
#include "math/trig.h"
#include "platform/platform.h"
#include "scoring/score.h"
#include "session/effects.h"
#include "session/random.h"
#include "session/session_state.h"
#include "session/world.h"
#include "shell/program_state.h"

namespace {

constexpr int kShadow = 0;
constexpr int kBody = 1;
constexpr int kLeftPod = 2;
constexpr int kRightPod = 3;

constexpr int kBodyType = 75;
constexpr int kPodType = 91;
// Each destroyed pod takes 2000 off the body, so losing both costs 4000, the full width of the
// middle band from 8000 down to 4000.
constexpr int kBodyHealth = 10000;
constexpr int kPodHealth = 2000;

// Pattern V: twin aimed fans from under the wings while the body rides its ellipse.
struct PatternV {
  double speed, count;
  int step, rest;
};
// One row per DifficultyLevel(). In row 0, with step 16, the left port fires at t = 0, 16 and 32
// and the right port at 8 and 24, all inside the first 40 frames. The cycle then rests 50 frames,
// for a period of 90.
constexpr PatternV kPatternV[4] = {
    {4, 5, 16, 50}, {4, 7, 8, 50}, {4.5, 7, 8, 15}, {4.5, 7, 8, 15}};

// Pattern W: a pod's interleaved fans.
struct PatternW {
  double speed, spread, count;
  int burst, rest;
};
constexpr PatternW kPatternW[4] = {
    {3, 0.3, 3, 30, 200}, {3, 0.2, 5, 30, 200}, {4, 0.3, 9, 60, 200}, {4, 0.34, 11, 60, 120}};

// Pattern X: rotating spokes from the four gun ports.
constexpr SpokeVolley kPatternX[4] = {{2, 3, 4}, {4, 3, 4}, {5, 3.5, 4.5}, {7, 3.2, 4.2}};

// Wraps into 0..period-1, so the timer keeps cycling and the pattern repeats without being reset.
void Advance(int& timer, int period) { timer = (timer + 1) % period; }


void FirePatternV(Enemy& e) {
  const PatternV& v = kPatternV[DifficultyLevel()];
  EllipseFlight(e);
  const int t = e.fireTimer;
  if (t < 40) {
    if (t % v.step == 0) {
      const double x = e.x - 33, y = e.y + 35;
      SpawnFan(x, y, AimAtPlayer(x, y), 0.3, v.speed, v.count, 0, 0, 8);
    }
    if (t % v.step == v.step / 2) {
      const double x = e.x + 33, y = e.y + 35;
      SpawnFan(x, y, AimAtPlayer(x, y), 0.3, v.speed, v.count, 0, 0, 8);
    }
  }
  Advance(e.fireTimer, v.rest + 40);
  // The ellipse angle grows 0.006 turn a frame, so one lap takes about 167 frames.
  e.angle += 0.006;
}

void FirePatternW(Enemy& e) {
  const PatternW& w = kPatternW[DifficultyLevel()];
  const int t = e.fireTimer;
  // The aim is taken once per cycle, so every fan of a burst goes the same way even if the player
  // moves.
  if (t == 0) e.aim = AimAtPlayer(e.x, e.y);
  // With burst 30 the narrower fan goes at t = 0, 10 and 20 and the wider one at 5, 15 and 25. In
  // row 0 the first fan has spread 0.3 × (1 − 1/3) = 0.2 with 3 lines and the second has spread
  // 0.3 with 4 lines. The cycle then waits until burst + rest = 230.
  if (t < w.burst) {
    // The second fan has one line more, so its lines fall between the first one's.
    if (t % 10 == 0) SpawnFan(e.x, e.y, e.aim, w.spread * (1 - 1 / w.count), w.speed, w.count, 0, 0, 5);
    if (t % 10 == 5) SpawnFan(e.x, e.y, e.aim, w.spread, w.speed, w.count + 1, 0, 0, 5);
  }
  Advance(e.fireTimer, w.burst + w.rest);
}

void FirePatternX(Enemy& e) {
  EllipseFlight(e);
  // A volley every 10 frames, and FireSpokes turns the aim 0.05 per volley, so the spokes turn
  // 0.005 turn a frame.
  if (e.fireTimer == 0) FireSpokes(e, kPatternX[DifficultyLevel()]);
  Advance(e.fireTimer, 10);
  e.angle += 0.006;
}

// Pattern Y: aimed triples from both lower gun ports; the same on every difficulty.
void FirePatternY(Enemy& e) {
  const int t = e.fireTimer;
  const double lx = e.x - 33, rx = e.x + 33, y = e.y + 35;
  if (t == 0) {
    e.aim = AimAtPlayer(lx, y);
    e.aim2 = AimAtPlayer(rx, y);
  }
  // Fires at t = 0, 4, ..., 28: eight triples from each port along the aims fixed at t = 0, then
  // nothing until the timer wraps at 115.
  if (t < 30 && t % 4 == 0) {
    SpawnFan(lx, y, e.aim, 0.1, 5, 3, 0, 0, 20);
    SpawnFan(rx, y, e.aim2, 0.1, 5, 3, 0, 0, 20);
  }
  Advance(e.fireTimer, 115);
}

void Explode(int kind, double x, double y, int param) { SpawnEffect(kind, x, y, param); }

void DropBombItem(double x, double y) {
  SpawnPoolObject(kPoolBombItem, 52, 25, x, y, AimAtPlayer(x, y), 0, 1, 0);
}

void Enter(FirstBossState& s) {
  Enemy& body = Slot(kBody);
  const int t = body.pathStep;
  // A sweep from (470, 500) at the bottom right up to (320, 70).
  body.x = 320 + 150 * gmath::Cos(kPi * t / 100);
  body.y = 500 - 430 * gmath::Sin(kPi * t / 300);
  // At t = 150, cos(1.5π) = 0 and sin(π/2) = 1 put the body exactly at (320, 70). Because
  // BodyByHealth runs after Enter, it starts firing in the same frame that it becomes hittable.
  if (t >= 150) {
    s.phase = kFirstBossFullHealth;
    body.hittable = 1.0;
  } else if (t == 122) {
    // The draw plays the opening and sets state 3 after 28 frames.
    body.state = kEnemyArrived;
    body.animTimer = 0;
    PlayOnce(snd.activate);
  }
  body.pathStep = t + 1;
}

void Die(FirstBossState& s) {
  Enemy& body = Slot(kBody);
  const double x = body.x, y = body.y;
  // Die runs before CheckBodyDefeated in UpdateFirstBoss, so case 0 plays on the frame after the
  // body is defeated. Four large blasts come 20 frames apart, the body goes at 100, and the mode
  // changes at 249 and 250. The timer keeps counting after that.
  switch (s.deathTimer) {
    case 0: PlayOnce(snd.crash_big); Explode(kEffectBombLarge, x + 30, y + 30, 1); break;
    case 20: PlayOnce(snd.crash_big); Explode(kEffectBombLarge, x - 30, y - 30, 1); break;
    case 40: PlayOnce(snd.crash_big); Explode(kEffectBombLarge, x - 30, y + 30, 1); break;
    case 60: PlayOnce(snd.crash_big); Explode(kEffectBombLarge, x + 30, y - 30, 1); break;
    case 100:
      PlayOnce(snd.crash_boss);
      Explode(kEffectShockGrow, x, y, 30);
      // With state 0, BodyByHealth and CheckBodyDefeated both return early from now on.
      body.state = 0;
      DropBombItem(x, y);
      break;
    case 249: world.session.gameMode = kModeTalkAfterFirstBoss; break;
    case 250: world.session.stageState = 19; break;
    default: break;
  }
  s.deathTimer += 1;
}

void CheckBodyDefeated(FirstBossState& s) {
  Enemy& body = Slot(kBody);
  // The dying check keeps this from running twice while the body still has state 1 during the
  // first 100 frames of Die.
  if (body.state < 1 || body.hp > 0 || s.phase == kFirstBossDying) return;
  body.hittable = 0;
  body.hp = 0;
  // The pods vanish without their score.
  for (int pod = kLeftPod; pod <= kRightPod; ++pod) {
    Slot(pod).hp = 0;
    Slot(pod).state = 0;
  }
  AddScore(body.score);
  Explode(kEffectClearToItems, body.x, body.y, 1);
  s.phase = kFirstBossDying;
}

void CheckPodDestroyed(int slot) {
  Enemy& pod = Slot(slot);
  if (pod.state < 1 || pod.hp > 0) return;
  pod.hp = 0;
  pod.state = 0;
  AddScore(pod.score);
  PlayOnce(snd.crash_big);
  Explode(kEffectBombMedium, pod.x, pod.y, 1);
  // CheckBodyDefeated has already run this frame, so a body brought to 0 here is caught on the
  // next frame. Example: a body at 7000 that loses both pods drops to 3000, and BodyByHealth
  // switches to the last band in this same frame.
  Slot(kBody).hp -= kPodHealth;
  if (program.difficulty >= kManiacs) FireRevengeBullets(pod);
}

// Health above 8000 and at most 4000 bracket the middle band, where the pods are out.
void MiddleBand(FirstBossState& s) {
  Enemy& body = Slot(kBody);
  // Only on the first middle-band frame: both pods are woken at the body's centre and fly out from
  // there.
  if (s.phase == kFirstBossFullHealth) {
    PlayOnce(snd.crash_big);
    for (int pod = kLeftPod; pod <= kRightPod; ++pod) {
      Slot(pod).state = kEnemyFlyingIn;
      Slot(pod).x = body.x;
      Slot(pod).y = body.y;
    }
    // 115 is past every row's burst (30 or 60), so the right pod waits out the rest of its W cycle
    // before its first fan.
    Slot(kRightPod).fireTimer = 115;
    s.phase = kFirstBossPodsFlyingOut;
  }
  if (s.phase == kFirstBossPodsFlyingOut) {
    // The right pod follows once the left one has arrived.
    if (MoveEnemyTo(kLeftPod, 280, 150, 3) == 1 && MoveEnemyTo(kRightPod, 360, 150, 3) == 1) {
      s.phase = kFirstBossPodsInPlace;
      Slot(kLeftPod).state = kEnemyArrived;
      Slot(kRightPod).state = kEnemyArrived;
    }
  }
  // The body climbs to (320, 0) while firing Y. Its angle is held at 0, so EllipseFlight later
  // resumes at (320, 70), the point LastBand brings it back to.
  MoveEnemyTo(kBody, 320, 0, 3);
  FirePatternY(body);
  body.angle = 0;
}

void LastBand(FirstBossState& s) {
  // This covers arriving from the middle band and also falling straight from full health to 4000
  // or below. Phases 4 and 5 skip it, so the sound plays once.
  if (s.phase <= kFirstBossPodsInPlace) {
    PlayOnce(snd.crash_big);
    s.phase = kFirstBossToCentre;
  }
  if (s.phase == kFirstBossToCentre && MoveEnemyTo(kBody, 320, 70, 3) == 1) {
    s.phase = kFirstBossLastPhase;
  }
  if (s.phase == kFirstBossLastPhase) {
    FirePatternX(Slot(kBody));
    // The shadow sits at the body's position and fires its own Y on Hard and above, with its own
    // fireTimer.
    if (program.difficulty >= kHard) FirePatternY(Slot(kShadow));
  }
}

void BodyByHealth(FirstBossState& s) {
  const Enemy& body = Slot(kBody);
  // During the dying phase hp is 0, so LastBand is picked, but phase 10 matches none of its steps
  // and nothing fires.
  if (body.state < 1 || s.phase < kFirstBossFullHealth) return;
  if (body.hp > 8000) {
    FirePatternV(Slot(kBody));
  } else if (body.hp > 4000) {
    MiddleBand(s);
  } else {
    LastBand(s);
  }
}

}  // namespace

// Examples: -0.2 gives 0.8, and 1.25 gives 0.25.
double TurnFraction(double turns) { return turns - std::floor(turns); }

void FireRevengeBullets(const Enemy& e) {
  // Fires max(2, 5 × itemCount) bullets: 50 for a pod with itemCount 10, and 2 when itemCount is
  // 0.
  for (int fired = 0; fired < 2 || fired < 5 * e.itemCount; ++fired) {
    // x offset first, then y; the scatter comes after both.
    const int rx = Random();
    const double ox = SafeMod(rx, e.width) - e.width / 2;
    const int ry = Random();
    const double oy = SafeMod(ry, e.height) - e.height / 2;
    double angle = AimAtPlayer(e.x + ox, e.y + oy);
    // Only bullets after the first two are scattered, by (ra % 100) × 0.0002 − 0.01 turn; for ra %
    // 100 from 0 to 99 that is −0.01 to +0.0098.
    if (fired >= 2) {
      const int ra = Random();
      angle += (ra % 100) * 2 / 10000.0 - 0.01;
    }
    SpawnBullet(e.x + ox, e.y + oy, angle, 0, 3, 0, 10);
  }
}

void FireSpokes(Enemy& e, const SpokeVolley& volley) {
  for (int i = 0; i < volley.spokes; ++i) {
    // i / spokes spaces the spokes evenly round a full turn, so 3 spokes are a third of a turn
    // apart. Each spoke leaves all four ports.
    const double a = e.aim + static_cast<double>(i) / volley.spokes;
    SpawnBullet(e.x - 33, e.y + 35, a, 0, volley.lowerSpeed, 0, 9);
    SpawnBullet(e.x + 33, e.y + 35, a, 0, volley.lowerSpeed, 0, 9);
    SpawnBullet(e.x - 51, e.y - 36, a, 0, volley.upperSpeed, 0, 10);
    SpawnBullet(e.x + 49, e.y - 36, a, 0, volley.upperSpeed, 0, 10);
  }
  e.aim = TurnFraction(e.aim + 0.05);
}

void EllipseFlight(Enemy& e) {
  // An ellipse centred on (320, 100), 100 across each way and 30 up and down. Angle 0 is (320,
  // 70), 0.25 is (420, 100) and 0.5 is (320, 130).
  e.x = 320 + 100 * gmath::Sin(2 * kPi * e.angle);
  e.y = 100 - 30 * gmath::Cos(2 * kPi * e.angle);
}

void SetUpFirstBoss() {
  Enemy& shadow = Slot(kShadow);
  shadow.state = 1;
  shadow.type = 0;
  // The shadow starts with the body's health, no score and no hittability, and UpdateFirstBoss
  // overwrites its position, state and hp every frame.
  shadow.hp = shadow.maxHp = kBodyHealth;
  shadow.score = 0;
  shadow.hittable = 0;
  shadow.x = shadow.y = 0;

  Enemy& body = Slot(kBody);
  body.state = 1;
  body.type = kBodyType;
  body.hp = body.maxHp = kBodyHealth;
  body.score = 300000;
  // The body stays unhittable until Enter reaches step 150.
  body.hittable = 0;
  body.x = body.y = 0;

  for (int slot = kLeftPod; slot <= kRightPod; ++slot) {
    Enemy& pod = Slot(slot);
    pod.type = kPodType;
    pod.hp = pod.maxHp = kPodHealth;
    pod.score = 20000;
    // Pods sleep in state 0, so UpdateFirstBoss does not let them fire until MiddleBand sets them
    // arrived.
    pod.state = 0;  // asleep until phase 2
    pod.width = kFirstBossPodWidth;
    pod.height = kFirstBossPodHeight;
    pod.itemCount = kFirstBossPodItemCount;
  }

  world.firstBoss.phase = kFirstBossEntry;
  world.firstBoss.deathTimer = 0;
}

void UpdateFirstBoss() {
  FirstBossState& s = world.firstBoss;
  // Enter and Die are gated by phase and the defeat checks run before any firing, so a body or pod
  // destroyed this frame does not shoot.
  if (s.phase == kFirstBossEntry) Enter(s);
  if (s.phase == kFirstBossDying) Die(s);
  CheckBodyDefeated(s);
  CheckPodDestroyed(kLeftPod);
  CheckPodDestroyed(kRightPod);
  for (int pod = kLeftPod; pod <= kRightPod; ++pod) {
    if (Slot(pod).state >= kEnemyArrived) FirePatternW(Slot(pod));
  }
  BodyByHealth(s);

  Enemy& shadow = Slot(kShadow);
  const Enemy& body = Slot(kBody);
  shadow.x = body.x;
  shadow.y = body.y;
  shadow.state = body.state;
  shadow.hp = body.hp;
}
