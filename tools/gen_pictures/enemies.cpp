// The mechanical enemies: drones, fighters, bombers, turrets, gunships, kamikaze drones,
// pods and ground turrets, all in one gunmetal palette with coloured lights. "_2" sets are
// the elite versions (dark hulls, crimson lights).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "enemy_parts.h"

namespace gen {

struct Livery {
  Rgb hull, hullLight, dark, light, trim;
  bool armoured = false;  // the elite sets add armour, arms and guns, not only colour
};

static const Livery kStandard = {Hex(0x5d6a80), Hex(0xaab6cc), Hex(0x1c2230), Hex(0xff7a2a),
                                 Hex(0x8fa0b8)};
static const Livery kElite = {Hex(0x3a2f44), Hex(0x8a7a9c), Hex(0x120c18), Hex(0xff2a5a),
                              Hex(0xb04a6a), true};
static const Livery kGold = {Hex(0x6a5a3a), Hex(0xe0c88a), Hex(0x221a10), Hex(0x4affa0),
                             Hex(0xd0a040)};
static const Livery kSteelBlue = {Hex(0x3e5a7a), Hex(0x9cc4e6), Hex(0x101c2a), Hex(0x40d0ff),
                                  Hex(0x6a9ac0)};

// Engine exhaust: the enemies' own warm white-orange, apart from the heroine's cyan.
static const Rgb kExhaust = Hex(0xffb060);

// Fills the current path as a metal plate lit from the top left, with a dark rim.
static void Metal(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb base, Rgb light,
                  Rgb rim, double rimWidth = 1.0) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(p, 0.45, base.r, base.g, base.b);
  Rgb d = Scale(base, 0.55);
  cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  SetColor(cr, rim, 0.95);
  cairo_set_line_width(cr, rimWidth);
  cairo_stroke(cr);
}

static void Light(cairo_t* cr, double x, double y, double r, Rgb c, double strength = 1.0) {
  Glow(cr, x, y, r * 2.6, c, 0.6 * strength);
  cairo_arc(cr, x, y, r, 0, kTau);
  FillRadial(cr, x - r * 0.3, y - r * 0.3, r * 1.2, Lighten(c, 0.8), c);
}

static void PanelLine(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c,
                      double a = 0.6) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  SetColor(cr, c, a);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

void OutlineAndRim(cairo_t* cr, Rgb rim) {
  const Rgb ink = Hex(0x0a0810);
  Pixels px(cairo_get_target(cr));
  std::vector<uint8_t> alpha(static_cast<size_t>(px.w) * px.h);
  for (int y = 0; y < px.h; ++y) {
    for (int x = 0; x < px.w; ++x) alpha[y * px.w + x] = px.Row(y)[x] >> 24;
  }
  auto A = [&](int x, int y) {
    return x < 0 || y < 0 || x >= px.w || y >= px.h ? 0 : alpha[y * px.w + x];
  };
  auto channel = [](uint32_t v, int shift) { return (v >> shift) & 255u; };
  for (int y = 0; y < px.h; ++y) {
    uint32_t* row = px.Row(y);
    for (int x = 0; x < px.w; ++x) {
      uint32_t a = A(x, y), v = row[x];
      if (a < 128) {
        uint32_t n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) n = std::max<uint32_t>(n, A(x + dx, y + dy));
        }
        if (n < 128) continue;
        // Ink under what is there, covering the gap up to the neighbour's coverage.
        double k = (255.0 - a) / 255.0 * n / 255.0;
        auto under = [&](int shift, double c) {
          return static_cast<uint32_t>(channel(v, shift) + c * 255.0 * k + 0.5) << shift;
        };
        row[x] = under(24, 1.0) | under(16, ink.r) | under(8, ink.g) | under(0, ink.b);
      } else if ((A(x - 1, y) < 128 || A(x, y - 1) < 128 || A(x - 1, y - 1) < 128) &&
                 A(x + 1, y + 1) >= 128) {
        auto lit = [&](int shift, double c) {
          double was = channel(v, shift);
          return static_cast<uint32_t>(was + (c * a - was) * 0.45 + 0.5) << shift;
        };
        row[x] = (a << 24) | lit(16, rim.r) | lit(8, rim.g) | lit(0, rim.b);
      }
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
}

void Behind(cairo_t* cr) { cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER); }

