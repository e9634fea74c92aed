// Talk faces: one parametric bust portrait, an expression per face number, and the
// transmission overlay drawn over the faces of the speakers heard over the radio.
#include <algorithm>
#include <string>
#include <vector>

#include "canvas.h"
#include "figure_parts.h"
#include "pictures.h"

namespace gen {

struct Character {
  Rgb hair, hairShade, skin, eye, outfit, outfitTrim;
  int hairStyle;  // 0 long with fringe, 1 short, 2 long and dark with circlet, 3 hooded
  Rgb outline, rim, accent;
};

struct Expression {
  double eyeOpen = 1.0;   // 0 closed .. 1 open
  double smileEyes = 0;   // 1: closed happy arcs
  double brow = 0;        // -1 angry (inner ends down) .. 1 worried (inner ends up)
  double browRaise = 0;   // lifts the brows
  double mouth = 0;       // -1 frown .. 1 smile
  double mouthOpen = 0;   // 0 .. 1
  double blush = 0, sweat = 0, tears = 0, shadow = 0, vein = 0;
  double look = 0;        // pupils sideways, -1 .. 1
  double tilt = 0;        // head tilt, radians
};

// The heroine and the rival share their colours with their sprites.
static const Character kTav = {Hex(0xf6ecd0), Hex(0xc9a878), Hex(0xfbe3d0), Hex(0x2f8cff),
                               Hex(0x33508c), Hex(0xf4f8ff), 0,
                               Hex(0x10142a), Hex(0xc8f4ff), Hex(0x38c8ff)};
static const Character kJoe = {Hex(0x5a4030), Hex(0x2a1a10), Hex(0xe8c4a8), Hex(0x4a7a4a),
                               Hex(0x3a4a3a), Hex(0xd0b060), 1,
                               Hex(0x1a1008), Hex(0xffe2b0), Hex(0xd0b060)};
static const Character kRob = {Hex(0x3a2748), Hex(0x1a1022), Hex(0xf6dcd0), Hex(0xff2a5a),
                               Hex(0x9a1e44), Hex(0xffcc66), 2,
                               Hex(0x14060e), Hex(0xffb0c8), Hex(0xff3a6a)};
static const Character kHooded = {Hex(0x3a2748), Hex(0x1a1022), Hex(0xf6dcd0), Hex(0xff2a5a),
                                  Hex(0x2a2030), Hex(0x8a6a7a), 3,
                                  Hex(0x0c060c), Hex(0xc890b0), Hex(0xff3a6a)};

static Tone SkinTone(const Character& c, double shade) {
  return {Scale(c.skin, shade), Scale(Mix(c.skin, Hex(0xc08078), 0.35), shade)};
}

// Geometry shared by the parts of one portrait.
struct Head {
  double cx, hy, hr;
};

static void FaceShape(cairo_t* cr, const Head& g) {
  double cx = g.cx, hy = g.hy, hr = g.hr;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx - hr, hy - hr * 0.1);
  cairo_curve_to(cr, cx - hr, hy + hr * 0.55, cx - hr * 0.5, hy + hr * 1.0, cx, hy + hr * 1.12);
  cairo_curve_to(cr, cx + hr * 0.5, hy + hr * 1.0, cx + hr, hy + hr * 0.55, cx + hr, hy - hr * 0.1);
  cairo_curve_to(cr, cx + hr, hy - hr * 1.2, cx - hr, hy - hr * 1.2, cx - hr, hy - hr * 0.1);
  cairo_close_path(cr);
}

// Fine strand lines inside a hair shape, fanning down from the crown.
struct Point {
  double x, y;
};
static void Strands(cairo_t* cr, const Shape& hair, const Character& c, Point crown, double end,
                    double hr) {
  cairo_save(cr);
  hair(cr);
  cairo_clip(cr);
  for (int i = -3; i <= 3; ++i) {
    double spread = i * hr * 0.32;
    cairo_move_to(cr, crown.x + spread * 0.2, crown.y);
    cairo_curve_to(cr, crown.x + spread * 0.9, crown.y + (end - crown.y) * 0.3, crown.x + spread * 1.2,
                   crown.y + (end - crown.y) * 0.7, crown.x + spread * 1.15, end);
  }
  SetColor(cr, c.hairShade, 0.45);
  cairo_set_line_width(cr, hr * 0.025);
  cairo_stroke(cr);
  cairo_restore(cr);
}

