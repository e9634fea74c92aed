// The title illustration: the heroine hovering off an evening coast (coast.cpp draws the
// scenery). The game draws its logo, menus, lists and the name entry over the left and middle
// of this picture, so the figure keeps to the right-hand side and the ground under the text
// stays calm and dark enough for white letters.
#include "title.h"

#include <algorithm>
#include <vector>

#include "canvas.h"
#include "figure_parts.h"
#include "models.h"
#include "scenery.h"

namespace gen {

namespace {

// ------------------------------------------------------------------ the heroine

// Everything the game writes over this picture: the logo (x 200..600, y 40..170), the title
// menu (x 30..250, y 190..360), the version at the bottom right (x 550..620, y 440..456), and on
// the other screens the lists and option texts (left of x 460), the difficulty notes (y 180..238,
// the longest Japanese line to x 565) and the quit hint (x 400.., y 440..). Her eyes and brows
// sit under the notes' last line (only her fringe and ribbon may pass under the notes) and right
// of the lists; her sword hand stays above and left of the version text.
constexpr double kHeadX = 566, kHeadY = 252, kHeadR = 40, kLean = 0.1;
// The way to the low sun from her, on screen (coast.cpp puts it at x 150, y 176).
constexpr double kSunDirX = -0.95, kSunDirY = -0.3;

// Turned towards the sun, her chest leaning into the wind against the hips' tilt, the sword
// held across her in a raised guard with its point towards the lighthouse, the free hand open at
// her side; the sea wind from the left lifts her hair, ribbon and skirt.
Pose TitlePose() {
  return Pose{.yaw = -0.38, .tilt = 0.05, .nod = -0.15,
              .face = {.brow = -0.1, .browRaise = 0.05, .mouth = 0.45, .mouthOpen = 0.05, .look = -0.6},
              .arm = {ArmPose{.lift = 0.75, .bend = 0.3, .wrist = 0.5, .hand = Hand::kOpen},
                      ArmPose{.lift = 0.21, .bend = 1.47, .wrist = -0.47, .hand = Hand::kFist}},
              .wings = false, .flap = 0.15, .sway = 0.5, .chest = -0.15, .hips = 0.2, .wind = 0.8};
}

// Her outline at the title's size: the talk faces' weight for a figure twice their size, drawn
// smooth on the oversized drawing.
Ink TitleInk() {
  Ink ink;
  ink.outline = kLise.outline;
  ink.rim = kLise.rim;
  ink.superSample = 3;
  ink.fine = 1.4;
  return ink;
}

// Her wings spread wide behind her, larger than a talk face's, so her silhouette fills the sky.
void BigWings(cairo_t* k, const Pose& p) {
  const double r = kHeadR;
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(k);
    cairo_translate(k, side * r * 0.55, r * 2.4);
    cairo_scale(k, -side, 1);
    cairo_rotate(k, side < 0 ? -0.05 : 0.85);
    DrawWing(k, 0, 0, r * (side < 0 ? 0.1 : 0.14), kLise, p.flap, 0);
    cairo_restore(k);
  }
}

// Loose feathers drifting in her wake, in the open beside her.
void Feathers(cairo_t* cr) {
  const Tone wing = {kLise.wing, kLise.wingShade, kLise.rim};
  const double loose[][4] = {{628, 250, 0.9, 9}, {612, 412, 2.2, 10}, {440, 430, -0.4, 11}};
  for (const auto& f : loose) Feather(cr, {f[0], f[1]}, f[2], f[3], 3, wing);
}

constexpr double kBladeLength = 160;
// Her sword fist, a little larger than the arm's own hand so it reads at the title's size.
constexpr double kFist = 0.74;
// The blade runs square across her fist (radians against the way the hand points).
constexpr double kGrip = 1.57;

// Her fist round the grip, seen from the back of the hand: the grip runs across it, the four
// fingers wrapped over it, the thumb closing over the forefinger on the blade's side.
void SwordFist(cairo_t* k, Pt wrist, double angle, double size, double line) {
  const Tone skin = {kLise.skin, kLise.skinShade};
  const double ln = line / size;
  cairo_save(k);
  cairo_translate(k, wrist.x, wrist.y);
  cairo_rotate(k, angle);
  cairo_scale(k, size, size);  // +x along the hand, +y towards the blade
  CelFill(k, [](cairo_t* q) {
    cairo_new_sub_path(q);
    cairo_move_to(q, -0.05, -0.2);
    cairo_curve_to(q, 0.15, -0.3, 0.4, -0.34, 0.5, -0.3);
    cairo_line_to(q, 0.5, 0.3);
    cairo_curve_to(q, 0.35, 0.34, 0.1, 0.3, -0.05, 0.22);
    cairo_close_path(q);
  }, skin, 0.08, kLise.outline, ln);
  // Little finger first, the forefinger last and longest.
  for (int i = 0; i < 4; ++i) {
    double y = -0.24 + i * 0.14, len = 0.26 + 0.03 * std::min(i, 2);
    Pt a = {0.4, y}, d = {0.4 + len, y + 0.01};
    CelFill(k, [=](cairo_t* q) {
      Tapered(q, a, Lerp(a, d, 0.4), {d.x + 0.02, d.y}, d, 0.15, 0.14, 0.02, true);
    }, skin, 0.05, kLise.outline, ln);
  }
  // The thumb along the blade's side, its tip over the forefinger's middle joint.
  CelFill(k, [](cairo_t* q) { Tapered(q, {0.12, 0.24}, {0.3, 0.33}, {0.5, 0.3}, {0.62, 0.22}, 0.18, 0.14, 0.03, true); },
          skin, 0.05, kLise.outline, ln);
  cairo_restore(k);
}

// In the figure's own frame, the middle of her sword fist, where the grip runs; `blade`
// receives the blade's direction.
Pt SwordGrip(double* blade) {
  double angle = 0;
  Pt wrist = PortraitWrist(kLise, 0, 0, kHeadR, TitlePose(), 1, &angle);
  *blade = angle + kGrip;
  double reach = kHeadR * kFist * 0.35;
  return {wrist.x + std::cos(angle) * reach, wrist.y + std::sin(angle) * reach};
}

// On screen, the point `t` of the way up her blade.
Pt OnBlade(double t) {
  double blade = 0;
  Pt g = SwordGrip(&blade);
  Pt q = {g.x + std::cos(blade) * kBladeLength * t, g.y + std::sin(blade) * kBladeLength * t};
  double c = std::cos(kLean), s = std::sin(kLean);
  return {kHeadX + q.x * c - q.y * s, kHeadY + q.x * s + q.y * c};
}

// The low sun caught on the flat of the blade: a small four-point glint, drawn over the figure's
// light so nothing dims it.
void BladeGlint(cairo_t* cr) {
  Pt g = OnBlade(0.78);
  cairo_save(cr);
  cairo_translate(cr, g.x, g.y);
  cairo_rotate(cr, 0.3);
  GlowEllipse(cr, 0, 0, 30, 1.8, Hex(0xfff0d0), 1.0, true);
  GlowEllipse(cr, 0, 0, 1.8, 20, Hex(0xfff0d0), 1.0, true);
  AddGlow(cr, 0, 0, 12, Hex(0xffe2b0), 0.85);
  cairo_restore(cr);
}

// Wings, wind-blown hair, the figure and her sword drawn as one piece, so a single outline runs
// round the whole silhouette and none between its layers.
void Figure(cairo_t* cr) {
  const Pose pose = TitlePose();
  const double r = kHeadR;
  cairo_save(cr);
  cairo_translate(cr, kHeadX, kHeadY);
  cairo_rotate(cr, kLean);
  Inked(cr, -r * 8, -r * 6, r * 8, r * 12, TitleInk(), [&](cairo_t* k) {
    BigWings(k, pose);
    // Her side in shadow behind the sword arm, so no sky shows between the arm and the waist.
    CelFill(k, [=](cairo_t* q) { EllipsePath(q, r * 0.9, r * 3.4, r * 0.32, r * 0.5); },
            {kLise.suitShade, kLise.suitShade}, 0, kLise.outline, 0);
    PaintPortrait(k, kLise, 0, 0, r, r * 11, pose);
    // The sword across her, in front of everything; her fist closes over the grip again.
    double blade = 0, hand = 0;
    Pt grip = SwordGrip(&blade);
    // The guard sits just clear of the fist, the pommel shows below it.
    HeldSword(k, {grip.x + std::cos(blade) * r * 0.12, grip.y + std::sin(blade) * r * 0.12}, blade,
              kBladeLength, kLise);
    Pt wrist = PortraitWrist(kLise, 0, 0, r, pose, 1, &hand);
    SwordFist(k, wrist, hand, r * kFist, r * 0.025);
  });
  cairo_restore(cr);
}

// The low sun behind her to the left: a warm rim on every edge of her silhouette that faces
// it, a little of the evening's colour over her (warm above, the sea's cool blue below), so she
// stands in the same light as the coast. Works on the figure's own layer (premultiplied).
void DuskLight(cairo_surface_t* layer) {
  cairo_surface_flush(layer);
  Pixels px(layer);
  const int w = px.w, h = px.h;
  std::vector<double> alpha(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) alpha[y * w + x] = (px.Row(y)[x] >> 24) / 255.0;
  // The ink line around her is left dark: the rim falls just inside it. "Open" is the air
  // around her and the outline on it (ink reached from the air), not the lines inside her.
  const Rgb ink = kLise.outline;
  std::vector<unsigned char> open(static_cast<size_t>(w) * h), inky(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double a = alpha[y * w + x];
      if (a < 0.5) {
        open[y * w + x] = 1;
        continue;
      }
      uint32_t v = px.Row(y)[x];
      Rgb c = {((v >> 16) & 255) / 255.0 / a, ((v >> 8) & 255) / 255.0 / a, (v & 255) / 255.0 / a};
      inky[y * w + x] = std::fabs(c.r - ink.r) + std::fabs(c.g - ink.g) + std::fabs(c.b - ink.b) < 0.25;
    }
  for (int pass = 0; pass < 3; ++pass) {
    std::vector<unsigned char> next = open;
    for (int y = 1; y < h - 1; ++y)
      for (int x = 1; x < w - 1; ++x) {
        int i = y * w + x;
        if (open[i] || !inky[i]) continue;
        next[i] = open[i - 1] || open[i + 1] || open[i - w] || open[i + w];
      }
    open.swap(next);
  }
  auto isOpen = [&](double fx, double fy) {
    int x = static_cast<int>(std::lround(fx)), y = static_cast<int>(std::lround(fy));
    return x < 0 || y < 0 || x >= w || y >= h || open[y * w + x];
  };
  const Rgb sunRim = Hex(0xffd9a0), warm = Hex(0xffc090), cool = Hex(0x5a4a8a);
  for (int y = 0; y < h; ++y) {
    uint32_t* row = px.Row(y);
    for (int x = 0; x < w; ++x) {
      double a = alpha[y * w + x];
      if (a <= 0) continue;
      uint32_t v = row[x];
      Rgb c = {((v >> 16) & 255) / 255.0 / a, ((v >> 8) & 255) / 255.0 / a, (v & 255) / 255.0 / a};
      // The rim: how near the open air towards the sun (far off to the left, a little up) is.
      double rim = 0;
      if (!open[y * w + x]) {
        for (int k = 1; k <= 3; ++k)
          if (isOpen(x + kSunDirX * k, y + kSunDirY * k)) {
            rim = 1 - (k - 1) * 0.3;
            break;
          }
      }
      // The evening over her: warm on the side towards the sun and up top, the blue of the sky
      // and sea on the far side and into her lower half.
      double low = Smooth(250, 480, y), sunward = Smooth(600, 430, x), away = Smooth(540, 640, x);
      c = Mix(c, {c.r * warm.r, c.g * warm.g, c.b * warm.b}, (0.1 + 0.15 * sunward) * (1 - low));
      c = Mix(c, {c.r * cool.r * 1.4, c.g * cool.g * 1.4, c.b * cool.b * 1.4},
              std::max(0.35 * low, 0.25 * away));
      c = Mix(c, sunRim, rim * 0.7 * (1 - 0.5 * low));
      row[x] = Pack(Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), a);
    }
  }
  cairo_surface_mark_dirty(layer);
}

}  // namespace


