// The ending illustrations: one scene per page, each ending under its own sky (the first at
// dusk, the second in rose light, the third at noon, the fourth out on the star sea). The
// figures are busts and half-figures that run off the picture's edge; the band the ending text
// is written on (rows 300..380) stays dark and calm.
#include <algorithm>
#include <string>

#include "canvas.h"
#include "chara.h"
#include "figure_parts.h"
#include "pictures.h"

namespace gen {

namespace {

// ------------------------------------------------------------------ skies

// Sky: a gradient top -> mid -> low with a sun and cloud banks. Space: two nebula tints over
// black, lit from (sunX, sunY) by `sun`.
struct Palette {
  Rgb top, mid, low, sun, cloudLit, cloudShade;
  double sunX, sunY;
  bool stars;
};

const Palette kAmberDusk = {Hex(0x1a1c48), Hex(0x8c4a70), Hex(0xffa45a), Hex(0xffe2a8),
                            Hex(0xffc48a), Hex(0x5c3458), 0.78, 0.5, false};
const Palette kDawnGold = {Hex(0x2c3c80), Hex(0xb48cb0), Hex(0xffd4a8), Hex(0xfff6dc),
                           Hex(0xfff2e0), Hex(0x8a7aa8), 0.42, 0.55, false};
const Palette kRoseEvening = {Hex(0x2e1a4c), Hex(0xb85a84), Hex(0xffb494), Hex(0xfff0c8),
                              Hex(0xffd0c0), Hex(0x6a3a6a), 0.22, 0.48, false};
const Palette kRoseMorning = {Hex(0x6a8ad8), Hex(0xe0b0c8), Hex(0xfff0dc), Hex(0xffffff),
                              Hex(0xffffff), Hex(0xc0a8c8), 0.72, 0.3, false};
const Palette kNoon = {Hex(0x1656b0), Hex(0x4c94e0), Hex(0xcfeaff), Hex(0xffffff), Hex(0xffffff),
                       Hex(0x8eaed8), 0.22, 0.12, false};
const Palette kVioletNight = {Hex(0x0c0a24), Hex(0x2a1e5a), Hex(0x6a4a8a), Hex(0xf0e8ff),
                              Hex(0x8a7ab0), Hex(0x2a2050), 0.8, 0.16, true};
const Palette kVioletDawn = {Hex(0x1c1850), Hex(0x7a5aa0), Hex(0xffc0a0), Hex(0xfff0e0),
                             Hex(0xffd8c8), Hex(0x5a4680), 0.3, 0.62, true};
// Star seas.
const Palette kStarAmber = {Hex(0x8a5a2a), Hex(0x1a5a6a), {}, Hex(0xffc880), {}, {}, 0.25, 0.7, true};
const Palette kStarCrimson = {Hex(0x9a1a3a), Hex(0x4a2a8a), {}, Hex(0xfff0f4), {}, {}, 0.5, 0.3, true};
const Palette kCoreCyan = {Hex(0x1a7a9a), Hex(0x3a2a8a), {}, Hex(0xd8ffff), {}, {}, 0.5, 0.36, true};
const Palette kStarViolet = {Hex(0x6a2a9a), Hex(0x1a6a8a), {}, Hex(0xf0e0ff), {}, {}, 0.7, 0.25, true};

void Stars(cairo_t* cr, int w, double h, uint32_t seed, int n) {
  Rng rng(seed);
  for (int i = 0; i < n; ++i) {
    double b = rng.Uniform(), x = rng.Range(0, w), y = rng.Range(0, h);
    AddGlow(cr, x, y, 0.8 + b * b * 3, Mix(Hex(0xaac8ff), Hex(0xfff0d8), rng.Uniform()),
            (0.35 + 0.6 * b) * (1 - y / h * 0.6));
  }
}

void Sky(cairo_t* cr, int w, int h, const Palette& p, uint32_t seed) {
  double sx = p.sunX * w, sy = p.sunY * h;
  ShadePixels(cr, 0, h, [&](int x, int y, Rgb) {
    double t = y / double(h);
    Rgb c = t < 0.55 ? Mix(p.top, p.mid, t / 0.55) : Mix(p.mid, p.low, Clamp01((t - 0.55) / 0.25));
    double d = std::hypot(x - sx, (y - sy) * 1.3) / w;
    c = Mix(c, p.sun, Clamp01(0.45 - d * 1.3) * 0.9);
    double n = Fbm(x / 190.0, y / 38.0, seed, 5);
    double band = Clamp01((n - 0.54) * 4.0) * Clamp01((y - h * 0.12) / (h * 0.3));
    double lit = Clamp01(0.55 + (Fbm(x / 80.0 + 3, y / 26.0, seed + 1, 3) - 0.5) * 2 - d * 1.2);
    return Mix(c, Mix(p.cloudShade, p.cloudLit, lit), band * 0.85);
  });
  AddGlow(cr, sx, sy, w * 0.2, p.sun, 0.4);
  AddGlow(cr, sx, sy, 16, {1, 1, 1}, 0.9);
  if (p.stars) Stars(cr, w, h * 0.5, seed + 5, 140);
}

void Space(cairo_t* cr, int w, int h, const Palette& p, uint32_t seed) {
  ShadePixels(cr, 0, h, [&](int x, int y, Rgb) {
    double neb = Clamp01((Fbm(x / 200.0, y / 160.0, seed, 5) - 0.42) * 2.4) * 0.6;
    return Mix(Hex(0x03030c), Mix(p.top, p.mid, Fbm(x / 70.0 + 4, y / 70.0, seed + 1, 3)), neb);
  });
  Stars(cr, w, h, seed + 9, 320);
  AddGlow(cr, p.sunX * w, p.sunY * h, w * 0.35, p.sun, 0.22);
}

// A warm room of shelves lit by a lamp (the archive), or a cool hall of pillars with a tall
// window onto the day sky (the council).
void Archive(cairo_t* cr, int w, int h, uint32_t seed) {
  cairo_rectangle(cr, 0, 0, w, h);
  FillVertical(cr, 0, h, Hex(0x24140e), Hex(0x0c0604));
  Rng rng(seed);
  for (int shelf = 0; shelf < 3; ++shelf) {
    double y = 20 + shelf * 80;
    for (double x = 0; x < w;) {
      double bw = rng.Range(8, 18), bh = rng.Range(46, 66);
      Rgb c = Mix(Hex(0x5a2a1a), Hex(0x2a3a5a), rng.Uniform());
      cairo_rectangle(cr, x, y + 70 - bh, bw - 1, bh);
      FillHorizontal(cr, x, x + bw, Lighten(c, 0.15), Scale(c, 0.55));
      x += bw;
    }
    cairo_rectangle(cr, 0, y + 70, w, 8);
    FillVertical(cr, y + 70, y + 78, Hex(0x6a4028), Hex(0x2a160c));
  }
  AddGlow(cr, 200, 200, 260, Hex(0xffb060), 0.35);
}

void Hall(cairo_t* cr, int w, int h, uint32_t seed) {
  cairo_rectangle(cr, 0, 0, w, h);
  FillVertical(cr, 0, h, Hex(0x1a2238), Hex(0x080a14));
  // The window: an arch of day sky.
  cairo_save(cr);
  cairo_move_to(cr, 230, 300);
  cairo_line_to(cr, 230, 110);
  cairo_arc(cr, 320, 110, 90, kPi, kTau);
  cairo_line_to(cr, 410, 300);
  cairo_close_path(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, 200, 0, 240, 300);
  FillVertical(cr, 20, 300, Hex(0x4a8ad0), Hex(0xd8ecff));
  Rng rng(seed);
  for (int i = 0; i < 5; ++i)
    GlowEllipse(cr, rng.Range(220, 420), rng.Range(150, 280), rng.Range(30, 60), 10, {1, 1, 1}, 0.6, false);
  cairo_restore(cr);
  AddGlow(cr, 320, 200, 260, Hex(0x9ac8ff), 0.25);
  // Pillars, lit from the upper left.
  for (double x : {60.0, 170.0, 470.0, 580.0}) {
    CelFill(cr, [=](cairo_t* c) { cairo_rectangle(c, x - 22, 0, 44, h); },
            {Hex(0x5a6278), Hex(0x262a3a)}, 14, Hex(0x0a0c14), 1.5);
  }
}

// ------------------------------------------------------------------ props

// A floating island: a grassy top and a rock underside; `haze` fades it into the sky.
void Island(cairo_t* cr, double x, double y, double r, uint32_t seed, Rgb haze, double hazeK,
            bool houses, bool lit) {
  Rng rng(seed);
  Shape rock = [=](cairo_t* c) {
    Rng jag(seed + 1);
    cairo_move_to(c, x - r, y);
    const int n = 9;
    for (int i = 1; i < n; ++i) {
      double t = i / double(n);
      double depth = std::sin(t * kPi) * r * (0.9 + 0.4 * jag.Uniform());
      cairo_line_to(c, x - r + 2 * r * t, y + depth);
    }
    cairo_line_to(c, x + r, y);
    cairo_close_path(c);
  };
  Rgb ink = Mix(Hex(0x140c10), haze, hazeK);
  CelFill(cr, rock, {Mix(Hex(0x8a6a5a), haze, hazeK), Mix(Hex(0x3a2a30), haze, hazeK)}, r * 0.25,
          ink, 1.2);
  Shape top = [=](cairo_t* c) { EllipsePath(c, x, y, r * 1.02, r * 0.22); };
  CelFill(cr, top, {Mix(Hex(0x7ab04a), haze, hazeK), Mix(Hex(0x3a6a3a), haze, hazeK)}, r * 0.08,
          ink, 1.2);
  if (!houses) return;
  for (int i = 0; i < 5; ++i) {
    double hx = x + rng.Range(-0.7, 0.7) * r, hy = y + rng.Range(-0.1, 0.05) * r;
    double s = r * rng.Range(0.09, 0.14);
    if (rng.Uniform() < 0.4) {
      CelFill(cr, [=](cairo_t* c) { EllipsePath(c, hx, hy - s, s, s * 1.2); },
              {Mix(Hex(0x4a8a3a), haze, hazeK), Mix(Hex(0x1a4a2a), haze, hazeK)}, s * 0.4, ink, 1);
      continue;
    }
    CelFill(cr, [=](cairo_t* c) { cairo_rectangle(c, hx - s, hy - s * 1.2, s * 2, s * 1.2); },
            {Mix(Hex(0xf0e8d8), haze, hazeK), Mix(Hex(0xa89880), haze, hazeK)}, s * 0.5, ink, 1);
    Rgb roof = rng.Uniform() < 0.5 ? Hex(0xc04a3a) : Hex(0x3a5a9a);
    CelFill(cr, [=](cairo_t* c) {
      cairo_move_to(c, hx - s * 1.25, hy - s * 1.1);
      cairo_line_to(c, hx, hy - s * 2.2);
      cairo_line_to(c, hx + s * 1.25, hy - s * 1.1);
      cairo_close_path(c);
    }, {Mix(roof, haze, hazeK), Mix(Scale(roof, 0.55), haze, hazeK)}, s * 0.4, ink, 1);
    if (lit) {
      cairo_rectangle(cr, hx - s * 0.3, hy - s * 0.8, s * 0.6, s * 0.5);
      SetColor(cr, Hex(0xffd070));
      cairo_fill(cr);
      AddGlow(cr, hx, hy - s * 0.6, s * 2, Hex(0xffb050), 0.5);
    }
  }
}

// A pier reaching out from an island, with lanterns and people waving at its end.
void Pier(cairo_t* cr, double x0, double x1, double y, int people, bool lit) {
  CelFill(cr, [=](cairo_t* c) { cairo_rectangle(c, x0, y - 5, x1 - x0, 7); },
          {Hex(0x9a6a4a), Hex(0x4a2a1a)}, 3, Hex(0x140c08), 1.2);
  for (double x = x0 + 10; x < x1; x += 34) {
    CelFill(cr, [=](cairo_t* c) { cairo_rectangle(c, x, y + 2, 4, 24); },
            {Hex(0x7a5a3a), Hex(0x3a2418)}, 2, Hex(0x140c08), 1);
    CelFill(cr, [=](cairo_t* c) { cairo_rectangle(c, x, y - 22, 3, 18); },
            {Hex(0x5a4a3a), Hex(0x2a2018)}, 1.5, Hex(0x140c08), 1);
    if (lit) AddGlow(cr, x + 1.5, y - 24, 12, Hex(0xffc060), 0.9);
  }
  Rng rng(71);
  for (int i = 0; i < people; ++i) {
    double px = x0 + 14 + i * 13, s = rng.Range(0.9, 1.1);
    Rgb coat = Mix(Hex(0x33508c), Hex(0x8a3a3a), rng.Uniform() * 0.5);
    const Joint arm[2] = {{px + 2, y - 18 * s, 1.3}, {px + 6, y - 28 * s - (i % 2) * 3, 1.1}};
    CelFill(cr, [=](cairo_t* c) { LimbPath(c, arm, 2); }, {coat, Scale(coat, 0.6)}, 1, Hex(0x100810), 0.8);
    CelFill(cr, [=](cairo_t* c) { RoundRect(c, px - 3.5 * s, y - 20 * s, 7 * s, 15 * s, 2.5); },
            {coat, Scale(coat, 0.6)}, 2, Hex(0x100810), 0.8);
    CelFill(cr, [=](cairo_t* c) { EllipsePath(c, px, y - 24 * s, 3.4 * s, 3.6 * s); },
            {Hex(0xf0c8a8), Hex(0xb88870)}, 1.2, Hex(0x100810), 0.8);
  }
}

// A slender tower with a lit window; the rival looks out of it when `face` is set.
void Tower(cairo_t* cr, double x, double base, double top, bool face) {
  Rgb ink = Hex(0x140a14);
  CelFill(cr, [=](cairo_t* c) { cairo_rectangle(c, x - 34, top, 68, base - top); },
          {Hex(0xc8a8a8), Hex(0x5a3a50)}, 22, ink, 1.5);
  CelFill(cr, [=](cairo_t* c) {
    cairo_move_to(c, x - 44, top + 4);
    cairo_line_to(c, x, top - 70);
    cairo_line_to(c, x + 44, top + 4);
    cairo_close_path(c);
  }, {Hex(0x8a4a6a), Hex(0x3a1a34)}, 14, ink, 1.5);
  double wy = top + 40;
  cairo_save(cr);
  RoundRect(cr, x - 16, wy, 32, 40, 14);
  cairo_clip_preserve(cr);
  SetColor(cr, Hex(0xffd08a));
  cairo_fill(cr);
  if (face) DrawBust(cr, 2, "0302", x, wy + 4, 0.42, wy + 44);
  cairo_restore(cr);
  RoundRect(cr, x - 16, wy, 32, 40, 14);
  SetColor(cr, ink);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  AddGlow(cr, x, wy + 20, 50, Hex(0xffb060), 0.35);
}

// The ship's heart: a crystal with rings. state 0 whole, 1 bursting apart, 2 an eye opening.
void Core(cairo_t* cr, double x, double y, double r, Rgb light, int state, uint32_t seed) {
  AddGlow(cr, x, y, r * 4, light, 0.5);
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, 0.3);
    cairo_arc(cr, 0, 0, r * (1.6 + i * 0.55), 0, kTau);
    cairo_restore(cr);
    SetColor(cr, Lighten(light, 0.3), 0.5 - i * 0.12);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  if (state == 1) {
    Rng rng(seed);
    for (int i = 0; i < 26; ++i) {
      double a = rng.Range(0, kTau), d = rng.Range(r * 0.6, r * 3.6), s = rng.Range(4, 12);
      double sx = x + std::cos(a) * d, sy = y + std::sin(a) * d * 0.8;
      CelFill(cr, [=](cairo_t* c) {
        cairo_move_to(c, sx + std::cos(a) * s * 1.6, sy + std::sin(a) * s * 1.6);
        cairo_line_to(c, sx + std::cos(a + 2.2) * s, sy + std::sin(a + 2.2) * s);
        cairo_line_to(c, sx + std::cos(a - 2.0) * s * 0.8, sy + std::sin(a - 2.0) * s * 0.8);
        cairo_close_path(c);
      }, {Lighten(light, 0.6), Scale(light, 0.6)}, s * 0.3, Scale(light, 0.25), 1);
    }
    AddGlow(cr, x, y, r * 1.6, {1, 1, 1}, 1.0);
    return;
  }
  Shape gem = [=](cairo_t* c) {
    cairo_move_to(c, x, y - r * 1.5);
    cairo_line_to(c, x + r * 0.8, y);
    cairo_line_to(c, x, y + r * 1.5);
    cairo_line_to(c, x - r * 0.8, y);
    cairo_close_path(c);
  };
  CelFill(cr, gem, {Lighten(light, 0.55), Scale(light, 0.55)}, r * 0.35, Scale(light, 0.2), 2);
  cairo_move_to(cr, x - r * 0.8, y);
  cairo_line_to(cr, x + r * 0.8, y);
  cairo_move_to(cr, x, y - r * 1.5);
  cairo_line_to(cr, x + r * 0.2, y + r * 1.5);
  SetColor(cr, {1, 1, 1}, 0.6);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  if (state == 2) {
    GlowEllipse(cr, x, y, r * 0.7, r * 0.3, {1, 1, 1}, 1.0, true);
    EllipsePath(cr, x, y, r * 0.16, r * 0.28);
    SetColor(cr, Scale(light, 0.2));
    cairo_fill(cr);
  }
  AddGlow(cr, x, y, r * 0.8, {1, 1, 1}, 0.6);
}

// The flying boat: a fuselage, wings and propellers; `big` adds the survey ship's gas bag.
void Airship(cairo_t* cr, double x, double y, double s, bool big) {
  Rgb ink = Hex(0x10100c);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  if (big) {
    CelFill(cr, [](cairo_t* c) { EllipsePath(c, 0, -46, 110, 34); }, {Hex(0xe8dcc0), Hex(0x8a7a68)}, 14,
            ink, 1.5);
    for (double gx : {-60.0, 0.0, 60.0}) {
      cairo_move_to(cr, gx, -14);
      cairo_line_to(cr, gx * 0.8, 0);
    }
    SetColor(cr, ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  CelFill(cr, [](cairo_t* c) {
    cairo_move_to(c, -70, 8);
    cairo_line_to(c, -40, -2);
    cairo_line_to(c, 40, -2);
    cairo_line_to(c, 70, 8);
    cairo_line_to(c, 40, 6);
    cairo_line_to(c, -40, 6);
    cairo_close_path(c);
  }, {Hex(0x9aa4b0), Hex(0x4a525e)}, 4, ink, 1.5);
  CelFill(cr, [](cairo_t* c) { EllipsePath(c, 0, 4, 56, 13); }, {Hex(0xb8c0c8), Hex(0x545c68)}, 7,
          ink, 1.5);
  CelFill(cr, [](cairo_t* c) { EllipsePath(c, 18, -4, 14, 8); }, {Hex(0x9ad8ff), Hex(0x3a6a9a)}, 3,
          ink, 1.2);
  CelFill(cr, [](cairo_t* c) {
    cairo_move_to(c, -50, 0);
    cairo_line_to(c, -66, -22);
    cairo_line_to(c, -56, -22);
    cairo_line_to(c, -36, 0);
    cairo_close_path(c);
  }, {Hex(0xc04a3a), Hex(0x6a2018)}, 3, ink, 1.2);
  for (double px : {-52.0, 52.0}) {
    GlowEllipse(cr, px, 10, 4, 14, {1, 1, 1}, 0.5, false);
    EllipsePath(cr, px, 10, 3, 3);
    SetColor(cr, ink);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// The old ship that carries the islands: a long hull across the star sea with a raised prow,
// rows of lit ports, islands on its deck.
void AncientShip(cairo_t* cr, int w, double y, uint32_t seed) {
  Shape hull = [=](cairo_t* c) {
    cairo_move_to(c, -40, y);
    cairo_curve_to(c, 160, y - 6, w - 200, y - 6, w - 60, y - 20);
    cairo_line_to(c, w + 10, y - 70);
    cairo_curve_to(c, w - 10, y + 40, w - 160, y + 120, w * 0.45, y + 130);
    cairo_curve_to(c, 200, y + 130, 60, y + 90, -40, y + 70);
    cairo_close_path(c);
  };
  CelFill(cr, hull, {Hex(0x5a4a80), Hex(0x1c1434)}, 34, Hex(0x06040c), 2);
  CelGloss(cr, hull, Hex(0xd0b0ff), 0.55, 3);
  cairo_save(cr);
  hull(cr);
  cairo_clip(cr);
  for (int band = 1; band <= 3; ++band) {
    double by = y + band * 28;
    cairo_move_to(cr, -40, by - 6);
    cairo_curve_to(cr, 200, by + 4, w - 200, by + 4, w + 10, by - 40 + band * 10);
  }
  SetColor(cr, Hex(0x0c0818), 0.7);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  Rng rng(seed + 8);
  for (int band = 0; band < 2; ++band)
    for (double x = 30; x < w - 90; x += 24) {
      if (rng.Uniform() < 0.3) continue;
      double py = y + 16 + band * 28 + std::sin(x / w * kPi) * 4;
      AddGlow(cr, x, py, 5, Hex(0xffc870), 0.9);
    }
  cairo_restore(cr);
  for (int i = 0; i < 3; ++i)
    Island(cr, 110 + i * 150, y - 6, 46 + (i % 2) * 14, seed + i, Hex(0x3a2a6a), 0.35, true, true);
}

// Routes across the star sea: glowing dotted lines from star to star towards a bright one.
void Routes(cairo_t* cr, uint32_t seed) {
  Rng rng(seed);
  double px = 90, py = 250;
  for (int i = 0; i < 7; ++i) {
    double nx = px + rng.Range(50, 90), ny = py - rng.Range(10, 40);
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, nx, ny);
    const double dash[2] = {6, 5};
    cairo_set_dash(cr, dash, 2, 0);
    SetColor(cr, Hex(0xc8e0ff), 0.7);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    AddGlow(cr, nx, ny, 9, Hex(0xd8e8ff), 0.9);
    px = nx;
    py = ny;
  }
  AddGlow(cr, px, py, 70, Hex(0xffe8c0), 0.6);
  AddGlow(cr, px, py, 14, {1, 1, 1}, 1.0);
  for (int i = 0; i < 4; ++i) {
    double a = i * kPi / 4;
    GlowEllipse(cr, px, py, 60 * std::fabs(std::cos(a)) + 2, 60 * std::fabs(std::sin(a)) + 2,
                {1, 1, 1}, 0.4, true);
  }
}

// An old chart on a desk: the islands riding a great ship, and a route drawn up to the stars.
void Chart(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 250, 200);
  cairo_rotate(cr, -0.08);
  CelFill(cr, [](cairo_t* c) { RoundRect(c, -180, -110, 360, 240, 6); },
          {Hex(0xe8d0a0), Hex(0xa88a5a)}, 10, Hex(0x2a1a0a), 2);
  Rgb inkc = Hex(0x5a3a1a);
  cairo_move_to(cr, -130, 60);
  cairo_curve_to(cr, -60, 90, 60, 90, 130, 50);
  cairo_line_to(cr, -130, 60);
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, -100 + i * 60, 60);
    cairo_arc(cr, -85 + i * 60, 58, 15, kPi, kTau);
  }
  SetColor(cr, inkc, 0.85);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_move_to(cr, 0, 50);
  cairo_curve_to(cr, 20, 0, -10, -40, 40, -80);
  const double dash[2] = {5, 4};
  cairo_set_dash(cr, dash, 2, 0);
  SetColor(cr, Hex(0x9a2a1a), 0.9);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_move_to(cr, 40, -96);
  for (int i = 1; i <= 10; ++i) {
    double a = -kPi / 2 + i * kPi / 5, rr = i % 2 ? 6 : 14;
    cairo_line_to(cr, 40 + std::cos(a) * rr, -82 + std::sin(a) * rr);
  }
  cairo_close_path(cr);
  SetColor(cr, inkc, 0.9);
  cairo_fill(cr);
  cairo_restore(cr);
}

// A sea of clouds from about y0 down: billows that grow toward the viewer, lit from the upper
// left by an emboss of the noise, fading into the haze at the far edge.
void CloudSea(cairo_t* cr, int h, double y0, const Palette& p, uint32_t seed) {
  auto billow = [&](double x, double y) {
    double depth = Clamp01((y - y0 + 20) / (h - y0 + 20));
    double sx = 40 + 220 * depth * depth, sy = sx * 0.32;
    return Fbm(x / sx, (y - y0) / sy + depth * 3, seed, 4);
  };
  ShadePixels(cr, std::max(0, static_cast<int>(y0) - 24), h, [&](int x, int y, Rgb under) {
    double edge = y0 + (Fbm(x / 70.0, 0.5, seed + 2, 3) - 0.5) * 36;
    double cover = Clamp01((y - edge) / 10.0);
    if (cover <= 0) return under;
    double depth = Clamp01((y - y0) / (h - y0));
    double n = billow(x, y), lightSide = n - billow(x - 4, y - 4);
    double tone = Clamp01(0.62 + lightSide * 7 + (n - 0.5) * 0.9);
    Rgb c = Mix(p.low, Mix(p.cloudShade, p.cloudLit, tone), 0.45 + 0.55 * std::sqrt(depth));
    return Mix(under, c, cover);
  });
}

void Slash(cairo_t* cr, Rgb c) {
  for (int layer = 0; layer < 4; ++layer) {
    cairo_new_path(cr);
    cairo_arc(cr, 330, 520, 470 - layer * 4, -2.75, -0.35);
    SetColor(cr, layer == 3 ? Hex(0xffffff) : c, 0.18 + 0.2 * layer);
    cairo_set_line_width(cr, 40 - layer * 12);
    cairo_stroke(cr);
  }
}

// A light streak: something flying off into the distance.
void Trail(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0.9);
  cairo_set_source(cr, p);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
  AddGlow(cr, x1, y1, 10, {1, 1, 1}, 1.0);
}

