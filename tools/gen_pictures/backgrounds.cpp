// Play-field backgrounds: the stage-1 sky over land (two wrapping layers), the long stage-2
// fortress strip with the head's platform, the tunnel, deep space, the extra boss's layer,
// and the drifting debris.
#include <algorithm>
#include <vector>

#include "canvas.h"
#include "enemy_parts.h"
#include "figure_parts.h"
#include "pictures.h"

namespace gen {

namespace {


// ------------------------------------------------------------------ stage 1: land and clouds
// The game lays the fast layer over the slow one at about 82 % opacity, so the fast layer
// carries the scene: green land far below with small clouds drifting over it, each cloud's
// shadow cast to the lower right (the light is upper left) so the gap between them tells
// the height. The slow layer shows through faintly as high haze and the broad shadows of
// clouds far above, moving at its own pace. The same two layers lie under the additive space
// layers later, so the land stays in the lower half of the brightness range. Both tile every
// 480 rows.

// Small fair-weather clouds: 0 clear .. 1 solid.
double CloudCover(double x, double y) {
  double d = Fbm(x / 80.0, y / 80.0, 31, 5, 0, 6);
  double cluster = Fbm(x / 240.0 + 3, y / 240.0, 33, 2, 0, 2);
  return Smooth(0.57, 0.7, d + (cluster - 0.5) * 0.5);
}

void LandLayer(cairo_t* cr, int w, int h) {
  Pixels px(cairo_get_target(cr));
  const double period = 480.0;
  const Rgb fields[] = {Hex(0x5f8f3a), Hex(0x7aa648), Hex(0x4a7a34), Hex(0x8a9a52), Hex(0x6e9440),
                        Hex(0x557e30), Hex(0x9aa25a)};
  for (int y = 0; y < px.h; ++y) {
    uint32_t* row = px.Row(y);
    for (int x = 0; x < px.w; ++x) {
      double u = x / 80.0, v = y / 80.0;  // 6 lattice cells per period
      double terrain = Fbm(u, v, 11, 5, 0, 6);
      // Relief: the land's slope lit from the upper left.
      double slope = Fbm(u + 0.03, v + 0.03, 11, 5, 0, 6) - Fbm(u - 0.03, v - 0.03, 11, 5, 0, 6);
      double relief = Clamp01(0.5 - slope * 9);
      double rx = 210 + 110 * std::sin(y / period * kTau) + 26 * std::sin(y / period * kTau * 3 + 1);
      double riverD = std::fabs(x - rx);
      // Field patchwork, rows of 20 (24 to a period), warped to the lie of the land.
      double wx = (Fbm(x / 40.0, y / 40.0, 15, 2, 0, 12) - 0.5) * 30;
      double wy = (Fbm(x / 40.0 + 7, y / 40.0, 16, 2, 0, 12) - 0.5) * 20;
      double gy = (y + wy) / 20.0;
      int cyi = static_cast<int>(std::floor(gy));
      int cyw = ((cyi % 24) + 24) % 24;
      double gx = (x + wx + Hash01(static_cast<uint32_t>(cyw), 7, 5) * 22) / 22.0;
      int cxi = static_cast<int>(std::floor(gx));
      double patch = Hash01(static_cast<uint32_t>(cxi), static_cast<uint32_t>(cyw), 5);
      Rgb field = fields[static_cast<int>(patch * 7) % 7];
      // Furrows in some fields, and hedgerows along the field edges.
      double fxl = gx - cxi, fyl = gy - cyi;
      if (patch > 0.5) field = Scale(field, 0.92 + 0.08 * std::sin((x + y * 0.3) * 1.6));
      double hedge = std::min({fxl * 22, (1 - fxl) * 22, fyl * 20, (1 - fyl) * 20});
      if (hedge < 1.3) field = Mix(field, Hex(0x23451e), 0.75);
      // Woods on the high ground, tree crowns in clumps.
      double crowns = Fbm(u * 8, v * 8, 13, 3, 0, 48);
      Rgb forest = Mix(Hex(0x13301a), Hex(0x2e5a28), crowns);
      double wood = Smooth(0.53, 0.58, terrain);
      Rgb ground = Mix(field, forest, wood);
      ground = Scale(ground, 0.46 + 0.3 * relief);
      ground = Scale(ground, 0.8 + 0.3 * Fbm(u * 2, v * 2, 14, 3, 0, 12));
      // Lakes in the hollows with sandy margins; the river with its banks.
      double lake = Smooth(0.355, 0.335, terrain);
      ground = Mix(ground, Hex(0x8c8a62), Smooth(0.375, 0.36, terrain) * (1 - lake) * 0.6);
      Rgb water = Mix(Hex(0x1c4a66), Hex(0x3a7898), Clamp01(0.5 + (x - y * 0.2) / 900.0));
      ground = Mix(ground, water, lake);
      ground = Mix(ground, Hex(0x8c8a62), Smooth(7.5, 5.5, riverD) * 0.7);
      ground = Mix(ground, Mix(water, Hex(0x6aa8c0), Smooth(3, 0, riverD) * 0.4), Smooth(5, 3.8, riverD));
      // Cloud shadows (cast to the lower right), then the clouds.
      double shadow = CloudCover(x - 26, y - 34);
      ground = Scale(ground, 1 - 0.5 * shadow);
      double cover = CloudCover(x, y);
      if (cover > 0) {
        // Billowed tops lit from the upper left, shaded bellies on the lower right.
        double billow = Fbm(x / 14.0, y / 14.0, 38, 3, 0, 34) - 0.5;
        double lit = Clamp01(0.5 + (CloudCover(x + 5, y + 5) - CloudCover(x - 5, y - 5)) * 1.2 +
                             billow * 1.1 - (1 - cover) * 0.2);
        Rgb cloud = Mix(Hex(0x4a566c), Hex(0xdce4ee), lit * lit * (3 - 2 * lit));
        ground = Mix(ground, cloud, cover * 0.95);
      }
      row[x] = PackOpaque(ground.r, ground.g, ground.b);
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
  (void)w;
  (void)h;
}

// The slow layer: high haze in long streaks and the broad shadows of clouds far above. Only
// a fifth of it shows, as a slow wash of light and shade over the land.
void HighHaze(cairo_t* cr, int w, int h) {
  Pixels px(cairo_get_target(cr));
  for (int y = 0; y < px.h; ++y) {
    uint32_t* row = px.Row(y);
    for (int x = 0; x < px.w; ++x) {
      double broad = Fbm(x / 160.0, y / 160.0, 36, 4, 0, 3);
      double streak = Fbm(x / 220.0, y / 30.0, 37, 3, 0, 16);
      Rgb c = Mix(Hex(0x04080c), Hex(0x2a3e50), Smooth(0.35, 0.7, broad));
      c = Mix(c, Hex(0x8a9cb0), Smooth(0.55, 0.8, streak) * 0.6);
      row[x] = PackOpaque(c.r, c.g, c.b);
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
  (void)w;
  (void)h;
}

// ------------------------------------------------------------------ the fortress strip
// One coordinate Y runs over the whole structure from the tunnel down to strip A's bottom:
// base rows are Y -960..-1, strip B rows 0..3779, strip A rows 3780..4779.
constexpr int kBaseTop = -960;
constexpr int kStripBRows = 3780;
constexpr int kStripARows = 1000;
constexpr int kStripEnd = kStripBRows + kStripARows;  // 4780
constexpr double kHeadX = 199, kHeadY = -960 + 475;   // the head's centre on the base

const Rgb kSteel = Hex(0x56627a), kSteelLight = Hex(0x9aa8c0), kSteelDark = Hex(0x1a2030),
          kCyan = Hex(0x5ad8ff);
// The fortress's warm lights and painted markings keep clear of every bullet colour (the
// small bullets are yellow, amber and orange): its lamps burn a pale mint, its hazard paint
// is bone white.
const Rgb kAmber = Hex(0xa8f0d0), kPaint = Hex(0xc8c4b8);

// Opacity of strip A: the fortress's ragged leading edge fades into open sky.
double EdgeAlpha(double x, double Y) {
  double edge = 4200 + 70 * std::sin(x / 400.0 * kTau * 1.5) + 50 * Fbm(x / 40.0, 3, 41, 3);
  // A prow: the centre reaches further down.
  edge += 260 * std::exp(-std::pow((x - 200) / 120.0, 2.0));
  return Clamp01((edge - Y) / 6.0 + 0.5);
}

// Deck of the hull at (x, Y). The hull changes its deck every 640 rows (plates, open
// grating over a lower level, or ribbed armour), with broad light and dark patches, so the
// long scroll never shows the same plate twice in a row.
Rgb HullTexture(double x, double Y) {
  int zone = static_cast<int>(std::floor(Y / 640.0));
  int deck = static_cast<int>(Hash01(static_cast<uint32_t>(zone + 64), 9, 3) * 3);
  double broad = 0.85 + 0.3 * Fbm(x / 260.0, Y / 260.0, 44, 3);
  double grime = Fbm(x / 30.0, Y / 30.0, 43, 4);
  Rgb c;
  if (deck == 1) {
    // Grating: a lattice of bars over a dim lower level with its own girders.
    double gx = std::fmod(x, 12.0), gy = std::fmod(Y + 6400, 12.0);
    bool bar = gx < 3 || gy < 3;
    double lower = Fbm(x / 50.0, Y / 50.0, 45, 3);
    Rgb below = Scale(Mix(Hex(0x0a0e16), Hex(0x1a2232), lower), std::fmod(Y + 6400, 96.0) < 10 ? 1.6 : 1.0);
    c = bar ? Scale(Mix(kSteel, kSteelLight, 0.15), 0.7 * (gx < 1 || gy < 1 ? 1.25 : 1.0)) : below;
  } else if (deck == 2) {
    // Ribbed armour running along the hull, lit on each rib's left flank.
    double rx = std::fmod(x, 14.0);
    c = Scale(Mix(kSteel, kSteelLight, 0.2), 0.62);
    if (rx < 3) c = Lighten(c, 0.15);
    else if (rx > 10) c = Scale(c, 0.6);
    if (std::fmod(Y + 6400, 160.0) < 2) c = Scale(c, 0.45);  // armour segment joints
  } else {
    // Plates: rows of 48, columns of varying width per row.
    int band = static_cast<int>(std::floor(Y / 48.0));
    double colW = 36 + 20 * Hash01(static_cast<uint32_t>(band), 1, 3);
    double shift = Hash01(static_cast<uint32_t>(band), 2, 3) * colW;
    double fx = (x + shift) / colW;
    int col = static_cast<int>(std::floor(fx));
    double lx = fx - col, ly = Y / 48.0 - band;
    double tone = Hash01(static_cast<uint32_t>(col), static_cast<uint32_t>(band), 4);
    c = Scale(Mix(kSteel, kSteelLight, 0.1 + 0.3 * tone), 0.72);
    // Bevel: light top-left edge, dark bottom-right edge, dark seams.
    double e = std::min({lx, 1 - lx}) * colW, f = std::min({ly, 1 - ly}) * 48;
    if (e < 1.2 || f < 1.2) c = Scale(c, 0.45);
    else if (lx * colW < 3 || ly * 48 < 3) c = Lighten(c, 0.18);
    else if ((1 - lx) * colW < 3 || (1 - ly) * 48 < 3) c = Scale(c, 0.75);
  }
  c = Scale(c, (0.7 + 0.45 * grime) * broad);
  // Bulkhead between decks: a raised band with its shadow below.
  double j = std::fmod(Y + 6400, 640.0);
  if (j < 8) c = Scale(Mix(kSteel, kSteelLight, 0.4), j < 2 ? 1.0 : 0.8);
  else if (j < 16) c = Scale(c, 0.5 + 0.06 * (j - 8));
  return c;
}

struct Feature {
  int kind;  // 0 trench, 1 dome, 2 pipe run, 3 vent block, 4 light row, 5 hatch, 6 hazard
  double x, y, w, h;
  uint32_t seed;
};

std::vector<Feature> MakeFeatures() {
  std::vector<Feature> f;
  Rng rng(2024);
  // Superstructure: towers along both sides, leaving a canyon down the middle, and now and
  // then a bridge across it.
  for (double y = 20; y < 4100; y += rng.Range(140, 260)) {
    double hgt = rng.Range(90, 240);
    double left = rng.Range(50, 150), right = rng.Range(250, 350);
    if (rng.Uniform() < 0.8) f.push_back({8, 0, y, left, hgt, rng.Next()});
    if (rng.Uniform() < 0.8) f.push_back({8, right, y + rng.Range(-40, 40), 400 - right, hgt, rng.Next()});
    if (rng.Uniform() < 0.25) f.push_back({8, left - 10, y + hgt * 0.4, right - left + 20, 36, rng.Next()});
  }
  // Along strip B and A's solid part, a section every 180 rows.
  for (double y = 60; y < 4150; y += rng.Range(150, 230)) {
    int kind = static_cast<int>(rng.Range(0, 7));
    double x = rng.Range(40, 360);
    double w = 0, h = 0;
    switch (kind) {
      case 0: w = rng.Range(30, 50); h = rng.Range(160, 320); x = rng.Uniform() < 0.5 ? 70 : 330; break;
      case 1: w = h = rng.Range(50, 90); break;
      case 2: w = rng.Range(200, 380); h = 16; x = rng.Range(10, 400 - w); break;
      case 3: w = rng.Range(60, 110); h = rng.Range(60, 100); break;
      case 4: w = 10; h = rng.Range(200, 400); x = 200; break;
      case 5: w = rng.Range(70, 110); h = w * 0.7; break;
      default: w = 400; h = 22; x = 0; break;
    }
    f.push_back({kind, x, y, w, h, rng.Next()});
  }
  // Outposts floating ahead of the fortress's edge in strip A.
  for (int i = 0; i < 7; ++i) {
    f.push_back({7, rng.Range(40, 360), rng.Range(4330, 4720), rng.Range(30, 54), 0, rng.Next()});
  }
  return f;
}

void DrawFeature(cairo_t* cr, const Feature& f) {
  Rng rng(f.seed);
  switch (f.kind) {
    case 0: {  // trench: a channel down to a lower deck, its right wall lit
      double x0 = f.x - f.w / 2, x1 = f.x + f.w / 2;
      cairo_rectangle(cr, x0, f.y, f.w, f.h);
      FillHorizontal(cr, x0, x1, Hex(0x06080e), Hex(0x121824));
      cairo_rectangle(cr, x1 - 7, f.y, 7, f.h);
      FillHorizontal(cr, x1 - 7, x1, Hex(0x2a3244), Hex(0x5a6680));
      cairo_rectangle(cr, x0, f.y, 5, f.h);
      SetColor(cr, Hex(0x04060a));
      cairo_fill(cr);
      cairo_rectangle(cr, x0, f.y, f.w, 10);
      FillVertical(cr, f.y, f.y + 10, Hex(0x000000), Hex(0x000000), 0.5);
      for (double y = f.y + 18; y < f.y + f.h - 16; y += 30) {  // guide strips on the floor
        cairo_rectangle(cr, f.x - 1.5, y, 3, 12);
        SetColor(cr, kAmber, 0.45);
        cairo_fill(cr);
      }
      break;
    }
    case 1: {  // reactor dome
      double r = f.w / 2;
      cairo_arc(cr, f.x, f.y + r, r + 6, 0, kTau);
      SetColor(cr, kSteelDark);
      cairo_fill(cr);
      cairo_arc(cr, f.x, f.y + r, r, 0, kTau);
      FillRadial(cr, f.x - r * 0.35, f.y + r * 0.65, r * 1.3, Lighten(kSteelLight, 0.3), kSteel);
      for (int i = 0; i < 8; ++i) {
        double a = i * kTau / 8;
        cairo_move_to(cr, f.x + std::cos(a) * r * 0.3, f.y + r + std::sin(a) * r * 0.3);
        cairo_line_to(cr, f.x + std::cos(a) * r, f.y + r + std::sin(a) * r);
      }
      SetColor(cr, kSteelDark, 0.5);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
      cairo_arc(cr, f.x, f.y + r, r * 0.3, 0, kTau);  // a lens set in the dome
      SetColor(cr, Hex(0x0a1420));
      cairo_fill_preserve(cr);
      SetColor(cr, kCyan, 0.5);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      break;
    }
    case 2: {  // pipe run
      for (int i = 0; i < 3; ++i) {
        double y = f.y + i * 9;
        cairo_rectangle(cr, f.x, y, f.w, 7);
        FillVertical(cr, y, y + 7, kSteelLight, kSteelDark);
      }
      for (double x = f.x + 20; x < f.x + f.w; x += 60) {
        cairo_rectangle(cr, x, f.y - 2, 8, 29);
        FillHorizontal(cr, x, x + 8, kSteelDark, kSteel);
      }
      break;
    }
    case 3: {  // vent block with glowing slats
      RoundRect(cr, f.x - f.w / 2, f.y, f.w, f.h, 4);
      SetColor(cr, kSteelDark);
      cairo_fill(cr);
      for (double y = f.y + 6; y < f.y + f.h - 4; y += 8) {
        cairo_rectangle(cr, f.x - f.w / 2 + 5, y, f.w - 10, 3);
        SetColor(cr, Mix(kAmber, Hex(0x5ad8b0), rng.Uniform()), 0.55);
        cairo_fill(cr);
      }
      break;
    }
    case 4: {  // runway: a painted centre line and dim edge dashes
      for (double y = f.y; y < f.y + f.h; y += 24) {
        for (int side = -1; side <= 1; side += 2) {
          cairo_rectangle(cr, f.x + side * 40 - 1.5, y, 3, 10);
        }
      }
      SetColor(cr, kCyan, 0.35);
      cairo_fill(cr);
      cairo_rectangle(cr, f.x - 2, f.y, 4, f.h);
      SetColor(cr, Hex(0xd0d8e0), 0.3);
      cairo_fill(cr);
      break;
    }
    case 5: {  // hangar hatch
      RoundRect(cr, f.x - f.w / 2, f.y, f.w, f.h, 5);
      FillVertical(cr, f.y, f.y + f.h, Hex(0x2a3244), Hex(0x141a26));
      cairo_move_to(cr, f.x, f.y + 3);
      cairo_line_to(cr, f.x, f.y + f.h - 3);
      SetColor(cr, Hex(0x0a0e16));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      for (int s = -1; s <= 1; s += 2) {
        for (double y = f.y + 8; y < f.y + f.h - 6; y += 10) {
          cairo_move_to(cr, f.x + s * 6, y);
          cairo_line_to(cr, f.x + s * (f.w / 2 - 6), y + 5);
        }
      }
      SetColor(cr, kPaint, 0.5);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
      break;
    }
    case 6: {  // hazard band
      cairo_save(cr);
      cairo_rectangle(cr, f.x, f.y, f.w, f.h);
      cairo_clip(cr);
      SetColor(cr, Hex(0x1a1c22));
      cairo_paint(cr);
      for (double x = -30; x < f.w + 30; x += 24) {
        double pts[] = {x, f.y, x + 12, f.y, x + 12 + f.h, f.y + f.h, x + f.h, f.y + f.h};
        Polygon(cr, pts, 4);
      }
      SetColor(cr, kPaint, 0.6);
      cairo_fill(cr);
      cairo_restore(cr);
      break;
    }
    case 7: {  // floating outpost
      double r = f.w / 2;
      double oct[16];
      for (int i = 0; i < 8; ++i) {
        double a = i * kTau / 8 + kPi / 8;
        oct[2 * i] = f.x + std::cos(a) * r;
        oct[2 * i + 1] = f.y + std::sin(a) * r;
      }
      Glow(cr, f.x + 6, f.y + 10, r * 1.4, {0, 0, 0}, 0.35);  // shadow on the land
      Polygon(cr, oct, 8);
      FillRadial(cr, f.x - r * 0.4, f.y - r * 0.4, r * 1.6, kSteelLight, kSteel);
      Polygon(cr, oct, 8);
      SetColor(cr, kSteelDark);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
      cairo_arc(cr, f.x, f.y, r * 0.45, 0, kTau);
      SetColor(cr, kSteelDark);
      cairo_fill_preserve(cr);
      SetColor(cr, kAmber, 0.45);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
      break;
    }
    case 8: {  // raised superstructure block: shadow, front face and roof by its height
      double e = 10 + 22 * Hash01(f.seed, 3);
      cairo_rectangle(cr, f.x + e * 0.7, f.y + e * 0.9, f.w, f.h);
      SetColor(cr, {0, 0, 0}, 0.5);
      cairo_fill(cr);
      cairo_rectangle(cr, f.x, f.y + f.h, f.w, e * 0.45);  // the face towards the viewer
      FillVertical(cr, f.y + f.h, f.y + f.h + e * 0.45, Hex(0x2a3244), Hex(0x161c28));
      cairo_rectangle(cr, f.x, f.y, f.w, f.h);
      FillHorizontal(cr, f.x, f.x + f.w, Hex(0x7a88a4), Hex(0x4a566e));
      cairo_rectangle(cr, f.x + 1, f.y + 1, f.w - 2, f.h - 2);
      SetColor(cr, Hex(0xc8d4ea), 0.5);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
      // Panel lines and rows of small windows on the roof.
      for (double y = f.y + 16; y < f.y + f.h - 6; y += 22) {
        cairo_move_to(cr, f.x + 4, y);
        cairo_line_to(cr, f.x + f.w - 4, y);
      }
      SetColor(cr, Hex(0x2a3244), 0.6);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      for (double y = f.y + 8; y < f.y + f.h - 8; y += 22) {
        if (rng.Uniform() < 0.5) continue;
        for (double x = f.x + 8; x < f.x + f.w - 10; x += 7) {
          cairo_rectangle(cr, x, y, 4, 2);
        }
        SetColor(cr, rng.Uniform() < 0.5 ? kAmber : kCyan, 0.35);
        cairo_fill(cr);
      }
      // A roof fixture.
      if (f.w > 60 && f.h > 80) {
        double bx = f.x + f.w / 2, by = f.y + f.h / 2;
        RoundRect(cr, bx - 18, by - 24, 36, 48, 4);
        FillVertical(cr, by - 24, by + 24, Hex(0x3a4458), Hex(0x1a2030));
        for (double y = by - 18; y < by + 20; y += 6) {
          cairo_rectangle(cr, bx - 14, y, 28, 2);
        }
        SetColor(cr, Hex(0x8a98b0), 0.6);
        cairo_fill(cr);
      }
      break;
    }
    default:
      break;
  }
}

// The base: the head's platform, turret mounts, and the shaft mouth at its top.
void DrawBaseFeatures(cairo_t* cr) {
  // Cradle ring around the head.
  double hx = kHeadX, hy = kHeadY;
  cairo_arc(cr, hx, hy, 150, 0, kTau);
  SetColor(cr, kSteelDark);
  cairo_fill(cr);
  cairo_arc(cr, hx, hy, 142, 0, kTau);
  FillRadial(cr, hx, hy, 142, Hex(0x101420), Hex(0x3a4458));
  for (int i = 0; i < 24; ++i) {  // marker dashes round the rim
    double a = i * kTau / 24;
    cairo_move_to(cr, hx + std::cos(a) * 143, hy + std::sin(a) * 143);
    cairo_line_to(cr, hx + std::cos(a) * 149, hy + std::sin(a) * 149);
    SetColor(cr, i % 2 ? kAmber : kCyan, 0.5);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 6; ++i) {
    double a = i * kTau / 6 + kPi / 6;
    cairo_move_to(cr, hx + std::cos(a) * 110, hy + std::sin(a) * 110);
    cairo_line_to(cr, hx + std::cos(a) * 142, hy + std::sin(a) * 142);
  }
  SetColor(cr, Hex(0x606c84));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // Turret mounts where the boss's turrets stand (screen positions minus (120, 0), base row
  // = 339 + screen y).
  const double mounts[6][2] = {{108, 473}, {289, 473}, {142, 392}, {274, 392}, {70, 547}, {328, 547}};
  for (const auto& m : mounts) {
    double x = m[0], y = kBaseTop + m[1];
    cairo_arc(cr, x, y, 30, 0, kTau);
    SetColor(cr, kSteelDark);
    cairo_fill(cr);
    cairo_arc(cr, x, y, 26, 0, kTau);
    FillRadial(cr, x - 8, y - 8, 32, kSteelLight, kSteel);
    cairo_arc(cr, x, y, 26, 0, kTau);
    SetColor(cr, kPaint, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_set_dash(cr, (const double[]){6, 4}, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
  }
  // Heavy conduits from the cradle down to the deck.
  for (int s = -1; s <= 1; s += 2) {
    cairo_rectangle(cr, hx + s * 175 - 10, hy + 100, 20, 380);
    FillHorizontal(cr, hx + s * 175 - 10, hx + s * 175 + 10, kSteelDark, kSteelLight);
  }
}

// The tunnel seen from above: a floor far below in the middle, walls rising towards the
// viewer on both sides (foreshortened, brighter as they come nearer), ribbed bulkhead rings
// every 120 rows that widen up the walls, pipe runs along the walls and lamps in the bays.
// It is the fortress's underbelly, older than its decks: verdigris-green metal and pale
// lamps, apart from the blue steel above and from every bullet colour. Tiles every 960 rows.
const Rgb kTunLow = Hex(0x0c1614), kTunHigh = Hex(0x3c5a52), kTunRing = Hex(0x6a8a80),
          kTunLamp = Hex(0xa8ffd0), kTunLamp2 = Hex(0xe0f0ff);

Rgb TunnelTexture(double x, double Yt) {
  double yy = std::fmod(Yt + 960.0 * 4, 960.0);
  double dx = std::fabs(x - 200);
  bool right = x >= 200;
  double ring = std::fmod(yy, 120.0);
  int bay = static_cast<int>(yy / 120.0);
  double grime = Fbm(x / 30.0, yy / 30.0, 51, 4, 0, 32);
  double stain = Smooth(0.55, 0.75, Fbm(x / 70.0, yy / 70.0, 52, 3, 0, 14));
  constexpr double kFloorHalf = 128;
  Rgb c;
  if (dx < kFloorHalf) {
    // Floor: grating over a channel, a centre rail and two cable troughs, dim with distance.
    c = Scale(Mix(Hex(0x070c0c), Hex(0x142220), grime), 0.9);
    double gx = std::fmod(x + 400, 8.0), gy = std::fmod(yy, 8.0);
    if (dx > 20 && dx < 50 && (gx < 1.5 || gy < 1.5)) c = Mix(c, Hex(0x2a3c38), 0.7);
    if (dx < 10) {
      c = Mix(Hex(0x1e2e2c), Hex(0x3a5450), Smooth(10, 0, dx) * 0.7);
      if (std::fmod(yy, 40.0) < 2) c = Scale(c, 0.5);
    }
    for (double cx : {70.0, 104.0}) {
      double d = dx - cx;
      if (std::fabs(d) < 6) {
        // A bundle of three cables, each lit on its upper-left side.
        double t = std::fmod(d + 6, 4.0) / 4.0;
        c = Scale(Mix(Hex(0x1a2826), Hex(0x3e5a54), 1 - t), 0.9);
      }
    }
    // A service hatch in every third bay, on alternate sides: a recessed plate with a
    // bevel lit on its upper left and a painted edge.
    if (bay % 3 == 1 && right == (bay % 2 == 0)) {
      double hx = dx - 56, hy = ring - 40;
      if (hx >= 0 && hx < 40 && hy >= 0 && hy < 48) {
        double e = std::min({hx, 40 - hx, hy, 48 - hy});
        double lx = right ? hx : 40 - hx;  // the edge nearer the centre line faces the light
        c = Scale(Hex(0x1a2826), 0.9 + 0.2 * grime);
        if (e < 1.5) c = Hex(0x050808);
        else if (e < 3.5) c = (lx < 4 || hy < 4) ? Hex(0x4e6a62) : Hex(0x0c1412);
        else if (e < 5.5) c = Mix(c, kPaint, 0.25);
        if (std::fabs(hy - 24) < 1 && hx > 12 && hx < 28) c = Hex(0x0a1010);
      }
    }
    // Marker lamps along the foot of each wall.
    double hz = kFloorHalf - dx;
    if (hz < 8 && hz > 3 && std::fmod(yy, 40.0) < 4) c = Mix(c, kTunLamp, 0.6);
    c = Scale(c, 1 - 0.55 * Smooth(20, 0, hz));  // shadow where floor meets wall
    // Bulkhead rib across the floor: a lit top edge and a shadow below.
    if (ring < 6) c = Mix(Hex(0x1e302c), Hex(0x4e6c64), ring < 1.5 ? 1.0 : 0.3);
    else if (ring < 14) c = Scale(c, 0.55 + 0.05 * (ring - 6));
  } else {
    // Wall: depth 0 at the floor, 1 at the edge nearest the viewer.
    double wz = (dx - kFloorHalf) / (200 - kFloorHalf);
    double across = (dx - kFloorHalf);  // pixels up the wall
    // Looking ahead up the tunnel: each ring comes lower on the screen as it nears the viewer.
    ring = std::fmod(yy - 30 * wz + 960, 120.0);
    bay = static_cast<int>(std::fmod(yy - 30 * wz + 960, 960.0) / 120.0);
    double light = right ? 1.15 : 0.8;  // the right wall faces the light
    c = Scale(Mix(kTunLow, kTunHigh, 0.15 + 0.7 * wz), light * (0.85 + 0.3 * grime));
    c = Mix(c, Hex(0x2a3a20), stain * 0.35);  // old leaks
    // Two pipes running the length of the wall, round in section.
    for (double pc : {22.0, 31.0}) {
      double d = across - pc;
      if (std::fabs(d) < 3.6) {
        double t = (d / 3.6 + 1) / 2;  // 0 at the edge nearer the floor
        double shade = right ? 1 - t : t;
        c = Scale(Mix(Hex(0x1c2a26), Hex(0x6e8c80), 0.2 + 0.8 * shade), light);
        if (std::fmod(yy - 30 * wz + 960, 60.0) < 3) c = Scale(c, 0.55);  // pipe clamps
      }
    }
    // Lamp in each bay, alternating green and white, in its own glow.
    double lampZ = 12;
    double acrossL = std::fabs(across - lampZ);
    double along = std::fabs(ring - 64);
    Rgb lamp = bay % 2 == 0 ? kTunLamp : kTunLamp2;
    if (acrossL < 3 && along < 14) c = Mix(c, lamp, 0.9 * Smooth(14, 9, along));
    c = Mix(c, Scale(lamp, 0.4), std::exp(-(acrossL * acrossL + along * along * 0.25) / 90.0) * 0.7);
    // Props in the bays: a hatch, a vent grille breathing light, a junction box with its
    // cable, each lit from the upper left like the rest.
    double ax = across - 38, ay = ring - 34;
    if (bay % 4 == 1 && ax >= 0 && ax < 24 && ay >= 0 && ay < 62) {
      double e = std::min({ax, 24 - ax, ay, 62 - ay});
      c = Scale(Mix(kTunLow, kTunHigh, 0.5), light * 0.8);
      if (e < 1.5) c = Hex(0x040707);
      else if (e < 3) c = (ax < 3 || ay < 3) ? Scale(kTunRing, light) : Scale(kTunLow, 0.6);
      if (std::fabs(ay - 31) < 1.2 && ax > 8 && ax < 16) c = Scale(kTunRing, light * 1.2);
    } else if (bay % 4 == 2 && ax >= 0 && ax < 24 && ay >= 4 && ay < 56) {
      bool slat = std::fmod(ay, 6.0) < 3;
      c = slat ? Scale(Mix(kTunLow, kTunRing, 0.5), light) : Mix(Hex(0x040808), kTunLamp, 0.25);
      if (ax < 1.5 || ax > 22.5 || ay < 5.5 || ay > 54.5) c = Hex(0x040707);
    } else if (bay % 4 == 3) {
      if (ax >= 2 && ax < 20 && ay >= 14 && ay < 40) {
        double e = std::min({ax - 2, 20 - ax, ay - 14, 40 - ay});
        c = Scale(Mix(kTunLow, kTunRing, 0.6), light);
        if (e < 1.2) c = Hex(0x040707);
        else if (e < 2.5 && (ax < 5 || ay < 17)) c = Lighten(c, 0.2);
        if (std::fabs(ax - 11) < 2 && std::fabs(ay - 27) < 2) c = Mix(c, kTunLamp, 0.8);
      } else if (across < 40 && across > 2 && std::fabs(ring - 61) < 1.6) {
        c = Scale(Hex(0x101a18), light);  // the cable down to the floor
      }
    }
    // Ribbed bulkhead ring: wider and brighter up the wall, bolted.
    double thick = 6 + 16 * wz;
    if (ring < thick) {
      c = Scale(Mix(Hex(0x1a2a28), kTunRing, 0.25 + 0.6 * wz), light);
      if (ring < 1.5) c = Lighten(c, 0.2);
      if (ring > thick - 2) c = Scale(c, 0.6);
      if (std::fmod(across + 100, 9.0) < 2 && ring > 2 && ring < thick - 2) c = Lighten(c, 0.18);
    } else if (ring < thick + 6 + 6 * wz) {
      c = Scale(c, 0.6);
    }
    // The wall's near edge catches the most light.
    c = Mix(c, Scale(Hex(0x7a9a90), light), Smooth(0.9, 1.0, wz) * 0.4);
  }
  return c;
}

// Paints the fortress region Y0..Y0+h into the picture.
void FortressPixels(cairo_t* cr, int w, int h, int Y0, bool stripA) {
  Pixels px(cairo_get_target(cr));
  for (int y = 0; y < h; ++y) {
    uint32_t* row = px.Row(y);
    double Y = Y0 + y;
    for (int x = 0; x < w; ++x) {
      double a = stripA ? EdgeAlpha(x, Y) : 1.0;
      if (a <= 0) {
        // Open sky below the leading edge: the fortress's shadow on the clouds, cast to the
        // lower right, tells how high it flies.
        double shadow = 0.4 * EdgeAlpha(x - 28, Y - 40);
        row[x] = Pack(0.02, 0.03, 0.08, shadow);
        continue;
      }
      Rgb c = HullTexture(x, Y);
      // Darker edge strip along the leading edge.
      if (stripA) {
        double edgeDist = (EdgeAlpha(x, Y - 14) < 1.0) ? 1.0 : 0.0;
        if (edgeDist > 0) c = Mix(c, Hex(0xffb060), 0.35);
      }
      if (Y < 0) {
        // Base: radial panels around the head.
        double d = std::hypot(x - kHeadX, Y - kHeadY);
        c = Mix(c, Scale(c, 0.8), Smooth(150, 300, d) * 0.4);
        // The top rows turn into the shaft, continuing the tunnel picture above.
        c = Mix(c, TunnelTexture(x, Y + 1920), Smooth(-820, -960, Y));
      }
      row[x] = Pack(c.r, c.g, c.b, a);
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
}

// Darkens what is drawn (keeping its coverage) so the steel stays below the sprites and
// bullets in brightness. The fortress and the tunnel take the same amount, so the shaft
// joins the tunnel without a step.
constexpr double kSteelDim = 0.18;
void Dim(cairo_t* cr) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  SetColor(cr, Hex(0x04060c), kSteelDim);
  cairo_paint(cr);
  cairo_restore(cr);
}

void FortressPicture(cairo_t* cr, int w, int h, int Y0, bool stripA) {
  FortressPixels(cr, w, h, Y0, stripA);
  cairo_save(cr);
  cairo_translate(cr, 0, -Y0);
  if (stripA) {
    // Features stop at the leading edge: clip to the solid part.
    cairo_rectangle(cr, 0, Y0, w, h);
    cairo_clip(cr);
  }
  static const std::vector<Feature> features = [] {
    std::vector<Feature> v = MakeFeatures();
    std::stable_sort(v.begin(), v.end(),
                     [](const Feature& a, const Feature& b) { return (a.kind == 8) > (b.kind == 8); });
    return v;
  }();
  for (const Feature& f : features) {
    double top = f.y - 40, bottom = f.y + f.h + 40;
    if (bottom < Y0 || top > Y0 + h) continue;
    if (stripA && f.kind != 7) {
      // Keep features on the hull: skip those reaching beyond the edge.
      if (EdgeAlpha(f.x, f.y + f.h) < 1.0) continue;
    }
    DrawFeature(cr, f);
  }
  if (Y0 < 0) DrawBaseFeatures(cr);
  cairo_restore(cr);
  if (stripA) {
    // Engine glow along the leading edge.
    for (int x = 0; x < w; x += 4) {
      for (int y = 0; y < h; y += 2) {
        double Y = Y0 + y;
        if (EdgeAlpha(x, Y) >= 1.0 && EdgeAlpha(x, Y + 3) < 1.0) {
          if (Hash01(x, y, 88) < 0.12) GlowEllipse(cr, x, y + 3, 9, 3, kAmber, 0.6, false);
          break;
        }
      }
    }
  }
  Dim(cr);
}

void TunnelPicture(cairo_t* cr, int w, int h) {
  Pixels px(cairo_get_target(cr));
  for (int y = 0; y < h; ++y) {
    uint32_t* row = px.Row(y);
    for (int x = 0; x < w; ++x) {
      Rgb c = TunnelTexture(x, y);
      row[x] = PackOpaque(c.r, c.g, c.b);
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
  Dim(cr);
}

// ------------------------------------------------------------------ space layers (additive)
// Both are added onto what is below, so black is nothing and every colour is light.

// A point star: a single soft pixel, or a thin four-ray sparkle for the brightest, never a
// round blob that could pass for a bullet.
void Star(cairo_t* cr, double x, double y, double b, Rgb c) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_rectangle(cr, std::floor(x), std::floor(y), 1, 1);
  SetColor(cr, c, 0.35 + 0.5 * b);
  cairo_fill(cr);
  if (b > 0.9) {
    double r = 4 + 6 * (b - 0.9) * 10;
    cairo_move_to(cr, x - r, y + 0.5);
    cairo_line_to(cr, x + r + 1, y + 0.5);
    cairo_move_to(cr, x + 0.5, y - r);
    cairo_line_to(cr, x + 0.5, y + r + 1);
    SetColor(cr, c, 0.3);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// The deep layer: the edge of space over the clouds. Violet and teal veils, a planet's lit
// rim low on the right, and fine stars.
void DeepSpace(cairo_t* cr, int w, int h) {
  Pixels px(cairo_get_target(cr));
  for (int y = 0; y < h; ++y) {
    uint32_t* row = px.Row(y);
    for (int x = 0; x < w; ++x) {
      double n = Fbm(x / 130.0, y / 120.0, 61, 5, 0, 4);
      double m = Fbm(x / 70.0 + 5, y / 60.0, 62, 4, 0, 8);
      double veil = Smooth(0.48, 0.8, n);
      double dust = Smooth(0.55, 0.75, Fbm(x / 24.0, y / 24.0, 64, 3, 0, 20)) * veil;
      Rgb c = Scale(Mix(Hex(0x2a1a6a), Hex(0x0a4a6a), m), 0.04 + 0.22 * veil);
      c = Mix(c, Hex(0x3a2a60), dust * 0.25);
      // The thin air's violet haze, added over the whole world below: the land and the
      // clouds of the lower stages read as far down, seen through it.
      const double haze = 0.75 + 0.25 * Fbm(x / 200.0, y / 260.0, 66, 3, 0, 2);
      c = {c.r + 0x30 * haze / 255.0, c.g + 0x22 * haze / 255.0, c.b + 0x5a * haze / 255.0};
      // Aurora curtains hanging along the direction of flight, rayed across.
      double curve = 120 + 60 * std::sin(y / double(h) * kTau) + 40 * std::sin(y / double(h) * kTau * 2 + 1);
      for (double off : {0.0, 190.0}) {
        double d = x - curve - off;
        double curtain = d > 0 ? std::exp(-d / 30.0) : std::exp(-d * d / 150.0);
        double rays = 0.5 + 0.5 * Fbm(x / 3.0, y / 80.0, 65 + static_cast<uint32_t>(off), 2, 0, 6);
        c = Mix(c, Mix(Hex(0x2ac890), Hex(0x6a4ad0), Smooth(0, 60, d)), 0.1 * curtain * rays * rays);
      }
      row[x] = PackOpaque(c.r, c.g, c.b);
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
  Rng rng(63);
  for (int i = 0; i < 260; ++i) {
    double x = rng.Range(0, w), y = rng.Range(0, h), b = rng.Uniform();
    Rgb c = Mix(Hex(0xaac8ff), Hex(0xfff0d8), rng.Uniform());
    for (int k = -1; k <= 1; ++k) Star(cr, x, y + k * h, b * b, c);
  }
}

// The extra boss's layer, seen alone on black and rushing past at speed: a dark sea-green
// void with long streaks of light and slow swirls. Cold, so the crimson boss and her red
// and violet bullets stand out from it rather than sink into it.
void ExtraLayer(cairo_t* cr, int w, int h) {
  Pixels px(cairo_get_target(cr));
  for (int y = 0; y < h; ++y) {
    uint32_t* row = px.Row(y);
    for (int x = 0; x < w; ++x) {
      double warpX = x + (Fbm(x / 90.0, y / 120.0, 74, 3, 0, 4) - 0.5) * 80;
      double swirl = Fbm(warpX / 70.0, y / 160.0, 71, 5, 0, 3);
      double body = Smooth(0.4, 0.85, swirl);
      Rgb c = Mix(Scale(Hex(0x04121a), 0.6 + body), Hex(0x0e3440), body * 0.6);
      // Speed streaks: long thin lines along the direction of travel.
      double lane = std::floor(x / 3.0);
      double phase = Hash01(static_cast<uint32_t>(lane), 75) * 480;
      double len = 60 + 160 * Hash01(static_cast<uint32_t>(lane), 76);
      double t = std::fmod(y + phase, 480.0);
      if (Hash01(static_cast<uint32_t>(lane), 77) < 0.35 && t < len) {
        double k = std::sin(kPi * t / len) * (1 - std::fabs(std::fmod(x, 3.0) - 1) * 0.6);
        c = Mix(c, Hex(0x8ad8d0), 0.3 * k * Hash01(static_cast<uint32_t>(lane), 78));
      }
      row[x] = PackOpaque(c.r, c.g, c.b);
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
}

// Drifting debris sits behind the play: kept dark and low in contrast, lit only along the
// edge that faces the light, with no bright marks or lamps that could pass for an enemy.
void Rock(cairo_t* cr, int w, int h, uint32_t seed, bool metal) {
  double cx = w / 2.0, cy = h / 2.0, R = std::min(w, h) / 2.0 - 4;
  Rng rng(seed);
  int n = metal ? 5 : 15;
  std::vector<double> pts;
  for (int i = 0; i < n; ++i) {
    double a = i * kTau / n + rng.Range(-0.12, 0.12);
    double r = R * (metal ? rng.Range(0.55, 1.0)
                          : 0.72 + 0.3 * Fbm(i * 0.9, 0.5, seed, 2, 0, 0) + rng.Range(-0.05, 0.05));
    pts.push_back(cx + std::cos(a) * r);
    pts.push_back(cy + std::sin(a) * r * (metal ? 0.6 : 0.9));
  }
  Polygon(cr, pts.data(), n);
  if (metal) {
    FillRadial(cr, cx - R * 0.4, cy - R * 0.4, R * 1.6, Hex(0x3a4252), Hex(0x0c0e14));
    for (int i = 0; i < 3; ++i) {
      double y = cy - R * 0.3 + i * R * 0.3;
      cairo_move_to(cr, cx - R * 0.6, y);
      cairo_line_to(cr, cx + R * 0.6, y);
    }
    SetColor(cr, Hex(0x05060a), 0.7);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    OutlineAndRim(cr, Hex(0x8a96aa));
    return;
  }
  // Stone lit from the upper left, darkening to its far side.
  FillRadial(cr, cx - R * 0.45, cy - R * 0.45, R * 1.8, Hex(0x6a5e52), Hex(0x0e0c0b));
  // Craters: a shadowed bowl with its lower-right lip catching the light.
  for (int i = 0; i < 5; ++i) {
    double x = cx + rng.Range(-R, R) * 0.55, y = cy + rng.Range(-R, R) * 0.5;
    double r = rng.Range(2, 5.5);
    cairo_arc(cr, x, y, r, 0, kTau);
    SetColor(cr, Hex(0x0a0908), 0.55);
    cairo_fill(cr);
    cairo_arc(cr, x, y, r, 0.1 * kPi, 0.6 * kPi);
    SetColor(cr, Hex(0x8a7a66), 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  // Surface grain.
  cairo_save(cr);
  Polygon(cr, pts.data(), n);
  cairo_clip(cr);
  for (int i = 0; i < 40; ++i) {
    cairo_rectangle(cr, cx + rng.Range(-R, R), cy + rng.Range(-R, R), 1.5, 1.5);
    SetColor(cr, rng.Uniform() < 0.5 ? Hex(0x000000) : Hex(0x8a7a66), 0.3);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  OutlineAndRim(cr, Hex(0xd8c0a0));
}

// A torn, burnt-out hull plate with a bent girder: a dark silhouette, lit along one edge.
void Wreck(cairo_t* cr, int w, int h, uint32_t seed) {
  double cx = w / 2.0, cy = h / 2.0;
  Rng rng(seed);
  double pts[16];
  for (int i = 0; i < 8; ++i) {
    double a = i * kTau / 8 + rng.Range(-0.25, 0.25);
    double r = rng.Range(22, 42);
    pts[2 * i] = cx + std::cos(a) * r;
    pts[2 * i + 1] = cy + std::sin(a) * r * 0.7;
  }
  Polygon(cr, pts, 8);
  FillRadial(cr, cx - 20, cy - 16, 70, Hex(0x343a48), Hex(0x0a0c12));
  // Scorch across the plate and the stubs of its frame.
  GlowEllipse(cr, cx + rng.Range(-12, 12), cy + rng.Range(-6, 6), 22, 12, Hex(0x000000), 0.6,
              false);
  cairo_move_to(cr, cx - 38, cy - 2);
  cairo_line_to(cr, cx - 4, cy + 1);
  cairo_line_to(cr, cx + 34, cy - 6);
  SetColor(cr, Hex(0x1c2028));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  for (double x = cx - 32; x < cx + 30; x += 11) {
    cairo_move_to(cr, x, cy - 3);
    cairo_line_to(cr, x + 5, cy + 3);
  }
  SetColor(cr, Hex(0x05060a), 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  OutlineAndRim(cr, Hex(0x7a8498));
  // A last ember, dim.
  Glow(cr, cx + rng.Range(-18, 18), cy + rng.Range(-8, 8), 4, Hex(0xa04a20), 0.5);
}

}  // namespace

void AddBackgroundPictures(PictureList& out) {
  Add(out, "bkg\\1_1", "bkg/1_1/1_1.jpg", [](cairo_t* cr, int w, int h) { LandLayer(cr, w, h); });
  Add(out, "bkg\\1_1", "bkg/1_1/1_2.jpg", [](cairo_t* cr, int w, int h) { HighHaze(cr, w, h); });
  Add(out, "bkg\\2_1\\2_1_1", "bkg/2_1/2_1_1.png",
      [](cairo_t* cr, int w, int h) { FortressPicture(cr, w, h, kStripBRows, true); });
  Add(out, "bkg\\2_1\\2_1_2", "bkg/2_1/2_1_2.jpg",
      [](cairo_t* cr, int w, int h) { FortressPicture(cr, w, h, 0, false); }, 85);
  Add(out, "bkg\\2_2\\base", "bkg/2_2/base.jpg",
      [](cairo_t* cr, int w, int h) { FortressPicture(cr, w, h, kBaseTop, false); });
  Add(out, "bkg\\2_3", "bkg/2_3/0002.jpg", [](cairo_t* cr, int w, int h) { TunnelPicture(cr, w, h); });
  Add(out, "bkg\\3_3", "bkg/3_3/0001.jpg", [](cairo_t* cr, int w, int h) { DeepSpace(cr, w, h); });
  Add(out, "bkg\\4_1", "bkg/4_1/0001.jpg", [](cairo_t* cr, int w, int h) { ExtraLayer(cr, w, h); });
  for (int k = 0; k < 7; ++k) {
    Add(out, "bkg\\3_1", Num("bkg/3_1/%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { Rock(cr, w, h, 300 + k, k % 3 == 2); });
  }
  for (int k = 0; k < 4; ++k) {
    Add(out, "bkg\\3_2", Num("bkg/3_2/%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { Wreck(cr, w, h, 400 + k); });
  }
  (void)kStripEnd;
  (void)kStripARows;
}

}  // namespace gen