// Every enemy gets its outline and rim light from the same pass, the rim in its livery.
static void OutlineAndRim(cairo_t* cr, const Livery& L) {
  OutlineAndRim(cr, Lighten(L.hullLight, 0.55));
}

// ------------------------------------------------------------------ en01: small rotor drone
static void RotorDrone(cairo_t* cr, int w, int h, const Livery& L, int frame) {
  double cx = w / 2.0, cy = h / 2.0;
  // Four frames turn the rotor by one arm, so the loop is seamless.
  const int arms = L.armoured ? 4 : 3;
  double spin = frame * kTau / (4.0 * arms);
  for (int i = 0; i < arms; ++i) {
    double a = spin + i * kTau / arms;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    cairo_move_to(cr, 0, -2.2);
    cairo_line_to(cr, 13.5, -1);
    cairo_line_to(cr, 13.5, 1.5);
    cairo_line_to(cr, 0, 2.2);
    cairo_close_path(cr);
    Metal(cr, 0, -3, 13, 3, L.hull, L.hullLight, L.dark, 0.8);
    cairo_arc(cr, 12.5, 0, 1.8, 0, kTau);
    SetColor(cr, L.light, 0.9);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_arc(cr, cx, cy, 7.5, 0, kTau);
  Metal(cr, cx - 7, cy - 7, cx + 7, cy + 7, L.hull, L.hullLight, L.dark, 1.2);
  cairo_arc(cr, cx, cy, 4.2, 0, kTau);
  SetColor(cr, L.dark);
  cairo_fill(cr);
  Light(cr, cx, cy + 0.5, 2.4, L.light);
  OutlineAndRim(cr, L);
}

// ------------------------------------------------------------------ en02: fighter, three views
static void Fighter(cairo_t* cr, int w, int h, const Livery& L, int view) {
  double cx = w / 2.0;
  double lean = view == 1 ? -1 : view == 2 ? 1 : 0;  // left / right views lean
  cairo_save(cr);
  cairo_translate(cr, cx, h / 2.0);
  cairo_scale(cr, 1 - std::fabs(lean) * 0.1, 1);
  cairo_translate(cr, -cx + lean * 2, -h / 2.0);
  // Wings: swept forward-down, the near one larger when leaning.
  for (int s = -1; s <= 1; s += 2) {
    double k = 1 + s * lean * 0.18;
    cairo_save(cr);
    cairo_translate(cr, cx, 26);
    cairo_scale(cr, s * k, 1);
    double pts[] = {4, -6, 27, 4, 29, 22, 22, 26, 6, 16};
    Polygon(cr, pts, 5);
    Metal(cr, 0, -6, 30, 26, L.hull, L.hullLight, L.dark);
    PanelLine(cr, 8, 2, 24, 12, L.dark);
    cairo_restore(cr);
    Light(cr, cx + s * 25 * k, 45, 2.2, L.light);
    // The elite fighter has canards by its nose.
    if (L.armoured) {
      double canard[] = {cx + s * 6, 48, cx + s * 17, 52, cx + s * 15, 57, cx + s * 6, 55};
      Polygon(cr, canard, 4);
      Metal(cr, cx - 17, 48, cx + 17, 57, L.trim, L.hullLight, L.dark);
    }
  }
  // Engines at the back (top).
  for (int s = -1; s <= 1; s += 2) {
    cairo_rectangle(cr, cx + s * 8 - 3.5, 2, 7, 14);
    Metal(cr, cx + s * 8 - 4, 2, cx + s * 8 + 4, 16, L.hull, L.hullLight, L.dark);
    GlowEllipse(cr, cx + s * 8, 3, 3.5, 3, Hex(0x7ad0ff), 0.9, false);
  }
  // Fuselage, nose pointing down.
  double body[] = {cx - 9, 6, cx - 11, 30, cx - 7, 54, cx, 66};
  SymmetricPolygon(cr, cx, body, 4);
  Metal(cr, cx - 11, 6, cx + 11, 66, L.hull, L.hullLight, L.dark, 1.2);
  PanelLine(cr, cx, 10, cx, 40, L.dark, 0.5);
  PanelLine(cr, cx - 8, 30, cx + 8, 30, L.dark, 0.5);
  // Canopy eye.
  cairo_save(cr);
  cairo_translate(cr, cx + lean * 2, 44);
  cairo_scale(cr, 1, 1.6);
  cairo_arc(cr, 0, 0, 4.2, 0, kTau);
  cairo_restore(cr);
  SetColor(cr, L.dark);
  cairo_fill(cr);
  Light(cr, cx + lean * 2, 45, 2.6, L.light);
  // Trim stripes.
  cairo_rectangle(cr, cx - 8, 20, 16, 2.2);
  SetColor(cr, L.trim);
  cairo_fill(cr);
  cairo_restore(cr);
  OutlineAndRim(cr, L);
}

// ------------------------------------------------------------------ en03: bomber
static void Bomber(cairo_t* cr, int w, int /*h*/, const Livery& L, int frame) {
  double cx = w / 2.0;
  // Side pods.
  for (int s = -1; s <= 1; s += 2) {
    RoundRect(cr, cx + s * 11 - 5, 28, 10, 36, 4);
    Metal(cr, cx + s * 11 - 5, 28, cx + s * 11 + 5, 64, L.hull, L.hullLight, L.dark);
  }
  // Stub wings.
  double wing[] = {cx - 12, 44, cx - 22, 56, cx - 21, 66, cx - 12, 62};
  SymmetricPolygon(cr, cx, wing, 4);
  Metal(cr, cx - 22, 44, cx + 22, 66, Scale(L.hull, 0.85), L.hullLight, L.dark);
  // Hull.
  double body[] = {cx - 7, 30, cx - 9, 62, cx - 7, 84, cx - 3, 93};
  SymmetricPolygon(cr, cx, body, 4);
  Metal(cr, cx - 9, 30, cx + 9, 93, L.hull, L.hullLight, L.dark, 1.2);
  for (int i = 0; i < 4; ++i) PanelLine(cr, cx - 6, 40 + i * 10, cx + 6, 40 + i * 10, L.dark, 0.5);
  // The elite bomber carries a dorsal gun turret.
  if (L.armoured) {
    for (int s = -1; s <= 1; s += 2) {
      cairo_rectangle(cr, cx + s * 2.5 - 1.2, 56, 2.4, 12);
      Metal(cr, cx + s * 2.5 - 1.2, 56, cx + s * 2.5 + 1.2, 68, L.trim, L.hullLight, L.dark, 0.8);
    }
    cairo_arc(cr, cx, 56, 5.5, 0, kTau);
    Metal(cr, cx - 5.5, 50.5, cx + 5.5, 61.5, L.trim, L.hullLight, L.dark, 1.0);
  }
  // Bomb bay light blinking.
  Light(cr, cx, 80, 2.8, L.light, frame % 2 ? 0.6 : 1.0);
  Light(cr, cx - 20, 62, 1.5, L.light, 0.8);
  Light(cr, cx + 20, 62, 1.5, L.light, 0.8);
  OutlineAndRim(cr, L);
  // Exhaust at the top (it flies down).
  Behind(cr);
  double flick = 0.8 + 0.2 * std::sin(frame * 1.9);
  for (int s = -1; s <= 1; s += 2) {
    GlowEllipse(cr, cx + s * 11, 27, 2.5, 6 * flick, {1, 1, 1}, 0.9, false);
    GlowEllipse(cr, cx + s * 11, 24, 5, 12 * flick, kExhaust, 0.8, false);
  }
}

// ------------------------------------------------------------------ en04: round turret
static void Turret(cairo_t* cr, int w, int h, const Livery& L, int frame) {
  double cx = w / 2.0, cy = h / 2.0;
  // Base plate with bolts.
  double oct[16];
  for (int i = 0; i < 8; ++i) {
    double a = i * kTau / 8 + kPi / 8;
    oct[2 * i] = cx + std::cos(a) * 29;
    oct[2 * i + 1] = cy + std::sin(a) * 29;
  }
  Polygon(cr, oct, 8);
  Metal(cr, cx - 29, cy - 29, cx + 29, cy + 29, Scale(L.hull, 0.8), L.hull, L.dark, 1.2);
  for (int i = 0; i < 8; ++i) {
    double a = i * kTau / 8 + kPi / 8;
    cairo_arc(cr, cx + std::cos(a) * 24, cy + std::sin(a) * 24, 1.3, 0, kTau);
    SetColor(cr, L.hullLight, 0.8);
    cairo_fill(cr);
  }
  // Rotating ring of lights.
  double spin = frame * kTau / 18;
  cairo_arc(cr, cx, cy, 19, 0, kTau);
  SetColor(cr, L.dark);
  cairo_fill(cr);
  for (int i = 0; i < 12; ++i) {
    double a = spin + i * kTau / 12;
    double on = (i + frame) % 3 == 0 ? 1.0 : 0.35;
    cairo_arc(cr, cx + std::cos(a) * 16, cy + std::sin(a) * 16, 1.6, 0, kTau);
    SetColor(cr, L.light, on);
    cairo_fill(cr);
  }
  // The elite turret carries four heavy barrels under its dome.
  for (int i = 0; L.armoured && i < 4; ++i) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, i * kTau / 4 + kPi / 4);
    cairo_rectangle(cr, 8, -2.6, 14, 5.2);
    Metal(cr, 8, -3, 22, 3, L.trim, L.hullLight, L.dark);
    cairo_restore(cr);
  }
  // Dome.
  cairo_arc(cr, cx, cy, 12, 0, kTau);
  Metal(cr, cx - 12, cy - 12, cx + 12, cy + 12, L.hull, L.hullLight, L.dark, 1.2);
  // Muzzle ports (it fires in rings).
  for (int i = 0; i < 4; ++i) {
    double a = i * kTau / 4 + kPi / 4;
    cairo_arc(cr, cx + std::cos(a) * 7, cy + std::sin(a) * 7, 1.8, 0, kTau);
    SetColor(cr, L.dark);
    cairo_fill(cr);
  }
  Light(cr, cx, cy, 3.6, L.light, 0.8 + 0.2 * std::sin(frame));
  OutlineAndRim(cr, L);
}

