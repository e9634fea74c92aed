// The third and extra boss's pictures. Like the other enemy draws, this pass also finishes
// the parts' openings and closings and the body's poses, which the patterns wait for.

#include "enemies/enemy_access.h"
#include "assets/images.h"
#include "assets/sounds.h"
#include "bosses/boss_framework.h"
#include "enemies/enemy_table.h"
#include "enemies/object_pool.h"
#include "math/trig.h"
#include "platform/platform.h"
#include "session/effects.h"
#include "session/world.h"

namespace {

// The effect kind DrawEmblem spawns and DrawAuras alone draws and retires.
constexpr int kAuraEffect = 20;
// A moving body whose heading lies beyond ±kSideTurn shows the side-moving pose.
constexpr double kSideTurn = 0.6283185307179586;  // a fifth of pi

// Truncates toward zero: 12.9 gives 12 and -0.5 gives 0.
int Px(double v) { return static_cast<int>(v); }

void DrawCentred(const Enemy& e, int image, double rotation = 0) {
  DrawImageRotated(Px(e.x), Px(e.y), 1, rotation, image, true);
}

// ---- the emblem behind the extra boss

void DrawEmblemHalves(const Enemy& body, double width, double halfHeight, int image) {
  const int x = Px(body.x);
  const int top = Px(body.y - halfHeight);
  const int bottom = Px(body.y + halfHeight);
  DrawImageStretched(x, top, Px(body.x - width), bottom, image, true);  // mirrored
  DrawImageStretched(x, top, Px(body.x + width), bottom, image, true);
}

void DrawAuras() {
  for (Effect& fx : world.effects.effects) {
    // An aura lives param × 10 frames and is retired here, in the draw pass; with param 1 that is
    // 10 frames, its picture stepping every 2.
    if (fx.active == 0 || fx.kind != kAuraEffect) continue;
    if (fx.timer >= fx.param * 10) {
      fx.active = 0;
      continue;
    }
    SetBlendMode(kBlendAdd, 255);
    DrawImageRotated(Px(fx.x), Px(fx.y), 1, 0, img.chara_dot_voreror_aura[(fx.timer % 10) / 2], true);
    SetBlendMode(kBlendNone, 0);
  }
}

// body.state drives the emblem: 2 starts the growth, 3 grows over 120 frames, 4 holds with a
// flashing overlay, 5 starts the fade, 6 fades over 200 frames, and 7 stays blank. emblemTimer
// counts frames within each stage.
void DrawEmblem(Enemy& body) {
  BossState& b = world.boss;
  if (body.state <= 1) return;
  int& t = b.emblemTimer;
  // A script only sets 2 or 5; the timer restart happens here.
  if (body.state == 2) {
    body.state = 3;
    t = 0;
  }
  if (body.state == 5) {
    body.state = 6;
    t = 0;
  }
  SetBlendMode(kBlendAdd, 100);
  switch (body.state) {
    case 3:
      // The switching frame draws nothing; t is reset and then raised to 1 below.
      if (t >= 120) {
        body.state = 4;
        t = 0;
        break;
      }
      // Both sizes grow linearly: at t 60 the halves are 150 wide with a half-height of 71.
      DrawEmblemHalves(body, 300.0 * t / 120, 142.0 * t / 120, img.chara_dot_voreror_emblem[0]);
      break;
    case 4:
      DrawEmblemHalves(body, 300, 142, img.chara_dot_voreror_emblem[0]);
      // The second picture overlays on 7 of every 12 frames.
      if (body.animTimer % 12 <= 6) DrawEmblemHalves(body, 300, 142, img.chara_dot_voreror_emblem[1]);
      break;
    case 6:
      // Entering state 7 keeps t counting, so auras keep spawning.
      if (t >= 200) {
        body.state = 7;
        break;
      }
      // Alpha goes from 255 at t 0 to nearly 0 at t 199; at t 100 it is 127.
      SetBlendMode(kBlendAdd, Px(255 - 255.0 * t / 200));  // a last flare, then gone
      DrawEmblemHalves(body, 300, 142, img.chara_dot_voreror_emblem[0]);
      break;
    default: break;
  }
  SetBlendMode(kBlendNone, 0);
  // From state 4 on, including the fade and state 7, an aura spawns on every fifth frame.
  if (body.state >= 4 && t % 5 == 0) SpawnEffect(kAuraEffect, body.x, body.y, 1);
  ++t;
}

// ---- pods and laser options in slots 10..199

void DrawOpt(const Enemy& e, int image, double rotation) {
  // The picture turns about its point (28, 30).
  DrawImageRotatedAbout(Px(e.x), Px(e.y), 28, 30, 1, rotation, image, true);
}

// Heading pods add a half turn to the heading. Angle pods and laser options convert the angle from
// turns and add three quarters, so 0.25 gives 2π, upright.
double PartRotation(const Enemy& e) {
  switch (e.type) {
    case kTypeHeadingPod: return kPi + e.heading;
    case kTypeAnglePod:
    case kTypeLaserOption: return 3 * kPi / 2 + 2 * kPi * e.angle;
    default: return 0;
  }
}

// The option's beam: 70 points along its angle are tested against the heroine.
void LaserOptionHits(const Enemy& e) {
  PlayerState& p = world.player;
  // Only checked while playerControl is 2.
  if (p.playerControl != 2) return;
  const double c = gmath::Cos(2 * kPi * e.angle);
  const double s = gmath::Sin(2 * kPi * e.angle);
  for (int d = 0; d <= 690; d += 10) {
    const double dx = p.playerX - (e.x + d * c);
    const double dy = p.playerY - (e.y + d * s);
    // Hits within 21 pixels of any sample point, which covers the 10-pixel gaps. The first hit
    // raises dyingFlag and stops.
    if (dx * dx + dy * dy < (1.0 + 20) * (1.0 + 20)) {
      p.dyingFlag = 1;
      return;
    }
  }
}

void DrawLaserBeam(const Enemy& e) {
  const double a = 2 * kPi * e.angle;
  SetBlendMode(kBlendAdd, 255);
  // The beam starts 50 pixels out along the angle, is turned a quarter turn past it, and
  // alternates two pictures every 2 frames.
  DrawImageRotatedAbout(Px(e.x + 50 * gmath::Cos(a)), Px(e.y + 50 * gmath::Sin(a)), 155, 630, 1,
                        a + kPi / 2, img.bullet_d_laser_02[(e.animTimer % 4) / 2], true);
  SetBlendMode(kBlendNone, 0);
}

// Plays `frames` pictures forward (or backward) at `step` frames each; false once done.
bool PlayRun(const Enemy& e, const int* frames, int count, int step, bool backward, double rotation) {
  // With 15 pictures at 4 frames each the run lasts 60 frames: i runs 0..14, and backward shows
  // 14..0.
  if (e.animTimer >= count * step) return false;
  const int i = e.animTimer / step;
  DrawOpt(e, frames[backward ? count - 1 - i : i], rotation);
  return true;
}

void NextState(Enemy& e, int state) {
  // Zeroing animTimer makes the next run start from its first picture.
  e.state = state;
  e.animTimer = 0;
}

// In state 1 a part opens over 60 frames. In state 2 pods loop while laser options play the
// 5-picture charge, then sound and fire. State 3 fires the laser, or sends a pod on to 4. From 4 a
// pod closes and is freed, while a laser option goes through 5 (charge reversed) and 6 (open
// reversed) before its slot is cleared.
void DrawPart(int slot) {
  Enemy& e = Slot(slot);
  const double rot = PartRotation(e);
  const int* open = img.chara_dot_voreror_opt_open;
  const int* laser = img.chara_dot_voreror_optlaser;
  const bool laserOption = e.type == kTypeLaserOption;
  switch (e.state) {
    case 1:
      if (!PlayRun(e, open, 15, 4, false, rot)) NextState(e, 2);
      break;
    case 2:
      if (!laserOption) {
        DrawOpt(e, img.chara_dot_voreror_opt_loop[(e.animTimer % 12) / 4], rot);
      } else if (!PlayRun(e, laser, 5, 4, false, rot)) {
        PlaySound(snd.robe_laser, kPlayOnce, true);
        NextState(e, 3);
      }
      break;
    case 3:
      if (!laserOption) {
        NextState(e, 4);
        break;
      }
      DrawOpt(e, laser[4], rot);
      DrawLaserBeam(e);
      // The heroine is only hit while the beam is drawn.
      LaserOptionHits(e);
      break;
    case 4:
      if (laserOption) {
        NextState(e, 5);
      } else if (!PlayRun(e, open, 15, 4, true, rot)) {
        ClearEnemy(slot);
      }
      break;
    case 5:
      if (!PlayRun(e, laser, 5, 4, true, rot)) NextState(e, 6);
      break;
    case 6:
      if (!PlayRun(e, open, 15, 4, true, rot)) ClearEnemy(slot);
      break;
    default: break;
  }
}

void DrawParts() {
  for (int slot = kFirstPart; slot < 200; ++slot) {
    const Enemy& e = Slot(slot);
    if (e.state < 1) continue;
    // Any type from kTypePlainPod to kTypeLaserOption is drawn; the ring hub's type 0 is not.
    if (e.type < kTypePlainPod || e.type > kTypeLaserOption) continue;
    DrawPart(slot);
  }
}

// ---- third boss: pods and wings

double WingTilt() { return 0.2 * gmath::Sin(Slot(kBossBody).heading); }

// The pivot depends on the side. The tilt, 0.2 × sin of the body's heading, is shared with
// PlaceWings.
void DrawHung(const Enemy& e, int image, bool left, int leftX, int rightX, int pivotY) {
  DrawImageRotatedAbout(Px(e.x), Px(e.y), left ? leftX : rightX, pivotY, 1, WingTilt(), image,
                        true, !left);
}

// State 1 shows the closed pod. States 2 and 3 open it over 28 frames to 4 (open), 5 shoots in a
// 24-frame loop, and 6 and 7 close it over 24 frames back to 1.
void DrawPod(int slot) {
  Enemy& e = Slot(slot);
  if (e.state < 1) return;
  const int a = e.animTimer;
  int image = img.chara_dot_voreror_pod_podstart[0];
  switch (e.state) {
    case 2: NextState(e, 3); [[fallthrough]];
    case 3:
      if (e.animTimer >= 28) {
        NextState(e, 4);
        image = img.chara_dot_voreror_pod_open;
      } else {
        // animTimer 0..27 picks podstart[1..7].
        image = img.chara_dot_voreror_pod_podstart[1 + e.animTimer / 4];
      }
      break;
    case 4: image = img.chara_dot_voreror_pod_open; break;
    case 5: image = img.chara_dot_voreror_pod_podshot[(a % 24) / 4]; break;
    case 6: NextState(e, 7); [[fallthrough]];
    case 7:
      if (e.animTimer >= 24) {
        NextState(e, 1);
      } else {
        image = img.chara_dot_voreror_pod_podend[e.animTimer / 4];
      }
      break;
    default: break;
  }
  DrawHung(e, image, slot == kLeftPod, 106, 7, 35);
}

void DrawWing(int slot) {
  const Enemy& e = Slot(slot);
  if (e.state < 1) return;
  // State 2 shows the broken wing; otherwise a 3-picture loop at 4 frames each.
  const int image = e.state == 2 ? img.chara_dot_voreror_back_break
                                 : img.chara_dot_voreror_back[(e.animTimer % 12) / 4];
  DrawHung(e, image, slot == kLeftWing, 97, 18, 135);
}

// ---- the body's poses

int Loop3(const Enemy& e) { return (e.animTimer % 24) / 8; }

// laughState 1 and 2 open the mouth over 20 frames, 3 loops laugh[2..4], 4 and 5 close over 20
// frames, and 0 ends the laugh so DrawBody falls through to the other poses.
int LaughImage(Enemy& body) {
  BossState& b = world.boss;
  const int* laugh = img.chara_dot_voreror_hontai_laugh;
  switch (b.laughState) {
    case 1: body.animTimer = 0; b.laughState = 2; [[fallthrough]];
    case 2:
      if (body.animTimer < 20) return laugh[body.animTimer / 10];
      body.animTimer = 0;
      b.laughState = 3;
      return laugh[2];
    case 3: return laugh[2 + Loop3(body)];
    case 4: body.animTimer = 0; b.laughState = 5; [[fallthrough]];
    default:
      if (body.animTimer < 20) return laugh[1 - body.animTimer / 10];
      b.laughState = 0;
      return laugh[0];
  }
}

// The sword raised over 48 frames, then held.
int RaiseImage(Enemy& body, int& pose) {
  const int* sword = img.chara_dot_voreror_hontai_sword;
  // Shared by the pierce and sword poses through the pose reference: 1 restarts the timer, 2 plays
  // sword[0..5] at 8 frames each, and 3 loops sword[3..5].
  if (pose == 1) {
    body.animTimer = 0;
    pose = 2;
  }
  if (pose == 2) {
    if (body.animTimer < 48) return sword[body.animTimer / 8];
    body.animTimer = 0;
    pose = 3;
  }
  return sword[3 + Loop3(body)];
}

int PierceImage(Enemy& body) {
  int& pose = world.boss.piercePose;
  const int* pierce = img.chara_dot_voreror_hontai_pierce;
  if (pose <= 3) return RaiseImage(body, pose);
  // A script setting pose 4 starts the thrust, pierce[0..6] at 4 frames each over 28 frames; pose
  // 6 then loops pierce[4..6] until the pose is cleared.
  if (pose == 4) {
    body.animTimer = 0;
    pose = 5;
  }
  if (pose == 5) {
    if (body.animTimer < 28) return pierce[body.animTimer / 4];
    body.animTimer = 0;
    pose = 6;
  }
  return pierce[4 + Loop3(body)];
}

// Returns -1 once the cut has ended (the body then draws in its plain pose).
int SwordImage(Enemy& body) {
  int& pose = world.boss.swordPose;
  if (pose <= 3) return RaiseImage(body, pose);
  if (pose == 4) {
    body.animTimer = 0;
    pose = 5;
  }
  // The cut plays 7 pictures at 8 frames each, 56 frames in all, and then clears the pose itself.
  if (body.animTimer < 56) return img.chara_dot_voreror_hontai_cut[body.animTimer / 8];
  pose = 0;
  body.animTimer = 1;
  return -1;
}

int PlainImage(const Enemy& body) {
  const bool gun = world.boss.gunPose != 0;
  int view = 0;
  // The front view is used unless she moves at least 0.5 and the heading is not exactly π. For
  // example, heading 1.0 with moved 2 picks the right-moving set.
  if (!(body.moved < 0.5 || body.heading == kPi)) {
    if (body.heading < -kSideTurn) view = 1;
    if (body.heading > kSideTurn) view = 2;
  }
  const int* sets[2][3] = {
      {img.chara_dot_voreror_hontai_normal, img.chara_dot_voreror_hontai_move_l,
       img.chara_dot_voreror_hontai_move_r},
      {img.chara_dot_voreror_hontai_gun, img.chara_dot_voreror_hontai_gunmove_l,
       img.chara_dot_voreror_hontai_gunmove_r}};
  return sets[gun ? 1 : 0][view][Loop3(body)];
}

void DrawBody(Enemy& body) {
  BossState& b = world.boss;
  if (body.state < 1) return;
  // Priority runs laugh, then pierce, then sword, then plain; only the pierce pose is turned, by
  // the heading plus a half turn.
  if (b.laughState > 0) {
    DrawCentred(body, LaughImage(body));
  } else if (b.piercePose > 0) {
    DrawCentred(body, PierceImage(body), body.heading + kPi);
  } else if (b.swordPose > 0) {
    const int image = SwordImage(body);
    DrawCentred(body, image >= 0 ? image : PlainImage(body));
  } else {
    DrawCentred(body, PlainImage(body));
  }
}

// ---- boss beams of the object pool

void DrawBeamRect(const PoolObject& o, double halfWidth, double length) {
  // Stretched downward from o.y by length pixels, 2 × halfWidth wide.
  DrawImageStretched(Px(o.x - halfWidth), Px(o.y), Px(o.x + halfWidth), Px(o.y + length),
                     img.bullet_d_laser_02[(o.timer % 4) / 2], true);
}

void DrawBeam(PoolObject& o) {
  // radius is the full length and speed the growth per frame, so grow is the growth time; accel is
  // the hold after it. For example, radius 600, speed 10 and accel 100 give grow 60 and end 160,
  // and the fade ends at 210.
  const double grow = o.radius / o.speed;
  const double end = grow + o.accel;
  // Phases advance before drawing, so a changed phase shows on the same frame. Only the warning
  // resets the timer, so end is counted from the start of the growth.
  switch (o.active) {
    case kBeamWarning:
      if (o.timer >= 20) {
        o.active = kBeamGrowing;
        o.timer = 0;
      }
      break;
    case kBeamGrowing:
      if (o.timer >= grow) o.active = kBeamFull;
      break;
    case kBeamFull:
      if (o.timer >= end) o.active = kBeamFading;
      break;
    case kBeamFading:
      if (o.timer >= end + 50) {
        o.active = 0;
        // The pointer difference gives the object's slot index.
        NoteFreed(static_cast<int>(&o - world.pool.objects));
      }
      break;
    default: break;
  }
  switch (o.active) {
    case kBeamWarning:
      // The warning shrinks from scale 1 to 0.05 over 20 frames.
      DrawImageRotated(Px(o.x), Px(o.y), 1 - o.timer / 20.0, 0, img.shockwave_01_shoc_01, true);
      break;
    case kBeamGrowing:
      SetBlendMode(kBlendAdd, 255);
      // Width grows with length: at timer 30 of the example the beam is 300 long with a half-width
      // of 77.5.
      DrawBeamRect(o, o.speed * o.timer * 155 / o.radius, o.timer * o.speed);
      break;
    case kBeamFull:
      SetBlendMode(kBlendAdd, 255);
      DrawBeamRect(o, 155, o.radius);
      break;
    case kBeamFading:
      // Alpha falls from 255 to 5 over the 50 fading frames; 25 frames in it is 127.
      SetBlendMode(kBlendAdd, Px((end + 50 - o.timer) * 255 / 50));
      DrawBeamRect(o, 155, o.radius);
      break;
    default: break;
  }
  SetBlendMode(kBlendNone, 0);
}

}  // namespace