// Rows 300..380 carry the text: a dark band under them, fading in above.
void TextBand(cairo_t* cr, int w, int h) {
  cairo_rectangle(cr, 0, 262, w, h - 262);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 262, 0, 300);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0.04, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0.04, 0.66);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// ------------------------------------------------------------------ figures

// Who appears in a shot: the heroine, the commander (busts only), the rival, or the rival in
// the patrol's uniform.
enum Who { kHeroine, kCommander, kRival, kRivalInUniform };
enum Kind { kNone, kBust, kFlying, kHalf };
enum Act { kStill, kReach, kLaugh, kSword, kFall };

struct Shot {
  Kind kind = kNone;
  Who who = kHeroine;
  const char* face = "";  // busts: the talk face shown
  double x = 0, y = 0, scale = 1;
  bool mirror = false;
  double bank = 0;
  Act act = kStill;
};

const CharaLook& LookOf(Who who) {
  static const CharaLook uniform = [] {
    CharaLook l = kRivalLook;
    l.suit = kHeroineLook.suit;
    l.suitShade = kHeroineLook.suitShade;
    l.trim = kHeroineLook.trim;
    l.cape = false;
    l.weaponDown = false;
    return l;
  }();
  return who == kHeroine ? kHeroineLook : who == kRivalInUniform ? uniform : kRivalLook;
}