// ------------------------------------------------------------------ en05: wide gunship
static void Gunship(cairo_t* cr, int w, int /*h*/, const Livery& L, int frame) {
  double cx = w / 2.0;
  // The elite gunship's wings end in forward blades.
  if (L.armoured) {
    double blade[] = {cx - 40, 36, cx - 53, 40, cx - 46, 57, cx - 34, 44};
    Polygon(cr, blade, 4);
    Metal(cr, cx - 53, 36, cx - 34, 57, L.trim, L.hullLight, L.dark);
    double other[] = {cx + 40, 36, cx + 53, 40, cx + 46, 57, cx + 34, 44};
    Polygon(cr, other, 4);
    Metal(cr, cx + 34, 36, cx + 53, 57, L.trim, L.hullLight, L.dark);
  }
  // Wide wing.
  double wing[] = {cx - 10, 10, cx - 44, 10, cx - 53, 22, cx - 50, 38, cx - 30, 46, cx - 12, 48};
  SymmetricPolygon(cr, cx, wing, 6);
  Metal(cr, cx - 53, 10, cx + 53, 48, L.hull, L.hullLight, L.dark, 1.2);
  for (int s = -1; s <= 1; s += 2) {
    PanelLine(cr, cx + s * 14, 16, cx + s * 46, 16, L.dark);
    PanelLine(cr, cx + s * 14, 40, cx + s * 44, 34, L.dark);
    // Engine nacelles.
    RoundRect(cr, cx + s * 38 - 5, 8, 10, 26, 3);
    Metal(cr, cx + s * 38 - 5, 8, cx + s * 38 + 5, 34, L.hull, L.hullLight, L.dark);
    // Gun blisters at (x - 23, y - 6) and (x + 22, y - 6).
    double gx = cx + (s < 0 ? -23 : 22), gy = 24;
    cairo_arc(cr, gx, gy, 6, 0, kTau);
    Metal(cr, gx - 6, gy - 6, gx + 6, gy + 6, L.trim, L.hullLight, L.dark);
    cairo_rectangle(cr, gx - 1.5, gy, 3, 10);
    SetColor(cr, L.dark);
    cairo_fill(cr);
    Light(cr, gx, gy, 2, L.light);
  }
  // Central hull and the low gun at (x, y + 6).
  double body[] = {cx - 9, 4, cx - 12, 30, cx - 8, 50, cx - 3, 56};
  SymmetricPolygon(cr, cx, body, 4);
  Metal(cr, cx - 12, 4, cx + 12, 56, L.hull, L.hullLight, L.dark, 1.2);
  Light(cr, cx, 36, 3.5, L.light, frame % 3 == 0 ? 1.0 : 0.75);
  cairo_rectangle(cr, cx - 7, 14, 14, 2.4);
  SetColor(cr, L.trim);
  cairo_fill(cr);
  OutlineAndRim(cr, L);
  Behind(cr);
  double flick = 0.8 + 0.2 * std::sin(frame * 2.3);
  for (int s = -1; s <= 1; s += 2) {
    GlowEllipse(cr, cx + s * 38, 8, 5, 8 * flick, kExhaust, 0.8, false);
  }
}

