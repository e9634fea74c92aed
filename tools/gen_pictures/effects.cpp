// Luminous things: explosions, shock waves, sparks, barriers and auras.
#include <algorithm>

#include "enemy_parts.h"

namespace gen {

// ------------------------------------------------------------------ explosions

// A soft ring: a band of colour fading to nothing on both sides of radius rr.
static void SoftRing(cairo_t* cr, double cx, double cy, double rr, double band, Rgb c,
                     double alpha) {
  if (alpha <= 0 || band <= 0) return;
  cairo_arc(cr, cx, cy, rr + band, 0, kTau);
  cairo_pattern_t* p =
      cairo_pattern_create_radial(cx, cy, std::max(0.0, rr - band), cx, cy, rr + band);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.6, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.75, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

struct FirePalette {
  Rgb flash, hot, mid, dark, outline, smokeLight, smokeDark;
};

// One puff of a lobed cloud: direction and distance from the centre and radius, as
// fractions of the cloud's radius.
struct Lobe {
  double angle, dist, radius;
};

constexpr int kMaxLobes = 16;

struct LobedCloud {
  Lobe lobes[kMaxLobes];
  int n;
};

static LobedCloud MakeCloud(uint32_t seed, int n) {
  LobedCloud c{};
  c.n = std::min(n, kMaxLobes);
  Rng rng(seed);
  for (int i = 0; i < c.n; ++i) {
    c.lobes[i] = {i * kTau / c.n + rng.Range(-0.5, 0.5), rng.Range(0.25, 0.72),
                  rng.Range(0.28, 0.6)};
  }
  return c;
}

// The union of the cloud's lobes (plus a middle puff) as one path: filled once, so the
// overlaps do not double the alpha. `grow` widens every lobe by that many pixels (an
// outline pass); `pull` draws the lobes towards the centre (inner, hotter layers).
static void CloudPath(cairo_t* cr, const LobedCloud& c, double cx, double cy, double R,
                      double pull, double grow) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, R * 0.55 + grow, 0, kTau);
  for (int i = 0; i < c.n; ++i) {
    const Lobe& l = c.lobes[i];
    double d = l.dist * R * pull;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + std::cos(l.angle) * d, cy + std::sin(l.angle) * d, l.radius * R + grow, 0,
              kTau);
  }
}

// Fills the current path lit from the upper left: light towards the top-left corner.
static void FillLit(cairo_t* cr, double cx, double cy, double R, Rgb light, Rgb dark,
                    double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - R * 0.7, cy - R * 0.7, cx + R * 0.7,
                                                   cy + R * 0.7);
  cairo_pattern_add_color_stop_rgba(p, 0.3, light.r, light.g, light.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.75, dark.r, dark.g, dark.b, alpha);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Tumbling chunks thrown out of the blast, trailing fire, cooling to dark.
static void Debris(cairo_t* cr, double cx, double cy, double R, double t, const FirePalette& pal,
                   uint32_t seed, int pieces) {
  Rng rng(seed);
  for (int i = 0; i < pieces; ++i) {
    double a = rng.Range(0, kTau), speed = rng.Range(0.45, 1.0), size = rng.Range(0.035, 0.08) * R;
    double spin = rng.Range(-6, 6);
    double fly = 1 - std::pow(1 - t, 3.0);
    double d = R * 0.9 * speed * fly;
    double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d + t * t * R * 0.15;
    double fade = Clamp01((0.95 - t) / 0.3);
    if (fade <= 0) continue;
    // Fire trail back towards the centre.
    double tail = R * 0.22 * (1 - t);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - std::cos(a) * tail, y - std::sin(a) * tail);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, Mix(pal.hot, pal.mid, t), 0.8 * fade);
    cairo_set_line_width(cr, size * 1.2);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a + spin * t);
    double pts[] = {-size, -size * 0.6, size * 0.9, -size * 0.9, size * 1.1, size * 0.5,
                    -size * 0.4, size};
    Polygon(cr, pts, 4);
    cairo_restore(cr);
    SetColor(cr, Mix(pal.mid, pal.outline, Clamp01(t * 2.5)), fade);
    cairo_fill(cr);
  }
}

