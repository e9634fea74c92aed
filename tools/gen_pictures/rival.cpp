// The rival (third and extra boss): her body poses, wings, wing pods, options and emblem.
#include <algorithm>

#include "chara.h"
#include "figure_parts.h"
#include "pictures.h"

namespace gen {

static const Rgb kRivalGlow = Hex(0xff3a6a);

// Draws Vesna's sprite centred on the picture and 4 units below its middle, at scale 2.0. Every
// body pose in AddRivalPictures goes through here, so all of them share one placement and one
// size.
static void RivalFrame(cairo_t* cr, int w, int h, const CharaPose& pose) {
  DrawChara(cr, w / 2.0, h / 2.0 + 4, 2.0, kVesna, pose);
}

// Left wing about (97, 135), spreading up and to the left (the right wing is its mirror image,
// made by the game).
static void RivalWing(cairo_t* cr, int /*w*/, int /*h*/, double flap, bool broken) {
  Ink ink;
  ink.outline = kVesna.outline;
  ink.rim = kVesna.rim;
  ink.superSample = 2;
  // The wing and its root joint are painted inside one Inked call. Its box is fixed at 115 by 170
  // and does not depend on w or h.
  Inked(cr, 0, 0, 115, 170, ink, [&](cairo_t* c) {
    cairo_save(c);
    cairo_translate(c, 97, 135);
    // In cairo's y-down frame a rotation of +0.62 rad turns DrawWing's negative-x spread up and to
    // the left. For example, (-1, 0) becomes about (-0.81, -0.58). At 3.1 units per wing unit, the
    // wing's span of about 40 comes to roughly 124.
    cairo_rotate(c, 0.62);
    DrawWing(c, 0, 0, 3.1, kVesna, flap, broken ? 1.0 : 0.0);
    cairo_restore(c);
    // Mechanical joint at the root.
    CelFill(c, [](cairo_t* k) { EllipsePath(k, 97, 135, 9, 9); },
            {Hex(0x8a6a7a), Hex(0x2a1830)}, 4, kVesna.outline, 1.0);
  });
  // Drawn after the inked wing, so the root light sits on top of the ink. It turns orange when the
  // wing is broken.
  Glow(cr, 97, 135, 5, broken ? Hex(0xffa040) : kRivalGlow, 0.9);
  if (broken) {
    // The fixed seed places the six orange sparks of break.png at the same points on every run.
    // Their x (20..90) and y (30..130) stay inside the wing's box.
    Rng rng(77);
    for (int i = 0; i < 6; ++i) {
      double x = rng.Range(20, 90), y = rng.Range(30, 130);
      Glow(cr, x, y, rng.Range(3, 6), Hex(0xffa040), 0.8);
    }
  }
}

// Wing pod: attachment at the right end (106, 35), cannon body to the left.
// open 0..1 slides the armour apart; fire 0..1 is a muzzle flash.
static void Pod(cairo_t* cr, int w, int h, double open, double fire) {
  // The gap runs from 2 when closed to 15 when fully open. For example, podstart frame 4 has open
  // = 3/7, which gives a gap of about 7.6.
  const double cy = 35, gap = 2 + 13 * open;  // the armour halves' inner edges at cy -+ gap
  Ink ink;
  ink.outline = kVesna.outline;
  ink.rim = kVesna.rim;
  Inked(cr, 0, 0, w, h, ink, [&](cairo_t* c) {
    const Joint arm[2] = {{84, cy, 3.5}, {106, cy, 3.5}};
    CelFill(c, [&](cairo_t* k) { LimbPath(k, arm, 2); }, {Hex(0x5a4258), Hex(0x2a1a28)}, 2,
            kVesna.outline, 0.8);
    CelFill(c, [&](cairo_t* k) { EllipsePath(k, 106, cy, 5, 5); }, {Hex(0xb08aa0), Hex(0x3a2030)}, 2.5,
            kVesna.outline, 0.8);
    // Three dark bars are painted before the armour halves. The halves cover them until the halves
    // slide apart.
    if (open > 0) {
      for (int i = -1; i <= 1; ++i) {
        cairo_rectangle(c, 10, cy + i * 8 - 2, 70, 4);
        SetColor(c, Hex(0x241820));
        cairo_fill(c);
      }
    }
    // s = -1 builds the upper half and s = +1 the lower. Each half's inner edge lies at cy + s *
    // gap, and the half reaches 14 to 15 units outward from there.
    for (int s = -1; s <= 1; s += 2) {
      double off = s * gap;
      Shape half = [=](cairo_t* k) {
        cairo_move_to(k, 86, cy + off);
        cairo_line_to(k, 22, cy + off + s * 2);
        cairo_curve_to(k, 8, cy + off + s * 4, 6, cy + off + s * 14, 16, cy + off + s * 15);
        cairo_line_to(k, 86, cy + off + s * 14);
        cairo_close_path(k);
      };
      CelFill(c, half, {Hex(0xc494ac), Hex(0x4a2438)}, 5, kVesna.outline, 1.0);
      CelGloss(c, half, Hex(0xffe0ec), 0.5, 1.2);
      // A trim line runs along the middle of each half, 8 units out from its inner edge, so it
      // moves with the armour.
      cairo_move_to(c, 24, cy + off + s * 8);
      cairo_line_to(c, 80, cy + off + s * 8);
      SetColor(c, kVesna.trim, 0.9);
      cairo_set_line_width(c, 1.0);
      cairo_stroke(c);
    }
  });
  // The glow is clipped to the opening between the halves, from x 10 to 86. Its height grows with
  // open, so it only shows through the parted armour.
  if (open > 0) {
    cairo_save(cr);
    cairo_rectangle(cr, 10, cy - gap, 76, 2 * gap);
    cairo_clip(cr);
    GlowEllipse(cr, 45, cy, 38, 8 * open + 2, kRivalGlow, 0.8 * open, false);
    cairo_restore(cr);
  }
  // Two small lights sit 8 units outside each inner edge and follow the armour as it opens.
  for (int s = -1; s <= 1; s += 2) Glow(cr, 70, cy + s * (gap + 8), 3, kRivalGlow, 0.9);
  if (fire > 0) {
    // The flash sits at x 8, the left end of the cannon.
    Glow(cr, 8, cy, 14 * fire + 4, Hex(0xffb0c8), 0.9);
    Glow(cr, 8, cy, 6, {1, 1, 1}, fire);
  }
}

// Option: a small bladed drone, muzzle pointing down. grow 0..1 unfolds it; spin turns the
// blades; charge 0..1 builds the laser glow at the muzzle.
static void Option(cairo_t* cr, int /*w*/, int /*h*/, double grow, double spin, double charge) {
  double cx = 28, cy = 30;
  // The core radius grows from 3 to 9 and is full once grow reaches 2/3. For example, grow = 1/3
  // gives a radius of 6.
  double core = 3 + 6 * std::min(1.0, grow * 1.5);
  Glow(cr, cx, cy, 10 + 16 * grow, kRivalGlow, 0.35 + 0.3 * grow);
  for (int i = 0; i < 4; ++i) {
    // The four blades start at 45 degrees off the axes and are turned by spin. Each runs from the
    // core's edge out to len, which grows from 6 to 26.
    double a = spin + i * kPi / 2 + kPi / 4;
    double len = 6 + 20 * grow;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    cairo_move_to(cr, core * 0.6, -3);
    cairo_curve_to(cr, len * 0.5, -6, len * 0.9, -3, len, 0);
    cairo_curve_to(cr, len * 0.8, 2, len * 0.5, 3, core * 0.6, 3);
    cairo_close_path(cr);
    // The gradient is set in the blade's rotated frame, so it always runs from a dark root to a
    // rose tip.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, len, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.25, 0.14, 0.22);
    cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.35, 0.5);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
  }
  cairo_arc(cr, cx, cy, core, 0, kTau);
  FillRadial(cr, cx - 2, cy - 2, core * 1.3, Hex(0xd0a0b8), Hex(0x301828));
  // Muzzle at the bottom.
  cairo_rectangle(cr, cx - 2.5, cy + core - 1, 5, 6 * grow);
  SetColor(cr, Hex(0x201018));
  cairo_fill(cr);
  Glow(cr, cx, cy, core * 0.6, kRivalGlow, 0.9);
  if (charge > 0) {
    // The charge glow is centred 6 units below the core's edge, at the mouth of a fully grown
    // muzzle.
    Glow(cr, cx, cy + core + 6, 6 + 12 * charge, Hex(0xff6a9a), 0.9);
    Glow(cr, cx, cy + core + 6, 3 + 4 * charge, {1, 1, 1}, charge);
  }
}