// ------------------------------------------------------------------ en06: spinning blade drone
static void BladeDrone(cairo_t* cr, int w, int h, const Livery& L, int frame) {
  double cx = w / 2.0, cy = h / 2.0;
  // Four frames turn it by one blade; the elite drone has six.
  const int blades = L.armoured ? 6 : 4;
  double spin = frame * kTau / (4.0 * blades);
  // Motion blur disc.
  cairo_arc(cr, cx, cy, 37, 0, kTau);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 14, cx, cy, 37);
  cairo_pattern_add_color_stop_rgba(p, 0, L.hullLight.r, L.hullLight.g, L.hullLight.b, 0.25);
  cairo_pattern_add_color_stop_rgba(p, 1, L.hullLight.r, L.hullLight.g, L.hullLight.b, 0.0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  for (int i = 0; i < blades; ++i) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, spin + i * kTau / blades);
    cairo_move_to(cr, 8, -4);
    cairo_curve_to(cr, 20, -8, 32, -6, 37, 0);
    cairo_curve_to(cr, 30, 1, 18, 3, 8, 4);
    cairo_close_path(cr);
    Metal(cr, 8, -8, 37, 4, L.hullLight, {1, 1, 1}, L.dark, 0.8);
    cairo_restore(cr);
  }
  cairo_arc(cr, cx, cy, 14, 0, kTau);
  Metal(cr, cx - 14, cy - 14, cx + 14, cy + 14, L.hull, L.hullLight, L.dark, 1.4);
  cairo_arc(cr, cx, cy, 9, 0, kTau);
  SetColor(cr, L.dark);
  cairo_fill(cr);
  Light(cr, cx, cy, 4, L.light);
  // Gun ports above and below, left and right.
  for (int i = 0; i < 4; ++i) {
    double a = i * kPi / 2;
    cairo_arc(cr, cx + std::cos(a) * 11.5, cy + std::sin(a) * 11.5, 1.5, 0, kTau);
    SetColor(cr, L.light, 0.9);
    cairo_fill(cr);
  }
  OutlineAndRim(cr, L);
}