// The fire's outline: a ragged ball whose edge boils (noise round the rim, moving with t)
// and throws a few pointed tongues of flame that lengthen and curl as the blast grows.
// `grow` widens it by that many pixels (the dark outline pass).
static void FlamePath(cairo_t* cr, double cx, double cy, double R, uint32_t seed, double t,
                      double grow) {
  struct Tongue {
    double angle, len, width, curl;
  } tongues[7];
  Rng rng(seed + 7);
  for (Tongue& g : tongues) {
    g = {rng.Range(0, kTau), rng.Range(0.2, 0.62), rng.Range(0.22, 0.42), rng.Range(-0.5, 0.5)};
  }
  constexpr int kPoints = 144;
  cairo_new_path(cr);
  for (int i = 0; i < kPoints; ++i) {
    double a = i * kTau / kPoints;
    double r = 0.66 + 0.5 * Fbm(a / kTau * 9, t * 2.0 + 3, seed + 31, 3, 9, 0);
    for (const Tongue& g : tongues) {
      double d = std::remainder(a - g.angle - g.curl * t, kTau);
      double k = 1 - std::fabs(d) / g.width;
      if (k > 0) r += g.len * k * k * (3 - 2 * k) * (0.5 + 0.8 * t);
    }
    double x = cx + std::cos(a) * (R * r + grow), y = cy + std::sin(a) * (R * r + grow);
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

// Spark streaks: thin hot lines flung out of the blast at uneven speeds, each fading from a
// white head to an orange tail.
static void Streaks(cairo_t* cr, double cx, double cy, double R, double t, const FirePalette& pal,
                    uint32_t seed, int count) {
  double fade = Clamp01((0.65 - t) / 0.4);
  if (fade <= 0 || t < 0.03) return;
  Rng rng(seed);
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < count; ++i) {
    double a = rng.Range(0, kTau), speed = rng.Range(0.5, 1.05), len = rng.Range(0.12, 0.3);
    double head = R * speed * std::pow(Clamp01(t / 0.6), 0.6) + R * 0.15;
    double tail = std::max(0.0, head - R * len * (1.2 - t));
    double hx = cx + std::cos(a) * head, hy = cy + std::sin(a) * head;
    double tx = cx + std::cos(a) * tail, ty = cy + std::sin(a) * tail;
    cairo_move_to(cr, tx, ty);
    cairo_line_to(cr, hx, hy);
    cairo_pattern_t* p = cairo_pattern_create_linear(tx, ty, hx, hy);
    cairo_pattern_add_color_stop_rgba(p, 0, pal.mid.r, pal.mid.g, pal.mid.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.7, pal.hot.r, pal.hot.g, pal.hot.b, 0.8 * fade);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, fade);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, rng.Range(0.9, 1.8));
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
  }
  cairo_restore(cr);
}

