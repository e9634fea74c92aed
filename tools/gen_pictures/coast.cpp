// The title's evening coast (640 x 480): a dusk sky, the sea to the right, headlands of layered
// cliffs stepping back from the lower left with surf at their feet, and a lighthouse on the
// middle headland whose beam sweeps out over the water. The light comes from a low sun at the
// upper left, the same side that lights every figure. The menus sit over the dark near cliffs,
// so the left keeps low contrast and the lit detail stays on the headland and the sea.
#include <algorithm>

#include "canvas.h"
#include "figure_parts.h"
#include "scenery.h"
#include "title.h"

namespace gen {

namespace {

constexpr double kHorizon = 238;
constexpr double kSunX = 150, kSunY = 176;


struct CoastPalette {
  Rgb skyTop, skyMid, skyWarm, skyCool, sun;
  Rgb seaFar, seaNear, seaCrest, glitter;
  Rgb cloudLit, cloudShade;
  Rgb foam;
};

const CoastPalette kDusk = {Hex(0x0a1032), Hex(0x2c3474), Hex(0xf8a468), Hex(0x9a6a9a),
                            Hex(0xfff0c8), Hex(0x7a6a94), Hex(0x081a38), Hex(0x30588a),
                            Hex(0xffd49a), Hex(0xffc8a0), Hex(0x4e3e70), Hex(0xeef2ff)};

// ------------------------------------------------------------------ sky and sea

void SkyAndSea(cairo_t* cr, const CoastPalette& p) {
  Pixels px(cairo_get_target(cr));
  for (int y = 0; y < px.h; ++y) {
    uint32_t* row = px.Row(y);
    for (int x = 0; x < px.w; ++x) {
      double sunD = std::hypot(x - kSunX, (y - kSunY) * 1.4);
      Rgb warmth = Mix(p.skyWarm, p.skyCool, Smooth(80, 560, x));
      Rgb c;
      if (y < kHorizon) {
        double t = y / kHorizon;
        c = t < 0.5 ? Mix(p.skyTop, p.skyMid, t / 0.5) : Mix(p.skyMid, warmth, Smooth(0.5, 1.0, t));
        c = Mix(c, p.sun, Clamp01(1 - sunD / 210) * 0.6);
        // Long thin streaks lit from below by the low sun, darker away from it.
        double streak = Fbm(x / 240.0, y / 8.0, 611, 4);
        Rgb lit = Mix(p.cloudLit, p.cloudShade, Smooth(120, 620, sunD));
        c = Mix(c, lit, Smooth(0.55, 0.74, streak) * Smooth(30, 90, y) * (1 - Smooth(180, 226, y)) * 0.5);
      } else {
        double dy = y - kHorizon + 2;
        double depth = dy / (px.h - kHorizon + 2);
        // Ground-plane coordinates of the water under this pixel: rows near the horizon hold
        // more sea, so the waves shrink toward it.
        double wx = (x - 320) * 6.0 / dy, wz = 5000.0 / dy;
        double detail = Smooth(4, 60, dy);
        double wave = 0.5 + (Fbm(wx, wz, 612, 4) - 0.5) * detail;
        double swell = 0.5 + (Fbm(wx / 4 + 5, wz / 4, 613, 3) - 0.5) * detail;
        c = Mix(p.seaFar, p.seaNear, std::pow(depth, 0.55));
        c = Mix(c, p.seaCrest, Smooth(0.55, 0.8, wave) * (0.3 + 0.4 * depth));
        c = Scale(c, 0.85 + 0.3 * swell);
        // The sun's road on the water.
        double column = std::exp(-std::pow((x - kSunX) / (16 + 150 * depth), 2.0));
        double spark = Smooth(0.58, 0.74, wave);
        c = Mix(c, p.glitter, column * (0.25 + 0.75 * spark) * (0.85 - 0.55 * depth));
        // Haze where sea meets sky.
        c = Mix(c, warmth, (1 - Smooth(0, 16, y - kHorizon)) * 0.6);
      }
      row[x] = PackOpaque(c.r, c.g, c.b);
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
  AddGlow(cr, kSunX, kSunY, 190, p.skyWarm, 0.3);
  AddGlow(cr, kSunX, kSunY, 60, p.sun, 0.45);
  AddGlow(cr, kSunX, kSunY, 14, Hex(0xffffff), 1.0);
}

// A bank of low cloud on the horizon between x0 and x1: billowed tops lit toward the sun.
void CloudBank(cairo_t* cr, double x0, double x1, double base, double height, uint32_t seed,
               const CoastPalette& p, double alpha) {
  Pixels px(cairo_get_target(cr));
  auto top = [&](double x) {
    double t = (x - x0) / (x1 - x0);
    double env = std::pow(std::max(0.0, std::sin(kPi * t)), 0.5);
    double bumps = 0.55 * Fbm(x / 34.0, 0.5, seed, 3) + 0.45 * std::abs(std::sin(x / 23.0 + seed));
    return base - height * env * (0.35 + 0.75 * bumps);
  };
  for (int x = std::max(0, int(x0)); x < std::min(px.w, int(x1)); ++x) {
    double ty = top(x);
    for (int y = std::max(0, int(ty) - 1); y < std::min(px.h, int(base)); ++y) {
      double cover = Clamp01(y - ty + 1) * Clamp01((base - y) / 3.0) * alpha;
      double depth = (y - ty) / std::max(1.0, base - ty);
      double billow = Fbm(x / 11.0, y / 7.0, seed + 1, 3);
      double lit = Clamp01(0.75 - depth * 0.9 + (billow - 0.5) * 0.8 - Smooth(100, 640, x) * 0.4);
      uint32_t* row = px.Row(y);
      Rgb c = Mix(Hex(row[x]), Mix(p.cloudShade, p.cloudLit, Smooth(0.25, 0.6, lit)), cover);
      row[x] = PackOpaque(c.r, c.g, c.b);
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
}

// ------------------------------------------------------------------ headlands

// One headland seen from the side: its top edge falls from the left to a cliff that drops
// into the sea at `tipX`. Drawn in pixel passes so each layer gets strata, grass on top, a lit
// sunward rim and surf at its foot; `haze` fades it into the evening air.
struct Headland {
  double x0, tipX;          // where it starts (off the left edge) and where its cliff drops
  double topLeft, topTip;   // the top edge's height at the left and just before the drop
  double water;             // the waterline under it
  double bumpAmp, bumpScale;
  uint32_t seed;
  Rgb rockLit, rockShade, grass, grassShade;
  double haze;              // 0 near, 1 lost in the sky
  double surf;              // foam strength at the foot
  double column;            // the width of the rock buttresses on the face
};

double HeadlandTop(const Headland& h, double x) {
  if (x > h.tipX + 40) return 1e9;
  double t = Clamp01((x - h.x0) / (h.tipX - h.x0));
  double y = h.topLeft + (h.topTip - h.topLeft) * std::pow(t, 1.6);
  y += (Fbm(x / h.bumpScale, 0.5, h.seed, 4) - 0.5) * h.bumpAmp;
  // The cliff at the tip: a steep drop with a broken edge, slightly undercut.
  double over = x - h.tipX;
  if (over > 0) {
    double drop = over * over * 0.5 + over * 3.2;
    drop += (Fbm(x / 3.0, 1.5, h.seed + 3, 2) - 0.5) * 8;
    y += drop;
  }
  return y;
}

void DrawHeadland(cairo_t* cr, const Headland& h, const CoastPalette& p) {
  Pixels px(cairo_get_target(cr));
  Rgb hazeColor = Mix(p.skyWarm, p.skyCool, 0.55);
  int xEnd = std::min(px.w, static_cast<int>(h.tipX + 42));
  for (int x = 0; x < xEnd; ++x) {
    double top = HeadlandTop(h, x);
    double slope = HeadlandTop(h, x + 2) - HeadlandTop(h, x - 2);  // > 0: falls to the right
    if (top >= h.water) continue;
    int y0 = std::max(0, static_cast<int>(top) - 1);
    int y1 = std::min(px.h, static_cast<int>(h.water + 1));
    for (int y = y0; y < y1; ++y) {
      double cover = Clamp01(y - top + 1);
      if (cover <= 0) continue;
      double below = y - top;
      // Rock: vertical joints and horizontal bedding, faces lit where the noise leans left.
      double joint = Fbm(x / 5.0, y / 26.0, h.seed + 11, 3);
      double bed = Fbm(x / 40.0, y / 3.2, h.seed + 12, 2);
      double facet = Fbm(x / 14.0, y / 30.0, h.seed + 13, 3);
      // Buttresses: columns of rock each lit on its left flank and shaded on its right.
      double colX = x / h.column + (Fbm(x / 30.0, y / 40.0, h.seed + 16, 2) - 0.5) * 1.2 +
                    Fbm(x / 60.0, 0.5, h.seed + 17, 2) * 3;
      double col = colX - std::floor(colX);
      double flank = Smooth(0.15, 0.35, col) * (1 - Smooth(0.55, 0.95, col));
      double lit = Clamp01(0.32 + 0.22 * flank + (facet - 0.5) * 1.2 + (joint - 0.5) * 0.6 -
                         Smooth(0, 60, below) * 0.15);
      // The drop at the tip faces away from the sun: in shade.
      double onFace = Smooth(h.tipX - 6, h.tipX + 8, x);
      lit *= 1 - 0.75 * onFace;
      Rgb c = Mix(h.rockShade, h.rockLit, Smooth(0.3, 0.75, lit));
      c = Scale(c, 0.9 + 0.2 * bed);
      // Grass over the top few pixels, thicker on the gentle slopes.
      double grassDepth = (4 + 6 * Clamp01(1 - std::fabs(slope) * 0.25)) * (1 - onFace * 0.8);
      double g = 1 - Smooth(grassDepth * 0.6, grassDepth, below + (Fbm(x / 4.0, y / 4.0, h.seed + 14, 2) - 0.5) * 6);
      Rgb grass = Mix(h.grassShade, h.grass, Clamp01(0.55 - slope * 0.3 + (Fbm(x / 6.0, y / 3.0, h.seed + 15, 2) - 0.5)));
      c = Mix(c, grass, g);
      // The low sun catches the top edge.
      c = Mix(c, p.skyWarm, (1 - Smooth(0, 3.5, below)) * Clamp01(0.8 - slope * 0.2) * 0.7);
      // Foot of the cliff: wet dark rock just above the water.
      c = Scale(c, 1 - 0.35 * Smooth(h.water - 10, h.water, y));
      c = Mix(c, hazeColor, h.haze);
      uint32_t* row = px.Row(y);
      Rgb out = Mix(Hex(row[x]), c, cover);
      row[x] = PackOpaque(out.r, out.g, out.b);
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
}

// Surf at a headland's foot: a broken white line along the waterline, spray against the cliff
// at the tip and foam streaks drifting out on the water.
void Surf(cairo_t* cr, const Headland& h, const CoastPalette& p) {
  if (h.surf <= 0) return;
  Pixels px(cairo_get_target(cr));
  double reach = 6 + 14 * (1 - h.haze);
  int xEnd = std::min(px.w, static_cast<int>(h.tipX + 60));
  for (int x = 0; x < xEnd; ++x) {
    double tipDist = std::fabs(x - (h.tipX + 14));
    for (int dy = -4; dy < reach; ++dy) {
      int y = static_cast<int>(h.water) + dy;
      if (y < 0 || y >= px.h) continue;
      if (HeadlandTop(h, x) > y && dy < 0) continue;
      double band = std::exp(-std::pow((dy - 1.0) / 2.2, 2.0));
      double streak = Smooth(0.52, 0.72, Fbm(x / 9.0, dy / 1.6, h.seed + 20, 3)) * Smooth(reach, 2, dy);
      double f = Smooth(0.35, 0.6, Fbm(x / 5.0, y / 2.0, h.seed + 21, 2)) * band + streak * 0.5;
      if (x > h.tipX + 40) f *= Smooth(h.tipX + 60, h.tipX + 40, x);
      f += Smooth(30, 0, tipDist) * Smooth(0.4, 0.7, Fbm(x / 4.0, y / 3.0, h.seed + 22, 2)) * Smooth(reach, 0, dy);
      f = Clamp01(f * h.surf);
      if (f <= 0) continue;
      uint32_t* row = px.Row(y);
      Rgb c = Mix(Hex(row[x]), Mix(p.foam, p.cloudLit, 0.25), f * (1 - h.haze * 0.5));
      row[x] = PackOpaque(c.r, c.g, c.b);
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
  // Spray thrown up the cliff at the tip.
  Rng rng(h.seed + 23);
  for (int i = 0; i < 18; ++i) {
    double sx = h.tipX + 6 + rng.Range(-6, 26), sy = h.water - rng.Range(0, 16) * (1 - h.haze);
    Glow(cr, sx, sy, rng.Range(3, 8), p.foam, 0.25 * h.surf * (1 - h.haze));
  }
}

// ------------------------------------------------------------------ the lighthouse

// A few far headlands on the horizon, blue with distance.
void FarShore(cairo_t* cr, const CoastPalette& p) {
  const double spans[][3] = {{-20, 150, 16}, {110, 250, 8}, {520, 600, 4}};
  for (const auto& s : spans) {
    cairo_move_to(cr, s[0], kHorizon + 1);
    for (double x = s[0]; x <= s[1]; x += 2) {
      double t = (x - s[0]) / (s[1] - s[0]);
      double hgt = s[2] * std::pow(std::sin(kPi * t), 0.5) * (0.75 + 0.5 * Fbm(x / 11.0, s[0], 631, 3));
      cairo_line_to(cr, x, kHorizon + 1 - hgt);
    }
    cairo_line_to(cr, s[1], kHorizon + 1);
    cairo_close_path(cr);
    SetColor(cr, Mix(p.skyCool, p.seaFar, 0.45), 0.95);
    cairo_fill(cr);
  }
}

const Headland kFar = {-40, 250, 200, 222, 246, 5, 24, 631,
                       Hex(0xb08a8a), Hex(0x5a4a6e), Hex(0x8a8a6a), Hex(0x4a4a5a), 0.5, 0.5, 9};
const Headland kMiddle = {-40, 372, 224, 240, 266, 7, 30, 641,
                          Hex(0xc89e84), Hex(0x3e2c4c), Hex(0x7a9a52), Hex(0x34483e), 0.18, 0.9, 15};

// The near bluff: a dark grassy clifftop filling the lower left, its sea cliff running down
// to the right in shade, surf at its foot.
double BluffTop(double x) {
  return 296 + 30 * std::pow(Clamp01(x / 270.0), 1.6) + (Fbm(x / 40.0, 0.5, 651, 4) - 0.5) * 12;
}
double BluffRim(double y) { return 262 + (y - 320) * 0.42 + (Fbm(y / 24.0, 2.5, 652, 3) - 0.5) * 14; }
double BluffFoot(double y) { return BluffRim(y) + 12 + (y - 320) * 0.3 + (Fbm(y / 10.0, 4.5, 653, 2) - 0.5) * 8; }

void NearBluff(cairo_t* cr, const CoastPalette& p) {
  Pixels px(cairo_get_target(cr));
  for (int y = 270; y < px.h; ++y) {
    uint32_t* row = px.Row(y);
    double rim = BluffRim(y), foot = BluffFoot(y);
    for (int x = 0; x < std::min(px.w, static_cast<int>(foot) + 2); ++x) {
      double top = BluffTop(std::min<double>(x, rim));
      if (x > rim) top = std::max(top, BluffTop(rim) + (x - rim) * 1.2);
      double cover = Clamp01(y - top + 1) * Clamp01(foot - x + 0.5);
      if (cover <= 0) continue;
      Rgb c;
      if (x < rim) {
        // Clifftop: grass in tufts, darker away from the sun and toward the frame's corner.
        double tuft = Fbm(x / 5.0, y / 3.0, 654, 3), patch = Fbm(x / 40.0, y / 20.0, 655, 3);
        c = Mix(Hex(0x121c1a), Hex(0x3a5236), Clamp01(0.25 + (tuft - 0.5) * 1.2 + (patch - 0.5) * 0.8));
        c = Scale(c, 1 - 0.4 * Smooth(330, 480, y) - 0.2 * Smooth(200, 0, x));
        // The ground rolls: swells lit on their sunward side, and wind streaks in the grass.
        double swell = Fbm(x / 70.0, y / 26.0, 661, 3);
        double swellLit = swell - Fbm((x - 6) / 70.0, (y - 6) / 26.0, 661, 3);
        c = Scale(c, 0.85 + 0.3 * Clamp01(0.5 + swellLit * 12));
        double blades = Fbm(x / 2.5 + y / 14.0, y / 7.0, 662, 2);
        c = Mix(c, Hex(0x5a7a4a), Smooth(0.6, 0.78, blades) * 0.3 * (1 - Smooth(330, 460, y)));
        // Warm sun on the lip of the cliff top.
        c = Mix(c, Mix(p.skyWarm, Hex(0x8aa860), 0.4), (1 - Smooth(0, 4, y - top)) * 0.8);
        // Rock breaking through near the rim.
        double rock = Smooth(0.62, 0.7, Fbm(x / 12.0, y / 8.0, 656, 3)) * Smooth(rim - 60, rim - 6, x);
        c = Mix(c, Hex(0x4a3a46), rock * 0.8);
        c = Mix(c, Hex(0x6a5060), Smooth(rim - 5, rim, x) * 0.6);
      } else {
        // The sea cliff, facing away from the sun: cool shade with vertical joints.
        double joint = Fbm(x / 3.0, y / 20.0, 657, 3), bed = Fbm(x / 30.0, y / 2.5, 658, 2);
        c = Mix(Hex(0x140e1e), Hex(0x3a2c44), Clamp01(0.4 + (joint - 0.5) * 1.4 + (bed - 0.5) * 0.4));
        c = Mix(c, Hex(0x6a4a6a), Smooth(rim + 3, rim, x) * 0.5);
      }
      Rgb out = Mix(Hex(row[x]), c, cover);
      row[x] = PackOpaque(out.r, out.g, out.b);
    }
    // Surf along the foot of the cliff.
    for (int x = static_cast<int>(foot) - 3; x < std::min(px.w, static_cast<int>(foot) + 26); ++x) {
      if (x < 0) continue;
      double d = x - foot;
      double f = std::exp(-std::pow((d - 1.5) / 3.0, 2.0)) * Smooth(0.35, 0.6, Fbm(x / 4.0, y / 5.0, 659, 2));
      f += Smooth(0.55, 0.72, Fbm(d / 3.0, y / 14.0, 660, 3)) * Smooth(24, 4, d) * 0.6;
      f = Clamp01(f) * Smooth(280, 320, y);
      if (f <= 0) continue;
      Rgb out = Mix(Hex(row[x]), p.foam, f * 0.85);
      row[x] = PackOpaque(out.r, out.g, out.b);
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
}

}  // namespace

void SeaSpray(cairo_t* cr, double x0, double cx, int w, int h) {
  const CoastPalette& p = kDusk;
  Pixels px(cairo_get_target(cr));
  // Low mist streaming off the wave tops in long see-through wisps, thickest at the frame's
  // foot, and under `cx` a billow of spray beaten up by her wings. Cool where the sky's blue
  // reaches it, warm on the tops the low sun catches.
  const Rgb shade = Mix(p.cloudShade, p.seaCrest, 0.4), lit = Mix(p.cloudLit, p.foam, 0.45);
  const int y0 = std::max(0, h - 120);
  for (int y = y0; y < h; ++y) {
    uint32_t* row = px.Row(y);
    for (int x = std::max(0, static_cast<int>(x0)); x < w; ++x) {
      double rise = (h - y) / 120.0;  // 0 at the foot .. 1 at the top of the band
      double streak = Fbm(x / 90.0, y / 9.0, 671, 4);
      double fine = Fbm(x / 22.0, y / 6.0, 672, 3);
      double wisp = Smooth(0.3, 0.7, streak + 0.25 * (fine - 0.5)) * Smooth(0.75, 0.1, rise);
      // The billow: a low dome of spray under her, soft-edged, streaked by the wind.
      double dome = 1 - std::hypot((x - cx) / 120.0, rise / 0.75);
      double billow = Smooth(0.0, 0.6, dome + (streak - 0.5) * 0.5 + (fine - 0.5) * 0.2);
      double a = std::max(wisp * 0.5, billow * 0.62) * Smooth(x0, x0 + 90, x);
      if (a <= 0) continue;
      // Lit from above by the sky and the low sun: brighter and warmer towards its top.
      double light = Clamp01(0.3 + 0.5 * rise + (fine - 0.5) * 0.5);
      Rgb c = Mix(shade, lit, light);
      Rgb out = Mix(Hex(row[x]), c, a);
      row[x] = PackOpaque(out.r, out.g, out.b);
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
  // Crests breaking along the foot of the frame, and spray thrown up from them.
  Rng rng(674);
  for (int i = 0; i < 26; ++i) {
    double x = rng.Range(x0 + 40, w + 10), y = h - rng.Range(0, 14);
    GlowEllipse(cr, x, y, rng.Range(14, 34), rng.Range(3, 6), p.foam, 0.35, false);
  }
  for (int i = 0; i < 90; ++i) {
    // Droplets: most hang low near the crests, a few fly higher under her.
    double t = rng.Uniform();
    double x = cx + (rng.Uniform() - 0.5) * (w - x0) * (0.6 + 0.8 * t);
    double y = h - 4 - std::pow(rng.Uniform(), 3.0) * (20 + 40 * (1 - t));
    if (x < x0 + 30 || x > w) continue;
    double r = rng.Range(0.5, 1.6);
    double bright = Clamp01(0.4 + 0.6 * rng.Uniform());
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, kTau);
    SetColor(cr, Mix(p.foam, p.glitter, 0.3 * bright), 0.25 + 0.5 * bright);
    cairo_fill(cr);
  }
}

void TitleScenery(cairo_t* cr) {
  const CoastPalette& p = kDusk;
  SkyAndSea(cr, p);
  CloudBank(cr, 260, 470, kHorizon, 10, 602, p, 0.55);
  CloudBank(cr, 430, 690, kHorizon, 20, 603, p, 0.65);
  FarShore(cr, p);
  DrawHeadland(cr, kFar, p);
  Surf(cr, kFar, p);
  DrawHeadland(cr, kMiddle, p);
  Surf(cr, kMiddle, p);
  Lighthouse(cr, 352, HeadlandTop(kMiddle, 352) + 2, 34, -0.16);
  NearBluff(cr, p);
}

}  // namespace gen