// ------------------------------------------------------------------ en07: big gunship
// open: 0 (folded) .. 1 (spread); pulse animates lights.
static void BigGunship(cairo_t* cr, int w, int /*h*/, const Livery& L, double open, double pulse) {
  double cx = w / 2.0;
  // Upper wings (boxes (2..64, 2..39) and (89..150, 2..39)) swing out from the hull.
  for (int s = -1; s <= 1; s += 2) {
    cairo_save(cr);
    cairo_translate(cr, cx + s * 22, 40);
    cairo_rotate(cr, s * (1 - open) * 0.9);
    cairo_scale(cr, s, 1);
    double pts[] = {0, 0, 8, -30, 40, -38, 56, -30, 52, -16, 26, -4};
    Polygon(cr, pts, 6);
    Metal(cr, 0, -38, 56, 0, L.hull, L.hullLight, L.dark, 1.2);
    PanelLine(cr, 12, -24, 48, -28, L.dark);
    PanelLine(cr, 16, -12, 46, -18, L.dark);
    // Wing cannon at the tip region (x -51 / +49, y -36 from the centre).
    cairo_arc(cr, 29, -18, 5, 0, kTau);
    Metal(cr, 24, -23, 34, -13, L.trim, L.hullLight, L.dark);
    Light(cr, 29, -18, 2.2, L.light, open * (0.7 + 0.3 * pulse));
    cairo_restore(cr);
  }
  // Lower legs (boxes (32..61, 75..110), (91..120, 75..110)).
  for (int s = -1; s <= 1; s += 2) {
    cairo_save(cr);
    cairo_translate(cr, cx + s * 30, 74);
    cairo_scale(cr, s, 1);
    double drop = 8 + 26 * open;
    double pts[] = {-8, 0, 8, 0, 10, drop - 4, 4, drop + 2, -6, drop, -10, drop - 6};
    Polygon(cr, pts, 6);
    Metal(cr, -10, 0, 10, drop + 2, L.hull, L.hullLight, L.dark, 1.2);
    Light(cr, 0, drop - 4, 2.2, L.light, open * (0.7 + 0.3 * pulse));
    cairo_restore(cr);
  }
  // Hull (box (37..115, 39..75)).
  double body[] = {cx - 20, 30, cx - 36, 44, cx - 38, 62, cx - 26, 78, cx - 10, 86};
  SymmetricPolygon(cr, cx, body, 5);
  Metal(cr, cx - 38, 30, cx + 38, 86, L.hull, L.hullLight, L.dark, 1.4);
  PanelLine(cr, cx - 30, 52, cx + 30, 52, L.dark);
  PanelLine(cr, cx - 20, 34, cx - 28, 74, L.dark);
  PanelLine(cr, cx + 20, 34, cx + 28, 74, L.dark);
  // Armoured core and eye.
  cairo_arc(cr, cx, 58, 13, 0, kTau);
  Metal(cr, cx - 13, 45, cx + 13, 71, L.trim, L.hullLight, L.dark, 1.2);
  cairo_arc(cr, cx, 60, 7.5, 0, kTau);
  SetColor(cr, L.dark);
  cairo_fill(cr);
  Light(cr, cx, 60, 4 + 1.2 * pulse, L.light, 0.4 + 0.6 * open);
  OutlineAndRim(cr, L);
  // Engines on top.
  Behind(cr);
  for (int s = -1; s <= 1; s += 2) {
    GlowEllipse(cr, cx + s * 12, 30, 5, 7, kExhaust, 0.6 + 0.3 * pulse, false);
  }
}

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

