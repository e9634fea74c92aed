// Talk faces: one parametric bust portrait, an expression per face number, and the
// transmission overlay drawn over the faces of the speakers heard over the radio.
#include <algorithm>
#include <string>
#include <vector>

#include "canvas.h"
#include "pictures.h"

namespace gen {

struct Character {
  Rgb hair, hairShade, skin, eye, outfit, outfitTrim;
  int hairStyle;  // 0 long with fringe, 1 short, 2 long and dark with circlet, 3 hooded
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

static const Character kTav = {Hex(0xf2e6c8), Hex(0xb89a6a), Hex(0xf6dcc8), Hex(0x3a9cff),
                               Hex(0x24304f), Hex(0xe8f0ff), 0};
static const Character kJoe = {Hex(0x5a4030), Hex(0x2a1a10), Hex(0xe8c4a8), Hex(0x4a7a4a),
                               Hex(0x3a4a3a), Hex(0xd0b060), 1};
static const Character kRob = {Hex(0x2a1830), Hex(0x120810), Hex(0xf0d6cc), Hex(0xff3a6a),
                               Hex(0x5a1030), Hex(0xffc860), 2};
static const Character kHooded = {Hex(0x2a1830), Hex(0x120810), Hex(0xf0d6cc), Hex(0xff3a6a),
                                  Hex(0x2a2030), Hex(0x8a6a7a), 3};

static void Eye(cairo_t* cr, double x, double y, double s, double side, const Character& c,
                const Expression& e) {
  if (e.smileEyes > 0.5 || e.eyeOpen < 0.08) {
    // Closed: an arc (happy arcs bow upward).
    double bow = e.smileEyes > 0.5 ? -1 : 1;
    cairo_move_to(cr, x - s * 1.0, y);
    cairo_curve_to(cr, x - s * 0.4, y + bow * s * 0.6, x + s * 0.4, y + bow * s * 0.6, x + s, y);
    SetColor(cr, Scale(c.hairShade, 0.6));
    cairo_set_line_width(cr, s * 0.28);
    cairo_stroke(cr);
    return;
  }
  double open = e.eyeOpen;
  cairo_save(cr);
  // Eye white, clipped by the lids.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s * 1.0, s * 1.15 * open);
  cairo_arc(cr, 0, 0, 1, 0, kTau);
  cairo_restore(cr);
  cairo_clip_preserve(cr);
  SetColor(cr, {1, 1, 1});
  cairo_fill(cr);
  // Iris and pupil.
  double ix = x + e.look * s * 0.35, iy = y + s * 0.1;
  cairo_arc(cr, ix, iy, s * 0.72, 0, kTau);
  FillVertical(cr, iy - s * 0.7, iy + s * 0.7, Scale(c.eye, 0.55), Lighten(c.eye, 0.35));
  cairo_arc(cr, ix, iy, s * 0.32, 0, kTau);
  SetColor(cr, Scale(c.eye, 0.2));
  cairo_fill(cr);
  cairo_arc(cr, ix - s * 0.25, iy - s * 0.3, s * 0.2, 0, kTau);
  SetColor(cr, {1, 1, 1}, 0.95);
  cairo_fill(cr);
  cairo_restore(cr);
  // Upper lid line, angled with the brow.
  double tiltLid = -e.brow * side * 0.15;
  cairo_move_to(cr, x - s * 1.1, y - s * 0.9 * open + tiltLid * s * side);
  cairo_curve_to(cr, x - s * 0.5, y - s * 1.35 * open, x + s * 0.5, y - s * 1.35 * open,
                 x + s * 1.15, y - s * 0.7 * open - tiltLid * s * side);
  SetColor(cr, Scale(c.hairShade, 0.5));
  cairo_set_line_width(cr, s * 0.3);
  cairo_stroke(cr);
}

static void Portrait(cairo_t* cr, int w, int h, const Character& c, const Expression& e) {
  double cx = w / 2.0;
  double hr = std::min(w * 0.34, 24.0);  // head radius
  double hy = 42;
  // Soft backlight.
  Glow(cr, cx, hy + 10, w * 0.6, Mix(c.outfit, {1, 1, 1}, 0.4), 0.25);

  cairo_save(cr);
  cairo_translate(cr, cx, hy);
  cairo_rotate(cr, e.tilt);
  cairo_translate(cr, -cx, -hy);

  // Back hair.
  if (c.hairStyle == 0 || c.hairStyle == 2) {
    cairo_move_to(cr, cx - hr * 1.1, hy - hr * 0.2);
    cairo_curve_to(cr, cx - hr * 1.4, hy + hr * 1.6, cx - hr * 1.2, hy + hr * 2.6, cx - hr * 0.9,
                   h);
    cairo_line_to(cr, cx + hr * 0.9, h);
    cairo_curve_to(cr, cx + hr * 1.2, hy + hr * 2.6, cx + hr * 1.4, hy + hr * 1.6,
                   cx + hr * 1.1, hy - hr * 0.2);
    cairo_close_path(cr);
    FillVertical(cr, hy, h, c.hair, c.hairShade);
  }
  // Neck and shoulders.
  cairo_rectangle(cr, cx - hr * 0.32, hy + hr * 0.6, hr * 0.64, hr * 0.9);
  SetColor(cr, Scale(c.skin, 0.85));
  cairo_fill(cr);
  cairo_move_to(cr, cx - w * 0.5, h);
  cairo_curve_to(cr, cx - w * 0.48, hy + hr * 1.8, cx - hr * 0.9, hy + hr * 1.35, cx - hr * 0.3,
                 hy + hr * 1.3);
  cairo_line_to(cr, cx + hr * 0.3, hy + hr * 1.3);
  cairo_curve_to(cr, cx + hr * 0.9, hy + hr * 1.35, cx + w * 0.48, hy + hr * 1.8, cx + w * 0.5, h);
  cairo_close_path(cr);
  FillVertical(cr, hy + hr, h, Lighten(c.outfit, 0.25), Scale(c.outfit, 0.7));
  // Collar trim.
  cairo_move_to(cr, cx - hr * 0.9, hy + hr * 1.45);
  cairo_line_to(cr, cx, hy + hr * 2.1);
  cairo_line_to(cr, cx + hr * 0.9, hy + hr * 1.45);
  SetColor(cr, c.outfitTrim, 0.9);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);