// The winged figures keep their wings in a bust: both wings rise behind the shoulders.
void BustWings(cairo_t* cr, const Shot& s) {
  const CharaLook& look = LookOf(s.who);
  double hr = s.who == kHeroine ? 21 : 24;  // the portrait's head radius
  double rootY = s.y + (42 + hr * 1.7) * s.scale, spread = hr * 0.5 * s.scale;
  Ink ink;
  ink.outline = look.outline;
  ink.rim = look.rim;
  ink.thickness = 2;
  ink.superSample = 2;
  Inked(cr, s.x - 70 * s.scale, s.y - 20 * s.scale, s.x + 70 * s.scale, rootY + 30 * s.scale, ink,
        [&](cairo_t* c) {
          for (int side = -1; side <= 1; side += 2) {
            cairo_save(c);
            cairo_translate(c, s.x + side * spread, rootY);
            cairo_scale(c, -side, 1);
            cairo_rotate(c, 0.25);
            DrawWing(c, 0, 0, s.scale * 1.35, look, 0.25, 0);
            cairo_restore(c);
          }
        });
}

void DrawShot(cairo_t* cr, const Shot& s, int h) {
  if (s.kind == kNone) return;
  cairo_save(cr);
  if (s.mirror) {
    cairo_translate(cr, s.x, 0);
    cairo_scale(cr, -1, 1);
    cairo_translate(cr, -s.x, 0);
  }
  if (s.kind == kBust) {
    if (s.who != kCommander) BustWings(cr, s);
    DrawBust(cr, s.who == kRivalInUniform ? 2 : s.who, s.face, s.x, s.y, s.scale, h + 20);
  } else {
    CharaPose pose;
    pose.flap = 0.3;
    pose.sway = 0.2;
    pose.bank = s.bank;
    pose.reach = s.act == kReach ? 1.0 : 0.0;
    pose.laugh = s.act == kLaugh ? 1.0 : 0.0;
    if (s.act == kSword) {
      pose.sword = 0.9;
      pose.swordGlow = 1.0;
    }
    if (s.act == kFall) {
      cairo_translate(cr, s.x, s.y);
      cairo_rotate(cr, 0.5);
      cairo_translate(cr, -s.x, -s.y);
      pose.reach = 1.0;
      pose.wings = false;  // thrown from the heart, her wings gone
    }
    DrawChara(cr, s.x, s.y, s.scale, LookOf(s.who), pose);
  }
  cairo_restore(cr);
}