static void BackHair(cairo_t* cr, const Character& c, const Head& g, double bottom) {
  double cx = g.cx, hy = g.hy, hr = g.hr;
  Tone hair = {Scale(c.hair, 0.9), c.hairShade};
  if (c.hairStyle == 2) {
    // The ponytail falls behind her right shoulder.
    const Joint tail[4] = {{cx + hr * 0.6, hy - hr * 0.9, hr * 0.35}, {cx + hr * 1.25, hy - hr * 0.2, hr * 0.42},
                           {cx + hr * 1.35, hy + hr * 1.2, hr * 0.36}, {cx + hr * 1.2, hy + hr * 2.6, hr * 0.12}};
    CelFill(cr, [&](cairo_t* k) { LimbPath(k, tail, 4); }, hair, hr * 0.16, c.outline, hr * 0.03);
  }
  if (c.hairStyle != 0 && c.hairStyle != 2) return;
  double end = c.hairStyle == 0 ? std::min(bottom, hy + hr * 3.4) : hy + hr * 1.5;
  Shape mass = [=](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, cx - hr * 1.1, hy - hr * 0.2);
    cairo_curve_to(k, cx - hr * 1.35, hy + hr * 1.0, cx - hr * 1.3, end - hr * 0.6, cx - hr * 1.2, end);
    const int n = 6;
    for (int i = 0; i < n; ++i) {
      double x0 = cx - hr * 1.2 + hr * 2.4 * (i + 0.5) / n, x1 = cx - hr * 1.2 + hr * 2.4 * (i + 1) / n;
      cairo_line_to(k, x0, end - hr * (0.25 + 0.1 * (i % 2)));
      cairo_line_to(k, x1, end + hr * 0.05 * (i % 3));
    }
    cairo_curve_to(k, cx + hr * 1.3, end - hr * 0.6, cx + hr * 1.35, hy + hr * 1.0, cx + hr * 1.1, hy - hr * 0.2);
    cairo_close_path(k);
  };
  CelFill(cr, mass, hair, hr * 0.18, c.outline, hr * 0.03);
  Strands(cr, mass, c, {cx, hy - hr * 1.1}, end, hr);
}

// Neck, shoulders and collar: a bust that runs down to `bottom` and stays inside the width.
static void Bust(cairo_t* cr, const Character& c, const Head& g, double halfWidth, double bottom) {
  double cx = g.cx, hy = g.hy, hr = g.hr, line = hr * 0.03;
  Shape neck = [=](cairo_t* k) {
    cairo_rectangle(k, cx - hr * 0.3, hy + hr * 0.6, hr * 0.6, hr * 0.95);
  };
  CelFill(cr, neck, SkinTone(c, 0.88), hr * 0.15, c.outline, line);
  double sw = std::min(halfWidth, hr * 1.5), top = hy + hr * 1.3;
  Shape body = [=](cairo_t* k) {
    cairo_move_to(k, cx - sw * 0.92, bottom);
    cairo_curve_to(k, cx - sw, top + hr * 1.2, cx - sw, top + hr * 0.4, cx - hr * 0.9, top + hr * 0.08);
    cairo_curve_to(k, cx - hr * 0.6, top - hr * 0.04, cx - hr * 0.4, top - hr * 0.05, cx - hr * 0.3, top - hr * 0.05);
    cairo_line_to(k, cx + hr * 0.3, top - hr * 0.05);
    cairo_curve_to(k, cx + hr * 0.4, top - hr * 0.05, cx + hr * 0.6, top - hr * 0.04, cx + hr * 0.9, top + hr * 0.08);
    cairo_curve_to(k, cx + sw, top + hr * 0.4, cx + sw, top + hr * 1.2, cx + sw * 0.92, bottom);
    cairo_close_path(k);
  };
  CelFill(cr, body, {c.outfit, Scale(c.outfit, 0.62)}, hr * 0.35, c.outline, line);
  // Arm lines: where the upper arms meet the chest.
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, cx + s * sw * 0.62, top + hr * 0.7);
    cairo_curve_to(cr, cx + s * sw * 0.66, top + hr * 1.2, cx + s * sw * 0.66, bottom - hr * 0.5,
                   cx + s * sw * 0.64, bottom);
    SetColor(cr, Scale(c.outfit, 0.5));
    cairo_set_line_width(cr, line * 1.5);
    cairo_stroke(cr);
  }
  Tone trim = {c.outfitTrim, Scale(c.outfitTrim, 0.75)};
  Shape collar = [=](cairo_t* k) {
    if (c.hairStyle == 0) {  // sailor collar
      cairo_move_to(k, cx - hr * 1.2, top + hr * 0.12);
      cairo_curve_to(k, cx - hr * 0.8, top - hr * 0.02, cx - hr * 0.45, top - hr * 0.05, cx - hr * 0.32, top - hr * 0.05);
      cairo_line_to(k, cx, top + hr * 0.75);
      cairo_line_to(k, cx + hr * 0.32, top - hr * 0.05);
      cairo_curve_to(k, cx + hr * 0.45, top - hr * 0.05, cx + hr * 0.8, top - hr * 0.02, cx + hr * 1.2, top + hr * 0.12);
      cairo_line_to(k, cx, top + hr * 1.3);
    } else if (c.hairStyle == 2) {  // high collar
      cairo_move_to(k, cx - hr * 0.45, top - hr * 0.5);
      cairo_line_to(k, cx - hr * 0.55, top + hr * 0.1);
      cairo_line_to(k, cx, top + hr * 0.75);
      cairo_line_to(k, cx + hr * 0.55, top + hr * 0.1);
      cairo_line_to(k, cx + hr * 0.45, top - hr * 0.5);
      cairo_line_to(k, cx, top + hr * 0.2);
    } else {  // lapels
      cairo_move_to(k, cx - hr * 0.9, top + hr * 0.1);
      cairo_line_to(k, cx, top + hr * 0.85);
      cairo_line_to(k, cx + hr * 0.9, top + hr * 0.1);
      cairo_line_to(k, cx + hr * 0.75, top + hr * 0.3);
      cairo_line_to(k, cx, top + hr * 1.05);
      cairo_line_to(k, cx - hr * 0.75, top + hr * 0.3);
    }
    cairo_close_path(k);
  };
  CelFill(cr, collar, trim, hr * 0.08, c.outline, line);
  if (c.hairStyle != 1) {
    double gy = top + hr * (c.hairStyle == 0 ? 0.85 : 0.62);
    CelFill(cr, [=](cairo_t* k) { EllipsePath(k, cx, gy, hr * 0.2, hr * 0.15); },
            {c.accent, Scale(c.accent, 0.55)}, hr * 0.06, c.outline, line);
  }
}