  if (c.hairStyle == 3) {
    // Hood: a dark cowl over the face.
    cairo_move_to(cr, cx - hr * 1.35, h * 0.78);
    cairo_curve_to(cr, cx - hr * 1.5, hy - hr * 1.2, cx - hr * 0.5, hy - hr * 1.55, cx,
                   hy - hr * 1.5);
    cairo_curve_to(cr, cx + hr * 0.5, hy - hr * 1.55, cx + hr * 1.5, hy - hr * 1.2,
                   cx + hr * 1.35, h * 0.78);
    cairo_close_path(cr);
    FillVertical(cr, hy - hr * 1.5, h, Hex(0x3a3048), Hex(0x120c18));
  }

  // Face.
  cairo_move_to(cr, cx - hr, hy - hr * 0.1);
  cairo_curve_to(cr, cx - hr, hy + hr * 0.6, cx - hr * 0.45, hy + hr * 1.05, cx, hy + hr * 1.1);
  cairo_curve_to(cr, cx + hr * 0.45, hy + hr * 1.05, cx + hr, hy + hr * 0.6, cx + hr,
                 hy - hr * 0.1);
  cairo_curve_to(cr, cx + hr, hy - hr * 1.2, cx - hr, hy - hr * 1.2, cx - hr, hy - hr * 0.1);
  cairo_close_path(cr);
  double shade = c.hairStyle == 3 ? 0.45 + 0.3 * (1 - e.shadow) : 1.0;
  FillVertical(cr, hy - hr, hy + hr * 1.1, Scale(c.skin, shade),
               Scale(Mix(c.skin, Hex(0xd8a090), 0.35), shade));

