/*
 * Runs and draws the short-lived effects of play (explosion animations, hit sparks, shock waves,
 * screen flashes, text popups and the screen clears that cancel bullets) and the stage background
 * particles. Effects live in fixed slots in world.effects. SpawnEffect takes a slot, and a slot is
 * freed when its rule sets active to 0. DrawEffects alone advances them: it runs each live slot's
 * rule, which updates and draws in one pass, and then adds one to its timer. A rule is looked up
 * in the animation table first, then among the shock waves, then among the clear, flash and popup
 * kinds. Particles have their own array, moved by MoveParticles and aged by DrawParticles.
 */
#include "enemies/enemy_access.h"
#include "session/effects.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "assets/images.h"
#include "enemies/enemy_table.h"
#include "enemies/object_pool.h"
#include "platform/platform.h"
#include "session/random.h"
#include "session/world.h"

namespace {

// Drops the fractional part of the coordinates and draws the image rotated; the angle is in
// radians, as the particle code's 2π-per-turn values show.
void DrawCentred(double x, double y, double scale, double angle, int image) {
  DrawImageRotated(static_cast<int>(x), static_cast<int>(y), scale, angle, image, true);
}

// One looping animation: loopLength frames per loop, a new picture every step frames, additive
// blending when additive is set.
struct Animation {
  int kind;
  const int* frames;
  int loopLength;
  int step;
  bool additive;
};

const Animation* FindAnimation(int kind) {
  static const Animation table[] = {
      {1, img.mybomb, 92, 2, false},
      {2, img.bomb_l, 32, 4, false},
      {3, img.bomb_m_01, 52, 4, false},
      {5, img.firesmoke_m_01, 24, 4, false},
      {9, img.bomb_laser, 15, 1, true},
      {10, img.mybulletbomb_02, 9, 1, true},
      {15, img.myaura, 10, 2, false},
      {50, img.bulletend_normal, 10, 2, true},
  };
  for (const Animation& a : table) {
    if (a.kind == kind) return &a;
  }
  return nullptr;
}

void RunAnimation(Effect& e, const Animation& a) {
  // param -1 wraps to a huge count: such an effect loops for ever.
  uint32_t end = static_cast<uint32_t>(e.param) * static_cast<uint32_t>(a.loopLength);
  if (static_cast<uint32_t>(e.timer) >= end) {
    e.active = 0;
    return;
  }
  // Picture for the current timer, e.g. kind 2 (loop 32, step 4) at timer 45: 45 % 32 = 13, 13 / 4
  // = picture 3. The effect ends after param loops, so param 2 lasts 64 frames.
  int frame = (e.timer % a.loopLength) / a.step;
  // Endless effects (param -1) are drawn unblended even when their kind is additive.
  bool blend = a.additive && e.param != -1;
  if (blend) SetBlendMode(kBlendAdd, 255);
  DrawCentred(e.x, e.y, 1.0, 0.0, a.frames[frame]);
  if (blend) SetBlendMode(kBlendNone, 0);
}

// Shock waves: false when the kind is not one.
bool RunShockWave(Effect& e) {
  double t = e.timer;
  double p = e.param;
  int picture;
  double scale;
  // Frames the wave lives. Kinds 18 and 19 draw a single frame whatever the param. With param 0
  // the wave ends before drawing, so its 0/0 scale is never used.
  int length = e.param;
  double x = e.x, y = e.y;
  switch (e.kind) {
    // Grows from 0 to 2.5, e.g. param 20 at timer 10 gives 1.25; kinds 16, 17, 22 and 23 shrink
    // toward 0 instead.
    case 13: picture = img.shockwave_01_shoc_01; scale = 2.5 * t / p; break;
    case 16: picture = img.shockwave_01_l02_0001; scale = 1.0 - t / p; break;
    case 17: picture = img.shockwave_01_l02_0002; scale = 1.0 - t / p; break;
    case 18: picture = img.shockwave_01_l02_0001; scale = 0.5; length = 1; break;
    case 19: picture = img.shockwave_01_l02_0002; scale = 0.5; length = 1; break;
    case 22: picture = img.shockwave_01_shoc_01; scale = 0.45 - 0.45 * t / p; break;
    case 23:
      picture = img.shockwave_01_shoc_01;
      scale = 2.5 - 2.5 * t / p;
      // Kind 23 is centred on the player each frame, not where it was spawned.
      x = world.player.playerX;
      y = world.player.playerY;
      break;
    default: return false;
  }
  if (e.timer >= length) {
    e.active = 0;
    return true;
  }
  DrawCentred(x, y, scale, 0.0, picture);
  return true;
}

bool IsBulletLikeEnemy(const Enemy& en) { return en.state >= 1 && en.type >= 110 && en.type <= 119; }

// One frame of a screen clear: sparks (30), falling items (31), nothing (32), homing items (33).
void ClearBullets(int kind) {
  ObjectPool& pool = world.pool;
  ForEachPoolSlot(pool, [&](int i) {
    // Only objects accepted by IsCancellableBullet are cancelled; the kind decides whether each
    // becomes a spark, a drop item or a homing drop item.
    if (!IsCancellableBullet(pool.objects[i])) return;
    double x = pool.objects[i].x, y = pool.objects[i].y;
    switch (kind) {
      case 30:
        SpawnEffect(kEffectBulletEnd, x, y, 1);
        CancelBullet(i, 0);
        break;
      case 31: CancelBullet(i, kPoolDropItem); break;
      case 33: CancelBullet(i, kPoolHomingDropItem); break;
      default: CancelBullet(i, 0); break;
    }
  });
  // Live enemy records of type 110 to 119 are cleared the same way, their state set to 0.
  for (Enemy& en : world.enemies.records) {
    if (!IsBulletLikeEnemy(en)) continue;
    switch (kind) {
      case 30:
        SpawnEffect(kEffectBulletEnd, en.x, en.y, 1);
        en.state = 0;
        break;
      case 31:
        en.state = 0;
        SpawnDropItem(kPoolDropItem, en.x, en.y);
        break;
      case 33:
        en.state = 0;
        SpawnDropItem(kPoolHomingDropItem, en.x, en.y);
        break;
      default: en.state = 0; break;
    }
  }
}

void RunScreenClear(Effect& e) {
  // The delayed clear keeps its delay in y: with y 30 and param 10 it waits 30 frames, clears on
  // frames 30 to 39 and frees its slot at 40.
  if (e.kind == kEffectClearDelayed) {
    int delay = static_cast<int>(e.y);
    if (e.timer >= e.param + delay) {
      e.active = 0;
      return;
    }
    if (e.timer >= delay) ClearBullets(e.kind);
    return;
  }
  if (e.timer >= e.param) {
    e.active = 0;
    return;
  }
  // Clears repeat every frame for param frames, so bullets spawned during that window are caught
  // too.
  ClearBullets(e.kind);
}

void RunFlash(Effect& e, int r, int g, int b, int fadeOut) {
  int t = e.timer, p = e.param;
  if (t >= p + 50 + fadeOut) {
    e.active = 0;
    return;
  }
  uint32_t colour = MakeColor(r, g, b);
  // Fades in over param frames, holds for 50 frames, then fades out over fadeOut frames; white
  // with param 10 ends at frame 110. During the hold neither branch sets a blend mode.
  if (t < p) {
    SetBlendMode(kBlendAlpha, 255 * t / p);
  } else if (t >= p + 50) {
    SetBlendMode(kBlendAlpha, 255 - 255 * (t - p - 50) / fadeOut);
  }
  // Covers x 120 to 520 over the full height.
  DrawRect(120, 0, 520, 480, colour, true);
  SetBlendMode(kBlendNone, 0);
}

void RunPopup(Effect& e, int r, int g, int b) {
  if (e.timer >= e.param) {
    e.active = 0;
    return;
  }
  SetDrawBrightness(r, g, b);
  DrawSpriteText(static_cast<int>(e.x), static_cast<int>(e.y), e.text, 1);
  SetDrawBrightness(255, 255, 255);
}

void RunEffect(Effect& e) {
  if (const Animation* a = FindAnimation(e.kind)) {
    RunAnimation(e, *a);
    return;
  }
  if (RunShockWave(e)) return;
  switch (e.kind) {
    case kEffectClearSparks:
    case kEffectClearToItems:
    case kEffectClearDelayed:
    case kEffectClearToHomingItems: RunScreenClear(e); break;
    case kEffectWhiteFlash: RunFlash(e, 255, 255, 255, 50); break;
    case kEffectBlackFlash: RunFlash(e, 0, 0, 0, 150); break;
    case kEffectScorePopup: RunPopup(e, 255, 100, 100); break;
    case kEffectTallyPopup: RunPopup(e, 100, 100, 255); break;
    default: break;  // no rule: holds its slot until the next game
  }
}

// Popups last 20 frames. The text is zeroed, then copied with at most 15 bytes, so a terminator
// always remains. A null text leaves it empty, and a full pool returns -1 with nothing copied.
int SpawnPopup(int kind, double x, double y, const char* text) {
  int slot = SpawnEffect(kind, x, y, 20);
  if (slot < 0) return slot;
  char* dst = world.effects.effects[slot].text;
  std::memset(dst, 0, sizeof world.effects.effects[slot].text);
  if (text != nullptr) std::strncpy(dst, text, sizeof world.effects.effects[slot].text - 1);
  return slot;
}

int FreeParticle() {
  for (int i = 0; i < kParticleSlots; ++i) {
    if (world.effects.particles[i].active == 0) return i;
  }
  return -1;
}

}  // namespace

