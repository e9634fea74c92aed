// Enemy bullets: round shots, drops, needles, missiles, the big additive orbs and the beam.
#include <algorithm>

#include "enemy_parts.h"

namespace gen {

// A round bullet fills its picture: a dark outer ring that holds on bright ground, a
// saturated colour ring, and a white-hot core. Light comes from the upper left. `pulse`
// (0..1 over the loop) breathes the core and turns a glint on the bigger ones.
static void RoundBullet(cairo_t* cr, int w, int h, Rgb c, double pulse) {
  double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
  double breathe = 0.5 + 0.5 * std::sin(pulse * kTau);
  double rim = std::max(1.1, r * 0.16);
  cairo_arc(cr, cx, cy, r - 0.2, 0, kTau);
  SetColor(cr, Mix(Scale(c, 0.22), {0.05, 0.02, 0.08}, 0.5), 0.95);
  cairo_fill(cr);
  double body = r - rim;
  cairo_arc(cr, cx, cy, body, 0, kTau);
  FillRadial(cr, cx - body * 0.3, cy - body * 0.3, body * 1.5, Lighten(c, 0.2), Scale(c, 0.8));
  double core = body * (0.5 + 0.08 * breathe);
  cairo_arc(cr, cx - core * 0.08, cy - core * 0.08, core, 0, kTau);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, core);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.65, 1, 1, 1, 1);
  Rgb edge = Lighten(c, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 1, edge.r, edge.g, edge.b, 1);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  if (r >= 6) {
    // A glint riding round the colour ring.
    double a = pulse * kTau - kPi * 0.75;
    double gr = (core + body) / 2;
    Glow(cr, cx + std::cos(a) * gr, cy + std::sin(a) * gr, rim * 1.4, {1, 1, 1}, 0.9);
  }
}

// A big energy orb drawn on black for additive blending, so it can only add light: what
// keeps it a shape on a bright sky is a band that adds nothing. A solid body as wide as the
// hit circle (0.71 of the half-width) in a saturated colour round a small white core, then
// a clear gap where the ground shows through unchanged, then a thin rim and short petals
// turned by `spin`. The colour keeps one channel low and the body stays below full strength
// inside a brighter edge, so over white, or over another orb, it tints rather than blooms.
static void EnergyOrb(cairo_t* cr, int w, int h, Rgb c, double spin, int petals) {
  SetColor(cr, {0, 0, 0});
  cairo_paint(cr);
  double cx = w / 2.0, cy = h / 2.0, r = w / 2.0, body = r * 0.71;
  double gapOut = body + std::max(2.0, r * 0.1), rim = gapOut + std::max(1.2, r * 0.05);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  for (int i = 0; i < petals; ++i) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, spin + i * kTau / petals);
    cairo_move_to(cr, rim, -r * 0.09);
    cairo_curve_to(cr, r * 0.86, -r * 0.06, r * 0.94, -r * 0.02, r * 0.98, 0);
    cairo_curve_to(cr, r * 0.94, r * 0.02, r * 0.86, r * 0.06, rim, r * 0.09);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(rim, 0, r, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
  }
  // The outer rim, a thin line of the colour.
  cairo_arc(cr, cx, cy, (gapOut + rim) / 2, 0, kTau);
  SetColor(cr, c, 0.85);
  cairo_set_line_width(cr, rim - gapOut);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_arc(cr, cx, cy, body, 0, kTau);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, body);
  struct Stop {
    double at;
    Rgb col;
  } stops[] = {{0, {1, 1, 1}},          {0.12, {1, 1, 1}},     {0.28, c},
               {0.5, Scale(c, 0.72)},   {0.82, Scale(c, 0.62)}, {0.92, Lighten(c, 0.1)},
               {1, Scale(c, 0.4)}};
  for (const Stop& st : stops) {
    cairo_pattern_add_color_stop_rgb(p, st.at, st.col.r, st.col.g, st.col.b);
  }
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Pointed bullets share the round one's rings: the current path is outlined dark, filled
// with the saturated colour lit from the upper left, and leaves the white core to the caller.
static void RingedBody(cairo_t* cr, double x0, double x1, Rgb c, double outline) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, Mix(Scale(c, 0.22), {0.05, 0.02, 0.08}, 0.5), 0.95);
  cairo_set_line_width(cr, outline * 2);
  cairo_stroke_preserve(cr);
  FillHorizontal(cr, x0, x1, Lighten(c, 0.25), Scale(c, 0.75));
}

// A bullet that points down (turned to its direction by the game): a drop whose round head
// leads and whose tail trails up.
static void DropBullet(cairo_t* cr, int w, int h, Rgb c) {
  double cx = w / 2.0, o = 1.3;
  cairo_move_to(cr, cx, h - o);
  cairo_curve_to(cr, cx + w * 0.5 - o, h - o, cx + w * 0.5 - o, h * 0.45, cx, o);
  cairo_curve_to(cr, cx - w * 0.5 + o, h * 0.45, cx - w * 0.5 + o, h - o, cx, h - o);
  cairo_close_path(cr);
  RingedBody(cr, o, w - o, c, o);
  GlowEllipse(cr, cx, h * 0.68, w * 0.26, h * 0.2, {1, 1, 1}, 1.0, false);
  GlowEllipse(cr, cx, h * 0.68, w * 0.17, h * 0.13, {1, 1, 1}, 1.0, false);
}