  // Eyes, brows, nose, mouth.
  double ey = hy + hr * 0.12, ex = hr * 0.42, es = hr * 0.2;
  for (int s = -1; s <= 1; s += 2) {
    Eye(cr, cx + s * ex, ey, es, s, c, e);
    double by = ey - es * 1.9 - e.browRaise * es * 0.8;
    double inner = e.brow * es * 0.7;  // positive: inner end up (worried)
    cairo_move_to(cr, cx + s * (ex - es * 1.1), by - inner);
    cairo_line_to(cr, cx + s * (ex + es * 1.2), by + inner * 0.3);
    SetColor(cr, Scale(c.hairShade, 0.8));
    cairo_set_line_width(cr, es * 0.35);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, cx + hr * 0.02, hy + hr * 0.42);
  cairo_line_to(cr, cx - hr * 0.05, hy + hr * 0.55);
  SetColor(cr, Scale(c.skin, 0.7));
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  double my = hy + hr * 0.78, mw = hr * (0.22 + 0.08 * std::fabs(e.mouth));
  if (e.mouthOpen > 0.05) {
    cairo_save(cr);
    cairo_translate(cr, cx, my + e.mouthOpen * hr * 0.05);
    cairo_scale(cr, mw * (1 - 0.3 * e.mouthOpen), hr * 0.16 * e.mouthOpen + 0.5);
    cairo_arc(cr, 0, 0, 1, 0, kTau);
    cairo_restore(cr);
    SetColor(cr, Hex(0x6a1a24));
    cairo_fill(cr);
  } else {
    cairo_move_to(cr, cx - mw, my - e.mouth * hr * 0.05);
    cairo_curve_to(cr, cx - mw * 0.3, my + e.mouth * hr * 0.12, cx + mw * 0.3,
                   my + e.mouth * hr * 0.12, cx + mw, my - e.mouth * hr * 0.05);
    SetColor(cr, Hex(0x9a4a4a));
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
  }

  // Front hair.
  if (c.hairStyle == 0 || c.hairStyle == 2) {
    cairo_move_to(cr, cx - hr * 1.12, hy + hr * 0.3);
    cairo_curve_to(cr, cx - hr * 1.3, hy - hr * 1.3, cx + hr * 1.3, hy - hr * 1.3, cx + hr * 1.12,
                   hy + hr * 0.3);
    // Fringe strands.
    cairo_line_to(cr, cx + hr * 0.85, hy - hr * 0.25);
    cairo_line_to(cr, cx + hr * 0.55, hy - hr * 0.1);
    cairo_line_to(cr, cx + hr * 0.3, hy - hr * 0.45);
    cairo_line_to(cr, cx, hy - hr * 0.2);
    cairo_line_to(cr, cx - hr * 0.3, hy - hr * 0.5);
    cairo_line_to(cr, cx - hr * 0.6, hy - hr * 0.12);
    cairo_line_to(cr, cx - hr * 0.85, hy - hr * 0.3);
    cairo_close_path(cr);
    FillVertical(cr, hy - hr * 1.2, hy + hr * 0.3, Lighten(c.hair, 0.25), c.hair);
    if (c.hairStyle == 2) {
      cairo_move_to(cr, cx - hr * 0.95, hy - hr * 0.55);
      cairo_curve_to(cr, cx - hr * 0.4, hy - hr * 0.85, cx + hr * 0.4, hy - hr * 0.85,
                     cx + hr * 0.95, hy - hr * 0.55);
      SetColor(cr, c.outfitTrim);
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
      Glow(cr, cx, hy - hr * 0.78, 3, c.eye, 0.9);
    } else {
      // Ribbon.
      Glow(cr, cx + hr * 0.9, hy - hr * 0.55, 4, Hex(0x7fd8ff), 0.9);
    }
  } else if (c.hairStyle == 1) {
    cairo_move_to(cr, cx - hr * 1.05, hy + hr * 0.1);
    cairo_curve_to(cr, cx - hr * 1.25, hy - hr * 1.4, cx + hr * 1.25, hy - hr * 1.4,
                   cx + hr * 1.05, hy + hr * 0.1);
    cairo_line_to(cr, cx + hr * 0.9, hy - hr * 0.45);
    cairo_line_to(cr, cx + hr * 0.2, hy - hr * 0.6);
    cairo_line_to(cr, cx - hr * 0.5, hy - hr * 0.5);
    cairo_line_to(cr, cx - hr * 0.95, hy - hr * 0.35);
    cairo_close_path(cr);
    FillVertical(cr, hy - hr * 1.2, hy, Lighten(c.hair, 0.2), c.hair);
    // Headset.
    cairo_arc(cr, cx - hr * 1.02, hy + hr * 0.05, hr * 0.22, 0, kTau);
    SetColor(cr, Hex(0x303844));
    cairo_fill(cr);
    cairo_move_to(cr, cx - hr * 1.0, hy + hr * 0.2);
    cairo_line_to(cr, cx - hr * 0.5, hy + hr * 0.8);
    SetColor(cr, Hex(0x303844));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  } else {
    // Hood rim over the brow: the eyes glow out of the shadow.
    cairo_move_to(cr, cx - hr * 1.2, hy + hr * 0.4);
    cairo_curve_to(cr, cx - hr * 1.1, hy - hr * 1.3, cx + hr * 1.1, hy - hr * 1.3, cx + hr * 1.2,
                   hy + hr * 0.4);
    cairo_curve_to(cr, cx + hr * 0.6, hy - (0.2 + 0.4 * (1 - e.shadow)) * hr, cx - hr * 0.6,
                   hy - (0.2 + 0.4 * (1 - e.shadow)) * hr, cx - hr * 1.2, hy + hr * 0.4);
    cairo_close_path(cr);
    FillVertical(cr, hy - hr * 1.3, hy + hr * 0.4, Hex(0x4a3e5a), Hex(0x1a1222));
    if (e.shadow > 0.5) {
      for (int s = -1; s <= 1; s += 2) Glow(cr, cx + s * ex, ey, es * 1.6, c.eye, 1.0);
    }
  }