void EffectPool::ClearEffects() {
  for (Effect& e : effects) e = Effect{};
}

void EffectPool::ClearParticles() {
  for (BackgroundParticle& p : particles) p = BackgroundParticle{};
}

int SpawnEffect(int kind, double x, double y, int param) {
  for (int i = 0; i < kEffectSlots; ++i) {
    Effect& e = world.effects.effects[i];
    if (e.active != 0) continue;
    e.active = 1;
    e.kind = kind;
    e.timer = 0;
    e.param = param;
    e.x = x;
    e.y = y;
    return i;
  }
  return -1;
}

int SpawnScorePopup(double x, double y, const char* text) {
  return SpawnPopup(kEffectScorePopup, x, y, text);
}

int SpawnTallyPopup(double x, double y, const char* text) {
  return SpawnPopup(kEffectTallyPopup, x, y, text);
}

void DrawEffects() {
  for (int i = 0; i < kEffectSlots; ++i) {
    Effect& e = world.effects.effects[i];
    // The timer advances after the rule runs, so a rule first sees timer 0.
    if (e.active != 1) continue;
    RunEffect(e);
    e.timer += 1;
  }
}

void SpawnDebrisParticle() {
  int slot = FreeParticle();
  if (slot < 0) return;
  BackgroundParticle& p = world.effects.particles[slot];
  p.active = 1;
  p.timer = 0;
  p.kind = Random() % 11;
  int rx = Random() % 400;
  p.x = rx + 120;
  // Debris starts above the screen when the scroll moves down and below it (520) when upperSpeed
  // is negative.
  p.y = world.background.upperSpeed < 0 ? 520.0 : -40.0;
  int sign = Random();
  int amount = Random() % 50;
  // Spin is 0 to 0.0049 turns per frame; its sign comes from the parity of a separate Random()
  // draw.
  double spin = amount / 10000.0;
  p.spin = sign % 2 == 0 ? spin : -spin;
}