static void FirstBoss(cairo_t* cr, int w, int /*h*/, const Livery& L, double open, double pulse) {
  double cx = w / 2.0;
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

// ------------------------------------------------------------------ en08: kamikaze drone
static void Kamikaze(cairo_t* cr, int /*w*/, int /*h*/, const Livery& L, int frame) {
  double cx = 103, cy = 155;
  // Swept wings.
  double wing[] = {cx - 4, cy - 10, cx - 17, cy - 12, cx - 15, cy + 4, cx - 6, cy + 12};
  SymmetricPolygon(cr, cx, wing, 4);
  Metal(cr, cx - 17, cy - 12, cx + 17, cy + 12, L.hull, L.hullLight, L.dark);
  // Body, nose down.
  double body[] = {cx - 5, cy - 15, cx - 7, cy + 2, cx - 4, cy + 13, cx, cy + 17};
  SymmetricPolygon(cr, cx, body, 4);
  Metal(cr, cx - 7, cy - 15, cx + 7, cy + 17, L.trim, L.hullLight, L.dark, 1.2);
  Light(cr, cx, cy + 6, 2.6, L.light, frame % 2 ? 0.8 : 1.0);
  OutlineAndRim(cr, L);
  // Flame trail streaming up from behind the body.
  Behind(cr);
  GlowEllipse(cr, cx, cy - 40, 9, 36, Hex(0xfff0c0), 0.7, false);
  for (int i = 0; i < 9; ++i) {
    double k = i / 8.0;
    double wob = std::sin(frame * kTau / 10 + k * 5) * 3 * k;
    double y = cy - 18 - k * 120;
    Glow(cr, cx + wob, y, 16 - 10 * k, Mix(Hex(0xffd070), Hex(0xff3a2a), k), 0.5 * (1 - k) + 0.1);
  }
}

// ------------------------------------------------------------------ en09: heavy pod
// Shared by the field pods and the first boss's pods, so its accents are brass: they sit
// with the gunmetal fleet and with the boss's gold rings alike.
static const Rgb kBrass = Hex(0xd8a848);

// Cel shade for the current path: the side away from the upper-left light in a flat shadow.
static void ShadeRight(cairo_t* cr, double splitX, double y0, double x1, double y1, Rgb shade) {
  cairo_save(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, splitX, y0, x1 - splitX, y1 - y0);
  SetColor(cr, shade, 0.45);
  cairo_fill(cr);
  cairo_restore(cr);
}

static void HeavyPod(cairo_t* cr, int w, int h, const Livery& L, int frame) {
  double cx = w / 2.0, cy = h / 2.0 + 0.5;
  double spin = frame * kTau / 8;
  // Side armour plates; the right one is turned from the light.
  for (int s = -1; s <= 1; s += 2) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, 1);
    // The elite pod's plates rise into horns.
    double plain[] = {10, -22, 22, -16, 24, 14, 14, 24};
    double horned[] = {10, -22, 27, -34, 24, 14, 14, 24};
    Polygon(cr, L.armoured ? horned : plain, 4);
    Metal(cr, 10, -22, 24, 24, s < 0 ? L.hull : Scale(L.hull, 0.72), L.hullLight, L.dark, 1.2);
    // Brass edge strip along the outer rim.
    cairo_move_to(cr, L.armoured ? 26 : 21.5, L.armoured ? -30 : -15);
    cairo_line_to(cr, 23, 13);
    SetColor(cr, s < 0 ? kBrass : Scale(kBrass, 0.7), 0.9);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // Core capsule, two-tone with a highlight streak on its lit side.
  RoundRect(cr, cx - 14, cy - 24, 28, 48, 12);
  Metal(cr, cx - 14, cy - 24, cx + 14, cy + 24, L.trim, L.hullLight, L.dark, 1.4);
  RoundRect(cr, cx - 13.3, cy - 23.3, 26.6, 46.6, 11.3);
  ShadeRight(cr, cx + 4, cy - 24, cx + 14, cy + 24, L.dark);
  cairo_move_to(cr, cx - 9, cy - 14);
  cairo_line_to(cr, cx - 9, cy + 12);
  SetColor(cr, Lighten(L.hullLight, 0.5), 0.55);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Turning reactor ring in a brass bezel.
  cairo_arc(cr, cx, cy, 11, 0, kTau);
  Metal(cr, cx - 11, cy - 11, cx + 11, cy + 11, kBrass, Lighten(kBrass, 0.6), L.dark, 1.0);
  cairo_arc(cr, cx, cy, 9, 0, kTau);
  SetColor(cr, L.dark);
  cairo_fill(cr);
  for (int i = 0; i < 6; ++i) {
    double a = spin + i * kTau / 6;
    cairo_arc(cr, cx + std::cos(a) * 6.2, cy + std::sin(a) * 6.2, 1.4, 0, kTau);
    SetColor(cr, L.light, 0.8);
    cairo_fill(cr);
  }
  Light(cr, cx, cy, 3.5, L.light);
  // Cannon muzzles at the bottom, brass-tipped.
  for (int s = -1; s <= 1; s += 2) {
    cairo_rectangle(cr, cx + s * 6 - 2, cy + 22, 4, 8);
    SetColor(cr, L.dark);
    cairo_fill(cr);
    cairo_rectangle(cr, cx + s * 6 - 2, cy + 28, 4, 2);
    SetColor(cr, kBrass);
    cairo_fill(cr);
  }
  OutlineAndRim(cr, L);
}

