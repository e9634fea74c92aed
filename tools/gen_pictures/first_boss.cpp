// The first boss (en07_2): the winged carrier that ends stage 1.
#include "enemy_parts.h"

namespace gen {

// ------------------------------------------------------------------ en07_2: the first boss
// A crimson winged carrier: fans of blade feathers with a cannon each, a crested hull round
// a glowing plasma core, a turning gold halo behind it and two pincer arms that snap. It keeps the gunship's five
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

// `flap` (radians) lifts the feathers a little through the loop.
static void BossWing(cairo_t* cr, double px, double py, int s, const Livery& L, double open,
                     double pulse, double flap) {
  cairo_save(cr);
  cairo_translate(cr, px, py);
  cairo_rotate(cr, s * ((1 - open) * 0.9 - flap * 0.3));
  cairo_scale(cr, s, 1);
  // Back feathers first, the long front one last; each fans further as the wing opens.
  const struct {
    double angle, len, wd;
  } feathers[] = {{-84, 36, 5}, {-64, 48, 6}, {-44, 56, 6.5}, {-24, 58, 7}, {-6, 50, 6.5}};
  int i = 0;
  for (const auto& f : feathers) {
    cairo_save(cr);
    cairo_rotate(cr, (f.angle * (0.55 + 0.45 * open)) * kPi / 180 - flap * (0.2 + 0.2 * i++));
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

// An arm that hangs from the hull and ends in a pincer: a plated upper arm, a gold elbow,
// and two hooked jaws that spread as the boss opens and snap open and shut in the loop
// (`bite` 0 shut .. 1 wide).
static void BossClaw(cairo_t* cr, double px, double py, int s, const Livery& L, double open,
                     double pulse, double bite) {
  cairo_save(cr);
  cairo_translate(cr, px, py);
  cairo_scale(cr, s, 1);
  double drop = 8 + 22 * open;
  double arm[] = {-8, -4, 9, -4, 7, drop * 0.5, -5, drop * 0.5};
  Polygon(cr, arm, 4);
  Metal(cr, -8, -4, 9, drop * 0.5, L.hull, L.hullLight, L.dark, 1.2);
  PanelLine(cr, -5, drop * 0.18, 6, drop * 0.18, L.trim, 0.9);
  double ey = drop * 0.5;
  double spread = (0.15 + 0.45 * bite) * open;
  for (int j = -1; j <= 1; j += 2) {
    cairo_save(cr);
    cairo_translate(cr, 1, ey);
    cairo_rotate(cr, j * spread);
    // A jaw: thick at the root, hooking inward to a point.
    cairo_move_to(cr, -4.5 * -j, 0);
    cairo_curve_to(cr, 10 * j, drop * 0.25, 9 * j, drop * 0.6, 1 * j, drop * 0.76);
    cairo_curve_to(cr, 4.5 * j, drop * 0.5, 2 * j, drop * 0.25, -1 * j, 2);
    cairo_close_path(cr);
    Metal(cr, -5, 0, 9, drop * 0.76, j < 0 ? Scale(L.hull, 0.75) : L.hull, L.hullLight, L.dark,
          1.0);
    cairo_restore(cr);
  }
  cairo_arc(cr, 1, ey, 4.4, 0, kTau);
  Metal(cr, -3.4, ey - 4.4, 5.4, ey + 4.4, L.trim, Lighten(L.trim, 0.5), L.dark, 1.0);
  Light(cr, 1, ey, 1.7, L.light, open * (0.7 + 0.3 * pulse));
  cairo_restore(cr);
}

// The halo: six gold segments on a dark band, turning a sixth of a turn over the loop.
static void Halo(cairo_t* cr, double cx, double cy, const Livery& L, double open, double pulse,
                 double turn) {
  cairo_arc(cr, cx, cy, 32, 0, kTau);
  SetColor(cr, L.dark, 0.9 * open + 0.1);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  for (int i = 0; i < 6; ++i) {
    double a = turn + i * kTau / 6;
    cairo_arc(cr, cx, cy, 32, a, a + kTau / 6 - 0.22);
    SetColor(cr, Mix(L.trim, L.light, 0.35 * pulse), 0.45 + 0.55 * open);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    Glow(cr, cx + std::cos(a - 0.11) * 32, cy + std::sin(a - 0.11) * 32, 3.5, L.light,
         open * (0.5 + 0.5 * pulse));
  }
}

// `phase` runs 0..1 over the six-picture loop (0 in the opening).
static void FirstBoss(cairo_t* cr, int w, int h, const Livery& L, double open, double pulse,
                      double phase) {
  double cx = w / 2.0;
  (void)h;
  double wave = std::sin(phase * kTau);
  Halo(cr, cx, 48, L, open, pulse, phase * kTau / 6);
  for (int s = -1; s <= 1; s += 2) BossWing(cr, cx + s * 22, 44, s, L, open, pulse, 0.06 * wave * open);
  for (int s = -1; s <= 1; s += 2) {
    double bite = 0.5 + 0.5 * std::sin(phase * kTau + (s < 0 ? 0 : kPi));
    BossClaw(cr, cx + s * 31, 74, s, L, open, pulse, bite);
  }
  // Crested hull: a wide shield over a keel that ends in a prow.
  double shell[] = {cx - 6, 28, cx - 20, 32, cx - 36, 40, cx - 38, 56, cx - 26, 74, cx - 10,
                    88,     cx,     94};
  SymmetricPolygon(cr, cx, shell, 7);
  Metal(cr, cx - 38, 30, cx + 38, 94, L.hull, L.hullLight, L.dark, 1.4);
  // Shoulder plates over the wing roots, riveted.
  for (int s = -1; s <= 1; s += 2) {
    double plate[] = {cx + s * 20, 32, cx + s * 37, 41, cx + s * 36, 54, cx + s * 24, 48};
    Polygon(cr, plate, 4);
    Metal(cr, cx + s * 37, 32, cx + s * 20, 54, s < 0 ? L.hull : Scale(L.hull, 0.7), L.hullLight,
          L.dark, 1.0);
    for (int i = 0; i < 3; ++i) {
      cairo_arc(cr, cx + s * (25 + i * 4), 40 + i * 3, 0.9, 0, kTau);
      SetColor(cr, L.trim, 0.9);
      cairo_fill(cr);
    }
  }
  double inner[] = {cx - 8, 36, cx - 24, 44, cx - 27, 58, cx - 16, 74, cx, 84};
  SymmetricPolygon(cr, cx, inner, 5);
  Metal(cr, cx - 27, 36, cx + 27, 84, Scale(L.hull, 0.6), L.hull, L.dark, 1.0);
  // The keel's spine below the core, with energy running down it.
  cairo_move_to(cr, cx, 70);
  cairo_line_to(cr, cx, 88);
  SetColor(cr, L.dark);
  cairo_set_line_width(cr, 3.4);
  cairo_stroke(cr);
  cairo_move_to(cr, cx, 71);
  cairo_line_to(cr, cx, 87);
  SetColor(cr, Mix(Hex(0xff4a3a), L.light, pulse), 0.5 + 0.5 * open);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // Gold crest over the core and trim along the keel.
  double crest[] = {cx - 4, 24, cx - 17, 35, cx - 8, 40, cx, 33};
  SymmetricPolygon(cr, cx, crest, 4);
  Metal(cr, cx - 17, 24, cx + 17, 40, L.trim, Lighten(L.trim, 0.6), L.dark, 1.0);
  PanelLine(cr, cx - 22, 66, cx - 6, 82, L.trim, 0.9);
  PanelLine(cr, cx + 22, 66, cx + 6, 82, L.trim, 0.9);
  // Vents either side of the core, glowing as it wakes.
  for (int s = -1; s <= 1; s += 2) {
    for (int i = 0; i < 3; ++i) {
      PanelLine(cr, cx + s * 17, 50 + i * 4, cx + s * 24, 49 + i * 4, L.dark, 0.9);
      PanelLine(cr, cx + s * 17, 51 + i * 4, cx + s * 24, 50 + i * 4, Hex(0xff6a3a),
                0.25 + 0.5 * open * pulse);
    }
  }
  // The core: a gold bezel round a furnace of crimson plasma whose swirl turns in the loop,
  // a white-hot heart, awake as it opens.
  cairo_arc(cr, cx, 56, 12.5, 0, kTau);
  Metal(cr, cx - 12.5, 43.5, cx + 12.5, 68.5, L.trim, Lighten(L.trim, 0.6), L.dark, 1.2);
  cairo_arc(cr, cx, 56, 9, 0, kTau);
  FillRadial(cr, cx, 56, 9, Hex(0xff6a3a), Hex(0x3a0608));
  cairo_save(cr);
  cairo_arc(cr, cx, 56, 9, 0, kTau);
  cairo_clip(cr);
  for (int i = 0; i < 3; ++i) {
    double a = phase * kTau / 3 + i * kTau / 3;
    cairo_arc(cr, cx, 56, 5.5, a, a + 1.4);
    SetColor(cr, Hex(0xffc080), 0.35 + 0.4 * open);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  Light(cr, cx, 56, 3.2 + 1.6 * pulse, L.light, 0.3 + 0.7 * open);
  OutlineAndRim(cr, L);
  // Its light spills over the hull.
  AddGlow(cr, cx, 56, 20 + 4 * pulse, Hex(0xff5a3a), 0.35 * open);
  Behind(cr);
  for (int s = -1; s <= 1; s += 2) {
    GlowEllipse(cr, cx + s * 10, 26, 4.5, 8 + 2 * pulse, kExhaust, 0.6 + 0.3 * pulse, false);
  }
}

void AddFirstBossPictures(PictureList& out) {
  // 7 opening pictures, then 6 in the loop, as the gunship it is drawn over.
  for (int k = 0; k < 13; ++k) {
    double open = k < 7 ? k / 6.0 : 1.0;
    double phase = k < 7 ? 0.0 : (k - 7) / 6.0;
    double pulse = k < 7 ? 0.0 : 0.5 + 0.5 * std::sin(phase * kTau);
    Add(out, "chara_dot\\en07", Num("chara_dot/en07_2/2__%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { FirstBoss(cr, w, h, kBoss, open, pulse, phase); });
  }
}

}  // namespace gen
