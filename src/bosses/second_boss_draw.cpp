// The head, its beam and the turrets' hit sparks. The head belongs to the scenery, so the
// enemy draw leaves it to this pass.

#include "enemies/enemy_access.h"
#include "assets/images.h"
#include "bosses/second_boss.h"
#include "enemies/enemy_table.h"
#include "math/trig.h"
#include "platform/platform.h"
#include "session/effects.h"
#include "session/world.h"

namespace {

constexpr int kHead = 1;
constexpr int kBeamEmitter = 11;
constexpr int kBeamOn = 3;

constexpr int kEffectTurretSpark = 18;
constexpr int kEffectDamagedSpark = 19;

int Px(double v) { return static_cast<int>(v); }

// Picks the head picture from the boss phase and the frame count t. The middle band steps through
// four pictures, one every 6 frames (t = 30 gives (30 % 24) / 6 = 1). The final band steps every 3
// frames and any other phase every 12. The dying phase holds one picture.
int HeadPicture(int phase, int t) {
  switch (phase) {
    case kSecondBossMiddleBand: return img.bkg_2_2_head0002[(t % 24) / 6];
    case kSecondBossFinalBand: return img.bkg_2_2_head0003[(t % 12) / 3];
    case kSecondBossDying: return img.bkg_2_2_head0004;
    default: return img.bkg_2_2_head0001[(t % 48) / 12];
  }
}

void DrawBeam(const Enemy& head) {
  // head.angle is in turns, so it is scaled to radians. The beam is anchored 165 pixels out along
  // the facing and turned a further quarter turn, and its two pictures alternate every two frames.
  const double g = 2 * kPi * head.angle;
  SetBlendMode(kBlendAdd, 255);
  DrawImageRotatedAbout(Px(head.x + 165 * gmath::Cos(g)), Px(head.y + 165 * gmath::Sin(g)), 155, 630,
                        1, g + kPi / 2, img.bullet_d_laser_02[(head.animTimer % 4) / 2], true);
  SetBlendMode(kBlendNone, 255);
}

void HitSparks() {
  // Sparks flicker with the heroine's animation.
  if (world.player.animFrame % 2 != 0) return;
  for (int slot = 2; slot <= 7; ++slot) {
    const Enemy& e = Slot(slot);
    if (e.state < 1 || e.hitFlag == 0) continue;
    // Only slots 6 and 7 can show the damaged spark, and only while below full hp.
    const bool damaged = slot >= 6 && e.hp < e.maxHp;
    SpawnEffect(damaged ? kEffectDamagedSpark : kEffectTurretSpark, e.x, e.y, 1);
  }
}

}  // namespace

void DrawSecondBoss() {
  Enemy& head = Slot(kHead);
  const int t = head.animTimer;
  DrawImageRotatedAbout(Px(head.x), Px(head.y), 107, 232, 1,
                        2 * kPi * head.angle + 3 * kPi / 2,
                        HeadPicture(world.secondBoss.phase, t), true);
  const Enemy& emitter = Slot(kBeamEmitter);
  if (emitter.state >= kBeamOn) {
    DrawBeam(head);
  }
  // Advanced only after the head picture and DrawBeam have read it, so this draw pass alone moves
  // the head and beam animation on.
  head.animTimer += 1;
  HitSparks();
}