// ------------------------------------------------------------------ en10: ground turret
// state: 0 closed, 1 opening, 2 and 3 firing (muzzle flash on 2).
static void GroundTurret(cairo_t* cr, int /*w*/, int /*h*/, const Livery& L, int state) {
  double bx = 16, by = 33;
  // Mount.
  cairo_arc(cr, bx, by, 13, 0, kTau);
  Metal(cr, bx - 13, by - 13, bx + 13, by + 13, Scale(L.hull, 0.8), L.hull, L.dark, 1.2);
  double ext = state == 0 ? 0 : state == 1 ? 0.5 : 1.0;
  // Barrel pointing right (angle 0), sliding out as it opens.
  // The elite turret has twin barrels.
  const int count = L.armoured ? 2 : 1;
  const double half = L.armoured ? 1.8 : 2.5;
  for (int i = 0; ext > 0 && i < count; ++i) {
    double y = count == 1 ? by : by + (i == 0 ? -2.6 : 2.6);
    cairo_rectangle(cr, bx + 4, y - half, 8 + 14 * ext, 2 * half);
    Metal(cr, bx + 4, y - half, bx + 26, y + half, L.hull, L.hullLight, L.dark);
  }
  // Dome hatch.
  cairo_arc(cr, bx, by, 8, 0, kTau);
  Metal(cr, bx - 8, by - 8, bx + 8, by + 8, L.trim, L.hullLight, L.dark, 1.2);
  if (state == 0) {
    PanelLine(cr, bx - 7, by, bx + 7, by, L.dark, 0.9);
  } else {
    Light(cr, bx, by, 2.8, L.light);
  }
  OutlineAndRim(cr, L);
  if (state == 2) {
    double mx = bx + 4 + 8 + 14;
    Glow(cr, mx + 2, by, 9, Hex(0xffd070), 0.9);
    Glow(cr, mx + 2, by, 4, {1, 1, 1}, 1.0);
  }
}