static void Features(cairo_t* cr, const Character& c, const Head& g, const Expression& e) {
  double cx = g.cx, hy = g.hy, hr = g.hr;
  double ey = hy + hr * 0.14, ex = hr * 0.42, es = hr * 0.2;
  EyeLook look = {c.eye, c.outline, {1, 1, 1}};
  if (c.hairStyle == 3) look.white = Scale(look.white, 0.5);
  for (int s = -1; s <= 1; s += 2) {
    DrawEye(cr, cx + s * ex, ey, es * 2.3, es * 2.7, std::min(1.3, e.eyeOpen), e.smileEyes > 0.5, s,
            look, e.look);
    double by = ey - es * 2.0 - e.browRaise * es * 0.8;
    double inner = e.brow * es * 0.7;  // positive: inner end up (worried)
    // A gentle arch; `inner` lifts or drops the end nearest the nose.
    cairo_move_to(cr, cx + s * (ex - es * 1.1), by + es * 0.2 - inner);
    cairo_curve_to(cr, cx + s * (ex - es * 0.4), by - es * 0.3 - inner * 0.5, cx + s * (ex + es * 0.6),
                   by - es * 0.35, cx + s * (ex + es * 1.25), by + es * 0.15 + inner * 0.3);
    SetColor(cr, Scale(c.hairShade, 0.7));
    cairo_set_line_width(cr, es * 0.26);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  // Nose: a shadow on the side away from the light.
  cairo_move_to(cr, cx + hr * 0.03, hy + hr * 0.42);
  cairo_line_to(cr, cx + hr * 0.08, hy + hr * 0.56);
  cairo_line_to(cr, cx - hr * 0.02, hy + hr * 0.58);
  SetColor(cr, Scale(c.skin, 0.72));
  cairo_set_line_width(cr, hr * 0.04);
  cairo_stroke(cr);
  double my = hy + hr * 0.8, mw = hr * (0.2 + 0.08 * std::fabs(e.mouth));
  if (e.mouthOpen > 0.05) {
    Shape mouth = [=](cairo_t* k) {
      cairo_move_to(k, cx - mw, my - e.mouth * hr * 0.04);
      cairo_curve_to(k, cx - mw * 0.4, my + hr * 0.02, cx + mw * 0.4, my + hr * 0.02, cx + mw,
                     my - e.mouth * hr * 0.04);
      cairo_curve_to(k, cx + mw * 0.7, my + hr * 0.3 * e.mouthOpen, cx - mw * 0.7,
                     my + hr * 0.3 * e.mouthOpen, cx - mw, my - e.mouth * hr * 0.04);
      cairo_close_path(k);
    };
    CelFill(cr, mouth, {Hex(0x7a2030), Hex(0x4a1018)}, hr * 0.05, c.outline, hr * 0.03);
    cairo_save(cr);
    mouth(cr);
    cairo_clip(cr);
    EllipsePath(cr, cx, my + hr * 0.3 * e.mouthOpen, mw * 0.5, hr * 0.1);
    SetColor(cr, Hex(0xd86070));
    cairo_fill(cr);
    cairo_restore(cr);
  } else {
    cairo_move_to(cr, cx - mw, my - e.mouth * hr * 0.05);
    cairo_curve_to(cr, cx - mw * 0.3, my + e.mouth * hr * 0.12, cx + mw * 0.3,
                   my + e.mouth * hr * 0.12, cx + mw, my - e.mouth * hr * 0.05);
    SetColor(cr, Hex(0x8a3a40));
    cairo_set_line_width(cr, hr * 0.05);
    cairo_stroke(cr);
  }
}

static void FrontHair(cairo_t* cr, const Character& c, const Head& g, const Expression& e) {
  double cx = g.cx, hy = g.hy, hr = g.hr, line = hr * 0.03;
  Tone hair = {c.hair, c.hairShade};
  if (c.hairStyle == 0 || c.hairStyle == 2) {
    Shape fringe = [=](cairo_t* k) {
      cairo_new_sub_path(k);
      cairo_move_to(k, cx - hr * 1.12, hy + hr * 0.3);
      cairo_curve_to(k, cx - hr * 1.3, hy - hr * 1.35, cx + hr * 1.3, hy - hr * 1.35, cx + hr * 1.12,
                     hy + hr * 0.3);
      const double tips[][2] = {{0.85, -0.25}, {0.62, -0.02}, {0.4, -0.45}, {0.15, -0.12},
                                {-0.1, -0.5},  {-0.35, -0.1}, {-0.6, -0.42}, {-0.85, -0.05}};
      for (const auto& t : tips) cairo_line_to(k, cx + hr * t[0], hy + hr * t[1]);
      cairo_close_path(k);
    };
    CelFill(cr, fringe, hair, hr * 0.16, c.outline, line);
    CelGloss(cr, fringe, {1, 1, 1}, 0.4, hr * 0.07);
    Strands(cr, fringe, c, {cx, hy - hr * 1.3}, hy - hr * 0.1, hr);
    // Locks in front of the ears, framing the face.
    for (int s = -1; s <= 1; s += 2) {
      const Joint lock[3] = {{cx + s * hr * 1.0, hy - hr * 0.2, hr * 0.2},
                             {cx + s * hr * 1.08, hy + hr * 0.7, hr * 0.16},
                             {cx + s * hr * 0.98, hy + hr * 1.55, hr * 0.03}};
      CelFill(cr, [=](cairo_t* k) { LimbPath(k, lock, 3); }, hair, hr * 0.08, c.outline, line);
    }
    if (c.hairStyle == 2) {
      cairo_move_to(cr, cx - hr * 0.95, hy - hr * 0.55);
      cairo_curve_to(cr, cx - hr * 0.4, hy - hr * 0.85, cx + hr * 0.4, hy - hr * 0.85,
                     cx + hr * 0.95, hy - hr * 0.55);
      SetColor(cr, c.outfitTrim);
      cairo_set_line_width(cr, hr * 0.08);
      cairo_stroke(cr);
      CelFill(cr, [=](cairo_t* k) { EllipsePath(k, cx, hy - hr * 0.77, hr * 0.1, hr * 0.12); },
              {c.accent, Scale(c.accent, 0.5)}, hr * 0.04, c.outline, line);
    } else {
      // The ribbon she wears in the sprite.
      cairo_save(cr);
      cairo_translate(cr, cx - hr * 0.7, hy - hr * 0.9);
      for (double a : {-2.7, -1.2}) {
        cairo_save(cr);
        cairo_rotate(cr, a);
        CelFill(cr, [=](cairo_t* k) { LeafPath(k, hr * 0.5, hr * 0.28); },
                {c.accent, Scale(c.accent, 0.6)}, hr * 0.1, c.outline, line);
        cairo_restore(cr);
      }
      CelFill(cr, [=](cairo_t* k) { EllipsePath(k, 0, 0, hr * 0.13, hr * 0.13); },
              {Lighten(c.accent, 0.4), c.accent}, hr * 0.05, c.outline, line);
      cairo_restore(cr);
    }
  } else if (c.hairStyle == 1) {
    Shape cap = [=](cairo_t* k) {
      cairo_move_to(k, cx - hr * 1.05, hy + hr * 0.1);
      cairo_curve_to(k, cx - hr * 1.25, hy - hr * 1.4, cx + hr * 1.25, hy - hr * 1.4, cx + hr * 1.05,
                     hy + hr * 0.1);
      cairo_line_to(k, cx + hr * 0.9, hy - hr * 0.45);
      cairo_line_to(k, cx + hr * 0.2, hy - hr * 0.6);
      cairo_line_to(k, cx - hr * 0.5, hy - hr * 0.5);
      cairo_line_to(k, cx - hr * 0.95, hy - hr * 0.35);
      cairo_close_path(k);
    };
    CelFill(cr, cap, hair, hr * 0.15, c.outline, line);
    CelGloss(cr, cap, {1, 1, 1}, 0.25, hr * 0.06);
    // Headset.
    CelFill(cr, [=](cairo_t* k) { EllipsePath(k, cx - hr * 1.02, hy + hr * 0.05, hr * 0.22, hr * 0.22); },
            {Hex(0x404a58), Hex(0x202630)}, hr * 0.06, c.outline, line);
    cairo_move_to(cr, cx - hr * 1.0, hy + hr * 0.2);
    cairo_line_to(cr, cx - hr * 0.5, hy + hr * 0.8);
    SetColor(cr, Hex(0x303844));
    cairo_set_line_width(cr, hr * 0.06);
    cairo_stroke(cr);
  } else {
    // Hood rim over the brow: the eyes glow out of the shadow.
    double lip = hy - (0.2 + 0.4 * (1 - e.shadow)) * hr;
    Shape rim = [=](cairo_t* k) {
      cairo_move_to(k, cx - hr * 1.2, hy + hr * 0.4);
      cairo_curve_to(k, cx - hr * 1.1, hy - hr * 1.3, cx + hr * 1.1, hy - hr * 1.3, cx + hr * 1.2,
                     hy + hr * 0.4);
      cairo_curve_to(k, cx + hr * 0.6, lip, cx - hr * 0.6, lip, cx - hr * 1.2, hy + hr * 0.4);
      cairo_close_path(k);
    };
    CelFill(cr, rim, {Hex(0x4a3e5a), Hex(0x1a1222)}, hr * 0.2, c.outline, line);
    if (e.shadow > 0.5) {
      double ey = hy + hr * 0.14;
      for (int s = -1; s <= 1; s += 2) Glow(cr, cx + s * hr * 0.42, ey, hr * 0.32, c.eye, 1.0);
    }
  }
}

static void Extras(cairo_t* cr, const Character& c, const Head& g, const Expression& e) {
  double cx = g.cx, hy = g.hy, hr = g.hr;
  double ey = hy + hr * 0.14, ex = hr * 0.42, es = hr * 0.2;
  if (e.blush > 0) {
    for (int s = -1; s <= 1; s += 2) {
      GlowEllipse(cr, cx + s * hr * 0.6, hy + hr * 0.52, hr * 0.25, hr * 0.12, Hex(0xff6a7a),
                  0.6 * e.blush, false);
      for (int i = 0; i < 3; ++i) {
        double x = cx + s * hr * 0.6 + (i - 1) * hr * 0.1;
        cairo_move_to(cr, x + hr * 0.04, hy + hr * 0.46);
        cairo_line_to(cr, x - hr * 0.03, hy + hr * 0.58);
      }
      SetColor(cr, Hex(0xe04a5a), 0.6 * e.blush);
      cairo_set_line_width(cr, hr * 0.03);
      cairo_stroke(cr);
    }
  }
  if (e.sweat > 0) {
    double sx = cx + hr * 0.95, sy = hy - hr * 0.3, r = hr * 0.13;
    Shape drop = [=](cairo_t* k) {
      cairo_move_to(k, sx, sy - r * 2);
      cairo_curve_to(k, sx + r * 1.2, sy, sx + r * 1.2, sy + r * 1.2, sx, sy + r * 1.2);
      cairo_curve_to(k, sx - r * 1.2, sy + r * 1.2, sx - r * 1.2, sy, sx, sy - r * 2);
      cairo_close_path(k);
    };
    CelFill(cr, drop, {Hex(0xd8f0ff), Hex(0x7ab8e8)}, r * 0.4, c.outline, hr * 0.03);
  }
  if (e.tears > 0) {
    for (int s = -1; s <= 1; s += 2) {
      cairo_move_to(cr, cx + s * (ex + es * 0.6), ey + es);
      cairo_curve_to(cr, cx + s * (ex + es * 0.8), ey + es * 2, cx + s * (ex + es * 0.7),
                     ey + es * 3, cx + s * (ex + es * 0.9), ey + es * 4);
      SetColor(cr, Hex(0xa8dcff), 0.85 * e.tears);
      cairo_set_line_width(cr, hr * 0.07);
      cairo_stroke(cr);
    }
  }
  if (e.vein > 0) {
    double vx = cx - hr * 0.7, vy = hy - hr * 0.75;
    for (int i = 0; i < 4; ++i) {
      double a = i * kPi / 2 + kPi / 4;
      cairo_move_to(cr, vx + std::cos(a) * hr * 0.06, vy + std::sin(a) * hr * 0.06);
      cairo_line_to(cr, vx + std::cos(a) * hr * 0.16, vy + std::sin(a) * hr * 0.16);
    }
    SetColor(cr, Hex(0xff2a3a));
    cairo_set_line_width(cr, hr * 0.06);
    cairo_stroke(cr);
  }
}

// A cowl around the head, falling over the shoulders.
static void Hood(cairo_t* cr, const Character& c, const Head& g, double bottom) {
  double cx = g.cx, hy = g.hy, hr = g.hr, end = std::min(bottom, hy + hr * 2.1);
  Shape hood = [=](cairo_t* k) {
    cairo_move_to(k, cx - hr * 1.4, end);
    cairo_curve_to(k, cx - hr * 1.55, hy - hr * 1.2, cx - hr * 0.5, hy - hr * 1.6, cx, hy - hr * 1.55);
    cairo_curve_to(k, cx + hr * 0.5, hy - hr * 1.6, cx + hr * 1.55, hy - hr * 1.2, cx + hr * 1.4, end);
    cairo_close_path(k);
  };
  CelFill(cr, hood, {Hex(0x3a3048), Hex(0x160e1c)}, hr * 0.3, c.outline, hr * 0.03);
}

// One bust portrait: the head (tilted about the neck) over shoulders that stay level, inside
// `width` and running down past `bottom`. Everything goes through the ink pass.
static void PortraitFigure(cairo_t* cr, double width, double bottom, const Character& c,
                           const Expression& e, int thickness) {
  Head g = {width / 2.0, 42, std::min(width * 0.34, 24.0)};
  Ink ink;
  ink.outline = c.outline;
  ink.rim = c.rim;
  ink.thickness = thickness;
  ink.superSample = thickness > 1 ? 2 : 4;
  Inked(cr, -4, -4, width + 4, bottom + 8, ink, [&](cairo_t* k) {
    auto tilted = [&](const std::function<void()>& part) {
      cairo_save(k);
      cairo_translate(k, g.cx, g.hy + g.hr * 1.2);
      cairo_rotate(k, e.tilt);
      cairo_translate(k, -g.cx, -(g.hy + g.hr * 1.2));
      part();
      cairo_restore(k);
    };
    tilted([&] { BackHair(k, c, g, bottom); });
    Bust(k, c, g, width / 2.0 - 2, bottom + 8);
    tilted([&] {
      if (c.hairStyle == 3) Hood(k, c, g, bottom);
      double shade = c.hairStyle == 3 ? 0.45 + 0.3 * (1 - e.shadow) : 1.0;
      CelFill(k, [&](cairo_t* q) { FaceShape(q, g); }, SkinTone(c, shade), g.hr * 0.14, c.outline,
              g.hr * 0.03);
      if (e.shadow > 0 && c.hairStyle != 3) {
        // A shadow over the upper face, inside the face only.
        cairo_save(k);
        FaceShape(k, g);
        cairo_clip(k);
        cairo_rectangle(k, 0, g.hy - g.hr * 1.2, width, g.hr * 1.3);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, g.hy - g.hr, 0, g.hy + g.hr * 0.1);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.05, 0.15, 0.6 * e.shadow);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.05, 0.15, 0.0);
        cairo_set_source(k, p);
        cairo_fill(k);
        cairo_pattern_destroy(p);
        cairo_restore(k);
      }
      Features(k, c, g, e);
      FrontHair(k, c, g, e);
      Extras(k, c, g, e);
    });
  });
}