// One frame of an explosion, t running 0..1 over the animation: a white-hot flash, a lobed
// fireball cooling from yellow to red, smoke that rises and thins, and debris.
static void Explosion(cairo_t* cr, int w, int h, double t, const FirePalette& pal, uint32_t seed,
                      int lobes, bool shock) {
  double cx = w / 2.0, cy = h / 2.0, R = std::min(w, h) / 2.0;
  double grow = 1 - std::pow(1 - Clamp01(t * 1.8), 2.0);  // fast then slow
  // Smoke: a bigger, rising cloud behind the fire, lit from the upper left.
  double smokeIn = Clamp01((t - 0.15) / 0.3), smokeOut = Clamp01((1 - t) / 0.45);
  if (smokeIn * smokeOut > 0) {
    LobedCloud smoke = MakeCloud(seed + 101, lobes);
    double sr = R * (0.38 + 0.3 * Clamp01(t * 1.2));
    double sy = cy - t * R * 0.2;
    double a = smokeIn * smokeOut * 0.9;
    CloudPath(cr, smoke, cx, sy, sr, 1.0 + 0.4 * t, 0.8);
    SetColor(cr, Scale(pal.smokeDark, 0.6), a);
    cairo_fill(cr);
    CloudPath(cr, smoke, cx, sy, sr, 1.0 + 0.4 * t, 0);
    FillLit(cr, cx, sy, sr, pal.smokeLight, pal.smokeDark, a);
  }
  // Debris flies out from behind the fire.
  Debris(cr, cx, cy, R, t, pal, seed + 13, lobes / 2 + 3);
  // Fire: three ragged layers, the inner ones hotter and set towards the light; each
  // shrinks away as it cools.
  double heat = Clamp01(1 - t * 1.35);
  if (heat > 0) {
    double fr = R * (0.2 + 0.3 * grow) * (0.8 + 0.2 * std::sqrt(heat));
    double fa = Clamp01(heat * 2.5);
    FlamePath(cr, cx, cy, fr, seed, t, 1.3);
    SetColor(cr, pal.outline, fa);
    cairo_fill(cr);
    FlamePath(cr, cx, cy, fr, seed, t, 0);
    FillLit(cr, cx, cy, fr, Mix(pal.dark, pal.mid, heat), pal.dark, fa);
    if (heat > 0.25) {
      FlamePath(cr, cx - fr * 0.08, cy - fr * 0.08, fr * 0.7, seed + 1, t, 0);
      FillLit(cr, cx, cy, fr, Mix(pal.mid, pal.hot, heat), pal.mid, fa);
    }
    if (heat > 0.5) {
      FlamePath(cr, cx - fr * 0.12, cy - fr * 0.12, fr * 0.42, seed + 2, t, 0);
      SetColor(cr, Mix(pal.hot, pal.flash, heat), fa);
      cairo_fill(cr);
    }
  }
  Streaks(cr, cx, cy, R, t, pal, seed + 57, lobes);
  // The first frames: a white-hot core and star flash over everything.
  if (t < 0.2) {
    double f = 1 - t / 0.2;
    Glow(cr, cx, cy, R * (0.7 + 0.3 * t), pal.hot, f);
    cairo_arc(cr, cx, cy, R * (0.3 + 0.5 * t), 0, kTau);
    SetColor(cr, pal.flash, f);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
      GlowEllipse(cr, cx, cy, R * 0.75 * f + 2, R * 0.05 + 1, pal.flash, f, false);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, kPi / 4);
      cairo_translate(cr, -cx, -cy);
    }
  }
  // A soft blast wave racing out early on.
  if (shock && t > 0.04 && t < 0.4) {
    double k = t / 0.4;
    SoftRing(cr, cx, cy, R * (0.45 + 0.5 * std::sqrt(k)), R * 0.1, pal.flash, 0.6 * (1 - k));
  }
}

static const FirePalette kFire = {Hex(0xffffff), Hex(0xfff0a0), Hex(0xff9a2a), Hex(0xd8401a),
                                  Hex(0x5a1408), Hex(0x8a8088), Hex(0x3a3440)};