// ------------------------------------------------------------------ pages

enum Backdrop { kSky, kSpace, kArchive, kHall };
enum Prop : unsigned {
  kIslands = 1 << 0,   // distant floating islands
  kPort = 1 << 1,      // an island with a pier and people waving
  kTower = 1 << 2,     // the tower with the rival at its window
  kCore = 1 << 3,      // the ship's heart, whole
  kBurst = 1 << 4,     // ... bursting apart
  kEye = 1 << 5,       // ... opening like an eye
  kSlash = 1 << 6,     // a sword stroke across the sky
  kRoutes = 1 << 7,    // routes across the stars
  kPlane = 1 << 8,     // the flying boat
  kSurveyShip = 1 << 9,
  kOldShip = 1 << 10,  // the ship that carries the islands
  kClouds = 1 << 11,   // a sea of clouds below
  kChart = 1 << 12,
  kRising = 1 << 13,   // islands rising on light
  kVillage = 1 << 14,  // a large island with houses in front
  kStreak = 1 << 15,   // a light flying off into the distance
  kLit = 1 << 16,      // lamps lit in the houses
};

struct EndingPageLayout {
  Backdrop backdrop;
  const Palette* palette;
  unsigned props;
  Shot shots[3];
};

Shot Bust(Who who, const char* face, double x, double y, double scale, bool mirror = false) {
  return {kBust, who, face, x, y, scale, mirror, 0, kStill};
}