static void Portrait(cairo_t* cr, int w, int h, const Character& c, const Expression& e) {
  PortraitFigure(cr, w, h, c, e, 1);
}

// Radio overlay: corner brackets, a scan band rolling down and faint scanlines; frame k of 59.
static void CommFrame(cairo_t* cr, int w, int h, int k) {
  double band = std::fmod(k * (h + 30) / 59.0, h + 30.0) - 15;
  cairo_rectangle(cr, 0, band - 10, w, 20);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, band - 10, 0, band + 10);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.5, 1, 0.8, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 0.6, 1, 0.85, 0.28);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.5, 1, 0.8, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  for (int y = 1; y < h; y += 3) {
    cairo_rectangle(cr, 0, y, w, 1);
  }
  SetColor(cr, Hex(0x0a2a20), 0.22);
  cairo_fill(cr);
  const double L = 12;
  double corners[4][2] = {{2, 2}, {w - 2.0, 2}, {2, h - 2.0}, {w - 2.0, h - 2.0}};
  for (auto& c : corners) {
    double sx = c[0] < w / 2 ? 1 : -1, sy = c[1] < h / 2 ? 1 : -1;
    cairo_move_to(cr, c[0], c[1] + sy * L);
    cairo_line_to(cr, c[0], c[1]);
    cairo_line_to(cr, c[0] + sx * L, c[1]);
  }
  double blink = (k / 6) % 2 ? 0.95 : 0.6;
  SetColor(cr, Hex(0x7affc8), blink);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // A small signal meter in a corner (mirrored in the game, so it lands on the left).
  for (int i = 0; i < 4; ++i) {
    double hh = 3 + i * 2.5;
    bool on = i <= (k * 7 / 59 + i) % 4;
    cairo_rectangle(cr, w - 22 + i * 4, h - 8 - hh, 3, hh);
    SetColor(cr, Hex(0x7affc8), on ? 0.9 : 0.3);
    cairo_fill(cr);
  }
}

