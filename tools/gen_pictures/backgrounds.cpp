// Play-field backgrounds: the stage-1 sky over land (two wrapping layers), the long stage-2
// fortress strip with the head's platform, the tunnel, deep space, the extra boss's layer,
// and the drifting debris.
#include <algorithm>
#include <vector>

#include "canvas.h"
#include "cel.h"
#include "pictures.h"

namespace gen {

namespace {


// ------------------------------------------------------------------ stage 1: land and clouds
// The game lays the fast layer over the slow one at about 82 % opacity. So the fast layer is
// the near scene (haze and the clouds the heroine flies through) and the slow one the land
// far below, drawn with strong contrast because only a fifth of it shows through the haze.
// Both tile every 480 rows.

// Land far below: fields, woods, a river and lakes, small with distance.
void LandLayer(cairo_t* cr, int /*w*/, int /*h*/) {
  Pixels px(cairo_get_target(cr));
  const double period = 480.0;
  for (int y = 0; y < px.h; ++y) {
    uint32_t* row = px.Row(y);
    for (int x = 0; x < px.w; ++x) {
      double u = x / 80.0, v = y / 80.0;  // 6 lattice cells per period
      double terrain = Fbm(u, v, 11, 5, 0, 6);
      double rx = 210 + 110 * std::sin(y / period * kTau) + 26 * std::sin(y / period * kTau * 3 + 1);
      double river = std::exp(-std::pow((x - rx) / 4.0, 2.0));
      // Field patchwork, rows of 20 (24 to a period), warped to the lie of the land.
      double wx = (Fbm(x / 40.0, y / 40.0, 15, 2, 0, 12) - 0.5) * 30;
      double wy = (Fbm(x / 40.0 + 7, y / 40.0, 16, 2, 0, 12) - 0.5) * 20;
      double gy = (y + wy) / 20.0;
      int cyi = static_cast<int>(std::floor(gy));
      int cyw = ((cyi % 24) + 24) % 24;
      double gx = (x + wx + Hash01(static_cast<uint32_t>(cyw), 7, 5) * 22) / 22.0;
      int cxi = static_cast<int>(std::floor(gx));
      double patch = Hash01(static_cast<uint32_t>(cxi), static_cast<uint32_t>(cyw), 5);
      Rgb field = patch < 0.35 ? Hex(0x7aa04a) : patch < 0.65 ? Hex(0xb0a860) : Hex(0x5a8040);
      Rgb forest = Mix(Hex(0x0e2a18), Hex(0x1e4a24), Fbm(u * 6, v * 6, 13, 2, 0, 36));
      Rgb ground = Mix(field, forest, Smooth(0.52, 0.6, terrain));
      ground = Scale(ground, 0.7 + 0.5 * Fbm(u * 2, v * 2, 14, 3, 0, 12));
      ground = Mix(ground, Hex(0x0a1a30), Smooth(0.36, 0.31, terrain));  // lakes
      ground = Mix(ground, Hex(0x0a2038), river);
      row[x] = PackOpaque(ground.r, ground.g, ground.b);
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
}

// The near layer: blue haze with banks of cloud, lit from the upper left and shaded on their
// lower right, kept darker than the sprites so bullets read on it.
void NearClouds(cairo_t* cr, int /*w*/, int /*h*/) {
  Pixels px(cairo_get_target(cr));
  auto density = [](double x, double y) {
    double d = Fbm(x / 120.0, y / 120.0, 31, 4, 0, 4);
    double shape = Fbm(x / 300.0 + 3, y / 240.0, 33, 2, 0, 2);  // clusters and clear lanes
    return d + (shape - 0.5) * 0.5;
  };
  // The cloud's surface: the density with small billows on it.
  auto surface = [&](double x, double y) {
    return density(x, y) + 0.1 * (Fbm(x / 20.0, y / 20.0, 34, 3, 0, 24) - 0.5);
  };
  for (int y = 0; y < px.h; ++y) {
    uint32_t* row = px.Row(y);
    for (int x = 0; x < px.w; ++x) {
      double d = density(x, y);
      double cover = Smooth(0.47, 0.6, d);
      // Lit where the surface rises away from the light (its upper-left flanks).
      double lit = Clamp01(0.55 + (surface(x + 2, y + 2) - surface(x - 2, y - 2)) * 8);
      Rgb haze = Mix(Hex(0x2e4a72), Hex(0x3a5a84), Fbm(x / 200.0, y / 160.0, 35, 2, 0, 3));
      Rgb cloud = Mix(Hex(0x5e7098), Hex(0xd0daea), lit);
      cloud = Mix(cloud, haze, 0.35 * (1 - Smooth(0.55, 0.75, d)));  // thin edges take the haze
      Rgb out = Mix(haze, cloud, cover);
      row[x] = PackOpaque(out.r, out.g, out.b);
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
}

// ------------------------------------------------------------------ the fortress strip
// One coordinate Y runs over the whole structure from the tunnel down to strip A's bottom:
// base rows are Y -960..-1, strip B rows 0..3779, strip A rows 3780..4779.
constexpr int kBaseTop = -960;
constexpr int kStripBRows = 3780;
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
        SetColor(cr, Mix(kAmber, Hex(0xff5020), rng.Uniform()), 0.55);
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

// The tunnel seen from above: a floor far below in the middle, walls rising towards the
// viewer on both sides (foreshortened, brighter as they come nearer), girder rings every 120
// rows that widen up the walls, and long recessed light strips. Tiles every 960 rows.
Rgb TunnelTexture(double x, double Yt) {
  double yy = std::fmod(Yt + 960.0 * 4, 960.0);
  double dx = std::fabs(x - 200);
  bool right = x >= 200;
  double ring = std::fmod(yy, 120.0);
  int bay = static_cast<int>(yy / 120.0);
  double grime = Fbm(x / 30.0, yy / 30.0, 51, 4, 0, 32);
  constexpr double kFloorHalf = 128;
  Rgb c;
  if (dx < kFloorHalf) {
    // Floor: plates along the axis, a centre track and two conduits, dim with distance.
    c = Scale(Mix(Hex(0x0c1018), Hex(0x1a2030), grime), 0.9);
    double track = dx < 14 ? 1.0 : 0.0;
    if (track > 0) {
      c = Mix(Hex(0x2a3246), Hex(0x3a4458), Smooth(14, 0, dx) * 0.6);
      if (std::fmod(yy, 30.0) < 1.5) c = Scale(c, 0.55);
    }
    for (double cx : {62.0, 100.0}) {
      double d = dx - cx;
      if (std::fabs(d) < 4) c = Scale(Mix(Hex(0x1e2636), Hex(0x303a50), (d + 4) / 8), 0.9);
      if (d > 3 && d < 5) c = Scale(c, 0.6);
    }
    // Hazard stripes along the foot of each wall.
    double hz = kFloorHalf - dx;
    if (hz < 10) {
      bool stripe = std::fmod(yy + x * (right ? 1 : -1) + 960, 16.0) < 8;
      c = Mix(c, stripe ? Hex(0x6a5420) : Hex(0x14120e), 0.7);
    }
    c = Scale(c, 1 - 0.5 * Smooth(18, 0, hz));  // shadow where floor meets wall
    // Girder across the floor: a lit top edge and a shadow below.
    if (ring < 6) c = Mix(Hex(0x2a3244), Hex(0x5a6680), ring < 1.5 ? 1.0 : 0.3);
    else if (ring < 14) c = Scale(c, 0.55 + 0.05 * (ring - 6));
  } else {
    // Wall: depth 0 at the floor, 1 at the edge nearest the viewer.
    double wz = (dx - kFloorHalf) / (200 - kFloorHalf);
    // Looking ahead up the tunnel: each ring comes lower on the screen as it nears the viewer.
    ring = std::fmod(yy - 30 * wz + 960, 120.0);
    bay = static_cast<int>(std::fmod(yy - 30 * wz + 960, 960.0) / 120.0);
    double light = right ? 1.15 : 0.8;  // the right wall faces the light
    c = Scale(Mix(Hex(0x141a28), Hex(0x46526a), 0.15 + 0.75 * wz), light * (0.85 + 0.3 * grime));
    // Panel seams along the wall, closer together deeper down.
    for (double seam : {0.22, 0.45, 0.66, 0.85}) {
      if (std::fabs(wz - seam) * (200 - kFloorHalf) < 0.8) c = Scale(c, 0.55);
    }
    // Light strip recessed in each bay, alternating cyan and amber bays.
    double stripZ = 0.34;
    double across = std::fabs(wz - stripZ) * (200 - kFloorHalf);
    double along = std::fabs(ring - 64);
    if (across < 2.2 && along < 34) {
      c = Mix(c, bay % 3 == 0 ? Hex(0xffb060) : Hex(0x7ad8ff), 0.75 * Smooth(34, 26, along));
    }
    c = Mix(c, bay % 3 == 0 ? Hex(0x5a3a1a) : Hex(0x1a4a6a),
            std::exp(-across * across / 40.0) * Smooth(40, 20, along) * 0.35);
    // Girder ring: wider and brighter up the wall.
    double thick = 6 + 16 * wz;
    if (ring < thick) {
      c = Scale(Mix(Hex(0x2a3244), Hex(0x7a88a4), 0.25 + 0.6 * wz), light);
      if (ring < 1.5) c = Lighten(c, 0.25);
      if (ring > thick - 2) c = Scale(c, 0.6);
    } else if (ring < thick + 6 + 6 * wz) {
      c = Scale(c, 0.6);
    }
    // The wall's near edge catches the most light.
    c = Mix(c, Scale(Hex(0x8a98b4), light), Smooth(0.9, 1.0, wz) * 0.4);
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
      Rgb c = Scale(Mix(Hex(0x2a1a6a), Hex(0x0a4a6a), m), 0.1 + 0.45 * veil);
      c = Mix(c, Hex(0x6a4aa0), dust * 0.25);
      // Aurora curtains hanging along the direction of flight, rayed across.
      double curve = 120 + 60 * std::sin(y / double(h) * kTau) + 40 * std::sin(y / double(h) * kTau * 2 + 1);
      for (double off : {0.0, 190.0}) {
        double d = x - curve - off;
        double curtain = d > 0 ? std::exp(-d / 30.0) : std::exp(-d * d / 150.0);
        double rays = 0.5 + 0.5 * Fbm(x / 3.0, y / 80.0, 65 + static_cast<uint32_t>(off), 2, 0, 6);
        c = Mix(c, Mix(Hex(0x3affb0), Hex(0x8a5aff), Smooth(0, 60, d)), 0.16 * curtain * rays * rays);
      }
      c = {c.r + 0.02, c.g + 0.02, c.b + 0.07};  // the thin upper air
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

// The extra boss's layer, seen alone on black and rushing past at speed: a crimson void
// with long streaks of light and slow swirls of dark red.
void ExtraLayer(cairo_t* cr, int w, int h) {
  Pixels px(cairo_get_target(cr));
  for (int y = 0; y < h; ++y) {
    uint32_t* row = px.Row(y);
    for (int x = 0; x < w; ++x) {
      double warpX = x + (Fbm(x / 90.0, y / 120.0, 74, 3, 0, 4) - 0.5) * 80;
      double swirl = Fbm(warpX / 70.0, y / 160.0, 71, 5, 0, 3);
      double body = Smooth(0.4, 0.85, swirl);
      Rgb c = Mix(Scale(Hex(0x2a0614), 0.6 + body), Hex(0x6a1030), body * 0.6);
      // Speed streaks: long thin lines along the direction of travel.
      double lane = std::floor(x / 3.0);
      double phase = Hash01(static_cast<uint32_t>(lane), 75) * 480;
      double len = 60 + 160 * Hash01(static_cast<uint32_t>(lane), 76);
      double t = std::fmod(y + phase, 480.0);
      if (Hash01(static_cast<uint32_t>(lane), 77) < 0.35 && t < len) {
        double k = std::sin(kPi * t / len) * (1 - std::fabs(std::fmod(x, 3.0) - 1) * 0.6);
        c = Mix(c, Hex(0xff6a8a), 0.35 * k * Hash01(static_cast<uint32_t>(lane), 78));
      }
      row[x] = PackOpaque(c.r, c.g, c.b);
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
}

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
  Add(out, "bkg\\1_1", "bkg/1_1/1_1.jpg", [](cairo_t* cr, int w, int h) { NearClouds(cr, w, h); });
  Add(out, "bkg\\1_1", "bkg/1_1/1_2.jpg", [](cairo_t* cr, int w, int h) { LandLayer(cr, w, h); });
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
}

}  // namespace gen