Shot Figure(Kind kind, Who who, double x, double y, double scale, double bank = 0, Act act = kStill,
            bool mirror = false) {
  return {kind, who, "", x, y, scale, mirror, bank, act};
}

// The picture of ending `route` (1..4) numbered `number` (its file name's number).
const EndingPageLayout& LayoutFor(int route, int number) {
  static const EndingPageLayout a[5] = {
      // Her rival's light vanishes into the star sea; her wings are spent.
      {kSpace, &kStarAmber, kStreak | kCore, {Bust(kHeroine, "0202", 150, 60, 3.0)}},
      // Home alone at dusk; the patrol waves from the harbour.
      {kSky, &kAmberDusk, kIslands | kPort | kClouds | kLit,
       {Figure(kFlying, kHeroine, 190, 150, 2.4, 0.5)}},
      // The archives: a chart of the islands riding a ship, a route to the stars.
      {kArchive, nullptr, kChart, {Bust(kHeroine, "0104", 520, 70, 2.9, true)}},
      // The mechanic leans out of his mended flying boat.
      {kSky, &kAmberDusk, kPlane | kClouds,
       {Bust(kCommander, "0102", 520, 60, 2.5), Bust(kHeroine, "0121", 110, 80, 2.7)}},
      // Dawn over the islands: she flies up again (and the second ending opens here).
      {kSky, &kDawnGold, kIslands | kClouds,
       {Figure(kFlying, kHeroine, 330, 150, 2.2, -0.3)}}};
  static const EndingPageLayout b[5] = {
      // The heart shatters; she catches her rival's hand.
      {kSpace, &kStarCrimson, kBurst,
       {Figure(kHalf, kHeroine, 160, 250, 6.0, 0.2, kReach),
        Figure(kHalf, kRival, 385, 192, 5.4, 0, kFall, true)}},
      // Held by the council, the truth told.
      {kHall, nullptr, 0, {Bust(kRival, "0301", 320, 90, 2.6)}},
      // Evening visits to the tower's little window.
      {kSky, &kRoseEvening, kTower | kClouds | kIslands, {Bust(kHeroine, "0102", 140, 70, 2.8)}},
      // Thanks, and a blush.
      {kSky, &kRoseEvening, kClouds,
       {Bust(kHeroine, "0113", 150, 70, 2.7), Bust(kRival, "0302", 480, 60, 2.5, true)}},
      // A year on, at the harbour: welcome home.
      {kSky, &kRoseMorning, kPort | kClouds | kIslands,
       {Figure(kHalf, kHeroine, 200, 230, 5.4, 0.1), Figure(kHalf, kRival, 430, 240, 5.2, -0.1)}}};
  static const EndingPageLayout c[5] = {
      // A voice from the heart of the ship.
      {kSpace, &kCoreCyan, kCore, {}},
      // The two look at each other.
      {kSpace, &kCoreCyan, kCore,
       {Bust(kHeroine, "0103", 110, 70, 2.8), Bust(kRival, "0203", 530, 60, 2.5, true)}},
      // The anchor wakes; the islands climb.
      {kSky, &kNoon, kIslands | kRising | kClouds,
       {Figure(kFlying, kHeroine, 270, 120, 1.6, 0.2, kReach), Figure(kFlying, kRival, 370, 120, 1.6, -0.2, kReach, true)}},
      // Island by island, making amends together.
      {kSky, &kNoon, kVillage,
       {Figure(kHalf, kRival, 250, 250, 5.2, 0), Figure(kHalf, kHeroine, 440, 240, 5.4, 0)}},
      // Side by side in the patrol's colours.
      {kSky, &kNoon, kClouds | kIslands,
       {Figure(kFlying, kHeroine, 240, 150, 2.8, 0.4), Figure(kFlying, kRivalInUniform, 410, 130, 2.8, 0.4)}}};
  static const EndingPageLayout d[6] = {
      // One stroke across the star sea; her rival laughs.
      {kSpace, &kStarViolet, kSlash,
       {Figure(kHalf, kHeroine, 190, 250, 5.6, 0.2, kSword), Figure(kFlying, kRival, 500, 110, 1.5, 0, kLaugh)}},
      // The old ship opens its eye.
      {kSpace, &kStarViolet, kOldShip | kEye, {}},
      // Every route, back to the star their forebears left.
      {kSpace, &kStarViolet, kRoutes,
       {Figure(kFlying, kHeroine, 100, 215, 1.8, 0.3), Figure(kFlying, kRival, 175, 235, 1.7, 0.3)}},
      // The council argues into the night; a patient ship.
      {kSky, &kVioletNight, kVillage | kLit,
       {Bust(kHeroine, "0122", 130, 80, 2.7), Bust(kRival, "0102", 510, 70, 2.5, true)}},
      // The flying boat rebuilt as a survey ship.
      {kSky, &kVioletDawn, kSurveyShip | kClouds, {Bust(kCommander, "0102", 540, 70, 2.5)}},
      // Two pairs of wings over the star sea.
      {kSpace, &kStarViolet, kStreak,
       {Figure(kFlying, kHeroine, 250, 160, 3.2, 0.3), Figure(kFlying, kRivalInUniform, 420, 130, 3.0, 0.3)}}};
  const EndingPageLayout* table = route == 1 ? a : route == 2 ? b : route == 3 ? c : d;
  return table[number - 1];
}