void DrawBossBeams() {
  ForEachPoolSlot(world.pool, [](int i) {
    PoolObject& o = world.pool.objects[i];
    if (o.active < 1 || o.type != kBeamType) return;
    DrawBeam(o);
    // The timer advances only here, after drawing, so the draw pass drives the beams' timeline.
    ++o.timer;
  });
}

// Drawn in this order, emblem first and the body and beams last; DrawPart and DrawPod also advance
// the parts' states here.
void DrawBoss() {
  Enemy& body = Slot(kBossBody);
  DrawEmblem(body);
  DrawAuras();
  DrawParts();
  DrawPod(kLeftPod);
  DrawPod(kRightPod);
  DrawWing(kLeftWing);
  DrawWing(kRightWing);
  DrawBody(body);
  DrawBossBeams();
}

void DrawBossBarrier() {
  BossState& b = world.boss;
  if (b.bossPresent < 1) return;
  // bossBarrier 1 holds a full glow. From 2 it counts up each frame and fades, and clears to 0 at
  // 50.
  if (b.bossBarrier >= 2) {
    // The count rises before strength is taken, so the first fading frame shows 3, alpha 240; at
    // 25 it would be 128.
    ++b.bossBarrier;
    if (b.bossBarrier >= 50) b.bossBarrier = 0;
  }
  int strength = -1;
  if (b.bossBarrier == 1) {
    strength = 255;
  } else if (b.bossBarrier >= 2) {
    strength = 255 - b.bossBarrier * 255 / 50;
  } else if (world.player.boosting != 0) {
    strength = 100;
  }
  if (strength < 0) return;
  SetBlendMode(kBlendAdd, strength);
  for (const Enemy& e : world.enemies.records) {
    // Every live record of type 300 or above gets the glow, the bosses' parts included.
    if (e.state < 1 || e.type < 300) continue;
    DrawCentred(e, img.chara_dot_voreror_bombbarrier[(e.animTimer % 120) / 2]);
  }
  SetBlendMode(kBlendNone, 0);
}
