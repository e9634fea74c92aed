// The first boss (en07_2): the winged carrier that ends stage 1.
#include "enemy_parts.h"

namespace gen {

// ------------------------------------------------------------------ en07_2: the first boss
// A crimson winged carrier: fans of blade feathers with a cannon each, a crested hull round
// a white-hot eye, a gold halo behind it and armoured talons. It keeps the gunship's five
// boxes (hull, two wings, two legs) and its opening: open 0 (folded) .. 1 (spread).
static const Livery kBoss = {Hex(0x8a1c2c), Hex(0xf07a6e), Hex(0x1a0810), Hex(0xffe2a0),
                             Hex(0xd8a03a)};

// A metal feather along +x from its root: length `len`, root width `wd`.
static void BladeFeather(cairo_t* cr, double len, double wd, const Livery& L) {
  cairo_move_to(cr, 0, -wd);
  cairo_curve_to(cr, len * 0.4, -wd * 1.15, len * 0.8, -wd * 0.7, len, 0);
  cairo_curve_to(cr, len * 0.8, wd * 0.45, len * 0.4, wd * 0.9, 0, wd);
  cairo_close_path(cr);
  Metal(cr, 0, -wd, len * 0.6, wd, L.hull, L.hullLight, L.dark);
  PanelLine(cr, 2, -wd * 0.2, len * 0.85, -wd * 0.05, L.trim, 0.8);
}

static void BossWing(cairo_t* cr, double px, double py, int s, const Livery& L, double open,
                     double pulse) {
  cairo_save(cr);
  cairo_translate(cr, px, py);
  cairo_rotate(cr, s * (1 - open) * 0.9);
  cairo_scale(cr, s, 1);
  // Back feathers first, the long front one last; each fans further as the wing opens.
  const struct {
    double angle, len, wd;
  } feathers[] = {{-80, 34, 5}, {-60, 46, 6}, {-40, 53, 6.5}, {-20, 54, 7}, {-4, 48, 6.5}};
  for (const auto& f : feathers) {
    cairo_save(cr);
    cairo_rotate(cr, (f.angle * (0.55 + 0.45 * open)) * kPi / 180);
    BladeFeather(cr, f.len, f.wd, L);
    cairo_restore(cr);
  }
  // The spar carrying the cannon (at 49..51 out and 36 up from the picture's centre).
  double spar[] = {0, -6, 30, -22, 36, -16, 6, 6};
  Polygon(cr, spar, 4);
  Metal(cr, 0, -22, 36, 6, Scale(L.hull, 0.8), L.hullLight, L.dark, 1.2);
  cairo_arc(cr, 26, -20, 6.5, 0, kTau);
  Metal(cr, 20, -26, 32, -14, L.trim, Lighten(L.trim, 0.5), L.dark, 1.2);
  cairo_arc(cr, 26, -20, 3.2, 0, kTau);
  SetColor(cr, L.dark);
  cairo_fill(cr);
  Light(cr, 26, -20, 2.2, L.light, open * (0.7 + 0.3 * pulse));
  cairo_restore(cr);
}

static void BossTalon(cairo_t* cr, double px, double py, int s, const Livery& L, double open,
                      double pulse) {
  cairo_save(cr);
  cairo_translate(cr, px, py);
  cairo_scale(cr, s, 1);
  double drop = 8 + 26 * open;
  // Armoured thigh, a gold knuckle, and two hooked claws that spread as it opens.
  double thigh[] = {-9, -2, 10, -2, 8, drop * 0.45, -6, drop * 0.45};
  Polygon(cr, thigh, 4);
  Metal(cr, -9, -2, 10, drop * 0.45, L.hull, L.hullLight, L.dark, 1.2);
  for (int c = 0; c < 2; ++c) {
    double x = c == 0 ? 4 : -3, spread = (c == 0 ? 1 : -1) * (2 + 4 * open);
    double y0 = drop * 0.4;
    cairo_move_to(cr, x - 3.5, y0);
    cairo_curve_to(cr, x - 3, y0 + drop * 0.35, x + spread, y0 + drop * 0.5, x + spread * 0.6,
                   drop + 2);
    cairo_curve_to(cr, x + spread * 0.2 + 2, y0 + drop * 0.35, x + 3.5, y0 + drop * 0.2, x + 3.5,
                   y0);
    cairo_close_path(cr);
    Metal(cr, x - 4, y0, x + 4, drop + 2, Scale(L.hull, 0.7), L.hullLight, L.dark, 1.0);
  }
  cairo_arc(cr, 1, drop * 0.42, 4.2, 0, kTau);
  Metal(cr, -3, drop * 0.42 - 4, 5, drop * 0.42 + 4, L.trim, Lighten(L.trim, 0.5), L.dark, 1.0);
  Light(cr, 1, drop * 0.42, 1.6, L.light, open * (0.7 + 0.3 * pulse));
  PanelLine(cr, -6, 4, 8, 4, L.trim, 0.9);
  cairo_restore(cr);
}

static void FirstBoss(cairo_t* cr, int w, int h, const Livery& L, double open, double pulse) {
  double cx = w / 2.0;
  (void)h;
  // The halo behind the hull brightens as the boss wakes.
  cairo_arc(cr, cx, 50, 31, 0, kTau);
  SetColor(cr, L.dark, 0.9);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_arc(cr, cx, 50, 31, 0, kTau);
  SetColor(cr, Mix(L.trim, L.light, 0.3 * pulse), 0.5 + 0.5 * open);
  cairo_set_line_width(cr, 2.6);
  cairo_stroke(cr);
  for (int s = -1; s <= 1; s += 2) BossWing(cr, cx + s * 22, 44, s, L, open, pulse);
  for (int s = -1; s <= 1; s += 2) BossTalon(cr, cx + s * 31, 76, s, L, open, pulse);
  // Crested hull: a wide shield over a keel that ends in a prow.
  double shell[] = {cx - 6, 28, cx - 20, 32, cx - 36, 40, cx - 38, 56, cx - 26, 74, cx - 10,
                    88,     cx,     94};
  SymmetricPolygon(cr, cx, shell, 7);
  Metal(cr, cx - 38, 30, cx + 38, 94, L.hull, L.hullLight, L.dark, 1.4);
  double inner[] = {cx - 8, 36, cx - 24, 44, cx - 27, 58, cx - 16, 74, cx, 84};
  SymmetricPolygon(cr, cx, inner, 5);
  Metal(cr, cx - 27, 36, cx + 27, 84, Scale(L.hull, 0.6), L.hull, L.dark, 1.0);
  // Gold crest over the eye and trim along the keel.
  double crest[] = {cx - 4, 26, cx - 16, 36, cx - 8, 40, cx, 34};
  SymmetricPolygon(cr, cx, crest, 4);
  Metal(cr, cx - 16, 26, cx + 16, 40, L.trim, Lighten(L.trim, 0.6), L.dark, 1.0);
  PanelLine(cr, cx - 22, 66, cx - 6, 82, L.trim, 0.9);
  PanelLine(cr, cx + 22, 66, cx + 6, 82, L.trim, 0.9);
  // Vents either side of the eye.
  for (int s = -1; s <= 1; s += 2) {
    for (int i = 0; i < 3; ++i) {
      PanelLine(cr, cx + s * 18, 50 + i * 4, cx + s * 24, 49 + i * 4, L.dark, 0.9);
    }
  }
  // The eye: gold ring, crimson iris, white-hot pupil, awake as it opens.
  cairo_arc(cr, cx, 56, 11, 0, kTau);
  Metal(cr, cx - 11, 45, cx + 11, 67, L.trim, Lighten(L.trim, 0.6), L.dark, 1.2);
  cairo_arc(cr, cx, 56, 7.5, 0, kTau);
  FillRadial(cr, cx, 56, 7.5, Hex(0xff4a3a), Hex(0x4a0810));
  Light(cr, cx, 56, 3 + 1.5 * pulse, L.light, 0.3 + 0.7 * open);
  OutlineAndRim(cr, L);
  Behind(cr);
  for (int s = -1; s <= 1; s += 2) {
    GlowEllipse(cr, cx + s * 10, 28, 4.5, 8, kExhaust, 0.6 + 0.3 * pulse, false);
  }
}

void AddFirstBossPictures(PictureList& out) {
  // 7 opening pictures, then 6 in the loop, as the gunship it is drawn over.
  for (int k = 0; k < 13; ++k) {
    double open = k < 7 ? k / 6.0 : 1.0;
    double pulse = k < 7 ? 0.0 : 0.5 + 0.5 * std::sin((k - 7) * kTau / 6);
    Add(out, "chara_dot\\en07", Num("chara_dot/en07_2/2__%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { FirstBoss(cr, w, h, kBoss, open, pulse); });
  }
}

}  // namespace gen
