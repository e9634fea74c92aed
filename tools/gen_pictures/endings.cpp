// The ending illustrations: one scene per page, each ending under its own sky (the first at
// dusk, the second in rose light, the third at noon, the fourth out on the star sea). The
// figures are busts and half-figures that run off the picture's edge; the band the ending text
// is written on (rows 300..380) stays dark and calm.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "chara.h"
#include "figure_parts.h"
#include "models.h"
#include "pictures.h"
#include "scenery.h"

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

// A low sun's sky for the dusk pages: the gradient warms toward the sun; three decks of cloud
// (thin high streaks lit pink from below, a middle deck of darker billows with gold linings
// where they face the sun, haze banks on the horizon) each paler and bluer with distance; and
// rays fanning from the sun through the gaps of the middle deck.
void SunsetSky(cairo_t* cr, int w, int h, const Palette& p, uint32_t seed) {
  const double sx = p.sunX * w, sy = p.sunY * h;
  struct Deck {
    double y0, y1, sx, sy, cover;  // band, feature size, how much of it is cloud
    Rgb shade, lit;
  };
  const Deck decks[3] = {
      {20, 120, 260, 16, 0.5, Mix(p.top, p.mid, 0.5), Hex(0xffb0a0)},
      {95, 228, 120, 40, 0.56, Scale(Mix(p.cloudShade, p.top, 0.3), 0.62), p.cloudLit},
      {185, 252, 220, 12, 0.42, Mix(p.cloudShade, p.mid, 0.5), Lighten(p.low, 0.3)},
  };
  auto density = [&](const Deck& d, int i, double x, double y) {
    double env = Clamp01((y - d.y0) / 24.0) * Clamp01((d.y1 - y) / 24.0);
    double n = Fbm(x / d.sx + i * 7.1, y / d.sy + Fbm(x / 300.0, y / 60.0, seed + 30 + i, 2) * 1.5,
                   seed + 20 + i, 5);
    return Clamp01((n - (1 - d.cover)) * 5) * env;
  };
  ShadePixels(cr, 0, h, [&](int x, int y, Rgb) {
    double t = y / double(h);
    Rgb c = t < 0.5 ? Mix(p.top, p.mid, t / 0.5) : Mix(p.mid, p.low, Clamp01((t - 0.5) / 0.3));
    double dist = std::hypot(x - sx, (y - sy) * 1.6) / w;
    c = Mix(c, p.sun, Clamp01(0.5 - dist * 1.2) * 0.85);
    // Rays: a fan of brighter wedges about the sun, faint, only above the cloud sea.
    double ang = std::atan2(y - sy, x - sx);
    double ray = Clamp01((Noise(ang * 9 + 40, 0.5, seed + 50) - 0.45) * 3.0);
    double rayK = ray * Clamp01(1 - dist * 1.6) * Clamp01((sy - y) / 60.0 + 0.6) * 0.22;
    c = Mix(c, p.sun, rayK);
    for (int i = 0; i < 3; ++i) {
      const Deck& d = decks[i];
      if (y < d.y0 || y > d.y1) continue;
      double a = density(d, i, x, y);
      if (a <= 0) continue;
      // Lined where the cloud's edge faces the sun: less cloud one step toward it.
      double ux = sx - x, uy = sy - y, ul = std::hypot(ux, uy) + 1e-6;
      double edge = Clamp01((a - density(d, i, x + ux / ul * 5, y + uy / ul * 5)) * 2.2);
      double near = std::exp(-dist * 3.2);
      double under = Clamp01((y - (d.y0 + d.y1) * 0.5) / (d.y1 - d.y0) * 2 + 0.5);
      Rgb cl = Mix(d.shade, d.lit, Clamp01(under * 0.3 + edge * (0.7 + near)));
      cl = Mix(cl, p.sun, Clamp01(edge * near * 1.4));
      // Farther decks sit lower and fade into the haze.
      cl = Mix(cl, c, 0.08 + 0.12 * i);
      c = Mix(c, cl, a * (i == 0 ? 0.6 : 0.92));
    }
    return c;
  });
  AddGlow(cr, sx, sy, w * 0.22, p.sun, 0.4);
  AddGlow(cr, sx, sy, 26, {1, 1, 1}, 0.7);
  AddGlow(cr, sx, sy, 12, {1, 1, 1}, 1.0);
}

// The low sun's path across a cloud sea whose top is at y0: the cloud tops under the sun catch
// its light, brightest near the horizon and on their lit crowns, and the horizon itself
// dissolves into haze.
void SunOnCloudSea(cairo_t* cr, int w, int h, const Palette& p, double y0) {
  const double sx = p.sunX * w;
  ShadePixels(cr, static_cast<int>(y0) - 30, h, [&](int x, int y, Rgb under) {
    double below = (y - y0) / (h - y0);
    double across = (x - sx) / (w * (0.12 + 0.35 * Clamp01(below)));
    double path = std::exp(-across * across) * Clamp01(1 - below * 0.9);
    double bright = Clamp01((under.r + under.g + under.b) / 3 * 1.6 - 0.35);
    double k = path * (0.25 + 0.75 * bright) * 0.55;
    Rgb c = Mix(under, p.sun, k);
    double haze = std::exp(-std::fabs(y - y0) / 14.0) * 0.3;
    return Mix(c, Mix(p.low, p.sun, 0.3), haze);
  });
  // The sun itself, sitting on the haze.
  const double sy = p.sunY * h;
  AddGlow(cr, sx, sy, 34, p.sun, 0.55);
  AddGlow(cr, sx, sy, 11, {1, 1, 1}, 0.95);
}

void Space(cairo_t* cr, int w, int h, const Palette& p, uint32_t seed) {
  ShadePixels(cr, 0, h, [&](int x, int y, Rgb) {
    double neb = Clamp01((Fbm(x / 200.0, y / 160.0, seed, 5) - 0.42) * 2.4) * 0.6;
    return Mix(Hex(0x03030c), Mix(p.top, p.mid, Fbm(x / 70.0 + 4, y / 70.0, seed + 1, 3)), neb);
  });
  Stars(cr, w, h, seed + 9, 320);
  AddGlow(cr, p.sunX * w, p.sunY * h, w * 0.35, p.sun, 0.22);
}

// The open star sea of the key pages: a band of glowing gas across the frame, warped so it
// reads as clouds and filaments rather than noise, cut by dark dust lanes, lit more strongly
// toward the page's key light; stars in three depths (a fine dust of faint ones thickest in
// the band, a scatter of middling ones, a few bright ones with a glint), each with its own
// colour; and on request a far world with an air shell on its lit side.
struct SpaceLook {
  Rgb gasA, gasB;   // the band's two emission colours
  Rgb light;        // the key star (and the light it throws on the figures)
  double lx, ly;    // where the key light is
  double bandY, bandSlope, bandWidth;  // the band passes (w/2, bandY) with this slope
  double gain;                         // how brightly the gas glows
  double px = 0, py = 0, pr = 0;       // the far world (pr 0: none)
  Rgb land = {}, air = {};
};

void DeepSpace(cairo_t* cr, int w, int h, const SpaceLook& s, uint32_t seed) {
  const double norm = std::sqrt(1 + s.bandSlope * s.bandSlope);
  auto bandAt = [&](double x, double y) {
    double d = (y - s.bandY - s.bandSlope * (x - w * 0.5)) / norm / s.bandWidth;
    return std::exp(-d * d);
  };
  auto warp = [&](double x, double y, double& qx, double& qy) {
    qx = Fbm(x / 260.0, y / 260.0, seed, 4);
    qy = Fbm(x / 260.0 + 5.2, y / 260.0 + 1.3, seed, 4);
  };
  auto dustAt = [&](double x, double y, double qx, double qy) {
    return Clamp01((Fbm(x / 110.0 + qy * 1.8, y / 110.0 + qx * 1.8, seed + 3, 5) - 0.52) * 3.2) *
           bandAt(x, y);
  };
  ShadePixels(cr, 0, h, [&](int x, int y, Rgb) {
    double qx, qy;
    warp(x, y, qx, qy);
    double band = bandAt(x, y);
    double n = Fbm(x / 170.0 + qx * 1.7, y / 170.0 + qy * 1.7, seed + 1, 6);
    double gas = Clamp01((n - 0.36) * 1.9) * (0.15 + 0.85 * band);
    double ridge = 1 - std::fabs(2 * Fbm(x / 80.0 + qx * 2.4, y / 80.0 + qy * 2.4, seed + 2, 5) - 1);
    double fil = std::pow(ridge, 7) * (0.2 + 0.8 * band) * Clamp01(gas * 2.5);
    double dust = dustAt(x, y, qx, qy);
    double toLight = std::hypot(x - s.lx, y - s.ly) / w;
    double lit = 0.45 + 1.1 * std::exp(-toLight * 2.6);
    Rgb gasC = Mix(s.gasA, s.gasB, Clamp01((qy - 0.35) * 2.2));
    gasC = Mix(gasC, s.light, Clamp01(0.5 - toLight));
    double e = (gas * 0.42 + fil * 0.55) * lit * (1 - dust * 0.9) * s.gain;
    // Deep space is not flat black: a little blue at the top, warmer unresolved starlight in
    // the band.
    Rgb c = Mix(Hex(0x04061a), Hex(0x020208), y / double(h));
    c = Mix(c, Hex(0x1a1620), band * 0.35 * (1 - dust));
    return Rgb{c.r + gasC.r * e, c.g + gasC.g * e, c.b + gasC.b * e};
  });
  // Stars. Their colours run from hot blue-white to cool orange, most near white.
  const Rgb tints[5] = {Hex(0xa8c4ff), Hex(0xdce6ff), Hex(0xfff6ea), Hex(0xffe2b0), Hex(0xffb080)};
  auto tint = [&](double u) { return tints[u < 0.2 ? 0 : u < 0.5 ? 1 : u < 0.78 ? 2 : u < 0.93 ? 3 : 4]; };
  Rng rng(seed + 9);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  for (int i = 0; i < 3200; ++i) {
    double x = rng.Range(0, w), y = rng.Range(0, h), keep = rng.Uniform(), b = rng.Uniform();
    Rgb c = tint(rng.Uniform());
    double qx, qy;
    warp(x, y, qx, qy);
    double density = (0.18 + 0.82 * bandAt(x, y)) * (1 - 0.85 * dustAt(x, y, qx, qy));
    if (keep > density) continue;
    SetColor(cr, c, 0.12 + 0.4 * b * b);
    cairo_rectangle(cr, std::floor(x), std::floor(y), 1, 1);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  for (int i = 0; i < 240; ++i) {
    double x = rng.Range(0, w), y = rng.Range(0, h), b = rng.Uniform();
    Rgb c = tint(rng.Uniform());
    AddGlow(cr, x, y, 1.3 + b * 1.6, c, 0.35 + 0.5 * b);
  }
  for (int i = 0; i < 12; ++i) {
    double x = rng.Range(0, w), y = rng.Range(0, h), b = rng.Uniform();
    if (y > h * 0.58 && y < h * 0.82) continue;  // nothing bright behind the text
    Rgb c = tint(rng.Uniform());
    AddGlow(cr, x, y, 7 + b * 8, c, 0.25);
    AddGlow(cr, x, y, 2.2, {1, 1, 1}, 0.95);
    GlowEllipse(cr, x, y, 9 + b * 9, 1.0, c, 0.45, true);
    GlowEllipse(cr, x, y, 1.0, 9 + b * 9, c, 0.45, true);
  }
  // The far world: night side nearly black against the stars, a soft terminator, banded cloud
  // on the day side, and the air glowing along the lit limb and a little beyond it.
  if (s.pr > 0) {
    // The star stands a little behind the world, so its day side shows as a wide crescent.
    double lx = s.lx - s.px, ly = s.ly - s.py, ll = std::hypot(lx, ly);
    lx = lx / ll * 0.92; ly = ly / ll * 0.92;
    const double lz = -0.39;
    int y0 = static_cast<int>(s.py - s.pr * 1.25), y1 = static_cast<int>(s.py + s.pr * 1.25) + 1;
    ShadePixels(cr, y0, y1, [&](int x, int y, Rgb under) {
      double dx = (x + 0.5 - s.px) / s.pr, dy = (y + 0.5 - s.py) / s.pr, r = std::hypot(dx, dy);
      if (r > 1.25) return under;
      // The air beyond the limb, facing the light.
      double face = Clamp01((dx * lx + dy * ly) / r + 0.3);
      double k = std::exp(-std::max(0.0, r - 1) * 20) * face * 0.9;
      under = {under.r + s.air.r * k, under.g + s.air.g * k, under.b + s.air.b * k};
      if (r >= 1) return under;
      double nz = std::sqrt(1 - r * r);
      double lam = dx * lx + dy * ly + nz * lz;
      double day = Clamp01((lam + 0.08) * 2.2);
      double cloud = Fbm(dx * 2.2 / (0.35 + nz), dy * 7 + Fbm(dx * 3, dy * 3, seed + 40, 3) * 2,
                         seed + 41, 5);
      Rgb surf = Mix(s.land, Lighten(s.land, 0.75), Clamp01((cloud - 0.48) * 3));
      Rgb c = Mix(Hex(0x030408), Scale(surf, 0.35 + 0.75 * Clamp01(lam)), day);
      double rim = std::pow(1 - nz, 2) * Clamp01(lam * 1.6 + 0.45);
      c = Mix(c, s.air, Clamp01(rim * 1.2));
      double aa = Clamp01((1 - r) * s.pr);  // the edge's last pixel
      return Mix(under, c, aa);
    });
  }
  AddGlow(cr, s.lx, s.ly, w * 0.32, s.light, 0.16);
}

// A warm room of shelves lit by a lamp (the archive), or a cool hall of pillars with a tall
// window onto the day sky (the council).
void Archive(cairo_t* cr, int w, int h, uint32_t seed) {
  cairo_rectangle(cr, 0, 0, w, h);
  FillVertical(cr, 0, h, Hex(0x24140e), Hex(0x0c0604));
  Rng rng(seed);
  const Rgb bindings[] = {Hex(0x6a2418), Hex(0x2a3a5a), Hex(0x3a4a2a), Hex(0x7a5a2a), Hex(0x4a2a3a),
                          Hex(0x5a3a22)};
  for (int shelf = 0; shelf < 4; ++shelf) {
    double y = -40 + shelf * 84, floor = y + 70;
    // The shelf's back, then the books standing on it.
    cairo_rectangle(cr, 0, y, w, 70);
    FillVertical(cr, y, floor, Hex(0x140a06), Hex(0x24140c));
    for (double x = 0; x < w;) {
      if (rng.Uniform() < 0.06) {  // a gap, a book lying flat in it
        double gw = rng.Range(14, 30);
        cairo_rectangle(cr, x, floor - 9, gw + 10, 9);
        FillVertical(cr, floor - 9, floor, Hex(0x8a5a3a), Hex(0x3a2014));
        x += gw;
        continue;
      }
      double bw = rng.Range(7, 17), bh = rng.Range(44, 66), lean = rng.Uniform() < 0.08 ? 0.12 : 0;
      Rgb c = Mix(bindings[rng.Next() % 6], Hex(0x2a1a10), rng.Range(0, 0.4));
      cairo_save(cr);
      cairo_translate(cr, x, floor);
      cairo_rotate(cr, lean);
      // A rounded spine: a sheen a third of the way in from the lit side.
      cairo_rectangle(cr, 0, -bh, bw - 0.8, bh);
      cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, bw, 0);
      Rgb hi = Lighten(c, 0.22), lo = Scale(c, 0.45);
      cairo_pattern_add_color_stop_rgb(g, 0, c.r * 0.8, c.g * 0.8, c.b * 0.8);
      cairo_pattern_add_color_stop_rgb(g, 0.3, hi.r, hi.g, hi.b);
      cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
      // Gilt bands and, on some, a label.
      if (rng.Uniform() < 0.7) {
        for (double by : {-bh + 6, -bh + 10, -9.0}) {
          cairo_rectangle(cr, 0.5, by, bw - 1.8, 1.2);
        }
        SetColor(cr, Hex(0xc8a050), 0.55);
        cairo_fill(cr);
      }
      if (rng.Uniform() < 0.3) {
        cairo_rectangle(cr, 1.5, -bh * 0.62, bw - 3.8, bh * 0.16);
        SetColor(cr, Hex(0xd8c8a0), 0.5);
        cairo_fill(cr);
      }
      cairo_restore(cr);
      x += bw + (lean > 0 ? 4 : 0);
    }
    // The shelf above throws its shadow down the spines.
    FadeRect(cr, 0, y, w, 26, Hex(0x060302), 0, y, 0.85, 0, y + 26, 0);
    // The board: a lit front edge, its underside dark.
    cairo_rectangle(cr, 0, floor, w, 10);
    FillVertical(cr, floor, floor + 10, Hex(0x8a5a36), Hex(0x2a160c));
    cairo_rectangle(cr, 0, floor, w, 1.2);
    SetColor(cr, Hex(0xffc890), 0.35);
    cairo_fill(cr);
  }
  // The case's uprights.
  for (double x : {-6.0, 212.0, 430.0, 648.0}) {
    cairo_rectangle(cr, x - 9, 0, 18, h);
    FillHorizontal(cr, x - 9, x + 9, Hex(0x6a4028), Hex(0x1a0c06));
  }
  // One lamp, out of the picture to the upper left: warm where it reaches, dark beyond, with
  // a little grain so the wood and paper are not flat.
  const double lx = 150, ly = -30;
  ShadePixels(cr, 0, h, [&](int x, int y, Rgb c) {
    double d = std::hypot(x - lx, (y - ly) * 1.2) / 520.0;
    double k = 1.15 - 0.95 * Smooth(0.05, 1.0, d);
    double grain = (Hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) - 0.5) * 0.04;
    Rgb lit = Mix(Hex(0x060304), Mix(c, Hex(0xffb060), 0.12 * (1 - d)), Clamp01(k));
    return Rgb{lit.r + grain, lit.g + grain, lit.b + grain};
  });
  AddGlow(cr, lx, ly + 40, 320, Hex(0xffa050), 0.22);
  // Dust in the lamp's light.
  Rng dust(seed + 5);
  for (int i = 0; i < 30; ++i)
    AddGlow(cr, dust.Range(20, 420), dust.Range(10, 280), dust.Range(1, 2.2), Hex(0xffe0b0),
            dust.Range(0.15, 0.45));
}