void Scene(cairo_t* cr, int w, int h, const EndingPageLayout& e, uint32_t seed) {
  const Palette& p = e.palette ? *e.palette : kAmberDusk;
  unsigned f = e.props;
  bool lit = f & kLit;
  Rgb haze = e.backdrop == kSky ? p.low : Hex(0x2a2050);
  if (f & kIslands) {
    Rng rng(seed + 3);
    for (int i = 0; i < 4; ++i) {
      Island(cr, rng.Range(40, w - 40), rng.Range(150, 220), rng.Range(24, 44), seed + 10 + i, haze,
             0.55, true, lit);
    }
  }
  if (f & kOldShip) AncientShip(cr, w, 230, seed);
  if (f & (kCore | kBurst | kEye)) {
    bool eye = f & kEye, burst = f & kBurst;
    Core(cr, eye ? 560 : burst ? 520 : w / 2.0, eye ? 200 : burst ? 80 : 150, eye ? 26 : 40, &p == &kStarCrimson ? Hex(0xff8aa8) : Lighten(p.top, 0.3),
         burst ? 1 : eye ? 2 : 0, seed);
  }
  if (f & kRoutes) Routes(cr, seed);
  if (f & kStreak) Trail(cr, 330, 160, 470, 90, Lighten(p.top, 0.5));
  if (f & kClouds) CloudSea(cr, h, 240, p, seed + 7);
  if (f & kRising) {
    for (int i = 0; i < 3; ++i) {
      double x = 110 + i * 210, y = 215 + (i % 2) * 30;
      for (int k = 0; k < 5; ++k) {
        cairo_move_to(cr, x - 40 + k * 20, y + 40);
        cairo_line_to(cr, x - 40 + k * 20, y + 100);
      }
      SetColor(cr, {1, 1, 1}, 0.5);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      AddGlow(cr, x, y + 60, 90, Hex(0xbff4ff), 0.5);
      Island(cr, x, y, 60, seed + 20 + i, haze, 0.15, true, false);
    }
    Core(cr, 320, 108, 12, Hex(0x9af0ff), 0, seed);
  }
  if (f & kPort) {
    Island(cr, 560, 230, 150, seed + 30, haze, 0.0, true, lit);
    Pier(cr, 330, 430, 232, (f & kLit) ? 5 : 0, lit);
  }
  if (f & kTower) {
    Island(cr, 470, 300, 120, seed + 40, haze, 0.0, false, false);
    Tower(cr, 470, 300, 120, true);
  }
  if (f & kVillage) Island(cr, w / 2.0, 290, 380, seed + 50, haze, 0.0, true, lit);
  if (f & kPlane) Airship(cr, 330, 190, 1.5, false);
  if (f & kSurveyShip) Airship(cr, 300, 170, 1.8, true);
  if (f & kChart) Chart(cr);
  if (f & kSlash) Slash(cr, Lighten(p.top, 0.4));
}

