// The title illustration: the heroine in flight over an island in the evening sea.
// The game draws its logo, menus, lists and the name entry over the left and middle of this
// picture, so the figure keeps to the right-hand strip (kTextAreas) and the ground under
// the text stays calm and dark enough for white letters.
#include "title.h"

#include <algorithm>
#include <vector>

#include "canvas.h"
#include "figure_parts.h"
#include "models.h"

namespace gen {

namespace {

constexpr double kHorizon = 236;
constexpr double kSunX = 70, kSunY = 132;

// ------------------------------------------------------------------ palette

struct TitlePalette {
  Rgb skyTop, skyMid, skyWarm, skyCool, sun;
  Rgb seaFar, seaNear, seaCrest, glitter;
  Rgb grassLit, grassShade, rockLit, rockShade, sand, foam;
  Rgb cloudLit, cloudShade;
};

const TitlePalette kEvening = {
    Hex(0x0c1436), Hex(0x34407e), Hex(0xf6a86e), Hex(0xb07a9c), Hex(0xfff0c8),
    Hex(0x8a7c9c), Hex(0x0a2446), Hex(0x3a6a9a), Hex(0xffd8a0),
    Hex(0x6a9a4a), Hex(0x2a4a44), Hex(0xb89a80), Hex(0x4a3a4e), Hex(0xe8caa0), Hex(0xf0f4ff),
    Hex(0xffd2b0), Hex(0x6a5a8a)};

// ------------------------------------------------------------------ sky and sea

void SkyAndSea(cairo_t* cr, const TitlePalette& p) {
  Pixels px(cairo_get_target(cr));
  for (int y = 0; y < px.h; ++y) {
    uint32_t* row = px.Row(y);
    for (int x = 0; x < px.w; ++x) {
      double sunD = std::hypot(x - kSunX, (y - kSunY) * 1.3);
      Rgb c;
      if (y < kHorizon) {
        double t = y / kHorizon;
        Rgb warmth = Mix(p.skyWarm, p.skyCool, Smooth(60, 520, x));
        c = t < 0.55 ? Mix(p.skyTop, p.skyMid, t / 0.55) : Mix(p.skyMid, warmth, Smooth(0.55, 1.0, t));
        c = Mix(c, p.sun, Clamp01(1 - sunD / 180) * 0.55);
        // Thin high streaks lit from below by the low sun.
        double streak = Fbm(x / 220.0, y / 9.0, 611, 4);
        c = Mix(c, Mix(p.cloudLit, p.skyCool, Smooth(80, 600, x)),
                Smooth(0.56, 0.75, streak) * Smooth(20, 70, y) * (1 - Smooth(150, 200, y)) * 0.45);
      } else {
        // Perspective: rows nearer the horizon hold more sea.
        double depth = (y - kHorizon + 4) / (px.h - kHorizon + 4);
        // Ground-plane coordinates of the water under this pixel.
        double dy = y - kHorizon + 2;
        double wx = (x - 320) * 6.0 / dy, wz = 5000.0 / dy;
        double detail = Smooth(4, 60, dy);
        double wave = 0.5 + (Fbm(wx, wz, 612, 4) - 0.5) * detail;
        double swell = 0.5 + (Fbm(wx / 4 + 5, wz / 4, 613, 3) - 0.5) * detail;
        c = Mix(p.seaFar, p.seaNear, std::pow(depth, 0.6));
        c = Mix(c, p.seaCrest, Smooth(0.55, 0.8, wave) * (0.35 + 0.4 * depth));
        c = Scale(c, 0.85 + 0.3 * swell);
        // The sun's path on the water: short bright streaks in a widening column.
        double column = std::exp(-std::pow((x - kSunX) / (14 + 120 * depth), 2.0));
        double spark = Smooth(0.58, 0.74, wave);
        c = Mix(c, p.glitter, column * (0.25 + 0.75 * spark) * (0.85 - 0.5 * depth));
        // Haze at the horizon.
        c = Mix(c, Mix(p.skyWarm, p.skyCool, Smooth(60, 520, x)), (1 - Smooth(0, 18, y - kHorizon)) * 0.6);
      }
      row[x] = PackOpaque(c.r, c.g, c.b);
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
  // A low evening sun: a warm bloom round a small bright disc.
  AddGlow(cr, kSunX, kSunY, 170, p.skyWarm, 0.3);
  AddGlow(cr, kSunX, kSunY, 60, p.sun, 0.4);
  AddGlow(cr, kSunX, kSunY, 16, Hex(0xffffff), 1.0);
}

// A bank of cumulus standing on `base` between x0 and x1: billowed tops lit from the upper
// left, shaded undersides, thinning at both ends.
void CloudBank(cairo_t* cr, double x0, double x1, double base, double height, uint32_t seed,
               const TitlePalette& p, double alpha) {
  Pixels px(cairo_get_target(cr));
  auto top = [&](double x) {
    double t = (x - x0) / (x1 - x0);
    double env = std::pow(std::max(0.0, std::sin(kPi * t)), 0.5);
    double bumps = 0.55 * Fbm(x / 34.0, 0.5, seed, 3) + 0.45 * std::abs(std::sin(x / 23.0 + seed));
    return base - height * env * (0.35 + 0.75 * bumps);
  };
  for (int x = std::max(0, int(x0)); x < std::min(px.w, int(x1)); ++x) {
    double ty = top(x), slope = top(x + 3) - top(x - 3);  // > 0: the top falls to the right
    for (int y = std::max(0, int(ty) - 1); y < std::min(px.h, int(base)); ++y) {
      double cover = Clamp01(y - ty + 1) * Clamp01((base - y) / 3.0) * alpha;
      double depth = (y - ty) / std::max(1.0, base - ty);
      double billow = Fbm(x / 11.0, y / 7.0, seed + 1, 3);
      double lit = Clamp01(0.75 - depth * 0.9 + (billow - 0.5) * 0.8 - slope * 0.08 -
                           Smooth(80, 640, x) * 0.35);
      Rgb c = Mix(p.cloudShade, p.cloudLit, Smooth(0.25, 0.6, lit));
      uint32_t* row = px.Row(y);
      uint32_t v = row[x];
      Rgb under = {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
      c = Mix(under, c, cover);
      row[x] = PackOpaque(c.r, c.g, c.b);
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
}

// ------------------------------------------------------------------ the island

// Height of the island's ridge above the waterline at x (0 outside), and the shoreline.
double Ridge(double x) {
  double t = (x - 96) / 320.0;
  if (t <= 0 || t >= 1) return 0;
  double dome = std::pow(std::sin(kPi * t), 0.7);
  double peak = std::exp(-std::pow((t - 0.36) / 0.13, 2.0));
  double n = Fbm(x / 26.0, 3, 621, 4);
  return (14 + 36 * peak) * dome + 10 * (n - 0.5) * dome;
}
double Shore(double x) {
  double t = (x - 96) / 320.0;
  return 312 + 14 * std::sqrt(std::max(0.0, 1 - std::pow(2 * t - 1, 2.0)));
}

void Island(cairo_t* cr, const TitlePalette& p) {
  Pixels px(cairo_get_target(cr));
  for (int y = 230; y < 345; ++y) {
    uint32_t* row = px.Row(y);
    for (int x = 80; x < 430; ++x) {
      double shore = Shore(x), ridge = Ridge(x);
      double top = shore - ridge * 1.4;  // the crest seen from above
      uint32_t v = row[x];
      Rgb under = {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
      if (ridge <= 0) continue;
      if (y >= shore + 1) {
        // Foam ring and the island's shadow on the water to the lower right.
        double d = y - shore;
        double foam = Smooth(0.45, 0.75, Fbm(x / 6.0, y / 2.0, 622, 2)) * (1 - Smooth(1, 6, d));
        Rgb c = Scale(under, 1 - 0.35 * Smooth(150, 330, x) * (1 - Smooth(0, 16, d)));
        c = Mix(c, p.foam, foam * 0.8);
        row[x] = PackOpaque(c.r, c.g, c.b);
        continue;
      }
      if (y < top) continue;
      double slope = Ridge(x + 2) - Ridge(x - 2);  // > 0: the ground rises to the right, faces the sun
      double lit = Clamp01(0.5 + slope * 0.35 - Smooth(180, 420, x) * 0.3);
      double f = (y - top) / std::max(1.0, shore - top);  // 0 at the crest, 1 at the water
      double gully = Fbm(x / 7.0, 0.5, 623, 3);
      Rgb c;
      if (f < 0.62) {
        // Grass and woods on the upper slopes.
        double wood = Fbm(x / 9.0, y / 5.0, 624, 3);
        c = Mix(p.grassShade, p.grassLit, Clamp01(lit * 0.9 + (gully - 0.5) * 0.6));
        c = Scale(c, 0.82 + 0.3 * wood);
      } else {
        // Cliffs: vertical strata, lit on the sunward faces.
        double strata = Fbm(x / 3.0, y / 14.0, 625, 3);
        c = Mix(p.rockShade, p.rockLit, Clamp01(lit * 0.85 + (gully - 0.5) * 0.9 + (strata - 0.5) * 0.5));
        if (f > 0.9) c = Mix(c, p.sand, Smooth(0.9, 0.97, f) * 0.7);
      }
      // Warm sunset light on the crest.
      c = Mix(c, p.skyWarm, (1 - Smooth(0, 0.18, f)) * lit * 0.35);
      double edge = Clamp01(y - top);
      c = Mix(under, c, edge);
      row[x] = PackOpaque(c.r, c.g, c.b);
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
  // A white tower on the high ground, catching the sun.
  double tx = 212, ty = Shore(212) - Ridge(212) * 1.4 + 3;
  cairo_rectangle(cr, tx - 3, ty - 16, 6, 17);
  CelPaint(cr, {Hex(0xf4e4d0), Hex(0x8a7a98), Hex(0xffe0b0)}, 3, 1.0, true);
  double roof[] = {tx - 4.5, ty - 16, tx, ty - 23, tx + 4.5, ty - 16};
  Polygon(cr, roof, 3);
  CelPaint(cr, {Hex(0xc05a4a), Hex(0x5a2a3a), Hex(0xffb080)}, 2, 1.0, true);
}

// Far islands on the horizon, blue with distance.
void FarIslands(cairo_t* cr, const TitlePalette& p) {
  const double spans[][3] = {{330, 440, 7}, {420, 470, 4}, {20, 70, 3}};
  for (const auto& s : spans) {
    cairo_move_to(cr, s[0], kHorizon + 1);
    for (double x = s[0]; x <= s[1]; x += 2) {
      double t = (x - s[0]) / (s[1] - s[0]);
      double hgt = s[2] * std::pow(std::sin(kPi * t), 0.6) * (0.8 + 0.4 * Fbm(x / 9.0, s[0], 631, 2));
      cairo_line_to(cr, x, kHorizon + 1 - hgt);
    }
    cairo_line_to(cr, s[1], kHorizon + 1);
    cairo_close_path(cr);
    SetColor(cr, Mix(p.skyCool, p.seaFar, 0.6), 0.9);
    cairo_fill(cr);
  }
}

// ------------------------------------------------------------------ the heroine

// Her palette (the same design as the play sprite and the talk portrait).
struct FigureTones {
  Tone skin, hair, hairBack, suit, trim, glove, boot, wing, wingTip, ribbon, blade, grip;
  Rgb eye, brow, mouth, blush;
};

FigureTones HeroineTones() {
  const Model& m = kLise;
  auto tone = [&](Rgb base, Rgb shade) { return Tone{base, shade, Mix(base, m.rim, 0.7)}; };
  return {tone(m.skin, m.skinShade),
          tone(m.hair, m.hairShade),
          tone(Scale(m.hair, 0.88), Scale(m.hairShade, 0.82)),
          tone(m.suit, m.suitShade),
          tone(m.trim, m.trimShade),
          tone(m.trim, m.trimShade),
          tone(m.boots, Scale(m.boots, 0.7)),
          tone(m.wing, m.wingShade),
          tone(Lighten(m.wingEdge, 0.7), m.wingEdge),
          tone(m.accent, Scale(m.accent, 0.5)),
          tone(m.blade, m.glow),
          tone(m.gun, Scale(m.gun, 0.5)),
          m.eye, m.brow, m.lips, m.blush};
}

// A wing spreading from `root` through `wrist` towards `tip`; `side` +1 when the trailing edge
// lies clockwise of the leading edge. Feathers are painted back to front.
void Wing(cairo_t* cr, Pt root, Pt wrist, Pt tip, double side, const FigureTones& t) {
  double lead = std::atan2(tip.y - wrist.y, tip.x - wrist.x);
  double arm = std::atan2(wrist.y - root.y, wrist.x - root.x);
  double span = std::hypot(tip.x - wrist.x, tip.y - wrist.y);
  double armLen = std::hypot(wrist.x - root.x, wrist.y - root.y);
  // Primaries fan from the hand of the wing.
  for (int i = 7; i >= 0; --i) {
    double k = i / 7.0;
    Pt base = Lerp(wrist, tip, 0.12 * (1 - k));
    double a = lead + side * (0.05 + 0.85 * k);
    double len = span * (1.0 - 0.32 * k);
    Feather(cr, base, a, len, span * 0.11, i % 2 == 0 ? t.wing : t.wingTip);
  }
  // Secondaries along the arm.
  for (int i = 0; i < 7; ++i) {
    double k = i / 6.0;
    Pt base = Lerp(wrist, root, 0.08 + 0.85 * k);
    double a = arm + kPi + side * (-kPi / 2 - 0.35 + 0.45 * k);
    Feather(cr, base, a, span * (0.62 - 0.18 * k), span * 0.12, t.wing);
  }
  // Coverts: a row of short feathers over the roots.
  for (int i = 0; i < 8; ++i) {
    double k = i / 7.0;
    Pt base = Lerp(Lerp(wrist, tip, 0.1), root, k);
    double a = (k < 0.15 ? lead : arm + kPi) + side * (k < 0.15 ? 0.5 : -kPi / 2 - 0.2);
    Feather(cr, base, a, span * 0.3, span * 0.1, t.wing);
  }
  // Leading edge: the wing's arm, a smooth band.
  Tapered(cr, root, Lerp(root, wrist, 0.5), wrist, Lerp(wrist, tip, 0.25),
          armLen * 0.1, span * 0.04, armLen * 0.03, true);
  CelPaint(cr, t.wing, armLen * 0.08);
}

// Hair lock from a root curving to a pointed tip.
void Lock(cairo_t* cr, Pt a, Pt b, Pt c, Pt d, double width, const Tone& tone) {
  Tapered(cr, a, b, c, d, width, 0.0, width * 0.25, false);
  CelPaint(cr, tone, width * 0.45);
}

void Eye(cairo_t* cr, Pt c, double w, double h, const FigureTones& t) {
  cairo_save(cr);
  cairo_move_to(cr, c.x - w, c.y);
  cairo_curve_to(cr, c.x - w * 0.5, c.y - h * 1.1, c.x + w * 0.6, c.y - h * 1.1, c.x + w, c.y - h * 0.1);
  cairo_curve_to(cr, c.x + w * 0.5, c.y + h * 0.9, c.x - w * 0.5, c.y + h * 0.8, c.x - w, c.y);
  cairo_close_path(cr);
  cairo_clip_preserve(cr);
  SetColor(cr, Hex(0xfbf8ff));
  cairo_fill(cr);
  // Iris and pupil, looking ahead (left), with the light's catch-light at the upper left.
  Pt iris = {c.x - w * 0.2, c.y + h * 0.05};
  cairo_save(cr);
  cairo_translate(cr, iris.x, iris.y);
  cairo_scale(cr, w * 0.62, h * 0.95);
  cairo_arc(cr, 0, 0, 1, 0, kTau);
  cairo_restore(cr);
  FillVertical(cr, iris.y - h, iris.y + h, Scale(t.eye, 0.35), Lighten(t.eye, 0.45));
  cairo_arc(cr, iris.x, iris.y + h * 0.05, w * 0.26, 0, kTau);
  SetColor(cr, Hex(0x0c1430));
  cairo_fill(cr);
  cairo_arc(cr, iris.x - w * 0.25, iris.y - h * 0.4, w * 0.2, 0, kTau);
  SetColor(cr, {1, 1, 1});
  cairo_fill(cr);
  cairo_restore(cr);
  // Upper lid and lashes: the strongest line of the face.
  cairo_move_to(cr, c.x - w * 1.1, c.y + h * 0.05);
  cairo_curve_to(cr, c.x - w * 0.5, c.y - h * 1.2, c.x + w * 0.6, c.y - h * 1.25, c.x + w * 1.15, c.y - h * 0.05);
  SetColor(cr, Hex(0x2a1a22));
  cairo_set_line_width(cr, std::max(1.2, h * 0.38));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_move_to(cr, c.x - w * 0.6, c.y + h * 0.75);
  cairo_curve_to(cr, c.x - w * 0.2, c.y + h * 0.95, c.x + w * 0.4, c.y + h * 0.9, c.x + w * 0.8, c.y + h * 0.55);
  SetColor(cr, Hex(0x6a4a4a), 0.6);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

void Brow(cairo_t* cr, Pt a, Pt b, double lift, const FigureTones& t) {
  Tapered(cr, a, {a.x + (b.x - a.x) * 0.3, a.y - lift}, {a.x + (b.x - a.x) * 0.7, b.y - lift}, b,
          1.4, 0.5, 0.2, true);
  SetColor(cr, t.brow);
  cairo_fill(cr);
}

// The head in three-quarter view facing left: (0, 0) is the centre of the skull, radius about
// 20 units.
void Head(cairo_t* cr, const FigureTones& t) {
  // Skin: skull, cheek and chin.
  cairo_move_to(cr, -17, -8);
  cairo_curve_to(cr, -20, 4, -18, 14, -10, 22);
  cairo_curve_to(cr, -5, 26, 6, 22, 13, 12);
  cairo_curve_to(cr, 22, 2, 21, -21, 0, -22);
  cairo_curve_to(cr, -13, -22, -18, -15, -17, -8);
  cairo_close_path(cr);
  CelPaint(cr, t.skin, 3);
  // Blush and features.
  GlowEllipse(cr, -12, 9, 5, 2.5, t.blush, 0.45, false);
  GlowEllipse(cr, 3, 10, 5, 2.5, t.blush, 0.4, false);
  Eye(cr, {-1.5, 3}, 4.6, 3.6, t);
  Eye(cr, {-14.5, 2}, 2.8, 3.4, t);
  Brow(cr, {-6.5, -4}, {3.5, -4.5}, 1.5, t);
  Brow(cr, {-18, -4}, {-12, -4}, 1.0, t);
  // Nose: a short shadow stroke on the profile side.
  cairo_move_to(cr, -17.5, 7);
  cairo_line_to(cr, -18.5, 10);
  cairo_line_to(cr, -16.5, 10.5);
  SetColor(cr, t.skin.shade);
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  // Mouth: a small determined smile.
  cairo_move_to(cr, -13, 15.5);
  cairo_curve_to(cr, -11, 16.8, -8.5, 16.6, -6.5, 15.2);
  SetColor(cr, t.mouth);
  cairo_set_line_width(cr, 1.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Hair in front of the face: the crown, the fringe and the side lock.
void FrontHair(cairo_t* cr, const FigureTones& t) {
  cairo_move_to(cr, -21, -2);
  cairo_curve_to(cr, -25, -20, -10, -30, 4, -28);
  cairo_curve_to(cr, 20, -26, 27, -10, 22, 6);
  cairo_curve_to(cr, 16, -4, 8, -10, -2, -12);
  cairo_curve_to(cr, -10, -12, -16, -8, -21, -2);
  cairo_close_path(cr);
  CelPaint(cr, t.hair, 5);
  // Fringe locks, blown back by the flight.
  const double fringe[][8] = {{-16, -18, -20, -12, -21, -6, -20, 0},
                              {-10, -20, -12, -12, -13, -6, -10, -1},
                              {-4, -21, -5, -12, -4, -7, -2, -3},
                              {3, -21, 3, -14, 5, -9, 8, -4},
                              {10, -19, 11, -12, 13, -8, 16, -4}};
  for (const auto& f : fringe) Lock(cr, {f[0], f[1]}, {f[2], f[3]}, {f[4], f[5]}, {f[6], f[7]}, 5.5, t.hair);
  // The side lock framing the face, down past the chin.
  Lock(cr, {-18, -12}, {-24, 2}, {-22, 16}, {-17, 30}, 5, t.hair);
  // Sheen on the crown, towards the light.
  cairo_move_to(cr, -14, -20);
  cairo_curve_to(cr, -8, -25, 2, -26, 8, -24);
  SetColor(cr, {1, 1, 1}, 0.55);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}

// Long hair streaming back to the right, behind the head and body.
void BackHair(cairo_t* cr, const FigureTones& t) {
  const double locks[][9] = {
      {6, -22, 40, -30, 70, -10, 112, -14, 18}, {12, -14, 44, -8, 72, 8, 118, 6, 20},
      {14, -4, 40, 10, 64, 30, 104, 34, 17},    {8, 4, 30, 24, 50, 44, 82, 58, 14},
      {2, -24, 30, -38, 58, -36, 92, -40, 12}};
  for (const auto& l : locks) {
    Lock(cr, {l[0], l[1]}, {l[2], l[3]}, {l[4], l[5]}, {l[6], l[7]}, l[8], t.hairBack);
  }
  for (int i = 0; i < 4; ++i) {
    double o = i * 10.0;
    Lock(cr, {8, -20 + o}, {42, -16 + o * 1.2}, {66, 0 + o * 1.4}, {104.0 - i * 6, -4 + o * 1.7}, 12, t.hair);
  }
  // Strands: a few darker lines following the flow.
  for (int i = 0; i < 5; ++i) {
    double o = -14 + i * 9.0;
    cairo_move_to(cr, 24, o);
    cairo_curve_to(cr, 44, o + 2, 62, o + 12 + i * 2, 84, o + 10 + i * 4);
  }
  SetColor(cr, t.hair.shade, 0.7);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
}

void Ribbon(cairo_t* cr, const FigureTones& t) {
  Lock(cr, {18, -10}, {30, -4}, {40, 4}, {56, 2}, 4.5, t.ribbon);
  Lock(cr, {18, -10}, {32, -14}, {44, -12}, {58, -18}, 4.5, t.ribbon);
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, 18, -10);
    cairo_curve_to(cr, 22, -10 + s * 12, 30, -10 + s * 10, 27, -10 + s * 2);
    cairo_close_path(cr);
    CelPaint(cr, t.ribbon, 2.5);
  }
  cairo_arc(cr, 18, -10, 2.6, 0, kTau);
  CelPaint(cr, t.ribbon, 1.2);
}

void Hand(cairo_t* cr, Pt wrist, double angle, double size, const Tone& tone) {
  cairo_save(cr);
  cairo_translate(cr, wrist.x, wrist.y);
  cairo_rotate(cr, angle);
  // Thumb first, under the palm.
  Tapered(cr, {size * 0.3, -size * 0.35}, {size * 0.6, -size * 0.75}, {size * 0.9, -size * 0.8},
          {size * 1.05, -size * 0.7}, size * 0.28, size * 0.2, 0, true);
  CelPaint(cr, tone, size * 0.15);
  // Palm and fingers together, slightly open.
  cairo_move_to(cr, 0, -size * 0.45);
  cairo_curve_to(cr, size * 0.6, -size * 0.6, size * 1.3, -size * 0.5, size * 1.55, -size * 0.1);
  cairo_curve_to(cr, size * 1.6, size * 0.15, size * 1.2, size * 0.35, size * 0.9, size * 0.3);
  cairo_curve_to(cr, size * 0.5, size * 0.45, size * 0.1, size * 0.45, 0, size * 0.4);
  cairo_close_path(cr);
  CelPaint(cr, tone, size * 0.25);
  for (int i = 0; i < 2; ++i) {
    double y = -size * 0.08 + i * size * 0.22;
    cairo_move_to(cr, size * 1.0, y);
    cairo_line_to(cr, size * 1.45, y + size * 0.02);
  }
  SetColor(cr, tone.shade);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Limb with a shade size relative to its width.
void Limb(cairo_t* cr, Pt a, Pt b, double wa, double wb, double bend, const Tone& tone) {
  Pt m = Lerp(a, b, 0.5);
  double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  Pt off = {-dy / len * bend, dx / len * bend};
  Tapered(cr, a, {Lerp(a, m, 0.66).x + off.x, Lerp(a, m, 0.66).y + off.y},
          {Lerp(m, b, 0.34).x + off.x, Lerp(m, b, 0.34).y + off.y}, b, wa, wb, (wa + wb) * 0.08, true);
  CelPaint(cr, tone, (wa + wb) * 0.35);
}

// The skirt in the body's own frame: waist at the origin, the body's axis along +y.
void Skirt(cairo_t* cr, const FigureTones& t) {
  cairo_move_to(cr, -13, -2);
  cairo_curve_to(cr, -4, -4, 6, -4, 14, -2);
  cairo_curve_to(cr, 19, 8, 23, 18, 25, 28);
  for (int i = 0; i < 4; ++i) {  // pleated hem
    double x = 25 - (i + 1) * 12.0;
    cairo_curve_to(cr, x + 8, 33, x + 4, 30, x, 31 - (i % 2) * 2);
  }
  cairo_curve_to(cr, -24, 20, -19, 8, -13, -2);
  cairo_close_path(cr);
  CelPaint(cr, t.suit, 7);
  cairo_move_to(cr, 25, 28);
  for (int i = 0; i < 4; ++i) {
    double x = 25 - (i + 1) * 12.0;
    cairo_curve_to(cr, x + 8, 33, x + 4, 30, x, 31 - (i % 2) * 2);
  }
  SetColor(cr, t.trim.base);
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  for (int i = 0; i < 3; ++i) {  // pleat folds
    double x = 13 - i * 12.0;
    cairo_move_to(cr, x * 0.4, 2);
    cairo_line_to(cr, x, 28);
  }
  SetColor(cr, t.suit.shade, 0.9);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// The whole figure, head centre at the origin, flying to the left.
void Heroine(cairo_t* cr) {
  const FigureTones t = HeroineTones();
  // Far wing, behind everything.
  Wing(cr, {26, 46}, {84, 34}, {150, 80}, 1, t);
  // The sword held low in the far hand, its blade trailing behind.
  AddGlow(cr, 74, 150, 50, Hex(0x6ad8ff), 0.3);
  Tapered(cr, {40, 96}, {56, 124}, {76, 152}, {102, 192}, 4, 0.6, 0.5, false);
  CelPaint(cr, t.blade, 1.8);
  Limb(cr, {36, 96}, {29, 84}, 2.6, 2.6, 0, t.grip);
  Limb(cr, {30, 100}, {44, 90}, 2.6, 2.6, 0, t.trim);
  // Far arm, mostly behind the body.
  Limb(cr, {26, 36}, {42, 66}, 8, 6.5, -1.5, t.suit);
  Limb(cr, {42, 66}, {35, 92}, 6.5, 5, 1, t.glove);
  BackHair(cr, t);
  // Near wing, rising behind the shoulders to the upper right.
  Wing(cr, {22, 40}, {66, -20}, {92, -150}, 1, t);
  // Legs: the far one bent back, the near one trailing; white boots to the knee with a
  // blue band at the top, like the gloves.
  struct LegPose {
    Pt hip, knee, ankle, toe;
  };
  const LegPose legs[2] = {{{46, 104}, {64, 140}, {78, 166}, {90, 182}},
                           {{34, 106}, {50, 148}, {58, 182}, {63, 200}}};
  for (const LegPose& l : legs) {
    Limb(cr, l.hip, l.knee, 16, 11.5, 1.5, t.suit);
    Pt boot = Lerp(l.knee, l.ankle, 0.12);
    Tapered(cr, boot, Lerp(boot, l.ankle, 0.5), l.ankle, l.toe, 11.5, 7, 2, true);
    CelPaint(cr, t.glove, 3);
    // The band across the boot's top.
    double dx = l.ankle.x - l.knee.x, dy = l.ankle.y - l.knee.y, len = std::hypot(dx, dy);
    Pt mid = Lerp(l.knee, l.ankle, 0.22);
    cairo_move_to(cr, mid.x - dy / len * 5.5, mid.y + dx / len * 5.5);
    cairo_line_to(cr, mid.x + dy / len * 5.5, mid.y - dx / len * 5.5);
    SetColor(cr, t.ribbon.base);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  // Torso: shoulders, waist and hips in one tapered shape.
  Tapered(cr, {10, 32}, {20, 56}, {30, 80}, {38, 104}, 32, 28, -9, true);
  CelPaint(cr, t.suit, 9);
  cairo_save(cr);
  cairo_translate(cr, 33, 88);
  cairo_rotate(cr, -0.36);
  Skirt(cr, t);
  cairo_restore(cr);
  // Belt, the trim down the front and the collar.
  Limb(cr, {18, 86}, {47, 84}, 4, 4, 2, t.trim);
  cairo_move_to(cr, 0, 36);
  cairo_curve_to(cr, 4, 54, 10, 70, 18, 84);
  SetColor(cr, t.trim.base, 0.9);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  cairo_move_to(cr, 0, 33);  // the collar, open at the neck below the chin
  cairo_line_to(cr, 7, 46);
  cairo_line_to(cr, 22, 31);
  cairo_line_to(cr, 17, 27);
  cairo_line_to(cr, 8, 38);
  cairo_line_to(cr, 4, 29);
  cairo_close_path(cr);
  CelPaint(cr, t.trim, 2);
  // Neck and head.
  Limb(cr, {4, 14}, {8, 28}, 7, 8, 0, t.skin);
  Ribbon(cr, t);
  Head(cr, t);
  FrontHair(cr, t);
  // Near arm reaching forward, shoulder guard over it.
  Limb(cr, {0, 40}, {-26, 62}, 9, 7, 2, t.suit);
  Limb(cr, {-26, 62}, {-50, 52}, 7, 5.2, -1, t.glove);
  Limb(cr, {-43, 55}, {-48, 53}, 7, 7, 0, t.trim);
  Hand(cr, {-50, 52}, kPi + 0.25, 8.5, t.skin);
  // Shoulder guard: a curved plate capping the shoulder.
  cairo_save(cr);
  cairo_translate(cr, 5, 42);
  cairo_rotate(cr, 0.5);
  cairo_move_to(cr, -10, 2);
  cairo_curve_to(cr, -10, -9, 10, -11, 11, 0);
  cairo_curve_to(cr, 6, 3, -4, 5, -10, 2);
  cairo_close_path(cr);
  CelPaint(cr, t.trim, 3);
  cairo_restore(cr);
}

// Loose feathers trailing in her wake, placed by hand: in the open beside her, never over
// her face or the text.
void Feathers(cairo_t* cr, const FigureTones& t) {
  const double loose[][4] = {{494, 316, -0.4, 12}, {512, 362, 0.9, 10}, {486, 398, 2.2, 13},
                             {528, 432, -1.2, 11}, {498, 458, 0.3, 9},  {548, 398, 2.8, 10}};
  for (const auto& f : loose) Feather(cr, {f[0], f[1]}, f[2], f[3], 3, t.wing);
}

// Foreground wisps over the figure's trailing legs give the height.
void NearClouds(cairo_t* cr, const TitlePalette& p) {
  CloudBank(cr, 470, 720, 500, 40, 651, p, 0.95);
}

struct Rect {
  double x, y, w, h;
};

// Everything the game writes over this picture: the logo and subtitle, the main menu, the
// difficulty texts, the ranking and replay lists, the name grid and line, the end-of-game
// prompts and the option screens.
const Rect kTextAreas[] = {
    {195, 36, 410, 138},   // logo with "VERTICAL SHOOTING"
    {25, 186, 230, 178},   // main menu and its cursor
    {45, 140, 120, 200},   // difficulty names
    {195, 164, 382, 86},   // difficulty descriptions (16-pixel text, up to 23 glyphs)
    {15, 35, 462, 345},    // replay lists (both) and the ranking
    {15, 418, 60, 30},     // "Back"
    {160, 85, 270, 290},   // name grid and line, tally and save prompts
    {25, 95, 400, 170},    // options and key configuration
};

// Clips drawing to what no text covers.
void ClipOutTextAreas(cairo_t* cr, int w, int h) {
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  for (const Rect& r : kTextAreas) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_clip(cr);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

}  // namespace


void TitleScenery(cairo_t* cr) {
  const TitlePalette& p = kEvening;
  SkyAndSea(cr, p);
  // Cloud banks on the horizon, lit from the sun's side.
  // Low and soft where the difficulty texts run over them.
  CloudBank(cr, 120, 290, kHorizon, 11, 601, p, 0.6);
  CloudBank(cr, 260, 480, kHorizon + 1, 14, 602, p, 0.6);
  CloudBank(cr, 420, 660, kHorizon, 22, 603, p, 0.7);
  FarIslands(cr, p);
  Island(cr, p);
}

void TitlePicture(cairo_t* cr, int w, int h) {
  const TitlePalette& p = kEvening;
  TitleScenery(cr);
  // Keep the text side calm: darken towards the left and the top.
  FadeRect(cr, 0, 0, w, h, Hex(0x050818), 0, 0, 0.45, 470, 0, 0.0);
  const FigureTones t = HeroineTones();
  // A pale halo behind her lifts the dark suit off the dark sea.
  AddGlow(cr, 585, 290, 150, Hex(0x9ae4ff), 0.3);
  cairo_save(cr);
  ClipOutTextAreas(cr, w, h);
  cairo_translate(cr, 552, 286);
  Heroine(cr);
  cairo_restore(cr);
  Feathers(cr, t);
  NearClouds(cr, p);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_pattern_t* v = cairo_pattern_create_radial(w * 0.45, h * 0.5, h * 0.4, w * 0.45, h * 0.5, w * 0.75);
  cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.4);
  cairo_set_source(cr, v);
  cairo_fill(cr);
  cairo_pattern_destroy(v);
}

}  // namespace gen