// Dressed stone laid in courses: at (u, v) on the wall, which block it is (its tone 0..1), how
// deep in a mortar joint (0..1), and a bevel: +1 on the block's upper and left edges (they face
// the light), -1 on its lower and right edges.
struct Stone {
  double tone, mortar, bevel;
};

Stone Ashlar(double u, double v, double rowH, double blockW, uint32_t seed) {
  double rf = std::floor(v / rowH);
  int row = static_cast<int>(rf);
  double fy = v - rf * rowH;
  double uu = u + Hash01(seed, static_cast<uint32_t>(row)) * blockW;
  // Blocks of a course differ in length: each joint is nudged by up to a quarter block.
  double cf = std::floor(uu / blockW);
  int col = static_cast<int>(cf);
  double jitter = (Hash01(seed + 3, static_cast<uint32_t>(row), static_cast<uint32_t>(col)) - 0.5) * 0.5;
  double left = (cf + jitter) * blockW;
  if (uu < left) {
    --col;
    left -= blockW;  // close enough: the previous joint
  }
  double right = (col + 1 + (Hash01(seed + 3, static_cast<uint32_t>(row),
                                    static_cast<uint32_t>(col + 1)) - 0.5) * 0.5) * blockW;
  double fx = uu - left, wide = right - left;
  double edge = std::min(std::min(fx, wide - fx), std::min(fy, rowH - fy));
  Stone s;
  s.tone = Hash01(seed + 1, static_cast<uint32_t>(row), static_cast<uint32_t>(col));
  s.mortar = 1 - Smooth(0.4, 1.6, edge);
  s.bevel = (fy < 2.2 || fx < 2.2) ? 1 : (rowH - fy < 2.2 || wide - fx < 2.2) ? -1 : 0;
  return s;
}

void Island(cairo_t* cr, double x, double y, double r, uint32_t seed, Rgb haze, double hazeK,
            bool houses, bool lit);

// The council hall: a tall arched window onto the day sky behind the accused, the light it
// throws along the polished floor, fluted pillars receding into the cool dark.
constexpr double kHallWinX = 320, kHallWinW = 172, kHallWinTop = 14, kHallFloor = 258;

void HallWindowPath(cairo_t* c, double inset) {
  double x0 = kHallWinX - kHallWinW / 2 + inset, x1 = kHallWinX + kHallWinW / 2 - inset;
  double r = (x1 - x0) / 2, cy = kHallWinTop + kHallWinW / 2;
  cairo_move_to(c, x0, kHallFloor);
  cairo_line_to(c, x0, cy);
  cairo_arc(c, kHallWinX, cy, r, kPi, kTau);
  cairo_line_to(c, x1, kHallFloor);
  cairo_close_path(c);
}

// One pillar, round, lit by the window on its inner side and by the cool room on the other;
// `haze` pulls a far one toward the air of the hall.
void HallPillar(cairo_t* cr, double x, double r, double top, double base, double haze) {
  double toward = x < kHallWinX ? 1 : -1;  // which side faces the window
  Rgb air = Hex(0x1e2a44);
  auto tone = [&](double n) {  // n: -1 .. 1 across the shaft, +1 on the window's side
    double lambert = Clamp01(0.25 + 0.75 * n);
    Rgb c = Mix(Hex(0x10141f), Hex(0x56607a), lambert * lambert);
    c = Mix(c, Hex(0xcfe4ff), Smooth(0.78, 0.97, n) * 0.7);  // the window's sheen
    return Mix(c, air, haze);
  };
  cairo_pattern_t* g = cairo_pattern_create_linear(x - r, 0, x + r, 0);
  for (int i = 0; i <= 16; ++i) {
    double t = i / 16.0, n = (t * 2 - 1) * toward;
    Rgb c = tone(n);
    cairo_pattern_add_color_stop_rgb(g, t, c.r, c.g, c.b);
  }
  cairo_rectangle(cr, x - r, top, r * 2, base - top);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Flutes: shallow grooves, each with a lit and a dark lip, closer together toward the edges.
  for (int k = -4; k <= 4; ++k) {
    double a = k * 0.33, fx = x + std::sin(a) * r * 0.96;
    double n = std::sin(a) * toward;
    cairo_move_to(cr, fx, top);
    cairo_line_to(cr, fx, base);
    SetColor(cr, Mix(Hex(0x06080e), Hex(0x1e2a44), haze), 0.35 * (1 - std::fabs(std::sin(a)) * 0.5));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_move_to(cr, fx + toward * 1.6, top);
    cairo_line_to(cr, fx + toward * 1.6, base);
    SetColor(cr, Hex(0xb8d0f0), 0.05 + 0.2 * Clamp01(n));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
  }
  // A moulded base on the floor, and the floor's shadow under it.
  if (base < 480) {
    GlowEllipse(cr, x, base + 2, r * 1.9, 7, Hex(0x020308), 0.8, false);
    for (int step = 0; step < 2; ++step) {
      double bw = r * (1.18 + step * 0.14), by = base - 14 + step * 8;
      cairo_rectangle(cr, x - bw, by, bw * 2, 8);
      cairo_pattern_t* b = cairo_pattern_create_linear(x - bw, 0, x + bw, 0);
      for (int i = 0; i <= 8; ++i) {
        double t = i / 8.0;
        Rgb c = Lighten(tone((t * 2 - 1) * toward), 0.06 - step * 0.05);
        cairo_pattern_add_color_stop_rgb(b, t, c.r, c.g, c.b);
      }
      cairo_set_source(cr, b);
      cairo_fill(cr);
      cairo_pattern_destroy(b);
      cairo_move_to(cr, x - bw, by + 0.5);
      cairo_line_to(cr, x + bw, by + 0.5);
      SetColor(cr, Hex(0xc8dcff), 0.18);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
  }
  // Contact shadow at the top, where the vault swallows the shaft.
  FadeRect(cr, x - r, top, r * 2, 70, Hex(0x04050a), x, top, 0.7, x, top + 70, 0);
}

void Hall(cairo_t* cr, int h, uint32_t seed) {
  const double wx = kHallWinX, winCy = kHallWinTop + kHallWinW / 2;
  // The back wall in large cool blocks, brightening toward the window; the floor polished
  // stone in perspective, holding the window's reflection and the pool of light it throws.
  const double horizon = 150;
  ShadePixels(cr, 0, h, [&](int x, int y, Rgb) {
    double dx = (x - wx) / 260.0, dy = (y - winCy - 40) / 230.0;
    double near = Clamp01(1 - std::sqrt(dx * dx + dy * dy));
    if (y < kHallFloor) {
      Stone s = Ashlar(x, y + 6, 30, 58, seed);
      double grain = Fbm(x / 9.0, y / 9.0, seed + 4, 3) - 0.5;
      double v = 0.55 + s.tone * 0.22 + grain * 0.25 + s.bevel * 0.12 * near - s.mortar * 0.35;
      Rgb c = Mix(Hex(0x0b0f1c), Hex(0x3a4866), Clamp01(v * (0.35 + 0.85 * near * near)));
      // The vault above fades into the dark.
      return Mix(c, Hex(0x05060c), Smooth(90, 0, y) * 0.7);
    }
    double d = y - horizon, z = 900.0 / d;            // depth along the floor
    double u = (x - wx) / d * 7.0;                     // across the floor
    double fu = u - std::floor(u), fz = z - std::floor(z);
    double px = 7.0 / d, pz = 900.0 / (d * d);         // one pixel, in tiles
    double joint = std::max(1 - Smooth(0, px * 1.6, std::min(fu, 1 - fu)),
                            1 - Smooth(0, pz * 1.6, std::min(fz, 1 - fz)));
    double vein = Fbm(u * 1.3, z * 1.3, seed + 6, 4);
    Rgb c = Mix(Hex(0x141a2a), Hex(0x2a3450), vein);
    c = Mix(c, Hex(0x070910), joint * 0.6);
    // The pool: the window's shape stretched toward the viewer, fading with distance.
    double spread = (y - kHallFloor) * 0.55;
    double inPool = Smooth(kHallWinW / 2 + spread + 18, kHallWinW / 2 + spread - 12, std::fabs(x - wx));
    double pool = inPool * (0.75 - 0.45 * Smooth(kHallFloor, 470, y));
    // The mullions' shadows run through it.
    double along = (x - wx) / (kHallWinW / 2 + spread);
    for (double m : {-0.36, 0.36})
      pool *= 1 - 0.55 * (1 - Smooth(0.02, 0.07, std::fabs(along - m)));
    c = Mix(c, Hex(0xbcd6f4), pool * (0.55 + 0.25 * vein));
    // A soft reflection of the window straight below it.
    double refl = Smooth(kHallWinW / 2 + 6, kHallWinW / 2 - 30, std::fabs(x - wx)) *
                  (1 - Smooth(kHallFloor, kHallFloor + 90, y));
    c = Mix(c, Hex(0xe4f0ff), refl * 0.35);
    // Where wall meets floor, the corner holds the dark.
    return Mix(c, Hex(0x04050a), (1 - Smooth(kHallFloor, kHallFloor + 10, y)) * 0.6 * (1 - inPool));
  });
  // The window's deep reveal: stone jambs catching the light, then the glazing.
  cairo_save(cr);
  HallWindowPath(cr, -14);
  cairo_clip(cr);
  cairo_rectangle(cr, wx - kHallWinW, 0, kHallWinW * 2, kHallFloor);
  FillHorizontal(cr, wx - kHallWinW / 2 - 14, wx + kHallWinW / 2 + 14, Hex(0x2a3650), Hex(0x5a6e92));
  cairo_restore(cr);
  cairo_save(cr);
  HallWindowPath(cr, 0);
  cairo_clip(cr);
  // Outside: the day sky, clouds, and far isles in the haze.
  cairo_rectangle(cr, wx - kHallWinW, 0, kHallWinW * 2, kHallFloor);
  FillVertical(cr, kHallWinTop, kHallFloor, Hex(0x5a96dc), Hex(0xe4f2ff));
  Rng rng(seed);
  for (int i = 0; i < 6; ++i)
    GlowEllipse(cr, rng.Range(230, 410), rng.Range(120, 230), rng.Range(30, 60), rng.Range(7, 12),
                {1, 1, 1}, 0.55, false);
  // A far bank of cloud on the horizon.
  for (int i = 0; i < 7; ++i)
    GlowEllipse(cr, 236 + i * 28 + rng.Range(-8, 8), 238 + rng.Range(-6, 6), rng.Range(26, 40),
                rng.Range(9, 14), Hex(0xf4f8ff), 0.8, false);
  // The tracery: two mullions, a transom and a round light in the arch, lead in the panes.
  Rgb stone = Hex(0x1a2234);
  for (double m : {-0.33, 0.33}) {
    cairo_rectangle(cr, wx + m * kHallWinW - 3.5, 0, 7, kHallFloor);
  }
  cairo_rectangle(cr, wx - kHallWinW, 168, kHallWinW * 2, 6);
  SetColor(cr, stone);
  cairo_fill(cr);
  // A small rose in the arch: a ring and its spokes.
  cairo_arc(cr, wx, 54, 22, 0, kTau);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  for (int k = 0; k < 8; ++k) {
    double a = k * kPi / 4;
    cairo_move_to(cr, wx + std::cos(a) * 5, 54 + std::sin(a) * 5);
    cairo_line_to(cr, wx + std::cos(a) * 22, 54 + std::sin(a) * 22);
  }
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_arc(cr, wx, 54, 5, 0, kTau);
  cairo_fill(cr);
  for (double ly = 40; ly < kHallFloor; ly += 22) {
    cairo_move_to(cr, wx - kHallWinW, ly);
    cairo_line_to(cr, wx + kHallWinW, ly);
  }
  SetColor(cr, stone, 0.35);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The mullions' lit edges.
  for (double m : {-0.33, 0.33}) {
    cairo_move_to(cr, wx + m * kHallWinW - 3.5, 0);
    cairo_line_to(cr, wx + m * kHallWinW - 3.5, kHallFloor);
  }
  SetColor(cr, Hex(0x9ab8e0), 0.5);
  cairo_stroke(cr);
  cairo_restore(cr);
  HallWindowPath(cr, 0);
  SetColor(cr, Hex(0x0a0e18), 0.8);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Bloom: the bright window spills over its frame; shafts of light slant down to the floor.
  AddGlow(cr, wx, winCy + 30, 240, Hex(0x8ab8f0), 0.28);
  AddGlow(cr, wx, kHallFloor - 30, 120, Hex(0xd8ecff), 0.22);
  for (int i = 0; i < 5; ++i) {
    double x0 = wx - kHallWinW / 2 + 12 + i * 36, spread = 1.7 + i * 0.1;
    cairo_move_to(cr, x0, 40);
    cairo_line_to(cr, x0 + 22, 40);
    cairo_line_to(cr, wx + (x0 + 22 - wx) * spread, h);
    cairo_line_to(cr, wx + (x0 - wx) * spread, h);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 40, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.8, 0.9, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.45, 0.8, 0.9, 1, 0.07);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.8, 0.9, 1, 0.0);
    cairo_set_source(cr, g);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pattern_destroy(g);
  }
  // Dust turning in the light.
  Rng dust(seed + 9);
  for (int i = 0; i < 40; ++i) {
    double y = dust.Range(60, 290), x = wx + dust.Range(-1, 1) * (kHallWinW / 2 + (y - 40) * 0.4);
    AddGlow(cr, x, y, dust.Range(1.2, 2.6), Hex(0xe8f4ff), dust.Range(0.2, 0.6));
  }
  // Pillars: two far ones standing on the floor, two near ones framing the shot.
  HallPillar(cr, 176, 24, 0, kHallFloor + 14, 0.3);
  HallPillar(cr, 464, 24, 0, kHallFloor + 14, 0.3);
  HallPillar(cr, 40, 40, 0, h + 10, 0.0);
  HallPillar(cr, 600, 40, 0, h + 10, 0.0);
  // Light falls off toward the corners.
  ShadePixels(cr, 0, h, [&](int x, int y, Rgb c) {
    double dx = (x - wx) / 420.0, dy = (y - 170) / 360.0;
    return Scale(c, 1 - 0.45 * Smooth(0.45, 1.1, std::sqrt(dx * dx + dy * dy)));
  });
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
  // The turf: a low hill seen from the side, not a disc seen from above.
  Shape top = [=](cairo_t* c) {
    cairo_move_to(c, x - r * 1.02, y + r * 0.04);
    cairo_curve_to(c, x - r * 0.7, y - r * 0.16, x + r * 0.2, y - r * 0.24, x + r * 1.02, y + r * 0.02);
    cairo_curve_to(c, x + r * 0.5, y + r * 0.14, x - r * 0.5, y + r * 0.14, x - r * 1.02, y + r * 0.04);
    cairo_close_path(c);
  };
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