void SpawnFlashParticle() {
  int slot = FreeParticle();
  if (slot < 0) return;
  BackgroundParticle& p = world.effects.particles[slot];
  p.active = 1;
  p.timer = 0;
  p.kind = 20;
  int rx = Random() % 400;
  p.x = rx + 120;
  int ry = Random() % 480;
  p.y = ry;
}

void MoveParticles() {
  double speed = world.background.upperSpeed;
  for (BackgroundParticle& p : world.effects.particles) {
    if (p.active == 0) continue;
    if (p.kind == 20) {
      // Flash particles follow the background scroll and are not removed here; DrawParticles ends
      // them after 32 frames.
      p.y += world.background.scrollRate;
      continue;
    }
    p.y += speed;
    // Freed once past the far edge; with upperSpeed 0 debris is never freed here.
    if ((speed > 0 && p.y >= 500) || (speed < 0 && p.y <= -20)) p.active = 0;
  }
}

void DrawParticles() {
  for (BackgroundParticle& p : world.effects.particles) {
    if (p.active == 0) continue;
    if (p.kind == 20) {
      if (p.timer >= 32) {
        p.active = 0;
      } else {
        SetBlendMode(kBlendAlpha, 100);
        // Eight bomb_l pictures, four frames each, at alpha 100.
        DrawCentred(p.x, p.y, 1.0, 0.0, img.bomb_l[(p.timer & 31) / 4]);
        SetBlendMode(kBlendNone, 0);
      }
    } else if (p.kind >= 0 && p.kind <= 6) {
      // Kinds 0 to 6 turn continuously; kinds 7 to 10 keep a fixed angle of spin turns.
      DrawCentred(p.x, p.y, 1.0, 2 * kPi * p.timer * p.spin, img.bkg_3_1[p.kind]);
    } else if (p.kind >= 7 && p.kind <= 10) {
      DrawCentred(p.x, p.y, 1.0, 2 * kPi * p.spin, img.bkg_3_2[p.kind - 7]);
    }
    // Particles age only when drawn, so the 32-frame life counts draws.
    p.timer += 1;
  }
}