struct FaceEntry {
  const char* file;
  Expression e;
};

static Expression Ex(double eyeOpen, double smileEyes, double brow, double browRaise,
                     double mouth, double mouthOpen) {
  Expression e;
  e.eyeOpen = eyeOpen;
  e.smileEyes = smileEyes;
  e.brow = brow;
  e.browRaise = browRaise;
  e.mouth = mouth;
  e.mouthOpen = mouthOpen;
  return e;
}

template <typename F>
static Expression With(Expression e, F f) {
  f(e);
  return e;
}

static const std::vector<FaceEntry>& TavFaces() {
  static const std::vector<FaceEntry> tav = {
      {"0101", Ex(1, 0, 0, 0, 0.3, 0)},                                    // calm
      {"0102", Ex(1, 1, 0.2, 0.2, 1, 0.4)},                                 // happy
      {"0103", Ex(1.25, 0, 0.3, 1, 0, 0.7)},                                // surprised
      {"0104", Ex(0.85, 0, -1, 0, -0.4, 0)},                                // determined
      {"0111", With(Ex(1, 0, 0.9, 0.2, -0.5, 0), [](Expression& e) { e.look = -0.6; })},  // uneasy
      {"0112", With(Ex(0.7, 0, 1, 0, -0.8, 0), [](Expression& e) { e.tears = 1; })},   // sad
      {"0113", With(Ex(0.9, 0, 0.5, 0, 0.4, 0), [](Expression& e) {
         e.blush = 1;
         e.look = 0.7;
       })},                                                                 // embarrassed
      {"0121", With(Ex(0.55, 0, -0.3, 0, 0.7, 0), [](Expression& e) { e.look = 0.4; })},  // smug
      {"0201", With(Ex(1.05, 0, -1, 0.1, -0.3, 1), [](Expression& e) { e.vein = 1; })},  // shout
      {"0202", With(Ex(0.45, 0, 0.7, 0, -0.3, 0.3), [](Expression& e) {
         e.sweat = 1;
         e.tilt = 0.08;
       })},                                                                 // exhausted
      {"0122", With(Ex(1, 0, 0.6, 0.4, 0.2, 0), [](Expression& e) { e.sweat = 1; })},  // awkward
  };
  return tav;
}