void TitlePicture(cairo_t* cr, int w, int h) {
  TitleScenery(cr);
  // Keep the text side calm: darken towards the left and the top.
  FadeRect(cr, 0, 0, w, h, Hex(0x050818), 0, 0, 0.4, 430, 0, 0.0);
  // Warm evening air glowing around her, and haze over the water behind her, so her dark
  // dress stands against a lighter sea.
  AddGlow(cr, kHeadX - 30, kHeadY + 80, 170, Hex(0xf8a468), 0.12);
  GlowEllipse(cr, kHeadX - 20, kHeadY + 150, 170, 110, Hex(0x9a7aaa), 0.35, true);
  cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* lc = cairo_create(layer);
  Figure(lc);
  cairo_destroy(lc);
  DuskLight(layer);
  cairo_set_source_surface(cr, layer, 0, 0);
  cairo_paint(cr);
  cairo_surface_destroy(layer);
  Feathers(cr);
  SeaSpray(cr, 360, 430, w, h);
  BladeGlint(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_pattern_t* v = cairo_pattern_create_radial(w * 0.5, h * 0.5, h * 0.42, w * 0.5, h * 0.5, w * 0.78);
  cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.35);
  cairo_set_source(cr, v);
  cairo_fill(cr);
  cairo_pattern_destroy(v);
}

}  // namespace gen
