// The second boss: a giant mechanical head on its platform, drawn centred on its rotation
// point (107, 232) with the muzzle 180 below it. Its eyes change colour with each band of
// its health; the last picture is the wreck.
#include "enemy_parts.h"

namespace gen {

namespace {

struct HeadLook {
  Rgb metal, metalLight, eye;
  double pulse;
  bool wreck;
};

// variant: 0 dormant, 1 first band, 2 middle band, 3 final band, 4 wreck; frame 0..2.
HeadLook LookOf(int variant, int frame) {
  HeadLook l;
  l.wreck = variant == 4;
  l.metal = l.wreck ? Hex(0x3a3a40) : Hex(0x667088);
  l.metalLight = l.wreck ? Hex(0x6a6a70) : Hex(0xc8d0e4);
  const Rgb eyes[5] = {Hex(0x404858), Hex(0xffb040), Hex(0xff3a3a), Hex(0xd04aff),
                       Hex(0x404858)};
  l.eye = eyes[variant];
  l.pulse = variant == 0 || l.wreck ? 0.2 : frame == 0 ? 0.55 : frame == 1 ? 0.8 : 1.0;
  return l;
}

const Rgb kInk = Hex(0x0e1018);

// Fills the current path lit from the left, two-tone: a light face and a shadowed face
// meeting at `split` (0..1 across x0..x1), then inks its edge.
void TwoTone(cairo_t* cr, double x0, double x1, Rgb light, Rgb dark, double split,
             double ink = 1.5) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
  Rgb mid = Mix(light, dark, 0.25);
  cairo_pattern_add_color_stop_rgb(p, split, mid.r, mid.g, mid.b);
  cairo_pattern_add_color_stop_rgb(p, std::min(1.0, split + 0.04), dark.r, dark.g, dark.b);
  cairo_pattern_add_color_stop_rgb(p, 1, dark.r * 0.8, dark.g * 0.8, dark.b * 0.8);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  SetColor(cr, kInk);
  cairo_set_line_width(cr, ink);
  cairo_stroke(cr);
}

// Armoured plates fanning up from the crown; the wreck has lost two and bent the rest.
void Mane(cairo_t* cr, double cx, double cy, const HeadLook& l) {
  for (int i = 0; i < 9; ++i) {
    double k = (i - 4) / 4.0;
    if (l.wreck && (i == 2 || i == 6)) continue;
    cairo_save(cr);
    cairo_translate(cr, cx + k * 30, cy - 40);
    cairo_rotate(cr, k * 0.55);
    double len = 150 + 40 * (1 - std::fabs(k));
    if (l.wreck) len *= 0.75 + 0.2 * Hash01(i, 4);
    double plate[] = {-12, 0, -9, -len, 0, -len - 14, 9, -len, 12, 0};
    Polygon(cr, plate, 5);
    TwoTone(cr, -12, 12, l.metalLight, Scale(l.metal, 0.6), 0.45);
    cairo_move_to(cr, 0, -8);
    cairo_line_to(cr, 0, -len + 4);
    SetColor(cr, kInk, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    if (!l.wreck) Glow(cr, 0, -len * 0.6, 4, l.eye, 0.4 + 0.5 * l.pulse);
    cairo_restore(cr);
  }
}

void Face(cairo_t* cr, double cx, double cy, const HeadLook& l) {
  // Cranium dome, lit from the upper left.
  cairo_arc(cr, cx, cy - 6, 58, 0, kTau);
  FillRadial(cr, cx - 22, cy - 30, 84, l.metalLight, Scale(l.metal, 0.45));
  cairo_arc(cr, cx, cy - 6, 58, 0, kTau);
  SetColor(cr, kInk);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // Face plate tapering to the muzzle.
  double face[] = {cx - 50, cy + 10, cx - 40, cy + 80, cx - 30, cy + 130, cx - 16, cy + 168,
                   cx - 8,  cy + 180};
  SymmetricPolygon(cr, cx, face, 5);
  TwoTone(cr, cx - 50, cx + 50, l.metalLight, Scale(l.metal, 0.55), 0.5, 2);
  // Brow ridge casting a shadow over the eyes.
  double brow[] = {cx - 52, cy + 36, cx - 30, cy + 30, cx - 10, cy + 44};
  SymmetricPolygon(cr, cx, brow, 3);
  TwoTone(cr, cx - 52, cx + 52, l.metalLight, Scale(l.metal, 0.5), 0.5);
  for (int s = -1; s <= 1; s += 2) {
    double ex = cx + s * 22, ey = cy + 60;
    cairo_save(cr);
    cairo_translate(cr, ex, ey);
    cairo_rotate(cr, s * 0.25);
    cairo_scale(cr, 13, 7);
    cairo_arc(cr, 0, 0, 1, 0, kTau);
    cairo_restore(cr);
    SetColor(cr, Hex(0x080a10));
    cairo_fill(cr);
  }
  // Muzzle snout and vents.
  RoundRect(cr, cx - 14, cy + 120, 28, 58, 8);
  TwoTone(cr, cx - 14, cx + 14, Scale(l.metal, 0.9), Hex(0x1a1e2a), 0.45);
  for (int i = 0; i < 4; ++i) {
    cairo_rectangle(cr, cx - 26, cy + 92 + i * 8, 52, 3);
    SetColor(cr, Hex(0x0a0c12), 0.8);
    cairo_fill(cr);
  }
  // Side armour with the cheek lights.
  for (int s = -1; s <= 1; s += 2) {
    cairo_save(cr);
    cairo_translate(cr, cx + s * 62, cy + 10);
    cairo_scale(cr, s, 1);
    double pts[] = {-8, -50, 20, -30, 24, 40, 6, 70, -10, 60};
    Polygon(cr, pts, 5);
    // Mirrored, so the right side's light face is its inner one.
    if (s < 0) {
      TwoTone(cr, 24, -10, l.metalLight, Scale(l.metal, 0.5), 0.5);
    } else {
      TwoTone(cr, -10, 24, l.metalLight, Scale(l.metal, 0.5), 0.5);
    }
    if (!l.wreck) Glow(cr, 10, 10, 4, l.eye, 0.5 + 0.4 * l.pulse);
    cairo_restore(cr);
  }
}

// Cracks and sparks on the final band; broken and burnt on the wreck.
void Damage(cairo_t* cr, double cx, double cy, int variant, int frame, bool wreck) {
  Rng rng(variant * 31 + frame);
  for (int i = 0; i < (wreck ? 9 : 5); ++i) {
    double x = cx + rng.Range(-45, 45), y = cy + rng.Range(-40, 150);
    cairo_move_to(cr, x, y);
    for (int k = 0; k < 4; ++k) cairo_rel_line_to(cr, rng.Range(-9, 9), rng.Range(-9, 9));
    SetColor(cr, wreck ? Hex(0x080808) : Hex(0x200a0a), 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    if (!wreck && rng.Uniform() < 0.6) Glow(cr, x, y, 6, Hex(0xffc060), 0.9);
  }
  if (!wreck) return;
  for (int i = 0; i < 6; ++i) {
    double x = cx + rng.Range(-50, 50), y = cy + rng.Range(-60, 140);
    Glow(cr, x, y, rng.Range(10, 22), Hex(0x202020), 0.6);
    Glow(cr, x, y, 4, Hex(0xff7a2a), 0.7);
  }
}

void Head(cairo_t* cr, int w, int, int variant, int frame) {
  const double cx = w / 2.0, cy = 232;
  const HeadLook l = LookOf(variant, frame);
  Mane(cr, cx, cy, l);
  Face(cr, cx, cy, l);
  if (variant >= 3) Damage(cr, cx, cy, variant, frame, l.wreck);
  OutlineAndRim(cr, Lighten(l.metalLight, 0.6));
  if (l.wreck) return;
  // Lights last, so the outline pass leaves them soft.
  for (int s = -1; s <= 1; s += 2) {
    Glow(cr, cx + s * 22, cy + 60, 18 * l.pulse + 6, l.eye, 0.9);
    Glow(cr, cx + s * 22, cy + 60, 5, Lighten(l.eye, 0.6), l.pulse);
  }
  double m = variant == 0 ? 0.2 : variant == 1 ? 0.5 : 0.9;
  Glow(cr, cx, cy + 176, 14 * m + 4, variant == 3 ? Hex(0xff6aff) : Hex(0xff5a3a),
       0.9 * m * l.pulse + 0.1);
}

}  // namespace

void AddSecondBossPictures(PictureList& out) {
  Add(out, "bkg\\2_2\\head", "bkg/2_2/head0000.png",
      [](cairo_t* cr, int w, int h) { Head(cr, w, h, 0, 0); });
  Add(out, "bkg\\2_2\\head", "bkg/2_2/head0004.png",
      [](cairo_t* cr, int w, int h) { Head(cr, w, h, 4, 0); });
  for (int v = 1; v <= 3; ++v) {
    for (int k = 0; k < 3; ++k) {
      Add(out, "bkg\\2_2\\head", Num("bkg/2_2/head000%d", v) + Num("l%04d.png", k + 1),
          [=](cairo_t* cr, int w, int h) { Head(cr, w, h, v, k); });
    }
  }
}

}  // namespace gen