static const std::vector<FaceEntry>& JoeFaces() {
  static const std::vector<FaceEntry> joe = {
      {"0101", Ex(0.9, 0, -0.2, 0, 0, 0)},                                  // briefing
      {"0102", Ex(1, 1, 0.2, 0.3, 1, 0.5)},                                 // laughing
      {"0103", Ex(1.2, 0, 0.4, 1, 0, 0.6)},                                 // startled
      {"0104", Ex(0.7, 0, -0.8, 0, -0.5, 0)},                               // stern
      {"0111", With(Ex(0.9, 0, 0.8, 0.2, -0.4, 0), [](Expression& e) { e.sweat = 1; })},  // worried
      {"0201", With(Ex(0.6, 0, -0.5, 0, -0.6, 0), [](Expression& e) { e.shadow = 1; })},  // grave
      {"0202", With(Ex(1, 0, -1, 0.2, -0.2, 1), [](Expression& e) { e.vein = 1; })},  // shouting
      {"0203", Ex(0, 1, 0.4, 0.2, 0.8, 0)},                                 // relieved
  };
  return joe;
}

static const std::vector<FaceEntry>& RobFaces() {
  static const std::vector<FaceEntry> rob = {
      {"0101", Ex(0.75, 0, -0.2, 0, 0, 0)},                                 // cold
      {"0102", With(Ex(0.6, 0, -0.4, 0, 0.8, 0), [](Expression& e) { e.look = -0.4; })},  // smirk
      {"0201", With(Ex(0.9, 0, -1, 0, -0.6, 0.3), [](Expression& e) { e.vein = 1; })},  // fury
      {"0202", With(Ex(0, 1, -0.3, 0.2, 1, 0.9), [](Expression& e) { e.tilt = -0.1; })},  // laugh
      {"0203", Ex(1.25, 0, 0.5, 1, -0.2, 0.5)},                             // shocked
      {"0301", With(Ex(0.5, 0, 0.9, 0, -0.6, 0.2), [](Expression& e) {
         e.tears = 1;
         e.sweat = 0.6;
       })},                                                                 // defeated
      {"0302", With(Ex(0.8, 0, 0.6, 0.1, 0.6, 0), [](Expression& e) { e.blush = 0.6; })},  // gentle
      {"0100", With(Ex(0.7, 0, -0.3, 0, 0, 0), [](Expression& e) { e.shadow = 1; })},  // hooded
      {"0200", With(Ex(0.7, 0, -0.5, 0, 0.8, 0), [](Expression& e) { e.shadow = 0.3; })},  // lifting
  };
  return rob;
}