// The patrol waving her home from the pier: small girls in the patrol's navy dress with its
// white sailor collar, each with her own hair (or the patrol's cap), turned up toward her with
// eyes and a calling mouth, waving from the shoulder. They stand between the lantern posts so
// no lamp glares behind a face. `y` is the planks' top; at dusk the colours sink toward the
// evening's violet.
void PierFolk(cairo_t* cr, double x0, double y, int people, bool dusk) {
  struct Friend {
    double dx, size;  // place along the pier, height
    Rgb hair;
    int style;        // 0 short, 1 bob, 2 ponytail, 3 long
    bool cap;
    int wave;         // 1 the right arm, -1 the left, 2 both
    double sway;      // where the waving hand is in its swing
  };
  const Friend friends[5] = {
      {21, 1.02, Hex(0x6a3e24), 0, true, 1, 0.8},  {33, 0.96, Hex(0xf4c050), 2, false, -1, -1.2},
      {56, 1.06, Hex(0xc84a26), 1, false, 2, 0.6}, {67, 0.94, Hex(0x2a2230), 3, false, 1, -0.6},
      {90, 1.0, Hex(0x8a5a36), 0, true, -1, 1.0},
  };
  auto tone = [&](Rgb c) { return dusk ? Mix(c, Hex(0x6a3a5a), 0.12) : c; };
  const Rgb ink = Hex(0x12101e);
  const Tone skin = {tone(Hex(0xffd0a8)), tone(Hex(0xd89470))};
  const Tone navy = {tone(kLise.suit), tone(kLise.suitShade)};
  const Tone white = {tone(kLise.trim), tone(kLise.trimShade)};
  const double look = -0.6;  // she is up to the left
  for (int i = 0; i < std::min(people, 5); ++i) {
    const Friend& f = friends[i];
    const double px = x0 + f.dx, s = f.size, hy = y - 24 * s;
    const Tone hair = {tone(f.hair), tone(Scale(f.hair, 0.6))};
    // Legs in dark tights and white boots.
    for (int k = -1; k <= 1; k += 2) {
      const Joint leg[2] = {{px + k * 1.4 * s, y - 9 * s, 1.1 * s}, {px + k * 1.6 * s, y - 2.4 * s, 1.0 * s}};
      CelFill(cr, [=](cairo_t* c) { LimbPath(c, leg, 2); }, {tone(kLise.legs), tone(Scale(kLise.legs, 0.6))}, 0.8,
              ink, 0.6);
      CelFill(cr, [=](cairo_t* c) { EllipsePath(c, px + k * 1.7 * s, y - 1.3 * s, 1.5 * s, 1.3 * s); }, white,
              0.6, ink, 0.6);
    }
    // Hair that falls behind the shoulders.
    if (f.style == 1 || f.style == 3) {
      double len = f.style == 3 ? 16.5 : 20.5;
      CelFill(cr, [=](cairo_t* c) {
                cairo_move_to(c, px - 4.4 * s, hy);
                cairo_curve_to(c, px - 4.8 * s, hy - 6 * s, px + 4.8 * s, hy - 6 * s, px + 4.4 * s, hy);
                cairo_curve_to(c, px + 4.6 * s, y - len * s, px + 3 * s, y - len * s, px, y - (len - 0.5) * s);
                cairo_curve_to(c, px - 3 * s, y - len * s, px - 4.6 * s, y - len * s, px - 4.4 * s, hy);
                cairo_close_path(c);
              }, hair, 1.2, ink, 0.6);
    }
    // The arms: one hanging at her side, the waving one (or both) raised from the shoulder with
    // the hand open above the head.
    for (int side = -1; side <= 1; side += 2) {
      bool waving = f.wave == 2 || f.wave == side;
      Pt sh = {px + side * 3.3 * s, y - 18.6 * s};
      Pt el = waving ? Pt{px + side * 6.4 * s, y - 22.6 * s} : Pt{px + side * 4.6 * s, y - 14.2 * s};
      Pt hd = waving ? Pt{px + side * 6.6 * s + f.sway * side, y - 29 * s} : Pt{px + side * 4.5 * s, y - 10.4 * s};
      const Joint arm[3] = {{sh.x, sh.y, 1.3 * s}, {el.x, el.y, 1.05 * s}, {hd.x, hd.y + (waving ? 1.6 : -1.6) * s, 0.95 * s}};
      CelFill(cr, [=](cairo_t* c) { LimbPath(c, arm, 3); }, navy, 0.8, ink, 0.6);
      Pt cuff = Lerp(el, hd, 0.72);
      CelFill(cr, [=](cairo_t* c) { EllipsePath(c, cuff.x, cuff.y, 1.2 * s, 1.0 * s); }, white, 0.5, ink, 0.5);
      // The hand: open and spread when waving.
      double hr = waving ? 1.7 : 1.1;
      CelFill(cr, [=](cairo_t* c) { EllipsePath(c, hd.x, hd.y, hr * s, hr * 1.15 * s); }, skin, 0.4, ink, 0.5);
    }
    // The dress: a fitted bodice, a pleated skirt flaring from the waist.
    CelFill(cr, [=](cairo_t* c) {
              cairo_move_to(c, px - 3.6 * s, y - 19.2 * s);
              cairo_curve_to(c, px - 1.5 * s, y - 20.2 * s, px + 1.5 * s, y - 20.2 * s, px + 3.6 * s, y - 19.2 * s);
              cairo_line_to(c, px + 3.0 * s, y - 13.6 * s);
              cairo_line_to(c, px + 5.2 * s, y - 8.4 * s);
              cairo_curve_to(c, px + 2 * s, y - 7.4 * s, px - 2 * s, y - 7.4 * s, px - 5.2 * s, y - 8.4 * s);
              cairo_line_to(c, px - 3.0 * s, y - 13.6 * s);
              cairo_close_path(c);
            }, navy, 1.4, ink, 0.7);
    for (int k = -1; k <= 1; k += 2) {
      cairo_move_to(cr, px + k * 1.3 * s, y - 12.8 * s);
      cairo_line_to(cr, px + k * 2.2 * s, y - 8.2 * s);
    }
    SetColor(cr, tone(Scale(kLise.suitShade, 0.7)), 0.8);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
    // The sailor collar over the shoulders, its point at the chest with a cyan bow.
    CelFill(cr, [=](cairo_t* c) {
              cairo_move_to(c, px - 3.9 * s, y - 19.0 * s);
              cairo_curve_to(c, px - 2 * s, y - 20.4 * s, px + 2 * s, y - 20.4 * s, px + 3.9 * s, y - 19.0 * s);
              cairo_line_to(c, px, y - 15.6 * s);
              cairo_close_path(c);
            }, white, 0.6, ink, 0.5);
    CelFill(cr, [=](cairo_t* c) { EllipsePath(c, px, y - 15.8 * s, 1.1 * s, 0.8 * s); },
            {tone(kLise.accent), tone(Scale(kLise.accent, 0.6))}, 0.4, ink, 0.4);
    // The head, turned a little toward her.
    const double fx = px + look * 0.7 * s;  // the face's centre line
    CelFill(cr, [=](cairo_t* c) { EllipsePath(c, px, hy, 4.0 * s, 4.3 * s); }, skin, 1.0, ink, 0.7);
    // Eyes (dark, tall) and an open mouth, calling out; a touch of blush.
    for (int k = -1; k <= 1; k += 2) {
      EllipsePath(cr, fx + k * 1.55 * s, hy + 0.5 * s, 0.55 * s, 0.9 * s);
      SetColor(cr, Hex(0x2a1626));
      cairo_fill(cr);
      GlowEllipse(cr, fx + k * 2.2 * s, hy + 2.0 * s, 1.0 * s, 0.6 * s, Hex(0xff8a8a), 0.35, false);
    }
    EllipsePath(cr, fx, hy + 2.5 * s, 0.75 * s, 0.6 * s);
    SetColor(cr, Hex(0x8a2a34));
    cairo_fill(cr);
    // The hair over the crown: a fringe shaped by the style, parted toward the face.
    CelFill(cr, [=](cairo_t* c) {
              cairo_move_to(c, px - 4.3 * s, hy + (f.style == 0 ? 0.2 : 1.8) * s);
              cairo_curve_to(c, px - 4.8 * s, hy - 5.6 * s, px + 4.8 * s, hy - 5.6 * s, px + 4.3 * s,
                             hy + (f.style == 0 ? 0.2 : 1.8) * s);
              // The fringe's lower edge, in three locks.
              cairo_line_to(c, px + 3.4 * s, hy - 1.0 * s);
              cairo_line_to(c, fx + 1.6 * s, hy - 1.6 * s);
              cairo_line_to(c, fx + 0.6 * s, hy - 0.9 * s);
              cairo_line_to(c, fx - 0.6 * s, hy - 1.7 * s);
              cairo_line_to(c, fx - 1.8 * s, hy - 1.0 * s);
              cairo_line_to(c, px - 3.4 * s, hy - 1.8 * s);
              cairo_close_path(c);
            }, hair, 1.0, ink, 0.6);
    CelGloss(cr, [=](cairo_t* c) { EllipsePath(c, px - 0.5 * s, hy - 3.2 * s, 2.6 * s, 1.2 * s); },
             Lighten(f.hair, 0.5), 0.5, 0.6);
    if (f.style == 2) {
      // A ponytail tossed back by the wave.
      CelFill(cr, [=](cairo_t* c) {
                cairo_move_to(c, px + 2.6 * s, hy - 3.4 * s);
                cairo_curve_to(c, px + 7 * s, hy - 4 * s, px + 8 * s, hy + 2 * s, px + 6.4 * s, hy + 5.2 * s);
                cairo_curve_to(c, px + 6.2 * s, hy + 1.6 * s, px + 5 * s, hy - 1.2 * s, px + 2.8 * s, hy - 1.6 * s);
                cairo_close_path(c);
              }, hair, 0.8, ink, 0.6);
      EllipsePath(cr, px + 3.2 * s, hy - 2.6 * s, 0.8 * s, 0.8 * s);
      SetColor(cr, tone(kLise.accent));
      cairo_fill(cr);
    }
    if (f.cap) {
      // The patrol's cap: a navy crown, a white band, the peak turned with the face.
      CelFill(cr, [=](cairo_t* c) {
                cairo_move_to(c, px - 4.5 * s, hy - 2.2 * s);
                cairo_curve_to(c, px - 4.8 * s, hy - 7.2 * s, px + 4.8 * s, hy - 7.2 * s, px + 4.5 * s, hy - 2.2 * s);
                cairo_close_path(c);
              }, navy, 0.9, ink, 0.6);
      cairo_move_to(cr, px - 4.3 * s, hy - 3.0 * s);
      cairo_line_to(cr, px + 4.3 * s, hy - 3.0 * s);
      SetColor(cr, white.base);
      cairo_set_line_width(cr, 1.1 * s);
      cairo_stroke(cr);
      CelFill(cr, [=](cairo_t* c) { EllipsePath(c, fx - 1.4 * s, hy - 1.9 * s, 3.2 * s, 0.8 * s); },
              {tone(Hex(0x1a1e34)), tone(Hex(0x0c0e1a))}, 0.4, ink, 0.5);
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
  PierFolk(cr, x0, y, people, lit);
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

// The chamber around the ship's heart: a tunnel of ribs converging on the core at (cx, cy),
// each rib lit on the face turned to it, panel seams running between them, the far rings lost
// in the core's glow and the near ones in the dark.
void CoreChamber(cairo_t* cr, int h, double cx, double cy, Rgb light, double reach, uint32_t seed) {
  ShadePixels(cr, 0, h, [&](int x, int y, Rgb under) {
    double dx = x + 0.5 - cx, dy = (y + 0.5 - cy) / 0.72;
    double rho = std::max(1.0, std::hypot(dx, dy));
    double z = reach / rho * 1.7;  // depth into the tunnel, growing toward the core
    double open = Smooth(reach * 0.22, reach * 0.34, rho);  // the core's own space stays open
    if (open <= 0) return under;
    double fz = z - std::floor(z);
    double pix = z / rho;  // one pixel, in depth
    // A rib: its face toward the core lit, its back in shadow.
    double rib = Smooth(0.0, pix * 2 + 0.02, fz) * (1 - Smooth(0.3, 0.3 + pix * 2 + 0.02, fz));
    double face = rib * (1 - fz / 0.3);
    double theta = std::atan2(dy, dx);
    double seg = theta / kTau * 18 + 18;
    double fs = seg - std::floor(seg);
    double seam = (1 - Smooth(0, 1.2 / rho * 18 / kTau + 0.01, std::min(fs, 1 - fs))) * (1 - rib);
    double glow = Clamp01(1.25 - rho / (reach * 1.4));
    double panel = Hash01(static_cast<uint32_t>(std::floor(z)), static_cast<uint32_t>(std::floor(seg)), seed);
    double grain = Fbm(theta * 40, z * 3, seed + 1, 3) - 0.5;
    Rgb wall = Mix(Hex(0x04060c), Hex(0x16303e), glow * glow * (0.7 + 0.25 * panel + grain * 0.3));
    wall = Mix(wall, Scale(wall, 0.4), seam * 0.6);
    Rgb ribC = Mix(Hex(0x0a1218), Mix(Hex(0x2a4a5a), light, 0.35), glow * (0.35 + 0.65 * face));
    // Light catching the rib's inner edge.
    ribC = Mix(ribC, Lighten(light, 0.3), Clamp01(face - 0.7) * 2.2 * glow);
    Rgb c = Mix(wall, ribC, rib);
    // Haze: deep in the tunnel everything melts into the core's light.
    c = Mix(c, Mix(Scale(light, 0.5), under, 0.3), Smooth(3.5, 7.5, z) * 0.85);
    return Mix(under, c, open);
  });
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
  // Plating: strakes of small plates (small against so vast a hull), each a little different, grimed, warmed by the eye
  // of the core at the bow and fading toward the stern, which lies further off.
  {
    int ph = static_cast<int>(y + 140);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, ph);
    cairo_t* mc = cairo_create(mask);
    hull(mc);
    cairo_fill(mc);
    cairo_destroy(mc);
    cairo_surface_flush(mask);
    const unsigned char* md = cairo_image_surface_get_data(mask);
    int stride = cairo_image_surface_get_stride(mask);
    ShadePixels(cr, static_cast<int>(y - 80), ph, [&](int px, int py, Rgb c) {
      double cover = md[py * stride + px] / 255.0;
      if (cover <= 0) return c;
      double v = (py - y - std::sin(px / double(w) * kPi) * 4) / 8.0;
      double strake = std::floor(v);
      double u = (px + strake * 17) / 26.0, col = std::floor(u);
      double fv = v - strake, fu = u - col;
      double plate = Hash01(static_cast<uint32_t>(strake + 100), static_cast<uint32_t>(col + 100), seed);
      double seam = std::max(1 - Smooth(0, 0.14, fv), 1 - Smooth(0, 0.04, std::min(fu, 1 - fu)));
      double grime = Fbm(px / 24.0, py / 10.0, seed + 3, 4);
      Rgb out = Scale(c, 0.9 + plate * 0.16 - seam * 0.2 - (grime - 0.5) * 0.35);
      double eye = std::hypot(px - (w - 80.0), (py - y + 30) * 1.4);
      out = Mix(out, Hex(0xe0c8ff), Clamp01(1 - eye / 260) * 0.35);
      out = Mix(out, Hex(0x120c28), (1 - Smooth(0, 260, px)) * 0.6);
      return Mix(c, out, cover);
    });
    cairo_surface_destroy(mask);
  }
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

// A bright star with four glints: a glow `glow` wide in `color`, glints `glint` long.
void GuideStar(cairo_t* cr, double x, double y, double glow, double glint, double glowAlpha,
               double glintAlpha, Rgb color = Hex(0xffe8c0)) {
  AddGlow(cr, x, y, glow, color, glowAlpha);
  AddGlow(cr, x, y, 14, {1, 1, 1}, 1.0);
  for (int i = 0; i < 4; ++i) {
    double a = i * kPi / 4;
    GlowEllipse(cr, x, y, glint * std::fabs(std::cos(a)) + 2, glint * std::fabs(std::sin(a)) + 2,
                {1, 1, 1}, glintAlpha, true);
  }
}

// The stars of the way home on the chart below, from (px, py): seven steps up and to the right.
std::vector<Pt> RouteStops(double px, double py, uint32_t seed) {
  std::vector<Pt> stops;
  Rng main(seed);
  for (int i = 0; i < 7; ++i) {
    px += main.Range(50, 90);
    py -= main.Range(10, 40);
    stops.push_back({px, py});
  }
  return stops;
}

// The chart the heart shows them, thrown across the star sea: a faint grid of bearings
// curving over the sky, many courses branching from star to star, and two that stand out,
// back to the star their forebears left and on to a cold, new sky. Starts at (px, py).
void Routes(cairo_t* cr, int w, int h, double px, double py, uint32_t seed) {
  // The grid: meridians and parallels of a sphere seen from inside, very faint.
  cairo_save(cr);
  cairo_translate(cr, w * 0.55, h * 0.9);
  for (int i = 1; i <= 6; ++i) {
    cairo_save(cr);
    cairo_scale(cr, 1, 0.55);
    cairo_arc(cr, 0, 0, i * 110, kPi, kTau);
    cairo_restore(cr);
  }
  for (int i = 0; i <= 10; ++i) {
    double a = kPi + i * kPi / 10;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, std::cos(a) * 800, std::sin(a) * 440);
  }
  SetColor(cr, Hex(0x9ad8ff), 0.07);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_restore(cr);
  auto leg = [&](double x0, double y0, double x1, double y1, Rgb c, double alpha, double width) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    const double dash[2] = {6, 5};
    cairo_set_dash(cr, dash, 2, 0);
    SetColor(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
  };
  Rng rng(seed);
  // Every course it knows: side branches off each star of the way, fading as they go.
  Rng branch(seed + 4);
  double bx = px, by = py;
  for (int i = 0; i < 7; ++i) {
    double nx = bx + rng.Range(50, 90), ny = by - rng.Range(10, 40);
    for (int k = 0; k < 2; ++k) {
      double ax = nx, ay = ny;
      for (int step = 0; step < 3; ++step) {
        double cx = ax + branch.Range(-40, 60), cy = ay + branch.Range(-60, 30) + (k ? -20 : 20);
        leg(ax, ay, cx, cy, Hex(0x9ac8ff), 0.28 - step * 0.07, 1);
        AddGlow(cr, cx, cy, 5, Hex(0xc8e0ff), 0.5 - step * 0.12);
        ax = cx;
        ay = cy;
      }
    }
    bx = nx;
    by = ny;
  }
  // The way home to the old star, which burns cold and white.
  for (Pt n : RouteStops(px, py, seed)) {
    leg(px, py, n.x, n.y, Hex(0xffe0b0), 0.8, 1.8);
    AddGlow(cr, n.x, n.y, 9, Hex(0xffe8c8), 0.9);
    px = n.x;
    py = n.y;
  }
  GuideStar(cr, px, py, 70, 60, 0.6, 0.4, Hex(0xd8e8ff));
  // And the way on, up to a sky nobody has seen: a cold nebula with a young star in it.
  const double sx = w * 0.42, sy = 58;
  Rng neb(seed + 6);
  for (int i = 0; i < 9; ++i)
    GlowEllipse(cr, sx + neb.Range(-70, 70), sy + neb.Range(-22, 22), neb.Range(40, 80),
                neb.Range(16, 30), Mix(Hex(0x3a7aff), Hex(0x6af0e0), neb.Uniform()), 0.3, true);
  leg(px, py, sx + 30, sy + 10, Hex(0x9ae8ff), 0.7, 1.6);
  AddGlow(cr, sx, sy, 9, {1, 1, 1}, 0.9);
  for (int i = 0; i < 4; ++i) {
    double a = i * kPi / 4;
    GlowEllipse(cr, sx, sy, 28 * std::fabs(std::cos(a)) + 1.5, 28 * std::fabs(std::sin(a)) + 1.5,
                Hex(0xc8f4ff), 0.35, true);
  }
}

// An old chart pinned up in the archive: the islands riding a great ship, and a route drawn up
// to the stars; centred at (x, y).
void Chart(cairo_t* cr, double x, double y, uint32_t seed) {
  const double angle = -0.08;
  // Its shadow on the books behind, thrown down and right by the lamp.
  cairo_save(cr);
  cairo_translate(cr, x + 10, y + 12);
  cairo_rotate(cr, angle);
  RoundRect(cr, -180, -110, 360, 240, 6);
  SetColor(cr, Hex(0x050202), 0.55);
  cairo_fill(cr);
  cairo_restore(cr);
  // Old paper: foxed and stained, darker toward its curling edges, lit more near the lamp.
  const double ca = std::cos(angle), sa = std::sin(angle);
  ShadePixels(cr, static_cast<int>(y - 140), static_cast<int>(y + 150), [&](int px, int py, Rgb c) {
    double dx = px + 0.5 - x, dy = py + 0.5 - y;
    double u = dx * ca + dy * sa, v = -dx * sa + dy * ca;  // paper coordinates
    double inside = Clamp01(std::min(180 - std::fabs(u), std::min(110 + v, 130 - v)) + 0.5);
    if (inside <= 0) return c;
    double edge = std::min(180 - std::fabs(u), std::min(110 + v, 130 - v));
    double stain = Fbm(u / 50.0, v / 50.0, seed + 1, 4), fox = Fbm(u / 6.0, v / 6.0, seed + 2, 2);
    Rgb paper = Mix(Hex(0xf0dcb0), Hex(0xb89060), Clamp01((stain - 0.4) * 1.4));
    paper = Mix(paper, Hex(0x8a6038), Clamp01((fox - 0.74) * 4) * 0.3);
    paper = Mix(paper, Hex(0x6a4424), (1 - Smooth(0, 16, edge)) * 0.55);
    paper = Scale(paper, 1.0 - 0.35 * Clamp01((u + v * 0.5 + 120) / 400));
    return Mix(c, paper, inside);
  });
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  RoundRect(cr, -180, -110, 360, 240, 6);
  SetColor(cr, Hex(0x2a1a0a), 0.9);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The chart's grid of bearings, faint.
  for (double gx = -150; gx <= 150; gx += 50) {
    cairo_move_to(cr, gx, -100);
    cairo_line_to(cr, gx, 120);
  }
  for (double gy = -80; gy <= 110; gy += 50) {
    cairo_move_to(cr, -170, gy);
    cairo_line_to(cr, 170, gy);
  }
  SetColor(cr, Hex(0x6a4a2a), 0.18);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // Tacks at the corners.
  for (double tx : {-168.0, 168.0})
    for (double ty : {-98.0, 118.0}) {
      GlowEllipse(cr, tx + 2, ty + 2, 4, 3, Hex(0x000000), 0.5, false);
      cairo_arc(cr, tx, ty, 3.4, 0, kTau);
      CelPaint(cr, {Hex(0xd8a848), Hex(0x6a4a18)}, 1.2, 1.0, true, Hex(0x2a1a0a));
    }
  Rgb inkc = Hex(0x5a3a1a);
  // The great ship: a keel with its ribs, the isles riding on its deck.
  cairo_move_to(cr, -140, 58);
  cairo_curve_to(cr, -70, 96, 70, 96, 140, 46);
  cairo_line_to(cr, -140, 58);
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, -100 + i * 60, 60);
    cairo_arc(cr, -85 + i * 60, 58, 15, kPi, kTau);
  }
  SetColor(cr, inkc, 0.85);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (double rx = -110; rx <= 110; rx += 20) {
    double depth = 60 + 28 * (1 - (rx / 140) * (rx / 140));
    cairo_move_to(cr, rx, 60);
    cairo_line_to(cr, rx + 3, depth);
  }
  SetColor(cr, inkc, 0.45);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // A compass rose in the corner, and lines of an old hand beside the ship.
  for (int k = 0; k < 8; ++k) {
    double a = k * kPi / 4, len = k % 2 ? 9 : 20;
    cairo_move_to(cr, -128, -62);
    cairo_line_to(cr, -128 + std::cos(a) * len, -62 + std::sin(a) * len);
  }
  cairo_arc(cr, -128, -62, 12, 0, kTau);
  SetColor(cr, inkc, 0.7);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  Rng hand(seed + 3);
  for (int line = 0; line < 5; ++line) {
    double ly = -70 + line * 11, lx = 78;
    while (lx < 160) {
      double word = hand.Range(6, 18);
      cairo_move_to(cr, lx, ly);
      for (double t = 0; t <= word; t += 2)
        cairo_line_to(cr, lx + t, ly + std::sin(t * 1.7 + line) * 1.4);
      lx += word + 5;
    }
  }
  SetColor(cr, inkc, 0.5);
  cairo_set_line_width(cr, 0.9);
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

// The stroke across the star sea: a crescent of light thickest in its middle and drawn to
// points at both ends, white-hot at its core inside a coloured bloom, shedding sparks.
void Slash(cairo_t* cr, Rgb c) {
  const double cx = 330, cy = 520, R = 468, a0 = -2.8, a1 = -0.3;
  auto crescent = [&](double thick, double grow) {
    cairo_new_path(cr);
    const int n = 64;
    for (int i = 0; i <= n; ++i) {
      double t = i / double(n), a = a0 + (a1 - a0) * t;
      double r = R + grow * std::sin(kPi * t);
      cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    for (int i = n; i >= 0; --i) {
      double t = i / double(n), a = a0 + (a1 - a0) * t;
      // Thicker toward the end the blade finished on.
      double r = R - thick * std::pow(std::sin(kPi * t), 0.8) * (0.6 + 0.4 * t);
      cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
  };
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  // The bloom: the light the stroke throws on the gas around it.
  for (int k = 0; k < 10; ++k) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, R - 12, a0 + 0.15, a1 - 0.15);
    SetColor(cr, c, 0.022);
    cairo_set_line_width(cr, 150 - k * 14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  const double thick[4] = {46, 26, 12, 4}, grow[4] = {16, 8, 3, 0.5}, alpha[4] = {0.16, 0.28, 0.55, 1};
  for (int k = 0; k < 4; ++k) {
    crescent(thick[k], grow[k]);
    SetColor(cr, k == 3 ? Hex(0xffffff) : k == 2 ? Lighten(c, 0.6) : c, alpha[k]);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  Rng rng(77);
  for (int i = 0; i < 26; ++i) {
    double t = rng.Range(0.15, 0.95), a = a0 + (a1 - a0) * t, r = R - rng.Range(-6, 30);
    double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
    if (y > 280) continue;
    AddGlow(cr, x, y, rng.Range(2, 5), Lighten(c, 0.7), 0.8);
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

// ------------------------------------------------------------------ figures

constexpr double kBelowFrame = 530;  // busts run off the picture's lower edge

// A bust or half figure of a model, running off the picture's lower edge.
void Portrait(cairo_t* cr, const Model& m, double x, double y, double r, const Pose& p) {
  DrawPortrait(cr, m, x, y, r, kBelowFrame, p);
}

// The same seen from behind, for shots over her shoulder.
void BackView(cairo_t* cr, const Model& m, double x, double y, double r, Pose p) {
  p.fromBehind = true;
  DrawPortrait(cr, m, x, y, r, kBelowFrame, p);
}

// A portrait turned by `turn` radians about its head (diving, falling).
void TurnedPortrait(cairo_t* cr, const Model& m, double x, double y, double r, double turn,
                    const Pose& p) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, turn);
  DrawPortrait(cr, m, 0, 0, r, r * 8, p);
  cairo_restore(cr);
}

// Where a portrait's hand ends up: the wrist carried on along the forearm.
Pt HandAt(const Model& m, double x, double y, double r, const Pose& p, int side) {
  Pt wr = PortraitWrist(m, x, y, r, p, side);
  double s = side == 0 ? -1 : 1, a2 = p.arm[side].lift - p.arm[side].bend;
  return {wr.x + s * std::sin(a2) * 0.45 * r, wr.y + std::cos(a2) * 0.45 * r};
}

// The flying figure (small, in the wide shots), turned by `turn` radians, mirrored on request.
void Flyer(cairo_t* cr, const Model& m, double x, double y, double unit, const CharaPose& p,
           double turn = 0, bool mirror = false) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, turn);
  if (mirror) cairo_scale(cr, -1, 1);
  DrawChara(cr, 0, 0, unit, m, p);
  cairo_restore(cr);
}

CharaPose Flying(double bank, double flap = 0.3) {
  CharaPose p;
  p.flap = flap;
  p.sway = 0.2;
  p.bank = bank;
  return p;
}

// Council members in the foreground, against the light: dark robed heads and shoulders, a
// thin rim of the window's light on the side that faces it, a cool fill on the rest.
void Onlooker(cairo_t* cr, double x, double y, double r, Pt light, Rgb rim) {
  Shape body = [=](cairo_t* c) {
    EllipsePath(c, x, y, r * 0.95, r * 1.1);
    cairo_move_to(c, x - r * 2.7, y + r * 5);
    cairo_curve_to(c, x - r * 2.5, y + r * 1.8, x - r * 1.3, y + r * 1.05, x, y + r * 1.0);
    cairo_curve_to(c, x + r * 1.3, y + r * 1.05, x + r * 2.5, y + r * 1.8, x + r * 2.7, y + r * 5);
    cairo_close_path(c);
  };
  double dx = light.x - x, dy = light.y - y, len = std::hypot(dx, dy);
  dx /= len;
  dy /= len;
  cairo_save(cr);
  body(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, x - r * 4, y - r * 2, r * 8, r * 8);
  FillHorizontal(cr, x - r * 3, x + r * 3, dx > 0 ? Hex(0x05060c) : Hex(0x141a2a),
                 dx > 0 ? Hex(0x141a2a) : Hex(0x05060c));
  // The robe's stole: a band of dull gold over the shoulders, barely lit.
  cairo_move_to(cr, x - r * 1.9, y + r * 5);
  cairo_curve_to(cr, x - r * 1.6, y + r * 2.2, x - r * 0.7, y + r * 1.2, x, y + r * 1.5);
  cairo_curve_to(cr, x + r * 0.7, y + r * 1.2, x + r * 1.6, y + r * 2.2, x + r * 1.9, y + r * 5);
  SetColor(cr, Hex(0x3a3020), 0.7);
  cairo_set_line_width(cr, r * 0.22);
  cairo_stroke(cr);
  // The rim: the shape minus itself moved away from the light, in two soft steps.
  for (int step = 0; step < 2; ++step) {
    double k = step == 0 ? 0.16 : 0.07;
    cairo_save(cr);
    cairo_translate(cr, -dx * r * k, -dy * r * k);
    cairo_new_path(cr);
    body(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, x - r * 5, y - r * 3, r * 10, r * 10);
    SetColor(cr, rim, step == 0 ? 0.18 : 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

// Vesna's tower: a round tower of dressed stone catching the low evening sun on its left
// flank, with an arched window set deep in the wall and lit warm from inside. The scenery half
// draws the wall, the window's reveal and the room behind it; the figure half draws whoever is
// at the window and the sill in front of her.
struct TowerWin {
  double x, y, w, h;  // the opening's centre, its top, its width and height
  double Left() const { return x - w * 1.1; }  // where the tower's flank meets the sky
};

constexpr double kTowerRadius = 320;
constexpr double kTowerDepth = 14;  // how far the wall's thickness shows in the reveal

void TowerOpening(cairo_t* c, const TowerWin& t, double dx, double grow) {
  double x0 = t.x - t.w / 2 - grow + dx, x1 = t.x + t.w / 2 + grow + dx, r = (x1 - x0) / 2;
  cairo_move_to(c, x0, t.y + t.h);
  cairo_line_to(c, x0, t.y + t.w / 2);
  cairo_arc(c, (x0 + x1) / 2, t.y + t.w / 2, r, kPi, kTau);
  cairo_line_to(c, x1, t.y + t.h);
  cairo_close_path(c);
}

// The sun's share on the tower at screen x: strong and grazing on the flank, gone toward the
// far side. n is the surface's sideways slant, -1 at the flank.
double TowerSlant(const TowerWin& t, double x) {
  return std::max(-1.0, (x - t.Left() - kTowerRadius) / kTowerRadius);
}
double TowerSun(double n) {
  return Clamp01(-n * 0.85 + std::sqrt(std::max(0.0, 1 - n * n)) * 0.12);
}
Rgb TowerStone(double sun, double tone, double y) {
  Rgb shade = Mix(Hex(0x3a2444), Hex(0x54325a), tone);
  Rgb lit = Mix(Hex(0xe8a88c), Hex(0xffd0a8), tone);
  Rgb c = Mix(shade, lit, sun * sun * (3 - 2 * sun));
  // Low down the tower the light is older and redder, and the clouds' shadow climbs it.
  return Mix(c, Hex(0x2a1a34), Smooth(180, 420, y) * 0.55);
}

void TowerWall(cairo_t* cr, int w, int h, const TowerWin& t, uint32_t seed) {
  const double left = t.Left();
  const double interiorShift = kTowerDepth * 0.8;
  ShadePixels(cr, 0, h, [&](int x, int y, Rgb under) {
    double n = TowerSlant(t, x + 0.5);
    // Stone courses follow the curve: blocks crowd together toward the flank.
    double u = std::asin(n) * kTowerRadius;
    int row = static_cast<int>(std::floor((y + 4) / 21.0));
    double edge = left + (Hash01(seed + 7, static_cast<uint32_t>(row)) - 0.5) * 2.5;
    double cover = Clamp01(x + 0.5 - edge);
    if (cover <= 0) return under;
    Stone st = Ashlar(u, y + 4, 21, 46, seed);
    double grain = Fbm(x / 6.0, y / 6.0, seed + 2, 3) - 0.5;
    double stain = Fbm(x / 60.0, y / 140.0, seed + 5, 3);  // rain streaks, weather
    double sun = TowerSun(n);
    Rgb c = TowerStone(sun, Clamp01(0.35 + st.tone * 0.35 + grain * 0.7), y);
    c = Mix(c, Hex(0x2a1a30), Clamp01((stain - 0.5) * 1.6) * 0.4);
    c = Mix(c, Lighten(c, 0.25), Clamp01(st.bevel) * 0.45 * sun);
    c = Mix(c, Scale(c, 0.7), Clamp01(-st.bevel) * 0.5);
    c = Mix(c, Scale(c, 0.6), st.mortar * 0.7);
    // A hot thin line where the sun grazes the very flank.
    c = Mix(c, Hex(0xffe0c0), (1 - Smooth(0, 3.5, x + 0.5 - edge)) * 0.55 * (1 - Smooth(150, 400, y)));
    // Warm spill from the window onto the stone around it.
    double wx = (x - t.x) / (t.w * 1.1), wy = (y - t.y - t.h * 0.6) / (t.h * 0.9);
    c = Mix(c, Hex(0xffa860), Clamp01(1 - std::sqrt(wx * wx + wy * wy)) * 0.25);
    return Mix(under, c, cover);
  });
  // The room behind: dim and warm, a lamp out of sight on the right.
  cairo_save(cr);
  TowerOpening(cr, t, 0, 0);
  cairo_clip(cr);
  cairo_rectangle(cr, t.x - t.w, t.y - 10, t.w * 2, t.h + 20);
  FillVertical(cr, t.y, t.y + t.h, Hex(0x5a3028), Hex(0x24121a));
  AddGlow(cr, t.x + t.w * 0.45, t.y + t.h * 0.45, t.w * 0.9, Hex(0xffb060), 0.7);
  // The reveal: the wall's depth on the side turned from us, lit only by the room.
  cairo_new_path(cr);
  TowerOpening(cr, t, 0, 0);
  TowerOpening(cr, t, interiorShift, 0);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  cairo_rectangle(cr, t.x - t.w, t.y - 10, t.w * 2, t.h + 20);
  FillHorizontal(cr, t.x - t.w / 2, t.x - t.w / 2 + interiorShift, Hex(0x3a2030), Hex(0x9a5a48));
  cairo_restore(cr);
  // The arch stones and the long-and-short quoins of the jambs, each lit as the wall is.
  Rng rng(seed + 11);
  auto block = [&](const Shape& shape, double cx, double cy) {
    double sun = TowerSun(TowerSlant(t, cx));
    Rgb c = TowerStone(Clamp01(sun * 1.08), rng.Range(0.45, 0.95), cy);
    shape(cr);
    SetColor(cr, c);
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x1e1020), 0.7);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  };
  const double ring = 17, r0 = t.w / 2, cy = t.y + t.w / 2;
  const int stones = 11;
  for (int i = 0; i < stones; ++i) {
    double a0 = kPi + kPi * i / stones, a1 = kPi + kPi * (i + 1) / stones;
    double r1 = r0 + ring + (i == stones / 2 ? 5 : 0);
    block([=](cairo_t* c) {
      cairo_arc(c, t.x, cy, r0, a0, a1);
      cairo_arc_negative(c, t.x, cy, r1, a1, a0);
      cairo_close_path(c);
    }, t.x + std::cos((a0 + a1) / 2) * r0, cy + std::sin((a0 + a1) / 2) * r0);
  }
  for (int side = -1; side <= 1; side += 2) {
    double jx = t.x + side * r0;
    for (double y = cy, k = 0; y < t.y + t.h - 1; y += 22, ++k) {
      double deep = (static_cast<int>(k) % 2 ? 12 : 22);
      double bx = side < 0 ? jx - deep : jx, bh = std::min(22.0, t.y + t.h - y);
      block([=](cairo_t* c) { cairo_rectangle(c, bx, y, deep, bh); }, bx + deep / 2, y + bh / 2);
    }
  }
  // The sill's shadow on the wall below it, and the glow of the room on the sill's underside.
  FadeRect(cr, t.x - t.w * 0.66, t.y + t.h + 8, t.w * 1.32 + 10, 30, Hex(0x140814),
           t.x, t.y + t.h + 8, 0.75, t.x, t.y + t.h + 38, 0.0);
  (void)w;
}

// Whoever is at the window, seen through it, and the sill she leans on.
void TowerWindowFigure(cairo_t* cr, const TowerWin& t, const std::function<void(cairo_t*)>& inside) {
  // Clipped to what the reveal leaves open: the wall's depth hides her on the left.
  cairo_save(cr);
  TowerOpening(cr, t, 0, 0);
  cairo_clip(cr);
  TowerOpening(cr, t, kTowerDepth * 0.8, 0);
  cairo_clip(cr);
  inside(cr);
  cairo_restore(cr);
  Rgb ink = Hex(0x1e1020);
  double sx0 = t.x - t.w * 0.66, sx1 = t.x + t.w * 0.66, sy = t.y + t.h - 4;
  // Top face of the sill, lit by the room and the sun; then its front face, in shade.
  cairo_move_to(cr, sx0 + 4, sy);
  cairo_line_to(cr, sx1 - 2, sy);
  cairo_line_to(cr, sx1 + 8, sy + 6);
  cairo_line_to(cr, sx0 + 10, sy + 6);
  cairo_close_path(cr);
  FillHorizontal(cr, sx0, sx1, Hex(0xffd0a8), Hex(0xc0806a));
  cairo_rectangle(cr, sx0 + 10, sy + 6, sx1 - sx0 - 2, 10);
  FillHorizontal(cr, sx0, sx1 + 8, Hex(0xb87a72), Hex(0x5a3450));
  cairo_move_to(cr, sx0 + 4, sy);
  cairo_line_to(cr, sx1 - 2, sy);
  cairo_line_to(cr, sx1 + 8, sy + 6);
  cairo_line_to(cr, sx1 + 8, sy + 16);
  cairo_line_to(cr, sx0 + 10, sy + 16);
  cairo_line_to(cr, sx0 + 10, sy + 6);
  cairo_close_path(cr);
  SetColor(cr, ink, 0.8);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  // Where her arms rest, the sill darkens under them.
  GlowEllipse(cr, t.x, sy + 1, t.w * 0.4, 3, Hex(0x3a1a20), 0.5, false);
}

// ------------------------------------------------------------------ the village

// How a village is lit: by the noon sun from the upper left, or at night by the moon with the
// windows lit from inside. `air` is the colour distance fades toward.
struct VillageLight {
  Rgb air;
  double sun;   // 1 noon .. 0 night: how far lit faces stand out from shaded ones
  bool night;
};

Rgb Faded(Rgb c, const VillageLight& v, double haze) {
  Rgb lit = v.night ? Mix(Scale(c, 0.32), Hex(0x2a2450), 0.35) : c;
  return Mix(lit, v.air, haze);
}

// A house in three-quarter view: its gable end facing the light, its long side turned away,
// a tiled roof, windows (lit at night), a door, a chimney; the shadow it throws on the grass
// and the dark where its walls meet the ground.
void House(cairo_t* cr, double x, double base, double fw, double wallH, double depth, Rgb roof,
           const VillageLight& v, double haze, uint32_t seed) {
  Rng rng(seed);
  const double rise = depth * 0.32, roofH = fw * 0.55, top = base - wallH;
  const double apexX = x + fw / 2, apexY = top - roofH;
  Rgb ink = Faded(Hex(0x1a1420), v, haze * 0.8);
  Rgb plaster = Mix(Hex(0xf2e8d6), Hex(0xe8dcc0), rng.Uniform());
  // Its shadow on the grass, thrown to the lower right.
  double sl = wallH * (v.night ? 0.25 : 0.55);
  cairo_move_to(cr, x + fw, base);
  cairo_line_to(cr, x + fw + depth, base - rise);
  cairo_line_to(cr, x + fw + depth + sl, base - rise + sl * 0.18);
  cairo_line_to(cr, x + fw + sl * 0.8, base + sl * 0.2);
  cairo_line_to(cr, x + sl * 0.2, base + sl * 0.1);
  cairo_line_to(cr, x, base);
  cairo_close_path(cr);
  SetColor(cr, Faded(Hex(0x1a3020), v, haze), 0.45 * (1 - haze));
  cairo_fill(cr);
  auto face = [&](const double* pts, int n, Rgb c) {
    Polygon(cr, pts, n);
    SetColor(cr, c);
    cairo_fill_preserve(cr);
    SetColor(cr, ink, 0.8);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
  };
  Rgb shadeK = Mix(Hex(0x6a6a90), Hex(0x9a98b8), 0.5);
  // The long side, in shade (the sky's blue in it).
  const double side[] = {x + fw, base, x + fw + depth, base - rise, x + fw + depth, top - rise,
                         x + fw, top};
  face(side, 4, Faded(Mix(plaster, shadeK, 0.55 + 0.2 * (1 - v.sun)), v, haze));
  // The gable end, in the light.
  const double front[] = {x, base, x + fw, base, x + fw, top, apexX, apexY, x, top};
  face(front, 5, Faded(plaster, v, haze));
  // Timber: a beam under the gable and the corner posts.
  cairo_move_to(cr, x, top);
  cairo_line_to(cr, x + fw, top);
  cairo_move_to(cr, x + fw, top);
  cairo_line_to(cr, x + fw, base);
  SetColor(cr, Faded(Hex(0x5a3a24), v, haze), 0.9);
  cairo_set_line_width(cr, std::max(1.2, fw * 0.04));
  cairo_stroke(cr);
  // The roof's near slope, receding along the house, with its courses of tiles.
  const double slope[] = {apexX, apexY, apexX + depth, apexY - rise, x + fw + depth + fw * 0.08,
                          top - rise + fw * 0.05, x + fw + fw * 0.08, top + fw * 0.05};
  face(slope, 4, Faded(Mix(roof, Scale(roof, 0.6), 0.35), v, haze));
  cairo_save(cr);
  Polygon(cr, slope, 4);
  cairo_clip(cr);
  for (double k = 0.15; k < 1; k += 0.17) {
    cairo_move_to(cr, apexX + (x + fw * 1.08 - apexX) * k, apexY + (top + fw * 0.05 - apexY) * k);
    cairo_line_to(cr, apexX + depth + (x + fw * 1.08 - apexX) * k,
                  apexY - rise + (top + fw * 0.05 - apexY) * k);
  }
  SetColor(cr, Faded(Scale(roof, 0.4), v, haze), 0.6);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The roof's edge over the gable, lit.
  cairo_move_to(cr, x - fw * 0.08, top + fw * 0.05);
  cairo_line_to(cr, apexX, apexY - 2);
  cairo_line_to(cr, x + fw + fw * 0.08, top + fw * 0.05);
  SetColor(cr, Faded(Lighten(roof, 0.2), v, haze));
  cairo_set_line_width(cr, std::max(2.0, fw * 0.07));
  cairo_stroke(cr);
  // The chimney, on the far slope.
  double cx = apexX + depth * 0.6, cy = apexY - rise * 0.6;
  const double chim[] = {cx, cy + 4, cx + fw * 0.12, cy + 6, cx + fw * 0.12, cy - fw * 0.25,
                         cx, cy - fw * 0.27};
  face(chim, 4, Faded(Hex(0xb07a60), v, haze));
  // Windows, and a door on the gable end.
  auto window = [&](double wx, double wy, double ww, double wh, double skew) {
    const double q[] = {wx, wy + wh, wx + ww, wy + wh - skew, wx + ww, wy - skew, wx, wy};
    Rgb glass = v.night ? Hex(0xffc868) : Mix(Hex(0x3a4a6a), Hex(0x8ab0d8), 0.3);
    face(q, 4, v.night ? glass : Faded(glass, v, haze));
    if (v.night) {
      AddGlow(cr, wx + ww / 2, wy + wh / 2, ww * 2.4, Hex(0xffa040), 0.45 * (1 - haze * 0.5));
    } else {
      cairo_move_to(cr, wx + ww * 0.25, wy + wh * 0.75);
      cairo_line_to(cr, wx + ww * 0.6, wy + wh * 0.2);
      SetColor(cr, {1, 1, 1}, 0.5);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
  };
  double ws = fw * 0.2;
  window(x + fw * 0.18, top + wallH * 0.18, ws, ws * 1.1, 0);
  cairo_rectangle(cr, x + fw * 0.58, base - wallH * 0.62, fw * 0.24, wallH * 0.62);
  SetColor(cr, Faded(Hex(0x6a3a22), v, haze));
  cairo_fill_preserve(cr);
  SetColor(cr, ink, 0.8);
  cairo_stroke(cr);
  for (double k = 0.2; k < 0.8; k += 0.38)
    window(x + fw + depth * k, top + wallH * 0.25 - rise * (k + 0.12), depth * 0.18, ws * 1.05,
           rise * 0.18);
  // Where the walls meet the grass.
  GlowEllipse(cr, x + fw * 0.6 + depth * 0.4, base - rise * 0.3, fw * 0.6 + depth * 0.5, 3.5,
              Faded(Hex(0x0e1a10), v, haze), 0.6 * (1 - haze), false);
}

// A round tree: a trunk and a crown of cel-lit clumps, with its shadow on the grass.
void Tree(cairo_t* cr, double x, double base, double r, const VillageLight& v, double haze,
          uint32_t seed) {
  Rng rng(seed);
  GlowEllipse(cr, x + r * 0.5, base + 2, r * 1.3, r * 0.22, Faded(Hex(0x0e2210), v, haze),
              0.55 * (1 - haze), false);
  Rgb ink = Faded(Hex(0x0a1a10), v, haze);
  CelFill(cr, [=](cairo_t* c) { cairo_rectangle(c, x - r * 0.1, base - r * 1.2, r * 0.2, r * 1.2); },
          {Faded(Hex(0x6a4a30), v, haze), Faded(Hex(0x3a2418), v, haze)}, r * 0.08, ink, 1);
  for (int i = 0; i < 7; ++i) {
    double a = i * 0.9 + rng.Range(-0.3, 0.3), d = i == 0 ? 0 : r * 0.55;
    double bx = x + std::cos(a) * d, by = base - r * 1.75 + std::sin(a) * d * 0.7;
    double br = r * rng.Range(0.45, 0.6);
    double lit = Clamp01(0.6 - (bx - x) / r * 0.3 - (by - base + r * 1.75) / r * 0.4);
    Rgb leaf = Mix(Hex(0x2e6a34), Hex(0x7ab84a), lit);
    CelFill(cr, [=](cairo_t* c) { EllipsePath(c, bx, by, br, br * 0.9); },
            {Faded(leaf, v, haze), Faded(Hex(0x1e4028), v, haze)}, br * 0.35, ink, 1);
  }
}

// A village street on an island: the cloud sea beyond its edge, houses and trees at three
// depths, each further one paler in the air, grass and a worn path in front.
void Village(cairo_t* cr, int w, int h, const Palette& p, const VillageLight& v, uint32_t seed) {
  const double edge = 232;
  CloudSea(cr, h, edge - 14, p, seed + 7);
  // The grass: clumps of tone in the light, a path of packed earth winding to the back.
  ShadePixels(cr, 0, h, [&](int x, int y, Rgb under) {
    double e = edge + (Fbm(x / 40.0, 0.3, seed + 3, 3) - 0.5) * 8;
    double cover = Clamp01(y - e);
    if (cover <= 0) return under;
    double depth = Clamp01((y - edge) / (h - edge));
    double n = Fbm(x / (10 + 40 * depth), y / (4 + 16 * depth), seed + 4, 4);
    Rgb grass = Mix(Hex(0x46703a), Hex(0x9abc68), Clamp01(n * 1.3 - 0.15));
    double pathX = w * 0.5 + std::sin(y / 40.0) * 30 * (1 - depth);
    double pathW = 8 + 160 * depth * depth;
    double onPath = Smooth(pathW + 6, pathW - 4, std::fabs(x - pathX));
    Rgb earth = Mix(Hex(0x9a8060), Hex(0xc8b088), Fbm(x / 7.0, y / 5.0, seed + 6, 3));
    Rgb c = Mix(grass, earth, onPath);
    c = Faded(c, v, 0.5 * (1 - Smooth(0, 0.35, depth)));
    return Mix(under, c, cover);
  });
  // Far row, then middle, then near: each fainter and bluer with distance.
  const Rgb roofs[] = {Hex(0xc04a3a), Hex(0x3a5a9a), Hex(0xb8623a), Hex(0x7a4a6a)};
  Rng rng(seed + 20);
  struct Row {
    double start, stepMin, stepMax, sizeMin, sizeMax, treeChance, dy, tree, treeDx, houseW,
        houseH, roof, haze;
    uint32_t treeSeed, houseSeed;
  };
  for (const Row& row : {Row{-20, 44, 70, 0.8, 1.1, 0.35, 6, 11, 10, 20, 14, 14, 0.55, 1, 2},
                         Row{10, 90, 140, 0.9, 1.15, 0.3, 26, 20, 16, 38, 26, 28, 0.3, 3, 4}}) {
    for (double x = row.start; x < w; x += rng.Range(row.stepMin, row.stepMax)) {
      double s = rng.Range(row.sizeMin, row.sizeMax);
      if (rng.Uniform() < row.treeChance)
        Tree(cr, x + row.treeDx, edge + row.dy, row.tree * s, v, row.haze,
             seed + static_cast<uint32_t>(x) + row.treeSeed);
      else
        House(cr, x, edge + row.dy, row.houseW * s, row.houseH * s, row.roof * s,
              roofs[rng.Next() % 4], v, row.haze, seed + static_cast<uint32_t>(x) + row.houseSeed);
    }
  }
  // Near: a house at each side framing the street.
  House(cr, -44, 300, 90, 64, 60, roofs[0], v, 0.05, seed + 90);
  Tree(cr, 610, 300, 42, v, 0.05, seed + 91);
}

// A wooden crate carried between two hands.
void Crate(cairo_t* cr, double x, double y, double s) {
  Shape box = [=](cairo_t* c) { cairo_rectangle(c, x - s, y - s * 0.8, s * 2, s * 1.6); };
  CelFill(cr, box, {Hex(0xc89a5a), Hex(0x6a4424)}, s * 0.3, Hex(0x1a0e06), 1.5);
  cairo_move_to(cr, x - s, y - s * 0.8);
  cairo_line_to(cr, x + s, y + s * 0.8);
  cairo_move_to(cr, x - s, y);
  cairo_line_to(cr, x + s, y);
  SetColor(cr, Hex(0x4a2a14), 0.7);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// ------------------------------------------------------------------ pages

// The open star sea of each route's space pages, lit from where the story's light is.
// Her rival's wake vanishes to the upper right, toward the fortress's amber heart.
const SpaceLook kAmberDeep = {Hex(0xc8783a), Hex(0x2a7a8a), Hex(0xffc880), 600, 110, 210, -0.45, 105, 1.0};
// The shattering core, upper right.
const SpaceLook kCrimsonDeep = {Hex(0xc82a58), Hex(0x5a3ab8), Hex(0xffd0dc), 540, 70, 200, 0.5, 115, 1.0};
// The stroke's light from above.
const SpaceLook kVioletDeep = {Hex(0x8a4ad0), Hex(0x2a8ab0), Hex(0xe8dcff), 330, 40, 175, 0.3, 115, 1.25};
// The far star they steer for, and the world under it that will be home.
const SpaceLook kNewHome = {Hex(0x8a4ad8), Hex(0x3aa0c0), Hex(0xffe8c0), 575, 58, 175, -0.5, 120, 2.6,
                            568, 218, 46, Hex(0x3a7aa8), Hex(0x9ad8ff)};
// The old ship's sea: a quiet violet band above the hull, lit softly by the eye at its bow.
const SpaceLook kShipDeep = {Hex(0x7a46c0), Hex(0x34489a), Hex(0xdccaff), 560, 195, 105, 0.16, 110, 0.92};
// The chart's sea: blue and violet gas along the way home, in the guide star's cool light
// (placed on the star in the page itself).
const SpaceLook kRouteDeep = {Hex(0x3a6ad0), Hex(0x7048c0), Hex(0xd8e8ff), 0, 0, 130, -0.3, 100, 1.0};

// One page: its scenery (drawn under the text's full scrim), its figures (on their own layer,
// which takes a lighter share of the scrim), and the colour the scrim pulls toward.
struct Page {
  std::function<void(cairo_t*, int, int, uint32_t)> scenery;
  std::function<void(cairo_t*, int, int)> figures;
  Rgb tint;
};

Rgb SkyTint(const Palette& p) { return Scale(Mix(p.top, Hex(0x000000), 0.5), 0.5); }
const Rgb kSpaceTint = Hex(0x020208);

Rgb HazeOf(const Palette& p) { return p.low; }

void IslandsFar(cairo_t* cr, int w, uint32_t seed, const Palette& p, bool lit) {
  Rng rng(seed + 3);
  for (int i = 0; i < 4; ++i) {
    Island(cr, rng.Range(40, w - 40), rng.Range(150, 220), rng.Range(24, 44), seed + 10 + i,
           HazeOf(p), 0.55, true, lit);
  }
}

// The harbour's island, lit against the low sun behind it: a hill of turf over a hanging
// root of layered rock, the sun's rim along its top and its sunward flank, the rest in the
// sky's shade; houses and trees on its back (windows lit at dusk).
void HarbourIsland(cairo_t* cr, double x, double y, double r, const Palette& p, bool dusk,
                   uint32_t seed) {
  const double sunX = p.sunX * 640;
  const double toward = sunX > x ? 1 : -1;  // the side the sun is on
  Shape rock = [=](cairo_t* c) {
    Rng jag(seed + 1);
    cairo_move_to(c, x - r, y);
    const int n = 14;
    for (int i = 1; i < n; ++i) {
      double t = i / double(n);
      double depth = std::pow(std::sin(t * kPi), 0.8) * r * (0.95 + 0.35 * jag.Uniform());
      cairo_line_to(c, x - r + 2 * r * t + jag.Range(-4, 4), y + depth);
    }
    cairo_line_to(c, x + r, y);
    cairo_close_path(c);
  };
  Shape hill = [=](cairo_t* c) {
    cairo_move_to(c, x - r * 1.02, y + 4);
    cairo_curve_to(c, x - r * 0.8, y - r * 0.1, x - r * 0.4, y - r * 0.2, x, y - r * 0.17);
    cairo_curve_to(c, x + r * 0.4, y - r * 0.14, x + r * 0.8, y - r * 0.08, x + r * 1.02, y + 4);
    cairo_curve_to(c, x + r * 0.6, y + 14, x - r * 0.6, y + 14, x - r * 1.02, y + 4);
    cairo_close_path(c);
  };
  Rgb shadeRock = Mix(Hex(0x2a1c2c), p.cloudShade, 0.35), litRock = Mix(Hex(0xb07850), p.sun, 0.3);
  Rgb shadeTurf = Mix(Hex(0x1e3424), p.cloudShade, 0.3), litTurf = Mix(Hex(0x7a9a4a), p.sun, 0.35);
  if (!dusk) {
    shadeRock = Mix(Hex(0x6a5a6a), p.cloudShade, 0.3);
    shadeTurf = Mix(Hex(0x4a7a4a), p.cloudShade, 0.25);
    litRock = Lighten(litRock, 0.2);
    litTurf = Lighten(litTurf, 0.2);
  }
  // The rock: strata bending with the hull, lit on the sun's flank, darkest at the root.
  cairo_save(cr);
  rock(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, x - r - 4, y - 4, r * 2 + 8, r * 1.5);
  FillVertical(cr, y, y + r * 1.2, shadeRock, Scale(shadeRock, 0.45));
  cairo_rectangle(cr, x - r - 4, y - 4, r * 2 + 8, r * 1.5);
  cairo_pattern_t* g = cairo_pattern_create_linear(x - toward * r * 0.2, 0, x + toward * r, 0);
  cairo_pattern_add_color_stop_rgba(g, 0, litRock.r, litRock.g, litRock.b, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, litRock.r, litRock.g, litRock.b, 0.75);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  Rng st(seed + 2);
  for (int i = 0; i < 9; ++i) {
    double sy = y + 8 + i * r * 0.09 + st.Range(-3, 3);
    cairo_move_to(cr, x - r, sy);
    cairo_curve_to(cr, x - r * 0.4, sy + st.Range(4, 14), x + r * 0.3, sy + st.Range(-6, 10), x + r, sy - 4);
    SetColor(cr, Scale(shadeRock, 0.5), 0.5);
    cairo_set_line_width(cr, st.Range(1, 2.5));
    cairo_stroke(cr);
  }
  // Roots and hanging turf under the lip.
  for (int i = 0; i < 16; ++i) {
    double rx = x + st.Range(-0.9, 0.9) * r, len = st.Range(8, 26);
    cairo_move_to(cr, rx, y);
    cairo_curve_to(cr, rx + 3, y + len * 0.4, rx - 3, y + len * 0.7, rx + st.Range(-4, 4), y + len);
  }
  SetColor(cr, Scale(shadeTurf, 0.7), 0.8);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_restore(cr);
  rock(cr);
  SetColor(cr, Hex(0x140c14), 0.9);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  // The turf, shaded toward us, a rim of sun along its crest.
  cairo_save(cr);
  hill(cr);
  cairo_clip_preserve(cr);
  FillVertical(cr, y - r * 0.2, y + 14, Mix(shadeTurf, litTurf, 0.35), shadeTurf);
  cairo_translate(cr, -toward * 3, 3);
  hill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(cr, x - r * 2, y - r, r * 4, r * 2);
  SetColor(cr, litTurf, 0.85);
  cairo_fill(cr);
  cairo_restore(cr);
  hill(cr);
  SetColor(cr, Hex(0x140c14), 0.8);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Its village: houses along the crest, trees between them, lit windows at dusk.
  VillageLight v{Mix(p.low, p.cloudShade, 0.5), dusk ? 0.2 : 0.8, dusk};
  Rng rng(seed + 5);
  const Rgb roofs[] = {Hex(0xc04a3a), Hex(0x3a5a9a), Hex(0xb8623a)};
  for (double hx = x - r * 0.82; hx < x + r * 0.55; hx += rng.Range(24, 34)) {
    double t = (hx - x) / r;
    double groundY = y - r * 0.17 * (1 - t * t) + 2;
    if (rng.Uniform() < 0.3)
      Tree(cr, hx + 8, groundY, 9, v, 0.0, seed + static_cast<uint32_t>(hx));
    else
      House(cr, hx, groundY, 15, 11, 10, roofs[rng.Next() % 3], v, 0.0,
            seed + static_cast<uint32_t>(hx) + 1);
  }
}

// The harbour: a large island with houses, a pier, the people of the patrol and the lighthouse.
void Harbour(cairo_t* cr, const Palette& p, uint32_t seed, bool lit, int people, double beam) {
  HarbourIsland(cr, 560, 232, 150, p, lit, seed + 30);
  Lighthouse(cr, 600, 210, 52, beam);
  Pier(cr, 330, 430, 234, people, lit);
}

// Garrod in the open cockpit of the flying boat drawn at (bx, by), scale bs, turned by
// `angle`: head and shoulders above the cockpit's rim at the plane's own scale, leaning out
// toward her on the left and talking, the low windscreen in front of his chest.
void GarrodAtTheHelm(cairo_t* cr, double bx, double by, double bs, double angle) {
  cairo_matrix_t page;
  cairo_get_matrix(cr, &page);
  auto inBoat = [&] {
    cairo_translate(cr, bx, by);
    cairo_rotate(cr, angle);
  };
  cairo_save(cr);
  // Everything above the hull's top line (the boat's own outline, from the nose aft).
  inBoat();
  cairo_move_to(cr, -90 * bs, -6 * bs);
  cairo_line_to(cr, -75 * bs, -6 * bs);
  cairo_curve_to(cr, -72 * bs, -16 * bs, -55 * bs, -20 * bs, -30 * bs, -20 * bs);
  cairo_line_to(cr, 40 * bs, -17 * bs);
  cairo_line_to(cr, 40 * bs, -200 * bs);
  cairo_line_to(cr, -90 * bs, -200 * bs);
  cairo_close_path(cr);
  cairo_set_matrix(cr, &page);
  cairo_clip(cr);
  const double r = 19;
  Pose g{.yaw = -0.45, .tilt = -0.2,
         .face = {.browRaise = 0.3, .mouth = 0.8, .mouthOpen = 0.4, .look = -1},
         .arm = {ArmPose{.lift = 1.2, .bend = -1.5, .hand = Hand::kOpen},
                 ArmPose{.lift = 0.3, .bend = 0.8}},
         .chest = -0.22};  // leaning out towards her
  Pt at = {-51 * bs, -20 * bs - 1.95 * r};
  double ca = std::cos(angle), sa = std::sin(angle);
  Portrait(cr, kGarrod, bx + at.x * ca - at.y * sa, by + at.x * sa + at.y * ca, r, g);
  cairo_restore(cr);
  // The windscreen, glass over his chest: a faint tint, a bright edge along its top.
  cairo_save(cr);
  inBoat();
  cairo_move_to(cr, -58 * bs, -16 * bs);
  cairo_curve_to(cr, -54 * bs, -22 * bs, -46 * bs, -23 * bs, -40 * bs, -21 * bs);
  cairo_line_to(cr, -40 * bs, -19 * bs);
  cairo_close_path(cr);
  SetColor(cr, Hex(0x9ac8f0), 0.35);
  cairo_fill(cr);
  cairo_move_to(cr, -57 * bs, -16.6 * bs);
  cairo_curve_to(cr, -54 * bs, -21.6 * bs, -46 * bs, -22.6 * bs, -40.5 * bs, -20.8 * bs);
  SetColor(cr, Hex(0xfff0e0), 0.7);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

constexpr TowerWin kTowerB4 = {505, 66, 140, 170};
constexpr TowerWin kTowerB5 = {470, 60, 150, 200};

Page PageFor(int route, int number) {
  switch (route * 10 + number) {
    // ---- A: the course left behind (dusk)
    case 11:
      // Her rival's light vanishing into the star sea; Lise reaches after it, spent.
      return {[](cairo_t* cr, int w, int h, uint32_t seed) {
                DeepSpace(cr, w, h, kAmberDeep, seed);
                Core(cr, 560, 250, 12, Hex(0xffb070), 0, seed);
                Trail(cr, 440, 150, 590, 62, Hex(0xff8aa8));
              },
              [](cairo_t* cr, int, int) {
                Pose p{.yaw = 0.45, .nod = -0.3,
                       .face = {.eyeOpen = 0.85, .brow = 0.9, .mouth = -0.4,
                                .tears = 0.6, .look = 0.9},
                       .arm = {ArmPose{.lift = 0.12, .bend = 0.35},
                               ArmPose{.lift = 2.0, .bend = -0.1, .hand = Hand::kOpen}},
                       .wings = true, .flap = 0.85};
                Portrait(cr, kLise, 190, 150, 56, p);
              },
              kSpaceTint};
    case 12:
      // Home alone at dusk; the patrol waves from the harbour.
      return {[](cairo_t* cr, int w, int h, uint32_t seed) {
                Sky(cr, w, h, kAmberDusk, seed);
                IslandsFar(cr, w, seed, kAmberDusk, true);
                CloudSea(cr, h, 240, kAmberDusk, seed + 7);
                Harbour(cr, kAmberDusk, seed, true, 5, -2.72);
              },
              [](cairo_t* cr, int, int) { Flyer(cr, kLise, 190, 150, 2.3, Flying(0.5, 0.6)); },
              SkyTint(kAmberDusk)};
    case 13:
      // The archives: she finds the chart of a ship carrying the isles.
      return {[](cairo_t* cr, int w, int h, uint32_t seed) {
                Archive(cr, w, h, seed);
                Chart(cr, 190, 165, seed);
              },
              [](cairo_t* cr, int, int) {
                Pose p{.yaw = -0.5, .tilt = -0.08, .nod = 0.25,
                       .face = {.eyeOpen = 0.85, .brow = -0.35, .mouth = -0.1, .look = -0.9},
                       .arm = {ArmPose{.lift = 1.45, .bend = -0.05, .hand = Hand::kPoint},
                               ArmPose{.lift = 0.15, .bend = 0.6}}};
                Portrait(cr, kLise, 480, 140, 54, p);
              },
              Hex(0x0c0604)};
    case 14:
      // Garrod leans out of the mended flying boat; over her shoulder.
      return {[](cairo_t* cr, int w, int h, uint32_t seed) {
                SunsetSky(cr, w, h, kAmberDusk, seed);
                CloudSea(cr, h, 250, kAmberDusk, seed + 7);
                SunOnCloudSea(cr, w, h, kAmberDusk, 250);
              },
              [](cairo_t* cr, int, int) {
                const double bx = 425, by = 200, bs = 2.8, angle = -0.03;
                FlyingBoat(cr, bx, by, bs, angle, kAmberDusk.sun, kAmberDusk.cloudShade, true);
                GarrodAtTheHelm(cr, bx, by, bs, angle);
                Pose l{.yaw = 0.1, .face = {}, .arm = {ArmPose{.lift = 0.2, .bend = 0.3}, ArmPose{.lift = 0.5, .bend = 1.6}},
                       .wings = true, .flap = 0.3, .sway = 0.4};
                BackView(cr, kLise, 120, 215, 62, l);
              },
              SkyTint(kAmberDusk)};
    case 15:
      // Dawn: she takes off again; far above, her rival's light flies on alone.
      return {[](cairo_t* cr, int w, int h, uint32_t seed) {
                Sky(cr, w, h, kDawnGold, seed);
                IslandsFar(cr, w, seed, kDawnGold, false);
                Trail(cr, 430, 96, 560, 40, Hex(0xff7a9a));
                CloudSea(cr, h, 240, kDawnGold, seed + 7);
              },
              [](cairo_t* cr, int, int) { Flyer(cr, kLise, 290, 160, 3.0, Flying(-0.3, 0.1), -0.35); },
              SkyTint(kDawnGold)};
    // ---- B: welcome home (rose)
    case 21:
      // The heart shatters; Lise dives and catches her rival's falling hand.
      return {[](cairo_t* cr, int w, int h, uint32_t seed) {
                DeepSpace(cr, w, h, kCrimsonDeep, seed);
                Core(cr, 540, 70, 36, Hex(0xff8aa8), 1, seed);
              },
              [](cairo_t* cr, int, int) {
                const Pt clasp = {318, 214};
                Pose l{.yaw = 0.35,
                       .face = {.eyeOpen = 1.1, .brow = 0.6, .mouth = -0.2, .mouthOpen = 0.55, .look = 1},
                       .arm = {ArmPose{.lift = 0.5, .bend = -0.4, .hand = Hand::kOpen},
                               ArmPose{.lift = 1.35, .bend = -0.1, .hand = Hand::kOpen}},
                       .wings = true, .flap = 0.1, .sway = -0.8};
                Pose v{.yaw = -0.4,
                       .face = {.eyeOpen = 1.25, .brow = 0.8, .mouthOpen = 0.3, .tears = 0.5, .look = -1},
                       .arm = {ArmPose{.lift = 2.5, .bend = -0.05, .hand = Hand::kOpen},
                               ArmPose{.lift = 0.9, .bend = -0.6, .hand = Hand::kOpen}},
                       .sway = 1};
                // Each figure is turned about her head, then placed so her hand meets the clasp.
                auto place = [&](const Model& m, const Pose& p, int side, double r, double turn) {
                  Pt hand = HandAt(m, 0, 0, r, p, side);
                  double c = std::cos(turn), s = std::sin(turn);
                  Pt off = {hand.x * c - hand.y * s, hand.x * s + hand.y * c};
                  TurnedPortrait(cr, m, clasp.x - off.x, clasp.y - off.y, r, turn, p);
                };
                place(kVesna, v, 0, 40, -0.55);
                place(kLise, l, 1, 42, 0.3);
                AddGlow(cr, clasp.x, clasp.y, 40, Hex(0xfff0f4), 0.7);
              },
              kSpaceTint};
    case 22:
      // Held by the council, the truth told.
      return {[](cairo_t* cr, int, int h, uint32_t seed) { Hall(cr, h, seed); },
              [](cairo_t* cr, int, int) {
                Pose v{.yaw = -0.15, .nod = 0.7,
                       .face = {.eyeOpen = 0.35, .brow = 0.5, .mouth = -0.3, .shadow = 0.3},
                       .arm = {ArmPose{.lift = 0.2, .bend = 1.35}, ArmPose{.lift = 0.2, .bend = 1.35}}};
                Portrait(cr, kVesna, 322, 150, 38, v);
                Onlooker(cr, 62, 304, 44, {kHallWinX, 150}, Hex(0xb4d4ff));
                Onlooker(cr, 590, 322, 50, {kHallWinX, 150}, Hex(0xb4d4ff));
              },
              Hex(0x04060e)};
    case 23:
      // Evenings at the tower's little window.
      return {[](cairo_t* cr, int w, int h, uint32_t seed) {
                Sky(cr, w, h, kRoseEvening, seed);
                IslandsFar(cr, w, seed, kRoseEvening, true);
                CloudSea(cr, h, 250, kRoseEvening, seed + 7);
                TowerWall(cr, w, h, kTowerB4, seed + 3);
              },
              [](cairo_t* cr, int, int) {
                TowerWindowFigure(cr, kTowerB4, [&](cairo_t* c) {
                  Pose v{.yaw = -0.5, .tilt = -0.06,
                         .face = {.eyeOpen = 0.75, .brow = 0.2, .mouth = 0.25, .look = -1},
                         .arm = {ArmPose{.lift = 0.9, .bend = 1.6}, ArmPose{.lift = 0.2, .bend = 1.2}}};
                  Portrait(c, kVesna, 512, 134, 44, v);
                });
                Pose l{.yaw = 0.55, .tilt = 0.08,
                       .face = {.mouth = 0.9, .mouthOpen = 0.4, .look = 1},
                       .arm = {ArmPose{.lift = 0.3, .bend = 0.5},
                               ArmPose{.lift = 0.7, .bend = -0.9, .wrist = -0.3, .hand = Hand::kOpen}},
                       .wings = true, .flap = 0.4, .sway = 0.3};
                Portrait(cr, kLise, 230, 160, 42, l);
              },
              SkyTint(kRoseEvening)};
    case 24:
      // "Thank you for catching me." Lise, flustered.
      return {[](cairo_t* cr, int w, int h, uint32_t seed) {
                Sky(cr, w, h, kRoseEvening, seed + 1);
                CloudSea(cr, h, 270, kRoseEvening, seed + 7);
                TowerWall(cr, w, h, kTowerB5, seed + 3);
              },
              [](cairo_t* cr, int, int) {
                TowerWindowFigure(cr, kTowerB5, [&](cairo_t* c) {
                  Pose v{.yaw = -0.35, .nod = 0.35,
                         .face = {.eyeOpen = 0.55, .brow = 0.3, .mouth = 0.3, .blush = 0.7, .look = -0.6},
                         .arm = {ArmPose{.lift = 0.35, .bend = 1.8}, ArmPose{.lift = 0.2, .bend = 0.8}}};
                  Portrait(c, kVesna, 478, 150, 44, v);
                });
                Pose l{.yaw = 0.5, .tilt = -0.1,
                       .face = {.eyeOpen = 1.2, .brow = 1.0, .browRaise = 0.4, .mouth = -0.2,
                                .mouthOpen = 0.6, .blush = 1.0, .sweat = 1.0, .look = 0.6},
                       .arm = {ArmPose{.lift = 0.6, .bend = -1.9, .hand = Hand::kOpen},
                               ArmPose{.lift = 0.7, .bend = -2.0, .hand = Hand::kOpen}},
                       .wings = true, .flap = 0.2};
                Portrait(cr, kLise, 175, 165, 50, l);
              },
              SkyTint(kRoseEvening)};
    case 25:
      // A year on, at the harbour: welcome home.
      return {[](cairo_t* cr, int w, int h, uint32_t seed) {
                Sky(cr, w, h, kRoseMorning, seed);
                IslandsFar(cr, w, seed, kRoseMorning, false);
                CloudSea(cr, h, 250, kRoseMorning, seed + 7);
                Harbour(cr, kRoseMorning, seed, false, 0, -0.3);
              },
              [](cairo_t* cr, int, int) {
                Pose v{.yaw = -0.35, .tilt = -0.08,
                       .face = {.eyeOpen = 0.8, .mouth = 0.5, .blush = 0.5, .tears = 0.35, .look = -0.7},
                       .arm = {ArmPose{.lift = 0.35, .bend = 1.9}, ArmPose{.lift = 0.15, .bend = 0.2}}};
                Portrait(cr, kVesna, 455, 168, 42, v);
                Pose l{.yaw = 0.4, .tilt = 0.1,
                       .face = {.smileEyes = 1, .mouth = 1, .mouthOpen = 0.5},
                       .arm = {ArmPose{.lift = 1.7, .bend = 0.5, .hand = Hand::kOpen},
                               ArmPose{.lift = 1.6, .bend = 0.4, .hand = Hand::kOpen}},
                       .wings = true, .flap = 0.3, .sway = 0.3};
                Portrait(cr, kLise, 190, 140, 46, l);
              },
              SkyTint(kRoseMorning)};
    // ---- C: an anchor for two (noon)
    case 31:
      // A voice from the heart of the ship; the two small before it.
      return {[](cairo_t* cr, int w, int h, uint32_t seed) {
                Space(cr, w, h, kCoreCyan, seed);
                CoreChamber(cr, h, 320, 140, Hex(0x8af0ff), 420, seed);
                Core(cr, 320, 140, 52, Hex(0x8af0ff), 0, seed);
              },
              [](cairo_t* cr, int, int) {
                Flyer(cr, kLise, 190, 226, 1.4, Flying(0.2, 0.5));
                Flyer(cr, kVesna, 450, 232, 1.4, Flying(-0.2, 0.7));
              },
              kSpaceTint};
    case 32:
      // "A trial...?" Vesna, stunned, over Lise's shoulder.
      return {[](cairo_t* cr, int w, int h, uint32_t seed) {
                Space(cr, w, h, kCoreCyan, seed + 1);
                CoreChamber(cr, h, 330, 70, Hex(0x8af0ff), 300, seed);
                Core(cr, 330, 70, 24, Hex(0x8af0ff), 0, seed);
              },
              [](cairo_t* cr, int, int) {
                Pose v{.yaw = -0.45, .tilt = 0.05,
                       .face = {.eyeOpen = 1.3, .brow = 0.9, .browRaise = 0.5, .mouthOpen = 0.35,
                                .sweat = 0.6, .look = -0.8},
                       .arm = {ArmPose{.lift = 0.5, .bend = 1.7, .hand = Hand::kOpen},
                               ArmPose{.lift = 0.15, .bend = 0.3}}};
                Portrait(cr, kVesna, 440, 140, 46, v);
                Pose l{.face = {}, .arm = {ArmPose{.lift = 0.25, .bend = 0.2}, ArmPose{.lift = 0.2, .bend = 0.3}},
                       .wings = true, .flap = 0.75, .sway = -0.3};
                BackView(cr, kLise, 150, 225, 66, l);
              },
              kSpaceTint};
    case 33:
      // Their hands on the heart; the isles climb.
      return {[](cairo_t* cr, int w, int h, uint32_t seed) {
                Sky(cr, w, h, kNoon, seed);
                IslandsFar(cr, w, seed, kNoon, false);
                CloudSea(cr, h, 240, kNoon, seed + 7);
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
                  Island(cr, x, y, 60, seed + 20 + i, HazeOf(kNoon), 0.15, true, false);
                }
                Core(cr, 320, 112, 13, Hex(0x9af0ff), 0, seed);
              },
              [](cairo_t* cr, int, int) {
                CharaPose reach = Flying(0.2, 0.35);
                reach.reach = 1;
                Flyer(cr, kLise, 272, 124, 1.7, reach);
                Flyer(cr, kVesna, 368, 124, 1.7, reach, 0, true);
                // The heart lights up under their hands.
                AddGlow(cr, 320, 116, 70, Hex(0xbff8ff), 0.6);
                AddGlow(cr, 320, 116, 16, {1, 1, 1}, 0.9);
              },
              SkyTint(kNoon)};
    case 34:
      // Island by island, making amends; Lise at her side, Garrod with the cargo.
      return {[](cairo_t* cr, int w, int h, uint32_t seed) {
                Sky(cr, w, h, kNoon, seed);
                Village(cr, w, h, kNoon, {Hex(0xb8d4f0), 1.0, false}, seed);
              },
              [](cairo_t* cr, int, int) {
                Pose g{.yaw = -0.3,
                       .face = {.browRaise = 0.2, .mouth = 0.7, .look = -0.8},
                       .arm = {ArmPose{.lift = 0.45, .bend = 1.75, .hand = Hand::kOpen},
                               ArmPose{.lift = 0.45, .bend = 1.75, .hand = Hand::kOpen}}};
                Portrait(cr, kGarrod, 530, 150, 36, g);
                Pt a = HandAt(kGarrod, 530, 150, 36, g, 0), b = HandAt(kGarrod, 530, 150, 36, g, 1);
                Crate(cr, (a.x + b.x) / 2, (a.y + b.y) / 2 - 18, 36);
                Pose v{.yaw = 0.1, .tilt = 0.12, .nod = 1.0,
                       .face = {.eyeOpen = 0.05, .brow = 0.6, .mouth = -0.2},
                       .arm = {ArmPose{.lift = 0.15, .bend = 1.4}, ArmPose{.lift = 0.15, .bend = 1.4}}};
                Portrait(cr, kVesna, 300, 175, 38, v);
                Pose l{.yaw = 0.35,
                       .face = {.brow = 0.4, .mouth = 0.4, .look = 0.9},
                       .arm = {ArmPose{.lift = 0.2, .bend = 0.3},
                               ArmPose{.lift = 0.7, .bend = 0.4, .hand = Hand::kOpen}},
                       .wings = true, .flap = 0.5};
                Portrait(cr, kLise, 135, 160, 40, l);
              },
              SkyTint(kNoon)};
    case 35:
      // Side by side in the patrol's colours: what lies beyond the star sea?
      return {[](cairo_t* cr, int w, int h, uint32_t seed) {
                Sky(cr, w, h, kNoon, seed + 2);
                IslandsFar(cr, w, seed, kNoon, false);
                CloudSea(cr, h, 230, kNoon, seed + 7);
              },
              [](cairo_t* cr, int, int) {
                Pose v{.yaw = 0.45, .tilt = 0.06,
                       .face = {.brow = 0.3, .mouth = 0.5, .look = 1},
                       .arm = {ArmPose{.lift = 0.2, .bend = 0.4}, ArmPose{.lift = 0.3, .bend = 1.4}},
                       .wings = true, .flap = 0.6, .sway = 0.5};
                Portrait(cr, VesnaInUniform(), 200, 160, 42, v);
                Pose l{.yaw = 0.2, .tilt = -0.05, .nod = -0.2,
                       .face = {.mouth = 0.9, .mouthOpen = 0.3, .look = 0.4},
                       .arm = {ArmPose{.lift = 0.2, .bend = 0.3},
                               ArmPose{.lift = 2.55, .bend = 0.15, .hand = Hand::kPoint}},
                       .wings = true, .flap = 0.2, .sway = 0.5};
                Portrait(cr, kLise, 425, 150, 46, l);
              },
              SkyTint(kNoon)};
    // ---- D: course for the star sea (violet)
    case 41:
      // One stroke across the star sea; her rival laughs and gives up.
      return {[](cairo_t* cr, int w, int h, uint32_t seed) {
                DeepSpace(cr, w, h, kVioletDeep, seed);
                Slash(cr, Lighten(kStarViolet.top, 0.4));
              },
              [](cairo_t* cr, int, int) {
                CharaPose v = Flying(0, 0.5);
                v.laugh = 1;
                Flyer(cr, kVesna, 525, 105, 1.9, v);
                Pose l{.yaw = 0.35, .tilt = 0.05,
                       .face = {.brow = -0.5, .mouth = -0.1, .look = 0.8},
                       .arm = {ArmPose{.lift = 0.2, .bend = 0.4},
                               ArmPose{.lift = 1.1, .bend = -0.25, .hand = Hand::kFist}},
                       .wings = true, .flap = 0.15, .sway = 0.8};
                Portrait(cr, kLise, 170, 150, 50, l);
                Pt hand = HandAt(kLise, 170, 150, 50, l, 1);
                HeldSword(cr, {hand.x - 8, hand.y - 6}, 0.35, 150, kLise);
              },
              kSpaceTint};
    case 42:
      // The old ship opens its eye.
      return {[](cairo_t* cr, int w, int h, uint32_t seed) {
                DeepSpace(cr, w, h, kShipDeep, seed);
                AncientShip(cr, w, 230, seed);
                Core(cr, 560, 200, 26, Lighten(kStarViolet.top, 0.3), 2, seed);
              },
              [](cairo_t*, int, int) {}, kSpaceTint};
    case 43:
      // Every course the heart knows, back to the star their forebears left.
      return {[](cairo_t* cr, int w, int h, uint32_t seed) {
                SpaceLook look = kRouteDeep;
                Pt star = RouteStops(90, 250, seed).back();
                look.lx = star.x;
                look.ly = star.y;
                DeepSpace(cr, w, h, look, seed);
                Routes(cr, w, h, 90, 250, seed);
              },
              [](cairo_t* cr, int, int) {
                Flyer(cr, kLise, 96, 196, 2.3, Flying(0.3));
                Flyer(cr, kVesna, 196, 218, 2.2, Flying(0.3, 0.6));
              },
              kSpaceTint};
    case 44:
      // The council argues into the night. "What a patient ship."
      return {[](cairo_t* cr, int w, int h, uint32_t seed) {
                Sky(cr, w, h, kVioletNight, seed);
                Village(cr, w, h, kVioletNight, {Hex(0x3a2e66), 0.0, true}, seed);
              },
              [](cairo_t* cr, int, int) {
                Pose l{.yaw = 0.4, .tilt = 0.12,
                       .face = {.smileEyes = 1, .mouth = 1, .mouthOpen = 0.5},
                       .arm = {ArmPose{.lift = 0.35, .bend = 2.3, .hand = Hand::kRelaxed},
                               ArmPose{.lift = 0.2, .bend = 0.4}}};
                Portrait(cr, kLise, 150, 175, 34, l);
                Pose v{.yaw = -0.25, .tilt = 0.15,
                       .face = {.eyeOpen = 0.55, .brow = 0.4, .mouth = 0.5, .look = -0.3},
                       .arm = {ArmPose{.lift = 0.5, .bend = -1.6, .wrist = 0.6, .hand = Hand::kOpen},
                               ArmPose{.lift = 0.5, .bend = -1.6, .wrist = 0.6, .hand = Hand::kOpen}}};
                Portrait(cr, kVesna, 410, 150, 46, v);
              },
              SkyTint(kVioletNight)};
    case 45:
      // The flying boat rebuilt as a survey airship.
      return {[](cairo_t* cr, int w, int h, uint32_t seed) {
                Sky(cr, w, h, kVioletDawn, seed);
                CloudSea(cr, h, 250, kVioletDawn, seed + 7);
                Airship(cr, 262, 132, 460, -0.11, kVioletDawn.sun, kVioletDawn.cloudShade, true);
              },
              [](cairo_t* cr, int, int) {
                Pose g{.yaw = -0.4,
                       .face = {.browRaise = 0.3, .mouth = 1, .mouthOpen = 0.5, .look = -0.6},
                       .arm = {ArmPose{.lift = 2.3, .bend = 0.1, .hand = Hand::kPoint},
                               ArmPose{.lift = 0.25, .bend = 1.0}}};
                Portrait(cr, kGarrod, 540, 175, 44, g);
              },
              SkyTint(kVioletDawn)};
    default:
      // Two pairs of wings over the star sea.
      return {[](cairo_t* cr, int w, int h, uint32_t seed) {
                DeepSpace(cr, w, h, kNewHome, seed);
                // The far star they steer for, and the wake of their flight toward it.
                GuideStar(cr, 575, 58, 150, 70, 0.35, 0.35);
                Trail(cr, 120, 300, 250, 200, Lighten(kStarViolet.top, 0.5));
                Trail(cr, 290, 270, 420, 170, Lighten(kStarViolet.mid, 0.5));
              },
              [](cairo_t* cr, int, int) {
                Flyer(cr, kLise, 250, 160, 3.2, Flying(0.3));
                Flyer(cr, VesnaInUniform(), 420, 130, 3.0, Flying(0.3, 0.6));
              },
              kSpaceTint};
  }
}

// The scene's own light on the figures: a rim on every edge of the figures' layer that faces
// the light at (dx, dy) (a unit step toward it), as the window behind the accused or the
// shattering core would throw. It lights the silhouette only, so the models stay as they are.
struct SceneRim {
  double dx, dy;
  Rgb color;
  double alpha;
};

std::vector<SceneRim> RimsFor(int route, int number) {
  switch (route * 10 + number) {
    case 11: return {{1, -0.4, Hex(0xffc890), 0.5}};                              // her wake, the core
    case 14: return {{1, -0.2, Hex(0xffc080), 0.55}};                             // the low sun
    case 15: return {{-0.5, 0.85, Hex(0xffe0b8), 0.6}};                           // dawn, below her
    case 21: return {{0.7, -0.7, Hex(0xffa0c0), 0.75}};                            // the core bursting
    case 22: return {{-0.8, -0.6, Hex(0xcfe4ff), 0.7}, {0.8, -0.6, Hex(0xcfe4ff), 0.7}};  // the window
    case 32: return {{0, -1, Hex(0x9af0ff), 0.45}};                               // the core above
    case 41: return {{0.2, -1, Hex(0xe4d8ff), 0.45}};                             // the stroke
    case 43: return {{0.9, -0.4, Hex(0xd8e8ff), 0.4}};                            // the guide star
    case 44: return {{0.7, -0.7, Hex(0xd8d0ff), 0.35}};                           // the moon
    case 46: return {{0.8, -0.6, Hex(0xffe8c8), 0.5}};                            // the far star
    default: return {};
  }
}

// The light the scene leaves on the figures' faces and fronts: white by day; dimmer and cooler
// where the light is behind them (the hall) or it is night (the moon).
Rgb FillFor(int route, int number) {
  switch (route * 10 + number) {
    case 14: return Hex(0xf4dcd0);  // dusk, the sun behind the boat
    case 22: return Hex(0xc8d2e8);  // the window behind her
    case 44: return Hex(0xb4acd8);  // night
    default: return {1, 1, 1};
  }
}

void LightFigures(cairo_surface_t* layer, Rgb fill, const std::vector<SceneRim>& rims) {
  if (rims.empty() && fill.r == 1 && fill.g == 1 && fill.b == 1) return;
  cairo_surface_flush(layer);
  Pixels px(layer);
  std::vector<uint32_t> src(static_cast<size_t>(px.w) * px.h);
  for (int y = 0; y < px.h; ++y)
    for (int x = 0; x < px.w; ++x) src[static_cast<size_t>(y) * px.w + x] = px.Row(y)[x];
  auto alphaAt = [&](double fx, double fy) {
    int x = static_cast<int>(std::lround(fx)), y = static_cast<int>(std::lround(fy));
    if (x < 0 || y < 0 || x >= px.w || y >= px.h) return 0.0;
    return (src[static_cast<size_t>(y) * px.w + x] >> 24) / 255.0;
  };
  for (int y = 0; y < px.h; ++y) {
    uint32_t* row = px.Row(y);
    for (int x = 0; x < px.w; ++x) {
      uint32_t v = src[static_cast<size_t>(y) * px.w + x];
      double a = (v >> 24) / 255.0;
      if (a <= 0) continue;
      double r = ((v >> 16) & 255) / 255.0 * fill.r, g = ((v >> 8) & 255) / 255.0 * fill.g,
             b = (v & 255) / 255.0 * fill.b;
      for (const SceneRim& rim : rims) {
        // Two depths, so the rim is bright at the edge and softens inward.
        double edge = 0.6 * (1 - alphaAt(x + rim.dx * 1.5, y + rim.dy * 1.5)) +
                      0.4 * (1 - alphaAt(x + rim.dx * 3.5, y + rim.dy * 3.5));
        double k = Clamp01(edge) * rim.alpha * a;
        r += (rim.color.r * a - r) * k;
        g += (rim.color.g * a - g) * k;
        b += (rim.color.b * a - b) * k;
      }
      auto c = [](double t) { return static_cast<uint32_t>(std::lround(Clamp01(t) * 255)); };
      row[x] = (v & 0xFF000000u) | (c(r) << 16) | (c(g) << 8) | c(b);
    }
  }
  cairo_surface_mark_dirty(layer);
}

void EndingPicture(cairo_t* cr, int w, int h, int route, int number) {
  uint32_t seed = 500 + route * 20 + number;
  Page page = PageFor(route, number);
  page.scenery(cr, w, h, seed);
  // The text's scrim darkens the scenery fully; the figures, drawn on their own layer, take
  // a lighter share of it so they keep their colour where they cross the text rows.
  TextScrim(cr, w, h, page.tint, 0.74);
  cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* fc = cairo_create(layer);
  page.figures(fc, w, h);
  cairo_surface_flush(layer);
  LightFigures(layer, FillFor(route, number), RimsFor(route, number));
  cairo_set_operator(fc, CAIRO_OPERATOR_ATOP);
  TextScrim(fc, w, h, page.tint, 0.45);
  cairo_destroy(fc);
  cairo_set_source_surface(cr, layer, 0, 0);
  cairo_paint(cr);
  cairo_surface_destroy(layer);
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