void AddEnemyPictures(PictureList& out) {
  AddSecondBossPictures(out);
  for (int k = 0; k < 4; ++k) {
    Add(out, "chara_dot\\en01", Num("chara_dot/en01/en01__%d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { RotorDrone(cr, w, h, kStandard, k); });
    Add(out, "chara_dot\\en01", Num("chara_dot/en01_2/02__%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { RotorDrone(cr, w, h, kElite, k); });
  }
  const char* views[3] = {"f", "l", "r"};
  for (int v = 0; v < 3; ++v) {
    Add(out, "chara_dot\\en02", std::string("chara_dot/en02/en02_") + views[v] + "0001.png",
        [=](cairo_t* cr, int w, int h) { Fighter(cr, w, h, kSteelBlue, v); });
    Add(out, "chara_dot\\en02", std::string("chara_dot/en02_2/en02_2_") + views[v] + "0001.png",
        [=](cairo_t* cr, int w, int h) { Fighter(cr, w, h, kElite, v); });
    Add(out, "chara_dot\\en02", std::string("chara_dot/en02_3/en02_3_") + views[v] + "0001.png",
        [=](cairo_t* cr, int w, int h) { Fighter(cr, w, h, kGold, v); });
  }
  for (int k = 0; k < 4; ++k) {
    Add(out, "chara_dot\\en03", Num("chara_dot/en03/en03__%d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { Bomber(cr, w, h, kStandard, k); });
    Add(out, "chara_dot\\en03", Num("chara_dot/en03_2/2__%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { Bomber(cr, w, h, kElite, k); });
    Add(out, "chara_dot\\en06", Num("chara_dot/en06/en06__%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { BladeDrone(cr, w, h, kStandard, k); });
    Add(out, "chara_dot\\en06", Num("chara_dot/en06_2/2__%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { BladeDrone(cr, w, h, kElite, k); });
    Add(out, "chara_dot\\en10", Num("chara_dot/en10/%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { GroundTurret(cr, w, h, kStandard, k); });
    Add(out, "chara_dot\\en10", Num("chara_dot/en10_2/2__%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { GroundTurret(cr, w, h, kElite, k); });
  }
  for (int k = 0; k < 6; ++k) {
    Add(out, "chara_dot\\en04", Num("chara_dot/en04/en04__%d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { Turret(cr, w, h, kStandard, k); });
    Add(out, "chara_dot\\en04", Num("chara_dot/en04_2/2__%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { Turret(cr, w, h, kElite, k); });
    Add(out, "chara_dot\\en05", Num("chara_dot/en05/en05__%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { Gunship(cr, w, h, kStandard, k); });
    Add(out, "chara_dot\\en05", Num("chara_dot/en05_2/02__%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { Gunship(cr, w, h, kElite, k); });
  }
  // Type 70 (en07, the gunship) and type 75 (en07_2, the first boss): 7 opening pictures,
  // then 6 in the loop.
  for (int k = 0; k < 13; ++k) {
    double open = k < 7 ? k / 6.0 : 1.0;
    double pulse = k < 7 ? 0.0 : 0.5 + 0.5 * std::sin((k - 7) * kTau / 6);
    Add(out, "chara_dot\\en07", Num("chara_dot/en07/%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { BigGunship(cr, w, h, kSteelBlue, open, pulse); });
    Add(out, "chara_dot\\en07", Num("chara_dot/en07_2/2__%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { FirstBoss(cr, w, h, kBoss, open, pulse); });
  }
  for (int k = 0; k < 10; ++k) {
    Add(out, "chara_dot\\en08", Num("chara_dot/en08/en08__%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { Kamikaze(cr, w, h, kStandard, k); });
    Add(out, "chara_dot\\en08", Num("chara_dot/en08_2/2__%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { Kamikaze(cr, w, h, kElite, k); });
  }
  for (int k = 0; k < 8; ++k) {
    Add(out, "chara_dot\\en09", Num("chara_dot/en09/%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { HeavyPod(cr, w, h, kStandard, k); });
    Add(out, "chara_dot\\en09", Num("chara_dot/en09_2/2__%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { HeavyPod(cr, w, h, kElite, k); });
  }
}

}  // namespace gen