// The rival hides under her hood in her first two faces.
static const Character& RivalFor(const char* code) {
  bool hooded = std::string(code) == "0100" || std::string(code) == "0200";
  return hooded ? kHooded : kRob;
}

void DrawBust(cairo_t* cr, int who, const char* code, double x, double y, double scale,
              double bottom) {
  const std::vector<FaceEntry>& list = who == 0 ? TavFaces() : who == 1 ? JoeFaces() : RobFaces();
  for (const FaceEntry& f : list) {
    if (std::string(f.file) != code) continue;
    const Character& c = who == 0 ? kTav : who == 1 ? kJoe : RivalFor(f.file);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    double w = who == 0 ? 62 : 92;
    cairo_translate(cr, -w / 2, 0);
    PortraitFigure(cr, w, (bottom - y) / scale, c, f.e,
                   std::max(1, static_cast<int>(std::lround(scale * 0.7))));
    cairo_restore(cr);
    return;
  }
}

void AddFacePictures(PictureList& out) {
  const auto& tav = TavFaces();

  for (const FaceEntry& f : tav) {
    Expression e = f.e;
    Add(out, "faces\\tav", std::string("faces/tav/") + f.file + ".png",
        [=](cairo_t* cr, int w, int h) { Portrait(cr, w, h, kTav, e); });
  }
  const auto& joe = JoeFaces();

  for (const FaceEntry& f : joe) {
    Expression e = f.e;
    Add(out, "faces\\joe", std::string("faces/joe/") + f.file + ".png",
        [=](cairo_t* cr, int w, int h) { Portrait(cr, w, h, kJoe, e); });
  }
  const auto& rob = RobFaces();

  for (const FaceEntry& f : rob) {
    Expression e = f.e;
    const Character& who = RivalFor(f.file);
    Add(out, "faces\\rob", std::string("faces/rob/") + f.file + ".png",
        [=, &who](cairo_t* cr, int w, int h) { Portrait(cr, w, h, who, e); });
  }
  for (int k = 0; k < 59; ++k) {
    Add(out, "faces\\effect\\frame_png", Num("faces/effect/frame_png/%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { CommFrame(cr, w, h, k); });
  }
}

}  // namespace gen