  // Extras.
  if (e.blush > 0) {
    for (int s = -1; s <= 1; s += 2)
      GlowEllipse(cr, cx + s * hr * 0.6, hy + hr * 0.5, hr * 0.25, hr * 0.12, Hex(0xff6a7a),
                  0.6 * e.blush, false);
  }
  if (e.sweat > 0) {
    double sx = cx + hr * 0.95, sy = hy - hr * 0.3;
    cairo_move_to(cr, sx, sy - 5);
    cairo_curve_to(cr, sx + 3, sy, sx + 3, sy + 3, sx, sy + 3);
    cairo_curve_to(cr, sx - 3, sy + 3, sx - 3, sy, sx, sy - 5);
    SetColor(cr, Hex(0xa8dcff), 0.9 * e.sweat);
    cairo_fill(cr);
  }
  if (e.tears > 0) {
    for (int s = -1; s <= 1; s += 2) {
      cairo_move_to(cr, cx + s * (ex + es * 0.6), ey + es);
      cairo_line_to(cr, cx + s * (ex + es * 0.8), ey + es * 4);
      SetColor(cr, Hex(0xa8dcff), 0.8 * e.tears);
      cairo_set_line_width(cr, 1.4);
      cairo_stroke(cr);
    }
  }
  if (e.vein > 0) {
    double vx = cx - hr * 0.7, vy = hy - hr * 0.75;
    for (int i = 0; i < 4; ++i) {
      double a = i * kPi / 2 + kPi / 4;
      cairo_move_to(cr, vx + std::cos(a) * 1.2, vy + std::sin(a) * 1.2);
      cairo_line_to(cr, vx + std::cos(a) * 3.5, vy + std::sin(a) * 3.5);
    }
    SetColor(cr, Hex(0xff2a3a));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  if (e.shadow > 0 && c.hairStyle != 3) {
    cairo_rectangle(cr, 0, hy - hr, w, hr * 0.95);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, hy - hr, 0, hy);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.05, 0.15, 0.55 * e.shadow);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.05, 0.15, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  cairo_restore(cr);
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

void DrawFaceCloseUp(cairo_t* cr, int who, const char* code, double x, double y, double scale) {
  const std::vector<FaceEntry>& list = who == 0 ? TavFaces() : who == 1 ? JoeFaces() : RobFaces();
  for (const FaceEntry& f : list) {
    if (std::string(f.file) != code) continue;
    bool hooded = who == 2 && (std::string(code) == "0100" || std::string(code) == "0200");
    const Character& c = who == 0 ? kTav : who == 1 ? kJoe : hooded ? kHooded : kRob;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    Portrait(cr, who == 0 ? 62 : 92, 118, c, f.e);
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
    bool hooded = std::string(f.file) == "0100" || std::string(f.file) == "0200";
    const Character& who = hooded ? kHooded : kRob;
    Add(out, "faces\\rob", std::string("faces/rob/") + f.file + ".png",
        [=, &who](cairo_t* cr, int w, int h) { Portrait(cr, w, h, who, e); });
  }
  for (int k = 0; k < 59; ++k) {
    Add(out, "faces\\effect\\frame_png", Num("faces/effect/frame_png/%04d.png", k + 1),
        [=](cairo_t* cr, int w, int h) { CommFrame(cr, w, h, k); });
  }
}

}  // namespace gen