// One half of the emblem: a rune circle with a wing sigil, on black (drawn additively).
static void Emblem(cairo_t* cr, int w, int h, bool bright) {
  // The emblem is built additively on opaque black. R leaves a 6-unit margin inside the picture's
  // smaller side.
  SetColor(cr, {0, 0, 0});
  cairo_paint(cr);
  double cx = w / 2.0, cy = h / 2.0, R = std::min(w, h) / 2.0 - 6;
  Rgb c = bright ? Hex(0xff7aa0) : Hex(0xd02a5a);
  // The dim half scales every alpha below by 0.8.
  double a = bright ? 1.0 : 0.8;
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  AddGlow(cr, cx, cy, R, c, 0.35 * a);
  for (int ring = 0; ring < 3; ++ring) {
    // Rings sit at R, 0.84 R and 0.68 R. The outer ring is the thickest.
    double r = R * (1.0 - ring * 0.16);
    cairo_arc(cr, cx, cy, r, 0, kTau);
    SetColor(cr, Lighten(c, 0.3), 0.8 * a);
    cairo_set_line_width(cr, ring == 0 ? 3 : 1.5);
    cairo_stroke(cr);
  }
  // Runes between the outer rings.
  Rng rng(612);
  // The rune circle at 0.92 R lies between the first two rings. Each rune is three random strokes
  // inside a 10 by 12 box, turned to face the circle. The generator is reseeded with 612 on every
  // call, so the dim and bright frames share the same runes.
  for (int i = 0; i < 28; ++i) {
    double ang = i * kTau / 28;
    double r = R * 0.92;
    cairo_save(cr);
    cairo_translate(cr, cx + std::cos(ang) * r, cy + std::sin(ang) * r);
    cairo_rotate(cr, ang + kPi / 2);
    for (int s = 0; s < 3; ++s) {
      double x0 = rng.Range(-5, 5), y0 = rng.Range(-6, 6);
      double x1 = rng.Range(-5, 5), y1 = rng.Range(-6, 6);
      cairo_move_to(cr, x0, y0);
      cairo_line_to(cr, x1, y1);
    }
    SetColor(cr, Lighten(c, 0.5), 0.9 * a);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // Hexagram.
  for (int t = 0; t < 2; ++t) {
    for (int k = 0; k < 3; ++k) {
      // With t = 0 the triangle points straight up. With t = 1 it is turned by pi/3, so it points
      // down. Both triangles are stroked together below.
      double ang = t * kPi / 3 + k * kTau / 3 - kPi / 2;
      double x = cx + std::cos(ang) * R * 0.66, y = cy + std::sin(ang) * R * 0.66;
      if (k == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
  }
  SetColor(cr, Lighten(c, 0.2), 0.8 * a);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Wing sigil in the centre: feathers fanning both ways.
  for (int s = -1; s <= 1; s += 2) {
    for (int i = 0; i < 5; ++i) {
      // One fan of five feathers sits around angle 0 and a mirrored fan around pi. Each fan
      // spreads from -0.5 to +0.5 rad, and feather lengths shrink from 0.5 R to 0.3 R.
      double ang = (s < 0 ? kPi : 0) + s * (-0.5 + i * 0.25);
      double len = R * (0.5 - i * 0.05);
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, ang);
      cairo_move_to(cr, 4, 0);
      cairo_curve_to(cr, len * 0.4, -5, len * 0.8, -3, len, 0);
      cairo_curve_to(cr, len * 0.8, 2, len * 0.4, 3, 4, 0);
      SetColor(cr, Lighten(c, 0.4), 0.55 * a);
      cairo_fill(cr);
      cairo_restore(cr);
    }
  }
  cairo_restore(cr);
  AddGlow(cr, cx, cy, R * 0.15, {1, 1, 1}, 0.8 * a);
}

void AddRivalPictures(PictureList& out) {
  const char* base = "chara_dot/voreror/hontai/";
  // Each entry of kCharaLoops gives three sway frames, with sway at 0, 1/3 and 2/3. The entry
  // supplies the bank, the gun and the file stem.
  for (const CharaLoop& l : kCharaLoops) {
    for (int k = 0; k < 3; ++k) {
      CharaPose pose;
      pose.wings = false;
      pose.sway = k / 3.0;
      pose.bank = l.bank;
      pose.gun = l.gun;
      pose.akimbo = 1;
      Add(out, "chara_dot\\voreror\\hontai",
          base + Num((std::string(l.stem) + "%04d.png").c_str(), k + 1),
          [=](cairo_t* cr, int w, int h) { RivalFrame(cr, w, h, pose); });
    }
  }
  // The sword values fall from 2.6 to 0.3 and hold there. The sword glow goes 0, 0.25, 0.5, then
  // 0.6, 0.8, 1.0.
  const double draw[6] = {2.6, 1.6, 0.8, 0.3, 0.3, 0.3};
  for (int k = 0; k < 6; ++k) {
    CharaPose pose;
    pose.wings = false;
    pose.sway = k / 6.0;
    pose.sword = draw[k];
    pose.swordGlow = k < 3 ? 0.25 * k : 0.6 + 0.2 * (k - 3);
    Add(out, "chara_dot\\voreror\\hontai", base + Num("sword%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { RivalFrame(cr, w, h, pose); });
  }
  for (int k = 0; k < 7; ++k) {
    CharaPose pose;
    pose.wings = false;
    // The slash reaches 1 at frame 6 and frame 7 holds it.
    pose.slash = std::min(1.0, k / 5.0);
    pose.slashFrom = 0.2;
    pose.slashTo = -3.2;
    Add(out, "chara_dot\\voreror\\hontai", base + Num("cut%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { RivalFrame(cr, w, h, pose); });
  }
  for (int k = 0; k < 7; ++k) {
    CharaPose pose;
    pose.wings = false;
    // The thrust climbs 0, 1/3, 2/3, 1, then eases back to 0.92, 0.84, 0.76.
    pose.thrust = k < 4 ? k / 3.0 : 1.0 - (k - 4) * 0.08;
    pose.swordGlow = 1.0;
    Add(out, "chara_dot\\voreror\\hontai", base + Num("pierce%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { RivalFrame(cr, w, h, pose); });
  }
  for (int k = 0; k < 5; ++k) {
    CharaPose pose;
    pose.wings = false;
    // The laugh goes 0.5, 1.0, then alternates 0.85, 1.0, 0.85.
    pose.laugh = k < 2 ? 0.5 * (k + 1) : 0.85 + 0.15 * ((k - 2) % 2);
    pose.sway = k / 5.0;
    Add(out, "chara_dot\\voreror\\hontai", base + Num("laugh%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { RivalFrame(cr, w, h, pose); });
  }
  for (int k = 0; k < 3; ++k) {
    Add(out, "chara_dot\\voreror\\back", Num("chara_dot/voreror/back/%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { RivalWing(cr, w, h, k / 3.0, false); });
  }
  // The broken wing is drawn at flap 0 with full tatter and sparks.
  Add(out, "chara_dot\\voreror\\back", "chara_dot/voreror/back/break.png",
      [](cairo_t* cr, int w, int h) { RivalWing(cr, w, h, 0.0, true); });
  for (int k = 0; k < 8; ++k) {
    double open = k / 7.0;
    Add(out, "chara_dot\\voreror\\pod", Num("chara_dot/voreror/pod/podstart%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { Pod(cr, w, h, open, 0); });
  }
  for (int k = 0; k < 6; ++k) {
    // Fire pulses 1.0, 0.3, 0.8, 0.3, 0.6, 0.3 while the armour stays fully open.
    double fire = k % 2 == 0 ? 1.0 - k * 0.1 : 0.3;
    Add(out, "chara_dot\\voreror\\pod", Num("chara_dot/voreror/pod/podshot%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { Pod(cr, w, h, 1.0, fire); });
  }
  for (int k = 0; k < 2; ++k) {
    // The closing frames step the armour back to 0.88 and then 0.76 open.
    double open = 1.0 - 0.12 * (k + 1);
    Add(out, "chara_dot\\voreror\\pod", Num("chara_dot/voreror/pod/podend%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { Pod(cr, w, h, open, 0); });
  }
  for (int k = 0; k < 18; ++k) {
    // The option is fully unfolded from frame 15 on. Spin adds pi/12 per frame.
    double grow = k < 15 ? (k + 1) / 15.0 : 1.0;
    double spin = k * kPi / 12;
    Add(out, "chara_dot\\voreror\\opt", Num("chara_dot/voreror/opt/opt_%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { Option(cr, w, h, grow, spin, 0); });
  }
  for (int k = 0; k < 5; ++k) {
    // Charge rises 0.2, 0.4, 0.6, 0.8, 1.0, with the option fully grown and turning pi/10 per
    // frame.
    double charge = (k + 1) / 5.0;
    Add(out, "chara_dot\\voreror\\opt", Num("chara_dot/voreror/opt/optlaser%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { Option(cr, w, h, 1.0, k * kPi / 10, charge); });
  }
  for (int k = 0; k < 2; ++k) {
    // Frame 1 is the dim emblem and frame 2 the bright one.
    Add(out, "chara_dot\\voreror\\emblem",
        Num("chara_dot/voreror/emblem/emblem__%04d.jpg", k + 1),
        [=](cairo_t* cr, int w, int h) { Emblem(cr, w, h, k == 1); });
  }
}

}  // namespace gen
