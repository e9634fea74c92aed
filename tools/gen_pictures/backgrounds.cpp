// Play-field backgrounds: the stage-1 sky over land (two wrapping layers), the long stage-2
// fortress strip with the head's platform, the tunnel, deep space, the extra boss's layer,
// and the drifting debris.
#include <algorithm>
#include <vector>

#include "canvas.h"
#include "pictures.h"

namespace gen {

namespace {

double Clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
double Smooth(double a, double b, double v) {
  double t = Clamp01((v - a) / (b - a));
  return t * t * (3 - 2 * t);
}

// ------------------------------------------------------------------ stage 1: land and clouds

// Land seen from high above, tiling every 480 rows.
void LandLayer(cairo_t* cr, int w, int h) {
  Pixels px(cairo_get_target(cr));
  const double period = 480.0;
  for (int y = 0; y < px.h; ++y) {
    uint32_t* row = px.Row(y);
    for (int x = 0; x < px.w; ++x) {
      double u = x / 120.0, v = y / 120.0;  // 4 lattice cells per period
      double terrain = Fbm(u, v, 11, 5, 0, 4);
      // River winding down the land, periodic in y.
      double rx = 200 + 90 * std::sin(y / period * kTau) + 30 * std::sin(y / period * kTau * 3 + 1);
      double river = std::exp(-std::pow((x - rx) / 7.0, 2.0));
      // Field patchwork: rows of 30 (16 to a period), each row's fields offset.
      // Warped by periodic noise so the fields follow the lie of the land.
      double wx = (Fbm(x / 60.0, y / 60.0, 15, 2, 0, 8) - 0.5) * 40;
      double wy = (Fbm(x / 60.0 + 7, y / 60.0, 16, 2, 0, 8) - 0.5) * 30;
      double gy = (y + wy) / 30.0;
      int cyi = static_cast<int>(std::floor(gy));
      int cyw = ((cyi % 16) + 16) % 16;
      double gx = (x + wx + Hash01(static_cast<uint32_t>(cyw), 7, 5) * 34) / 34.0;
      int cxi = static_cast<int>(std::floor(gx));
      double patch = Hash01(static_cast<uint32_t>(cxi), static_cast<uint32_t>(cyw), 5);
      double border = std::min({gx - cxi, 1 - (gx - cxi), gy - cyi, 1 - (gy - cyi)});
      Rgb field = patch < 0.33   ? Hex(0x5a7a44)
                  : patch < 0.6  ? Hex(0x7a8a52)
                  : patch < 0.8  ? Hex(0x948a62)
                                 : Hex(0x4a6a44);
      Rgb forest = Mix(Hex(0x1f4a2a), Hex(0x2f6a34), Fbm(u * 6, v * 6, 13, 2, 0, 24));
      Rgb ground = terrain > 0.55 ? Mix(field, forest, Smooth(0.55, 0.62, terrain)) : field;
      if (border < 0.06 && terrain <= 0.58) ground = Mix(ground, Hex(0x3a5a2a), 0.5);
      double hill = Fbm(u * 3, v * 3, 14, 3, 0, 12);
      ground = Scale(ground, 0.78 + 0.4 * hill);
      // Lakes in the low ground.
      if (terrain < 0.34) ground = Mix(ground, Hex(0x2a5a7a), Smooth(0.34, 0.30, terrain));
      ground = Mix(ground, Hex(0x3a7aa0), river * 0.9);
      // Haze: blue atmosphere over the land.
      ground = Mix(ground, Hex(0x7aa0c8), 0.28);
      // Clouds drifting over.
      double cloud = Fbm(x / 80.0 + 3, y / 80.0, 21, 5, 0, 6);
      double c = Smooth(0.52, 0.72, cloud);
      double shadow = Smooth(0.5, 0.7, Fbm((x - 12) / 80.0 + 3, (y - 18) / 80.0, 21, 4, 0, 6));
      ground = Scale(ground, 1 - 0.25 * shadow);
      Rgb cloudCol = Mix(Hex(0xdde8f4), Hex(0xffffff), Smooth(0.6, 0.85, cloud));
      Rgb out = Mix(ground, cloudCol, c);
      row[x] = PackOpaque(out.r, out.g, out.b);
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
  (void)w;
  (void)h;
}

// The slow layer seen through the land: cloud sea far below and its haze.
void CloudSea(cairo_t* cr, int w, int h) {
  Pixels px(cairo_get_target(cr));
  for (int y = 0; y < px.h; ++y) {
    uint32_t* row = px.Row(y);
    for (int x = 0; x < px.w; ++x) {
      double n = Fbm(x / 96.0, y / 96.0, 31, 5, 0, 5);
      double d = Fbm(x / 48.0 + 7, y / 48.0, 32, 3, 0, 10);
      Rgb deep = Mix(Hex(0x2a4a78), Hex(0x5a84b8), d);
      Rgb out = Mix(deep, Hex(0xeef4ff), Smooth(0.45, 0.75, n));
      row[x] = PackOpaque(out.r, out.g, out.b);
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
          kAmber = Hex(0xffa040), kCyan = Hex(0x5ad8ff);

// Opacity of strip A: the fortress's ragged leading edge fades into open sky.
double EdgeAlpha(double x, double Y) {
  double edge = 4200 + 70 * std::sin(x / 400.0 * kTau * 1.5) + 50 * Fbm(x / 40.0, 3, 41, 3);
  // A prow: the centre reaches further down.
  edge += 260 * std::exp(-std::pow((x - 200) / 120.0, 2.0));
  return Clamp01((edge - Y) / 6.0 + 0.5);
}

// Plate texture of the hull at (x, Y).
Rgb HullTexture(double x, double Y) {
  // Plates: rows of 48, columns of varying width per row.
  int band = static_cast<int>(std::floor(Y / 48.0));
  double colW = 36 + 20 * Hash01(static_cast<uint32_t>(band), 1, 3);
  double shift = Hash01(static_cast<uint32_t>(band), 2, 3) * colW;
  double fx = (x + shift) / colW;
  int col = static_cast<int>(std::floor(fx));
  double lx = fx - col, ly = Y / 48.0 - band;
  double tone = Hash01(static_cast<uint32_t>(col), static_cast<uint32_t>(band), 4);
  Rgb c = Scale(Mix(kSteel, kSteelLight, 0.1 + 0.3 * tone), 0.72);
  double grime = Fbm(x / 30.0, Y / 30.0, 43, 4);
  c = Scale(c, 0.7 + 0.45 * grime);
  // Bevel: light top-left edge, dark bottom-right edge, dark seams.
  double e = std::min({lx, 1 - lx}) * colW, f = std::min({ly, 1 - ly}) * 48;
  if (e < 1.2 || f < 1.2) c = Scale(c, 0.45);
  else if (lx * colW < 3 || ly * 48 < 3) c = Lighten(c, 0.18);
  else if ((1 - lx) * colW < 3 || (1 - ly) * 48 < 3) c = Scale(c, 0.75);
  // Rivets near plate corners.
  double rx = std::fmod(lx * colW, colW - 6), ry = std::fmod(ly * 48, 42);
  if ((std::fabs(lx * colW - 5) < 1.3 || std::fabs((1 - lx) * colW - 5) < 1.3) &&
      (std::fabs(ly * 48 - 5) < 1.3 || std::fabs((1 - ly) * 48 - 5) < 1.3))
    c = Lighten(c, 0.4);
  (void)rx;
  (void)ry;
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
    case 0: {  // trench with lights along it
      RoundRect(cr, f.x - f.w / 2, f.y, f.w, f.h, 6);
      FillHorizontal(cr, f.x - f.w / 2, f.x + f.w / 2, Hex(0x0c1018), Hex(0x1a2230));
      for (double y = f.y + 14; y < f.y + f.h - 8; y += 26) {
        Glow(cr, f.x - f.w / 2 + 6, y, 5, kAmber, 0.9);
        Glow(cr, f.x + f.w / 2 - 6, y, 5, kAmber, 0.9);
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
      Glow(cr, f.x, f.y + r, r * 0.35, kCyan, 0.8);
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
        SetColor(cr, Mix(kAmber, Hex(0xff5020), rng.Uniform()), 0.55);
        cairo_fill(cr);
      }
      break;
    }
    case 4: {  // runway light row
      for (double y = f.y; y < f.y + f.h; y += 24) {
        Glow(cr, f.x - 40, y, 4, kCyan, 0.9);
        Glow(cr, f.x + 40, y, 4, kCyan, 0.9);
      }
      cairo_rectangle(cr, f.x - 2, f.y, 4, f.h);
      SetColor(cr, Hex(0xd0d8e0), 0.35);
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
      SetColor(cr, Hex(0xffd040), 0.5);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
      break;
    }
    case 6: {  // hazard band
      cairo_save(cr);
      cairo_rectangle(cr, f.x, f.y, f.w, f.h);
      cairo_clip(cr);
      SetColor(cr, Hex(0x2a2418));
      cairo_paint(cr);
      for (double x = -30; x < f.w + 30; x += 24) {
        double pts[] = {x, f.y, x + 12, f.y, x + 12 + f.h, f.y + f.h, x + f.h, f.y + f.h};
        Polygon(cr, pts, 4);
      }
      SetColor(cr, Hex(0xe0b030), 0.8);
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
      cairo_fill(cr);
      Glow(cr, f.x, f.y, r * 0.3, kAmber, 0.9);
      break;
    }
    case 8: {  // raised superstructure block with its shadow
      cairo_rectangle(cr, f.x + 10, f.y + 12, f.w, f.h);
      SetColor(cr, {0, 0, 0}, 0.45);
      cairo_fill(cr);
      cairo_rectangle(cr, f.x, f.y, f.w, f.h);
      FillHorizontal(cr, f.x, f.x + f.w, Hex(0x7a88a4), Hex(0x4a566e));
      cairo_rectangle(cr, f.x + 1, f.y + 1, f.w - 2, f.h - 2);
      SetColor(cr, Hex(0xc8d4ea), 0.5);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
      // Panel grid and windows on top.
      for (double y = f.y + 16; y < f.y + f.h - 6; y += 22) {
        cairo_move_to(cr, f.x + 4, y);
        cairo_line_to(cr, f.x + f.w - 4, y);
      }
      SetColor(cr, Hex(0x2a3244), 0.6);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      for (int i = 0; i < 6; ++i) {
        double x = f.x + rng.Range(8, std::max(9.0, f.w - 8)), y = f.y + rng.Range(8, std::max(9.0, f.h - 8));
        Glow(cr, x, y, 3.5, rng.Uniform() < 0.5 ? kAmber : kCyan, 0.9);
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
  for (int i = 0; i < 24; ++i) {
    double a = i * kTau / 24;
    Glow(cr, hx + std::cos(a) * 146, hy + std::sin(a) * 146, 4, i % 2 ? kAmber : kCyan, 0.9);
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
    SetColor(cr, Hex(0xe0b030), 0.7);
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

// Tunnel wall at (x, Yt) with Yt taken modulo 960 (0 = the tunnel picture's top row).
Rgb TunnelTexture(double x, double Yt) {
  double yy = std::fmod(Yt + 960.0 * 4, 960.0);
  double edge = std::fabs(x - 200) / 200.0;  // 0 centre, 1 wall
  double ring = std::fmod(yy, 120.0);
  double n = Fbm(x / 40.0, yy / 40.0, 51, 4, 0, 24);
  Rgb shaft = Mix(Hex(0x06080e), Hex(0x1a2234), Smooth(0.3, 1.0, edge));
  Rgb c = Scale(shaft, 0.8 + 0.4 * n);
  // Ribs every 120 rows, brighter at the walls.
  if (ring < 10) c = Mix(c, Mix(kSteel, kSteelLight, ring / 10), 0.3 + 0.7 * edge);
  // Wall panels.
  if (edge > 0.55) {
    double panel = std::fmod(yy, 40.0);
    Rgb wall = Scale(Mix(kSteelDark, kSteel, (edge - 0.55) / 0.45), 0.7 + 0.4 * n);
    if (panel < 1.5) wall = Scale(wall, 0.5);
    c = Mix(c, wall, Smooth(0.55, 0.7, edge));
  }
  // Guide lights on the ribs.
  double lx = std::fabs(std::fabs(x - 200) - 150), ly = std::fabs(ring - 60);
  double glow = std::exp(-(lx * lx + ly * ly) / 30.0);
  c = Mix(c, kCyan, glow);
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
        row[x] = 0;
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
          if (Hash01(x, y, 88) < 0.12) Glow(cr, x, y, 5, kAmber, 0.8);
          break;
        }
      }
    }
  }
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
}

// ------------------------------------------------------------------ space layers (additive)
void DeepSpace(cairo_t* cr, int w, int h) {
  Pixels px(cairo_get_target(cr));
  for (int y = 0; y < h; ++y) {
    uint32_t* row = px.Row(y);
    for (int x = 0; x < w; ++x) {
      double n = Fbm(x / 96.0, y / 96.0, 61, 5, 0, 5);
      double m = Fbm(x / 60.0 + 5, y / 60.0, 62, 4, 0, 8);
      double neb = Smooth(0.5, 0.85, n) * 0.45;
      Rgb c = Scale(Mix(Hex(0x3a2a8a), Hex(0x2a7aa8), m), neb);
      row[x] = PackOpaque(c.r, c.g, c.b);
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
  Rng rng(63);
  for (int i = 0; i < 220; ++i) {
    double x = rng.Range(0, w), y = rng.Range(0, h), b = rng.Uniform();
    Rgb c = Mix(Hex(0xaac8ff), Hex(0xfff0d8), rng.Uniform());
    double r = 0.6 + b * b * 2.2;
    // Draw the star and its copies across the vertical wrap.
    for (int k = -1; k <= 1; ++k) {
      AddGlow(cr, x, y + k * h, r * 2.5, c, 0.5 + 0.5 * b);
      if (b > 0.93) {
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        cairo_move_to(cr, x - 7, y + k * h);
        cairo_line_to(cr, x + 7, y + k * h);
        cairo_move_to(cr, x, y + k * h - 7);
        cairo_line_to(cr, x, y + k * h + 7);
        SetColor(cr, c, 0.5);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        cairo_restore(cr);
      }
    }
  }
}

void ExtraLayer(cairo_t* cr, int w, int h) {
  Pixels px(cairo_get_target(cr));
  for (int y = 0; y < h; ++y) {
    uint32_t* row = px.Row(y);
    for (int x = 0; x < w; ++x) {
      double n = Fbm(x / 80.0, y / 80.0, 71, 5, 0, 6);
      double m = Fbm(x / 40.0 + 3, y / 40.0, 72, 3, 0, 12);
      // Streams of crimson energy with bright filaments.
      double fil = std::exp(-std::pow((n - 0.5) / 0.025, 2.0));
      double body = Smooth(0.45, 0.8, n) * 0.35;
      Rgb c = Scale(Hex(0xc0204a), body + fil * 0.6);
      c = Mix(c, Hex(0xff9ab8), fil * 0.4 * m);
      row[x] = PackOpaque(c.r, c.g, c.b);
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
  // Faint rune circles scattered, wrapped vertically.
  Rng rng(73);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  for (int i = 0; i < 5; ++i) {
    double x = rng.Range(40, w - 40), y = rng.Range(0, h), r = rng.Range(30, 60);
    for (int k = -1; k <= 1; ++k) {
      cairo_arc(cr, x, y + k * h, r, 0, kTau);
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y + k * h, r * 0.8, 0, kTau);
    }
    SetColor(cr, Hex(0xff4a7a), 0.25);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// ------------------------------------------------------------------ debris
void Rock(cairo_t* cr, int w, int h, uint32_t seed, bool metal) {
  double cx = w / 2.0, cy = h / 2.0, R = std::min(w, h) / 2.0 - 3;
  Rng rng(seed);
  int n = metal ? 5 : 9;
  std::vector<double> pts;
  for (int i = 0; i < n; ++i) {
    double a = i * kTau / n + rng.Range(-0.2, 0.2);
    double r = R * rng.Range(metal ? 0.55 : 0.7, 1.0);
    pts.push_back(cx + std::cos(a) * r);
    pts.push_back(cy + std::sin(a) * r * (metal ? 0.6 : 1.0));
  }
  Polygon(cr, pts.data(), n);
  if (metal) {
    FillRadial(cr, cx - R * 0.4, cy - R * 0.4, R * 1.6, kSteelLight, kSteelDark);
    Polygon(cr, pts.data(), n);
    SetColor(cr, Hex(0x0a0e16));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
      double y = cy - R * 0.3 + i * R * 0.3;
      cairo_move_to(cr, cx - R * 0.6, y);
      cairo_line_to(cr, cx + R * 0.6, y);
    }
    SetColor(cr, Hex(0x0a0e16), 0.6);
    cairo_stroke(cr);
    Glow(cr, cx + R * 0.3, cy, 3, kAmber, 0.8);
  } else {
    FillRadial(cr, cx - R * 0.4, cy - R * 0.4, R * 1.7, Hex(0xa89880), Hex(0x2a2420));
    for (int i = 0; i < 4; ++i) {
      cairo_arc(cr, cx + rng.Range(-R, R) * 0.5, cy + rng.Range(-R, R) * 0.5, rng.Range(2, 5), 0,
                kTau);
      SetColor(cr, Hex(0x1a1612), 0.5);
      cairo_fill(cr);
    }
  }
}

void Wreck(cairo_t* cr, int w, int h, uint32_t seed) {
  double cx = w / 2.0, cy = h / 2.0;
  Rng rng(seed);
  // A torn hull plate with a girder.
  double pts[12];
  for (int i = 0; i < 6; ++i) {
    double a = i * kTau / 6 + rng.Range(-0.3, 0.3);
    double r = rng.Range(26, 44);
    pts[2 * i] = cx + std::cos(a) * r;
    pts[2 * i + 1] = cy + std::sin(a) * r * 0.7;
  }
  Polygon(cr, pts, 6);
  FillHorizontal(cr, cx - 44, cx + 44, kSteel, kSteelLight);
  Polygon(cr, pts, 6);
  SetColor(cr, kSteelDark);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_rectangle(cr, cx - 40, cy - 4, 80, 8);
  FillVertical(cr, cy - 4, cy + 4, kSteelLight, kSteelDark);
  for (double x = cx - 36; x < cx + 36; x += 12) {
    cairo_move_to(cr, x, cy - 4);
    cairo_line_to(cr, x + 6, cy + 4);
  }
  SetColor(cr, kSteelDark, 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  Glow(cr, cx + rng.Range(-20, 20), cy + rng.Range(-10, 10), 6, kAmber, 0.9);
}

}  // namespace

void AddBackgroundPictures(PictureList& out) {
  Add(out, "bkg\\1_1", "bkg/1_1/1_1.jpg", [](cairo_t* cr, int w, int h) { LandLayer(cr, w, h); });
  Add(out, "bkg\\1_1", "bkg/1_1/1_2.jpg", [](cairo_t* cr, int w, int h) { CloudSea(cr, w, h); });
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