void EndingPicture(cairo_t* cr, int w, int h, int route, int number) {
  uint32_t seed = 500 + route * 20 + number;
  const EndingPageLayout& e = LayoutFor(route, number);
  switch (e.backdrop) {
    case kSky: Sky(cr, w, h, *e.palette, seed); break;
    case kSpace: Space(cr, w, h, *e.palette, seed); break;
    case kArchive: Archive(cr, w, h, seed); break;
    case kHall: Hall(cr, w, h, seed); break;
  }
  Scene(cr, w, h, e, seed);
  // Distant figures first, then the half-figures, the busts last.
  for (Kind k : {kFlying, kHalf, kBust})
    for (const Shot& s : e.shots)
      if (s.kind == k) DrawShot(cr, s, h);
  TextBand(cr, w, h);
}

}  // namespace

void AddEndingPictures(PictureList& out) {
  const int pictures[4] = {5, 5, 5, 6};
  for (int route = 1; route <= 4; ++route) {
    for (int n = 1; n <= pictures[route - 1]; ++n) {
      Add(out, "ending", Num("ending/%d_", route) + Num("%04d.jpg", n),
          [=](cairo_t* cr, int w, int h) { EndingPicture(cr, w, h, route, n); }, 86);
    }
  }
}

}  // namespace gen