// A spark burst on black for additive drawing (hits, cancelled bullets).
static void SparkBurst(cairo_t* cr, int w, int h, double t, Rgb c, int rays, uint32_t seed) {
  SetColor(cr, {0, 0, 0});
  cairo_paint(cr);
  double cx = w / 2.0, cy = h / 2.0, R = w / 2.0;
  double k = 1 - t;
  AddGlow(cr, cx, cy, R * (0.4 + 0.5 * t), c, k * 0.9);
  AddGlow(cr, cx, cy, R * 0.35 * k + 1, {1, 1, 1}, k);
  Rng rng(seed);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < rays; ++i) {
    double a = rng.Range(0, kTau), len = rng.Range(0.5, 0.95) * R;
    double d0 = len * (0.2 + 0.8 * t), d1 = len * (0.05 + 0.6 * t);
    cairo_move_to(cr, cx + std::cos(a) * d1, cy + std::sin(a) * d1);
    cairo_line_to(cr, cx + std::cos(a) * d0, cy + std::sin(a) * d0);
    SetColor(cr, Lighten(c, 0.5), k);
    cairo_set_line_width(cr, 1.5 + 1.5 * k);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// A four-point twinkle on black (cancelled bullets).
static void Twinkle(cairo_t* cr, int w, int h, double t, Rgb c) {
  SetColor(cr, {0, 0, 0});
  cairo_paint(cr);
  double cx = w / 2.0, cy = h / 2.0, R = w / 2.0 * (1 - t * 0.6);
  double k = 1 - t * 0.8;
  AddGlow(cr, cx, cy, R, c, 0.8 * k);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, i * kPi / 2 + t * 0.8);
    double pts[] = {0, -R, R * 0.12, 0, 0, R * 0.1, -R * 0.12, 0};
    Polygon(cr, pts, 4);
    SetColor(cr, Lighten(c, 0.6), k);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_restore(cr);
  AddGlow(cr, cx, cy, R * 0.3, {1, 1, 1}, k);
}

// A shock-wave ring on transparent ground.
static void Ring(cairo_t* cr, int w, int h, Rgb c, double thickness, double soft) {
  double cx = w / 2.0, cy = h / 2.0, R = w / 2.0 - 2;
  for (int i = 0; i < 6; ++i) {
    double k = i / 5.0;
    cairo_arc(cr, cx, cy, R * (1 - thickness * 0.5) , 0, kTau);
    SetColor(cr, Mix(c, {1, 1, 1}, k), (0.08 + 0.25 * k) * soft);
    cairo_set_line_width(cr, R * thickness * (1.6 - k * 1.3));
    cairo_stroke(cr);
  }
  // Inner haze.
  cairo_arc(cr, cx, cy, R * (1 - thickness), 0, kTau);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, R * (1 - thickness));
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.0);
  cairo_pattern_add_color_stop_rgba(p, 0.8, c.r, c.g, c.b, 0.05 * soft);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0.25 * soft);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// A loose feather of light: a curved vane round a quill, base at the origin, tip along +x.
static void LightFeather(cairo_t* cr, double len, Rgb edge, double alpha) {
  double wv = len * 0.22;
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, len * 0.3, -wv, len * 0.8, -wv * 1.1, len, 0);
  cairo_curve_to(cr, len * 0.75, wv * 0.8, len * 0.3, wv * 0.9, 0, 0);
  cairo_close_path(cr);
  SetColor(cr, edge, alpha);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke_preserve(cr);
  SetColor(cr, {1, 1, 1}, alpha);
  cairo_fill(cr);
  cairo_move_to(cr, -len * 0.1, 0);
  cairo_line_to(cr, len * 0.9, 0);
  SetColor(cr, edge, alpha * 0.8);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

// The heroine's miss: a white-hot flash, a cyan and a pink blast wave, and feathers of light
// tumbling out and drifting down.
static void MissBurst(cairo_t* cr, int w, int h, double t) {
  const Rgb cyan = Hex(0x7ae8ff), pink = Hex(0xff9ad8);
  double cx = w / 2.0, cy = h / 2.0, R = w / 2.0;
  double k = 1 - t;
  if (t < 0.3) {
    double f = 1 - t / 0.3;
    AddGlow(cr, cx, cy, R * (0.35 + t * 2), cyan, f);
    AddGlow(cr, cx, cy, R * (0.2 + t), {1, 1, 1}, f);
    for (int i = 0; i < 2; ++i) {
      GlowEllipse(cr, cx, cy, R * 0.95 * f, 2.5, {1, 1, 1}, f, true);
      GlowEllipse(cr, cx, cy, 2.5, R * 0.95 * f, {1, 1, 1}, f, true);
    }
  }
  const Rgb ringColours[2] = {cyan, pink};
  for (int ring = 0; ring < 2; ++ring) {
    double tt = t * 1.4 - ring * 0.18;
    if (tt <= 0 || tt >= 1) continue;
    double rr = R * 0.92 * std::sqrt(tt);
    SoftRing(cr, cx, cy, rr, R * 0.1 * (1 - tt) + 2, ringColours[ring], 0.85 * (1 - tt));
  }
  Rng rng(4242);
  for (int i = 0; i < 14; ++i) {
    double a = rng.Range(0, kTau), sp = rng.Range(0.3, 0.85), rot = rng.Range(-4, 4);
    double len = rng.Range(14, 22);
    double d = R * sp * (1 - std::pow(1 - t, 2.5));
    double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d + t * t * R * 0.25;
    double fade = std::min(1.0, k * 2.5);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a + rot * t);
    LightFeather(cr, len * (0.7 + 0.3 * k), i % 3 == 0 ? Scale(pink, 0.75) : Scale(cyan, 0.6),
                 fade);
    cairo_restore(cr);
  }
  AddGlow(cr, cx, cy, R * 0.3 * k, cyan, k * 0.5);
}