// A needle pointing down: a long thin lance, widest just behind its point and tapering
// to a tail, so it never reads as the diamond of a score gem.
static void NeedleBullet(cairo_t* cr, int w, int h, Rgb c, double phase) {
  double cx = w / 2.0, o = 1.2;
  double pts[] = {cx, h - o, cx + w * 0.5 - o, h * 0.7, cx + 1.2, o, cx - 1.2, o,
                  cx - w * 0.5 + o, h * 0.7};
  Polygon(cr, pts, 5);
  RingedBody(cr, o, w - o, c, o);
  cairo_move_to(cr, cx, h * 0.2);
  cairo_line_to(cr, cx, h * 0.84);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, {1, 1, 1}, 0.85 + 0.15 * phase);
  cairo_set_line_width(cr, 1.4 + 0.4 * phase);
  cairo_stroke(cr);
}

// The homing missile (also bullet types 17/18): nose down, flame behind (up). Outlined like
// the enemies, so the grey hull holds on steel.
static void Missile(cairo_t* cr, int w, int, Rgb hull, Rgb light, int frame) {
  double cx = w / 2.0;
  // Body rows 22..52.
  RoundRect(cr, cx - 3.5, 22, 7, 28, 2.5);
  FillHorizontal(cr, cx - 3.5, cx + 3.5, Lighten(hull, 0.3), Scale(hull, 0.6));
  // Nose cone.
  cairo_move_to(cr, cx - 3.5, 48);
  cairo_line_to(cr, cx, 57);
  cairo_line_to(cr, cx + 3.5, 48);
  cairo_close_path(cr);
  SetColor(cr, light);
  cairo_fill(cr);
  // Fins.
  double fins[] = {cx - 3.5, 22, cx - 5.5, 20, cx - 5.5, 27, cx - 3.5, 29};
  Polygon(cr, fins, 4);
  double fins2[] = {cx + 3.5, 22, cx + 5.5, 20, cx + 5.5, 27, cx + 3.5, 29};
  Polygon(cr, fins2, 4);
  SetColor(cr, Scale(hull, 0.5));
  cairo_fill(cr);
  OutlineAndRim(cr, Lighten(hull, 0.6));
  // Seeker light, and a faint guide glow ahead of the nose so the threat reads at speed.
  Glow(cr, cx, 52, 5, light, 0.9);
  GlowEllipse(cr, cx, 70, 3, 16, light, 0.25, false);
  // Exhaust flame behind the body, flickering by frame.
  Behind(cr);
  double flick = 0.75 + 0.25 * std::sin(frame * 2.1);
  GlowEllipse(cr, cx, 18, w * 0.28, 9 * flick, Hex(0xfff2b0), 1.0, false);
  GlowEllipse(cr, cx, 14, w * 0.5, 16 * flick, Hex(0xff8a2a), 0.9, false);
}

// The enemy beam: vertical, on black for additive drawing; pivot (155, 630).
static void Beam(cairo_t* cr, int w, int, Rgb c, int frame) {
  SetColor(cr, {0, 0, 0});
  cairo_paint(cr);
  double cx = w / 2.0;
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  // Wide soft halo, core, and white centre line.
  struct Layer {
    double half;
    Rgb col;
    double a;
  } layers[] = {{150, Scale(c, 0.5), 0.35}, {70, c, 0.45}, {30, Lighten(c, 0.4), 0.8},
                {12, {1, 1, 1}, 0.95}};
  for (const Layer& l : layers) {
    double half = l.half * (frame == 0 ? 1.0 : 0.9);
    cairo_rectangle(cr, cx - half, 0, 2 * half, 640);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - half, 0, cx + half, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, l.col.r, l.col.g, l.col.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, l.col.r, l.col.g, l.col.b, l.a);
    cairo_pattern_add_color_stop_rgba(p, 1, l.col.r, l.col.g, l.col.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  // Ripples travelling along the beam.
  for (int y = (frame * 23) % 46; y < 640; y += 46) {
    GlowEllipse(cr, cx, y, 26, 10, Lighten(c, 0.5), 0.35, true);
  }
  cairo_restore(cr);
  // Muzzle flare at the pivot.
  AddGlow(cr, cx, 630, 60, c, 0.9);
  AddGlow(cr, cx, 630, 28, {1, 1, 1}, 1.0);
  // Fade the far end softly.
  cairo_rectangle(cr, 0, 0, w, 40);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 40);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.8);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

struct BulletColors {
  const char* name;
  Rgb first, second;
};

void AddBulletPictures(PictureList& out) {
  // Cyan and blue belong to the heroine's shots: every enemy bullet stays out of them.
  const Rgb red = Hex(0xff2a3a), violet = Hex(0xa03cff), magenta = Hex(0xff2ecf),
            gold = Hex(0xff9410), orange = Hex(0xff6a10), purple = Hex(0xb64cff),
            rose = Hex(0xff3a8e), green = Hex(0x3aeb4a), yellow = Hex(0xffe02a),
            scarlet = Hex(0xff3a2a), amber = Hex(0xff9a12), pink = Hex(0xff5ad8);
  for (int i = 0; i < 4; ++i) {
    double spin = i * kTau / 16.0;
    Add(out, "bullet\\l_01", Num("bullet/l_01/l_01__%d.jpg", i + 1),
        [=](cairo_t* cr, int w, int h) { EnergyOrb(cr, w, h, red, spin, 4); });
    Add(out, "bullet\\l_01", Num("bullet/l_01_2/l_01_2__%04d.jpg", i + 1),
        [=](cairo_t* cr, int w, int h) { EnergyOrb(cr, w, h, violet, spin, 4); });
    Add(out, "bullet\\l_02", Num("bullet/l_02/l_02__%04d.jpg", i + 1),
        [=](cairo_t* cr, int w, int h) { EnergyOrb(cr, w, h, magenta, i * kTau / 24.0, 6); });
    Add(out, "bullet\\l_02", Num("bullet/l_02_2/l_02_2__%04d.jpg", i + 1),
        [=](cairo_t* cr, int w, int h) { EnergyOrb(cr, w, h, gold, i * kTau / 24.0, 6); });
  }
  Add(out, "bullet\\m_01", "bullet/m_01/m_01__1.png",
      [=](cairo_t* cr, int w, int h) { RoundBullet(cr, w, h, red, 0.1); });
  Add(out, "bullet\\m_01", "bullet/m_01_2/m_01_2__0001.png",
      [=](cairo_t* cr, int w, int h) { RoundBullet(cr, w, h, violet, 0.1); });
  struct Small {
    const char* set;
    const char* first;
    const char* second;
    int frames;
    Rgb a, b;
  } smalls[] = {
      {"bullet\\s_01", "bullet/s_01/s_01__%d.png", "bullet/s_01_2/s_01_2__%04d.png", 4, orange,
       purple},
      {"bullet\\s_02", "bullet/s_02/s_02__%d.png", "bullet/s_02_2/s_02_2__%04d.png", 4, rose,
       green},
      {"bullet\\ss01", "bullet/ss01/ss01__%d.png", "bullet/ss01_2/ss01_2__%04d.png", 2, yellow,
       scarlet},
      {"bullet\\ss02", "bullet/ss02/ss02__%d.png", "bullet/ss02_2/ss02_2__%04d.png", 4, amber,
       pink},
  };
  for (const Small& s : smalls) {
    for (int i = 0; i < s.frames; ++i) {
      double pulse = double(i) / s.frames;
      Rgb a = s.a, b = s.b;
      Add(out, s.set, Num(s.first, i + 1),
          [=](cairo_t* cr, int w, int h) { RoundBullet(cr, w, h, a, pulse); });
      Add(out, s.set, Num(s.second, i + 1),
          [=](cairo_t* cr, int w, int h) { RoundBullet(cr, w, h, b, pulse); });
    }
  }
  Add(out, "bullet_d\\m_02", "bullet_d/m_02/0001.png",
      [=](cairo_t* cr, int w, int h) { DropBullet(cr, w, h, red); });
  Add(out, "bullet_d\\m_02", "bullet_d/m_02_2/0002.png",
      [=](cairo_t* cr, int w, int h) { DropBullet(cr, w, h, violet); });
  for (int i = 0; i < 3; ++i) {
    Add(out, "bullet_d\\m_03", Num("bullet_d/m_03/%04d.png", i + 1),
        [=](cairo_t* cr, int w, int h) { Missile(cr, w, h, Hex(0x8a93a6), Hex(0xff4a3a), i); });
    Add(out, "bullet_d\\m_03", Num("bullet_d/m_03_2/%04d.png", i + 1),
        [=](cairo_t* cr, int w, int h) { Missile(cr, w, h, Hex(0x4a3f66), Hex(0xc06bff), i); });
  }
  for (int i = 0; i < 2; ++i) {
    Add(out, "bullet_d\\m_04", Num("bullet_d/m_04/%04d.png", i + 1),
        [=](cairo_t* cr, int w, int h) { NeedleBullet(cr, w, h, yellow, i); });
    Add(out, "bullet_d\\m_04", Num("bullet_d/m_04_2/%04d.png", i + 1),
        [=](cairo_t* cr, int w, int h) { NeedleBullet(cr, w, h, pink, i); });
    Add(out, "bullet_d\\laser_02", Num("bullet_d/laser_02/%04d.jpg", i + 1),
        [=](cairo_t* cr, int w, int h) { Beam(cr, w, h, Hex(0xff3a8a), i); }, 85);
  }
}

}  // namespace gen