// Shield of hexagons on black, turning with `phase` (0..1 over the loop).
static void HexBarrier(cairo_t* cr, int w, int h, double phase, Rgb c) {
  SetColor(cr, {0, 0, 0});
  cairo_paint(cr);
  double cx = w / 2.0, cy = h / 2.0, R = w / 2.0 - 4;
  cairo_save(cr);
  cairo_arc(cr, cx, cy, R, 0, kTau);
  cairo_clip(cr);
  // Bubble body.
  cairo_arc(cr, cx, cy, R, 0, kTau);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, R * 0.2, cx, cy, R);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.05);
  cairo_pattern_add_color_stop_rgba(p, 0.8, c.r, c.g, c.b, 0.25);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0.7);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Hex lattice drifting; brightness wave travelling round.
  double s = 18;
  double off = phase * s * 1.732 * 2;
  cairo_set_line_width(cr, 1.3);
  for (int row = -8; row <= 8; ++row) {
    for (int col = -8; col <= 8; ++col) {
      double x = cx + col * s * 1.5;
      double y = cy + row * s * 1.732 + (col % 2 ? s * 0.866 : 0) + std::fmod(off, s * 1.732);
      double d = std::hypot(x - cx, y - cy) / R;
      if (d > 1.05) continue;
      double ang = std::atan2(y - cy, x - cx);
      double wave = 0.5 + 0.5 * std::cos(ang - phase * kTau * 2);
      for (int k = 0; k < 6; ++k) {
        double a = k * kPi / 3;
        double px = x + std::cos(a) * s * 0.92, py = y + std::sin(a) * s * 0.92;
        if (k == 0) cairo_move_to(cr, px, py); else cairo_line_to(cr, px, py);
      }
      cairo_close_path(cr);
      SetColor(cr, Lighten(c, 0.3), (0.15 + 0.55 * wave) * (0.3 + 0.7 * d));
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
  cairo_arc(cr, cx, cy, R - 1, 0, kTau);
  SetColor(cr, Lighten(c, 0.5), 0.9);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// Flames licking round a dark core, on black (the rival's aura).
static void FlameAura(cairo_t* cr, int w, int h, double phase, Rgb c) {
  SetColor(cr, {0, 0, 0});
  cairo_paint(cr);
  double cx = w / 2.0, cy = h / 2.0, R = w / 2.0;
  Pixels px(cairo_get_target(cr));
  for (int y = 0; y < px.h; ++y) {
    uint32_t* row = px.Row(y);
    for (int x = 0; x < px.w; ++x) {
      double dx = (x - cx) / R, dy = (y - cy) / R;
      double d = std::sqrt(dx * dx + dy * dy);
      double a = std::atan2(dy, dx);
      double n = Fbm(a / kTau * 12 + 100, d * 3 - phase * 3, 77, 3, 12, 0);
      double ring = std::exp(-std::pow((d - 0.55 - 0.25 * n) / 0.16, 2.0));
      double v = ring * (0.6 + 0.8 * n);
      row[x] = PackOpaque(c.r * v + v * v * 0.3, c.g * v + v * v * 0.2, c.b * v + v * v * 0.3);
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
}

void AddEffectPictures(PictureList& out) {
  for (int i = 0; i < 8; ++i) {
    double t = i / 7.0;
    Add(out, "bomb_l", Num("bomb_l/bomb_l__%d.png", i + 1),
        [=](cairo_t* cr, int w, int h) { Explosion(cr, w, h, t, kFire, 11, 14, true); });
  }
  for (int i = 0; i < 13; ++i) {
    double t = i / 12.0;
    Add(out, "bomb_m_01", Num("bomb_m_01/bomb_m_01__%d.png", i + 1),
        [=](cairo_t* cr, int w, int h) { Explosion(cr, w, h, t, kFire, 5, 10, true); });
  }
  for (int i = 0; i < 6; ++i) {
    double t = 0.25 + i / 5.0 * 0.75;
    Add(out, "firesmoke_m_01", Num("firesmoke_m_01/fire_m_01__%d.png", i + 1),
        [=](cairo_t* cr, int w, int h) { Explosion(cr, w, h, t, kFire, 23, 8, false); });
  }
  Add(out, "shockwave_01\\shoc_01", "shockwave_01/shoc_01.png",
      [](cairo_t* cr, int w, int h) { Ring(cr, w, h, Hex(0x9ee8ff), 0.08, 1.0); });
  Add(out, "shockwave_01\\l02", "shockwave_01/l02_0001.png",
      [](cairo_t* cr, int w, int h) { Ring(cr, w, h, Hex(0xff8a3a), 0.1, 1.2); });
  Add(out, "shockwave_01\\l02", "shockwave_01/l02_0002.png",
      [](cairo_t* cr, int w, int h) { Ring(cr, w, h, Hex(0xff4ad0), 0.1, 1.2); });
  for (int i = 0; i < 5; ++i) {
    double t = i / 4.0;
    Add(out, "bulletend\\normal", Num("bulletend/normal/normal_%04d.jpg", i + 1),
        [=](cairo_t* cr, int w, int h) { Twinkle(cr, w, h, t, Hex(0xffd0a0)); });
  }
  for (int i = 0; i < 15; ++i) {
    double t = i / 14.0;
    Add(out, "bomb_laser", Num("bomb_laser/%04d.jpg", i + 1),
        [=](cairo_t* cr, int w, int h) { SparkBurst(cr, w, h, t, Hex(0x6ad8ff), 12, 31); });
  }
  for (int i = 0; i < 9; ++i) {
    double t = i / 8.0;
    Add(out, "mybulletbomb\\02", Num("mybulletbomb/02/%04d.jpg", i + 1),
        [=](cairo_t* cr, int w, int h) { SparkBurst(cr, w, h, t, Hex(0xffb040), 7, 57); });
  }
  for (int i = 0; i < 46; ++i) {
    double t = i / 45.0;
    Add(out, "mybomb", Num("mybomb/pichun%04d.png", i + 1),
        [=](cairo_t* cr, int w, int h) { MissBurst(cr, w, h, t); });
  }
  for (int i = 0; i < 60; ++i) {
    double phase = i / 60.0;
    Add(out, "chara_dot\\voreror\\bombbarrier",
        Num("chara_dot/voreror/bombbarrier/%04d.jpg", i + 1),
        [=](cairo_t* cr, int w, int h) { HexBarrier(cr, w, h, phase, Hex(0xff3a6a)); }, 82);
  }
  for (int i = 0; i < 5; ++i) {
    double phase = i / 5.0;
    Add(out, "chara_dot\\voreror\\aura", Num("chara_dot/voreror/aura/%04d.jpg", i + 1),
        [=](cairo_t* cr, int w, int h) { FlameAura(cr, w, h, phase, Hex(0xd02a5a)); });
  }
}

}  // namespace gen
