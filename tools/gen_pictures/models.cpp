#include "models.h"

#include <algorithm>
#include <vector>

namespace gen {

// ------------------------------------------------------------------ palettes

const Model kLise = {
    .hair = Hex(0xf4e2b4), .hairShade = Hex(0xc0965e), .hairLight = Hex(0xffffff),
    .skin = Hex(0xfce4d2), .skinShade = Hex(0xe6b29e), .blush = Hex(0xff7a8a), .lips = Hex(0xb4505a),
    .suit = Hex(0x33508c), .suitShade = Hex(0x1c2a52),
    .legs = Hex(0x23264a), .boots = Hex(0xeef4ff),
    .trim = Hex(0xf4f8ff), .trimShade = Hex(0xaab8d4),
    .accent = Hex(0x38c8ff),
    .eye = Hex(0x2f8cff), .brow = Hex(0x9a7a50),
    .wing = Hex(0xffffff), .wingShade = Hex(0xb9d2ec), .wingEdge = Hex(0x6fd4ff),
    .capeColor = Hex(0x33508c),
    .outline = Hex(0x10142a), .rim = Hex(0xc8f4ff),
    .glow = Hex(0x6ad8ff), .blade = Hex(0xdff8ff), .gun = Hex(0x5a6478),
    .cape = false, .ponytail = false, .weaponDown = false,
    .hairStyle = HairStyle::kLong, .costume = Costume::kPatrol, .age = 0};

const Model kVesna = {
    .hair = Hex(0x4a3160), .hairShade = Hex(0x1e1228), .hairLight = Hex(0xb894d8),
    .skin = Hex(0xf8dfd2), .skinShade = Hex(0xdca8a0), .blush = Hex(0xff6a8a), .lips = Hex(0xa03a50),
    .suit = Hex(0x9a1e44), .suitShade = Hex(0x55102a),
    .legs = Hex(0x1e1420), .boots = Hex(0x2a2030),
    .trim = Hex(0xffcc66), .trimShade = Hex(0xb07a30),
    .accent = Hex(0xff3a6a),
    .eye = Hex(0xff2a5a), .brow = Hex(0x2a1a34),
    .wing = Hex(0x4c3c5e), .wingShade = Hex(0x261c32), .wingEdge = Hex(0xff4a7a),
    .capeColor = Hex(0x42122a),
    .outline = Hex(0x14060e), .rim = Hex(0xffb0c8),
    .glow = Hex(0xff3a6a), .blade = Hex(0xffd0dc), .gun = Hex(0x40303c),
    .cape = true, .ponytail = true, .weaponDown = true,
    .hairStyle = HairStyle::kPonytail, .costume = Costume::kRivalCoat, .age = 0};

const Model kGarrod = {
    .hair = Hex(0x6a4a32), .hairShade = Hex(0x2e1c12), .hairLight = Hex(0xb08a64),
    .skin = Hex(0xe8c2a4), .skinShade = Hex(0xc08a70), .blush = Hex(0xe0606a), .lips = Hex(0x8a4a44),
    .suit = Hex(0x4a5a3a), .suitShade = Hex(0x26301e),
    .legs = Hex(0x3a3a34), .boots = Hex(0x3a2a1e),
    .trim = Hex(0xd0b060), .trimShade = Hex(0x8a6a30),
    .accent = Hex(0xf0e4c8),
    .eye = Hex(0x4a8a4a), .brow = Hex(0x3a2416),
    .wing = {}, .wingShade = {}, .wingEdge = {},
    .capeColor = {},
    .outline = Hex(0x1a1008), .rim = Hex(0xffe2b0),
    .glow = Hex(0xffc860), .blade = {}, .gun = Hex(0x505860),
    .cape = false, .ponytail = false, .weaponDown = false,
    .hairStyle = HairStyle::kCropped, .costume = Costume::kFlightJacket, .age = 1};

const Model& VesnaInUniform() {
  static const Model m = [] {
    Model v = kVesna;
    v.suit = kLise.suit;
    v.suitShade = kLise.suitShade;
    v.trim = kLise.trim;
    v.trimShade = kLise.trimShade;
    v.costume = Costume::kPatrol;
    v.cape = false;
    v.weaponDown = false;
    return v;
  }();
  return m;
}

namespace {

Tone T(Rgb base, Rgb shade) { return {base, shade}; }
Tone SkinTone(const Model& m) { return {m.skin, m.skinShade}; }
Tone HairTone(const Model& m) { return {m.hair, m.hairShade}; }

// ------------------------------------------------------------------ the head's frame

// The head as a solid: skull radius 1 at the origin, u to the screen's right, v down, z towards
// the viewer; turned by the yaw and projected flat. Every part of the face is placed on its
// surface, so a 3/4 view moves the features, shortens the far eye and brings the far cheek
// out past the chin.
struct HeadFrame {
  double x, y, r, yaw, c, s, age;
  double line;  // the fine line between parts: thin at illustration size, never below 0.55 px

  // Half-width and depth of the head's cross-section at height v.
  double HalfWidth(double v) const {
    if (v <= 0.25) return std::sqrt(std::max(0.0, 1 - v * v));
    double t = std::min(1.0, (v - 0.25) / 0.87);
    double a0 = std::sqrt(1 - 0.25 * 0.25);
    double jaw = 2.2 + 2.5 * age;
    return a0 * std::sqrt(std::max(0.0, 1 - std::pow(t, jaw))) * (1 - (0.3 - 0.15 * age) * t);
  }
  double Depth(double v) const {
    if (v <= 0.25) return std::sqrt(std::max(0.0, 1 - v * v)) * 0.98;
    double t = std::min(1.0, (v - 0.25) / 0.87);
    return 0.95 - 0.1 * t;
  }
  // Projects a point of the solid.
  Pt P(double u, double v, double z) const { return {x + (u * c + z * s) * r, y + v * r}; }
  // A point on the face's surface seen from the front at (u, v), lifted `lift` off it.
  Pt S(double u, double v, double lift = 0) const {
    double a = std::max(0.05, HalfWidth(v)), k = std::clamp(u / a, -1.0, 1.0);
    return P(u, v, Depth(v) * std::sqrt(1 - k * k) + lift);
  }
  // How much a feature at u faces the viewer (1 square on, smaller turned away).
  double Fore(double u) const {
    double k = std::clamp(u, -0.95, 0.95);
    return std::clamp(std::cos(std::asin(k) * 0.85 + yaw), 0.25, 1.0);
  }
};

// The user-space width of a line `px` device pixels wide.
double DevicePixels(cairo_t* cr, double px) {
  double dx = px, dy = 0;
  cairo_device_to_user_distance(cr, &dx, &dy);
  return std::hypot(dx, dy);
}

HeadFrame Frame(cairo_t* cr, double x, double y, double r, double yaw, const Model& m) {
  return {x, y, r, yaw, std::cos(yaw), std::sin(yaw), m.age,
          std::max(r * 0.025, DevicePixels(cr, 0.55))};
}

// The face's silhouette, traced from the head solid's outline at each height.
void FacePath(cairo_t* cr, const HeadFrame& h) {
  constexpr int kRows = 64, kTurns = 64;
  Pt left[kRows + 1], right[kRows + 1];
  for (int i = 0; i <= kRows; ++i) {
    double v = -1 + 2.12 * i / kRows;
    double a = h.HalfWidth(v), b = h.Depth(v), t = Clamp01((v - 0.3) / 0.8);
    double lo = 1e9, hi = -1e9;
    for (int k = 0; k < kTurns; ++k) {
      double th = kTau * k / kTurns, cz = std::cos(th);
      // The front of the jaw narrows to the chin.
      double u = a * std::sin(th) * (1 - 0.3 * t * std::max(0.0, cz) * std::max(0.0, cz));
      double X = u * h.c + b * cz * h.s;
      lo = std::min(lo, X);
      hi = std::max(hi, X);
    }
    left[i] = {h.x + lo * h.r, h.y + v * h.r};
    right[i] = {h.x + hi * h.r, h.y + v * h.r};
  }
  cairo_new_sub_path(cr);
  for (int i = 0; i <= kRows; ++i) cairo_line_to(cr, left[i].x, left[i].y);
  for (int i = kRows; i >= 0; --i) cairo_line_to(cr, right[i].x, right[i].y);
  cairo_close_path(cr);
}

// A lock of hair, a ribbon tail, a feather of a plait: tapered along a curve, filled in two
// tones with a fine line that keeps neighbouring locks apart.
void Lock(cairo_t* cr, Pt a, Pt b, Pt c, Pt d, double w0, double w1, const Tone& tone,
          const Model& m, double line, double band) {
  Shape s = [=](cairo_t* k) { Tapered(k, a, b, c, d, w0, w1, w0 * 0.25, false); };
  CelFill(cr, s, tone, band, m.outline, line);
}

// Sheen on hair: short bright strokes across the locks along a band at height v, strongest
// on the lit (left) side.
void Sheen(cairo_t* cr, const HeadFrame& h, const Model& m, double v, int n, double spread) {
  for (int i = 0; i < n; ++i) {
    double t = (i + 0.5) / n;
    double u = -spread + 2 * spread * t;
    double lit = 1.0 - 0.7 * t;
    double jag = 0.06 * ((i * 5) % 3);
    // Each stroke runs down a lock, fanning out from the crown like the locks do.
    Pt a = h.S(u * 0.9, v - 0.1 + jag, 0.12), b = h.S(u * 1.08, v + 0.16 + jag, 0.12);
    double w = h.r * 0.2 * lit;
    cairo_new_path(cr);
    Tapered(cr, a, Lerp(a, b, 0.33), Lerp(a, b, 0.66), b, w * 0.3, 0, w * 0.7, false);
    SetColor(cr, m.hairLight, 0.9 * lit);
    cairo_fill(cr);
  }
}

// ------------------------------------------------------------------ hair

// The fringe: locks from a parting over the crown to tips over the brow, painted outside in.
void Fringe(cairo_t* cr, const HeadFrame& h, const Model& m, double part, double sweep,
            const double (*tips)[2], int n, double width) {
  Tone tone = HairTone(m);
  double line = h.line;
  Pt root = h.S(part, -1.02, 0.1);
  // Paint the outermost locks first so the middle ones lie over them.
  std::vector<int> order;
  for (int i = 0; i < n; ++i) order.push_back(i);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return std::fabs(tips[a][0] - part) > std::fabs(tips[b][0] - part);
  });
  for (int i : order) {
    double u = tips[i][0], v = tips[i][1];
    Pt tip = h.S(u, v, 0.06);
    Pt c1 = h.S(part + (u - part) * 0.55 + sweep * 0.1, -0.98, 0.16);
    Pt c2 = h.S(u * 1.08 + sweep * 0.12, -0.45, 0.12);
    Lock(cr, root, c1, c2, tip, h.r * width, 0, tone, m, line, h.r * 0.2);
  }
}

// The hair over the top of the skull, down to the hairline: the skull's outline grown by
// `grow`, above the brow.
void HairCap(cairo_t* cr, const HeadFrame& h, const Model& m, double grow, double hairline = -0.15) {
  HeadFrame big = h;
  big.r = h.r * grow;
  big.y = h.y - h.r * (grow - 1) * 0.6;
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, h.x - h.r * 3, h.y - h.r * 3, h.r * 6, h.r * (3 + hairline));
  cairo_clip(cr);
  CelFill(cr, [=](cairo_t* k) { FacePath(k, big); }, HairTone(m), h.r * 0.22, m.outline, h.line);
  cairo_restore(cr);
}

void LiseRibbon(cairo_t* cr, const HeadFrame& h, const Model& m, double sway, double wind = 0) {
  Pt knot = h.S(-0.82, -0.7, 0.25);
  Tone t = T(m.accent, Scale(m.accent, 0.55));
  double line = h.line, s = h.r, w = wind * 0.3;
  auto at = [&](double dx, double dy) { return Pt{knot.x + dx * s, knot.y + dy * s}; };
  // Tails first, then the two loops, then the knot. The wind swings the tails from hanging
  // towards streaming back over the crown; a ribbon is stiffer than hair, so it gets a third.
  auto tail = [&](Pt hang1, Pt hang2, Pt hang3, Pt fly1, Pt fly2, Pt fly3, double w0) {
    auto mix = [&](Pt a, Pt b) { return at(a.x + (b.x - a.x) * w, a.y + (b.y - a.y) * w); };
    Lock(cr, knot, mix(hang1, fly1), mix(hang2, fly2), mix(hang3, fly3), s * w0, s * 0.1, t, m, line,
         s * 0.05);
  };
  tail({-0.1, 0.25}, {-0.25 + sway * 0.05, 0.45}, {-0.22 + sway * 0.1, 0.75}, {0.5, 0.05}, {1.1, -0.75},
       {1.9, -0.55}, 0.16);
  tail({0.08, 0.2}, {0.05 + sway * 0.05, 0.45}, {0.12 + sway * 0.1, 0.68}, {0.5, 0.15}, {0.9, -0.45},
       {1.65, -0.2}, 0.15);
  for (double a : {-2.75, -0.75}) {
    cairo_save(cr);
    cairo_translate(cr, knot.x, knot.y);
    cairo_rotate(cr, a);
    CelFill(cr, [=](cairo_t* k) { LeafPath(k, s * 0.46, s * 0.26, s * 0.04); }, t, s * 0.08,
            m.outline, line);
    cairo_restore(cr);
  }
  CelFill(cr, [=](cairo_t* k) { EllipsePath(k, knot.x, knot.y, s * 0.11, s * 0.11); },
          T(Lighten(m.accent, 0.45), m.accent), s * 0.04, m.outline, line);
}

void Circlet(cairo_t* cr, const HeadFrame& h, const Model& m) {
  cairo_new_path(cr);
  for (int i = 0; i <= 24; ++i) {
    double th = -1.35 + 2.7 * i / 24;
    Pt p = h.P(std::sin(th) * 0.99, -0.58 - 0.06 * std::cos(th), std::cos(th) * 0.99 + 0.06);
    cairo_line_to(cr, p.x, p.y);
  }
  SetColor(cr, m.outline);
  cairo_set_line_width(cr, h.r * 0.12);
  cairo_stroke_preserve(cr);
  SetColor(cr, m.trim);
  cairo_set_line_width(cr, h.r * 0.07);
  cairo_stroke(cr);
  Pt g = h.P(0, -0.64, 1.07);
  CelFill(cr, [=](cairo_t* k) { EllipsePath(k, g.x, g.y, h.r * 0.1 * h.c, h.r * 0.12); },
          T(m.accent, Scale(m.accent, 0.5)), h.r * 0.04, m.outline, h.line);
}

// On the ear nearer the viewer, the microphone's boom curving towards the mouth.
void Headset(cairo_t* cr, const HeadFrame& h, const Model& m) {
  double side = h.yaw <= 0 ? 1 : -1;
  Pt ear = h.P(side * 0.98, 0.22, -0.05);
  Pt mouth = h.S(side * 0.62, 0.82, 0.1);
  cairo_move_to(cr, ear.x, ear.y + h.r * 0.1);
  cairo_curve_to(cr, ear.x + h.r * 0.05, ear.y + h.r * 0.5, mouth.x - h.r * 0.3, mouth.y + h.r * 0.1,
                 mouth.x, mouth.y);
  SetColor(cr, Hex(0x303844));
  cairo_set_line_width(cr, h.r * 0.06);
  cairo_stroke(cr);
  CelFill(cr, [=](cairo_t* k) { EllipsePath(k, mouth.x, mouth.y, h.r * 0.07, h.r * 0.07); },
          T(Hex(0x505a68), Hex(0x202630)), h.r * 0.03, m.outline, h.r * 0.02);
  // The band rising from the cup over the crown.
  Pt top = h.P(side * 0.86, -0.62, -0.15);
  cairo_move_to(cr, ear.x, ear.y);
  cairo_curve_to(cr, ear.x + side * h.r * 0.08, ear.y - h.r * 0.4, top.x + side * h.r * 0.08, top.y + h.r * 0.2,
                 top.x, top.y);
  SetColor(cr, Hex(0x303844));
  cairo_set_line_width(cr, h.r * 0.09);
  cairo_stroke(cr);
  CelFill(cr, [=](cairo_t* k) { EllipsePath(k, ear.x, ear.y, h.r * 0.2 * std::max(0.5, h.c), h.r * 0.26); },
          T(Hex(0x4a5462), Hex(0x1c2028)), h.r * 0.08, m.outline, h.line);
}

// ------------------------------------------------------------------ face

void Eyes(cairo_t* cr, const HeadFrame& h, const Model& m, const Expression& e, bool hooded) {
  double ev = 0.16, eu = 0.4;
  double w = (0.46 - 0.08 * m.age) * h.r, hh = (0.54 - 0.24 * m.age) * h.r;
  EyeLook look = {m.eye, m.outline, {1, 1, 1}};
  if (hooded) look.white = Scale(look.white, 0.5);
  for (int s = -1; s <= 1; s += 2) {
    Pt c = h.S(s * eu, ev);
    double f = h.Fore(s * eu);
    DrawEye(cr, c.x, c.y, w * f, hh, std::min(1.3, e.eyeOpen), e.smileEyes > 0.5, s, look,
            e.look + h.yaw * 0.4);
  }
}

void Brows(cairo_t* cr, const HeadFrame& h, const Model& m, const Expression& e) {
  double es = (0.2 - 0.02 * m.age);
  for (int s = -1; s <= 1; s += 2) {
    double by = 0.16 - es * 2.0 - e.browRaise * es * 0.8 + 0.06 * m.age;
    double inner = e.brow * es * 0.75;  // positive: inner end up (worried)
    Pt a = h.S(s * (0.4 - es * 1.1), by + es * 0.2 - inner, 0.03);
    Pt b = h.S(s * (0.4 - es * 0.3), by - es * 0.3 - inner * 0.5, 0.03);
    Pt c = h.S(s * (0.4 + es * 0.6), by - es * 0.35, 0.03);
    Pt d = h.S(s * (0.4 + es * 1.3), by + es * 0.15 + inner * 0.3, 0.03);
    double w = h.r * (0.11 + 0.07 * m.age);
    cairo_new_path(cr);
    Tapered(cr, a, b, c, d, w, w * 0.35, w * 0.2, true);
    SetColor(cr, m.brow);
    cairo_fill(cr);
  }
}

void Nose(cairo_t* cr, const HeadFrame& h, const Model& m) {
  Pt tip = h.S(0.0, 0.52, 0.07 + 0.05 * m.age);
  Pt bridge = h.S(0.05, 0.3, 0.03);
  // The shadow falls on the side away from the light: a short stroke down the nose's right.
  cairo_move_to(cr, bridge.x + h.r * 0.04, bridge.y);
  cairo_curve_to(cr, tip.x + h.r * 0.06, tip.y - h.r * 0.1, tip.x + h.r * 0.06, tip.y, tip.x,
                 tip.y + h.r * 0.03);
  SetColor(cr, Mix(m.skinShade, m.outline, 0.25), 0.8);
  cairo_set_line_width(cr, h.r * 0.035);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  EllipsePath(cr, tip.x - h.r * 0.02, tip.y - h.r * 0.04, h.r * 0.025, h.r * 0.02);
  SetColor(cr, {1, 1, 1}, 0.6);
  cairo_fill(cr);
}

void Mouth(cairo_t* cr, const HeadFrame& h, const Model& m, const Expression& e) {
  Pt c = h.S(0, 0.8, 0.02);
  double r = h.r, f = h.Fore(0) * 0.9 + 0.1;
  double mw = r * (0.24 + 0.1 * std::fabs(e.mouth)) * f, cx = c.x, my = c.y;
  double lift = e.mouth * r * 0.06;  // corners up when smiling
  if (e.mouthOpen > 0.05) {
    double drop = r * (0.18 + 0.3 * e.mouthOpen);
    Shape mouth = [=](cairo_t* k) {
      cairo_move_to(k, cx - mw, my - lift);
      cairo_curve_to(k, cx - mw * 0.4, my + r * 0.02, cx + mw * 0.4, my + r * 0.02, cx + mw, my - lift);
      cairo_curve_to(k, cx + mw * 0.8, my + drop, cx - mw * 0.8, my + drop, cx - mw, my - lift);
      cairo_close_path(k);
    };
    CelFill(cr, mouth, T(Hex(0x7a2030), Hex(0x4a1018)), r * 0.05, m.outline, r * 0.035);
    cairo_save(cr);
    mouth(cr);
    cairo_clip(cr);
    EllipsePath(cr, cx, my + drop * 0.85, mw * 0.55, r * 0.1);
    SetColor(cr, Hex(0xe06878));
    cairo_fill(cr);
    // Upper teeth: a thin band under the lip.
    cairo_rectangle(cr, cx - mw, my - r * 0.1, 2 * mw, r * 0.1 + r * 0.022 + 0.03 * drop);
    SetColor(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
    cairo_restore(cr);
  } else {
    cairo_move_to(cr, cx - mw, my - lift);
    cairo_curve_to(cr, cx - mw * 0.3, my + e.mouth * r * 0.1, cx + mw * 0.3, my + e.mouth * r * 0.1,
                   cx + mw, my - lift);
    SetColor(cr, m.lips);
    cairo_set_line_width(cr, r * 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

void Extras(cairo_t* cr, const HeadFrame& h, const Model& m, const Expression& e) {
  double r = h.r;
  if (e.blush > 0) {
    for (int s = -1; s <= 1; s += 2) {
      Pt c = h.S(s * 0.6, 0.52);
      double f = h.Fore(s * 0.6);
      GlowEllipse(cr, c.x, c.y, r * 0.26 * f, r * 0.12, m.blush, 0.65 * e.blush, false);
      for (int i = 0; i < 3; ++i) {
        double x = c.x + (i - 1) * r * 0.1 * f;
        cairo_move_to(cr, x + r * 0.04, c.y - r * 0.06);
        cairo_line_to(cr, x - r * 0.03, c.y + r * 0.06);
      }
      SetColor(cr, Scale(m.blush, 0.85), 0.7 * e.blush);
      cairo_set_line_width(cr, r * 0.03);
      cairo_stroke(cr);
    }
  }
  if (e.sweat > 0) {
    Pt c = h.S(0.92, -0.3, 0.15);
    double sx = c.x, sy = c.y, d = r * 0.14;
    Shape drop = [=](cairo_t* k) {
      cairo_move_to(k, sx, sy - d * 2);
      cairo_curve_to(k, sx + d * 1.2, sy, sx + d * 1.2, sy + d * 1.2, sx, sy + d * 1.2);
      cairo_curve_to(k, sx - d * 1.2, sy + d * 1.2, sx - d * 1.2, sy, sx, sy - d * 2);
      cairo_close_path(k);
    };
    CelFill(cr, drop, T(Hex(0xd8f0ff), Hex(0x7ab8e8)), d * 0.4, m.outline, h.line);
  }
  if (e.tears > 0) {
    for (int s = -1; s <= 1; s += 2) {
      Pt a = h.S(s * 0.52, 0.33), b = h.S(s * 0.56, 0.75);
      cairo_move_to(cr, a.x, a.y);
      cairo_curve_to(cr, a.x + s * r * 0.04, a.y + r * 0.15, b.x - s * r * 0.03, b.y - r * 0.15, b.x, b.y);
      SetColor(cr, Hex(0xa8dcff), 0.9 * e.tears);
      cairo_set_line_width(cr, r * 0.08);
      cairo_stroke(cr);
    }
  }
  if (e.vein > 0) {
    Pt v = h.S(-0.62, -0.6, 0.2);
    for (int i = 0; i < 4; ++i) {
      double a = i * kPi / 2 + kPi / 4;
      cairo_move_to(cr, v.x + std::cos(a) * r * 0.06, v.y + std::sin(a) * r * 0.06);
      cairo_line_to(cr, v.x + std::cos(a) * r * 0.17, v.y + std::sin(a) * r * 0.17);
    }
    SetColor(cr, Hex(0xff2a3a));
    cairo_set_line_width(cr, r * 0.065);
    cairo_stroke(cr);
  }
}

void Stubble(cairo_t* cr, const HeadFrame& h, const Model& m) {
  cairo_save(cr);
  FacePath(cr, h);
  cairo_clip(cr);
  Pt c = h.S(0, 0.95);
  GlowEllipse(cr, c.x, c.y, h.r * 0.75, h.r * 0.35, m.hairShade, 0.3, false);
  cairo_restore(cr);
}

void Hood(cairo_t* cr, const HeadFrame& h, const Model& m, double bottom, bool front) {
  double r = h.r;
  Pt top = h.P(0, -1.5, 0.1);
  double sx = -h.s * r * 0.25;
  if (!front) {
    // The cowl behind the head, falling over the shoulders.
    Shape back = [=](cairo_t* k) {
      cairo_move_to(k, h.x - r * 1.75 + sx, bottom);
      cairo_curve_to(k, h.x - r * 1.6 + sx, h.y - r * 0.6, h.x - r * 1.3 + sx, top.y, top.x, top.y);
      cairo_curve_to(k, h.x + r * 1.3 + sx, top.y, h.x + r * 1.6 + sx, h.y - r * 0.6, h.x + r * 1.75 + sx, bottom);
      cairo_close_path(k);
    };
    CelFill(cr, back, T(Hex(0x3a3048), Hex(0x160e1c)), r * 0.35, m.outline, r * 0.03);
    return;
  }
  // The front of the cowl: the same outline with an opening round the face, so the hood's
  // edge frames it and shades the brow.
  Pt o = h.S(0, 0.3, 0);
  Shape rim = [=](cairo_t* k) {
    cairo_set_fill_rule(k, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_move_to(k, h.x - r * 1.75 + sx, bottom);
    cairo_curve_to(k, h.x - r * 1.6 + sx, h.y - r * 0.6, h.x - r * 1.3 + sx, top.y, top.x, top.y);
    cairo_curve_to(k, h.x + r * 1.3 + sx, top.y, h.x + r * 1.6 + sx, h.y - r * 0.6, h.x + r * 1.75 + sx, bottom);
    cairo_close_path(k);
    EllipsePath(k, o.x, o.y, r * 1.0, r * 1.08);
  };
  CelFill(cr, rim, T(Hex(0x4a3e5a), Hex(0x1a1222)), r * 0.22, m.outline, r * 0.03);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Its lit edge, the folds where the cloak falls from the shoulders, the clasp.
  cairo_new_path(cr);
  cairo_arc(cr, o.x, o.y, r * 1.0, kPi * 1.05, kPi * 1.6);
  SetColor(cr, Hex(0x8a7aa0), 0.8);
  cairo_set_line_width(cr, r * 0.06);
  cairo_stroke(cr);
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, o.x + s * r * 0.5, o.y + r * 1.3);
    cairo_curve_to(cr, o.x + s * r * 0.9, o.y + r * 2.0, o.x + s * r * 1.0, o.y + r * 3.0,
                   o.x + s * r * 1.1, bottom);
  }
  SetColor(cr, Hex(0x160e1c), 0.8);
  cairo_set_line_width(cr, r * 0.05);
  cairo_stroke(cr);
  Pt clasp = {o.x, o.y + r * 1.25};
  CelFill(cr, [=](cairo_t* k) { EllipsePath(k, clasp.x, clasp.y, r * 0.13, r * 0.13); },
          T(m.trim, m.trimShade), r * 0.05, m.outline, h.line);
}

// ------------------------------------------------------------------ body

// The torso's frame: the shoulders turn half as far as the head. The chest and the hips roll
// about the waist, blending through the midriff so the outline bends rather than breaks.
struct BodyFrame {
  double x, y, r, c, s;
  double chest = 0, hips = 0;
  static constexpr double kWaist = 4.4;
  // A point at body height v (in head radii) given flat on the screen, rolled with the body.
  Pt Roll(Pt q, double v) const {
    double a = chest + (hips - chest) * Smooth(kWaist - 1.0, kWaist + 1.0, v);
    if (a == 0) return q;
    double ca = std::cos(a), sa = std::sin(a), dx = q.x - x, dy = q.y - (y + kWaist * r);
    return {x + dx * ca - dy * sa, y + kWaist * r + dx * sa + dy * ca};
  }
  Pt P(double u, double v, double z = 0) const { return Roll({x + (u * c + z * s) * r, y + v * r}, v); }
};

BodyFrame BodyFor(double x, double y, double r, const Pose& p) {
  double by = p.yaw * 0.5;
  BodyFrame b = {x, y, r, std::cos(by), std::sin(by)};
  b.chest = p.chest;
  b.hips = p.hips;
  return b;
}

// An arm from the shoulder: upper arm, forearm, and the joints' widths.
struct ArmRig {
  Joint j[3];
  Pt hand;
  double handAngle;
};

ArmRig RigArm(const BodyFrame& b, int side, const ArmPose& a, double age) {
  double s = side == 0 ? -1 : 1, r = b.r;
  Pt sh = b.P(s * (1.32 + 0.12 * age), 2.08, -0.1);
  double up = 1.65 * r, fore = 1.5 * r;
  double a1 = a.lift, a2 = a.lift - a.bend;
  Pt el = {sh.x + s * std::sin(a1) * up, sh.y + std::cos(a1) * up};
  Pt wr = {el.x + s * std::sin(a2) * fore, el.y + std::cos(a2) * fore};
  double th = (0.33 + 0.06 * age) * r;
  ArmRig g;
  g.j[0] = {sh.x, sh.y, th};
  g.j[1] = {el.x, el.y, th * 0.8};
  g.j[2] = {wr.x, wr.y, th * 0.68};
  g.handAngle = std::atan2(wr.y - el.y, wr.x - el.x) + s * a.wrist;
  g.hand = wr;
  return g;
}

}  // namespace

void DrawHand(cairo_t* cr, const Model& m, Pt w, double angle, double size, int side, Hand hand,
              double line) {
  if (hand == Hand::kHidden) return;
  Tone skin = SkinTone(m);
  cairo_save(cr);
  cairo_translate(cr, w.x, w.y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, size, size * -side);  // +x along the fingers, +y towards the thumb
  double ln = line / size;
  auto finger = [&](double y0, double len, double a, double bend) {
    Pt p0 = {0.45, y0};
    Pt p3 = {p0.x + std::cos(a) * len, p0.y + std::sin(a) * len};
    Pt p1 = Lerp(p0, p3, 0.4), p2 = Lerp(p0, p3, 0.75);
    p2.y += bend;
    p1.y += bend * 0.4;
    CelFill(cr, [=](cairo_t* k) { Tapered(k, p0, p1, p2, p3, 0.2, 0.15, 0.02, true); }, skin,
            0.05, m.outline, ln);
  };
  Shape palm = [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, -0.05, -0.22);
    cairo_curve_to(k, 0.2, -0.3, 0.5, -0.28, 0.58, -0.2);
    cairo_curve_to(k, 0.66, 0.0, 0.62, 0.22, 0.5, 0.3);
    cairo_curve_to(k, 0.3, 0.34, 0.05, 0.3, -0.05, 0.22);
    cairo_close_path(k);
  };
  switch (hand) {
    case Hand::kOpen:
      for (int i = 0; i < 4; ++i) finger(-0.2 + i * 0.13, 0.5 - std::fabs(i - 1.2) * 0.06, (i - 1.5) * 0.18, 0);
      CelFill(cr, palm, skin, 0.08, m.outline, ln);
      finger(0.25, 0.38, 1.0, 0);  // thumb spread
      break;
    case Hand::kPoint:
      finger(-0.18, 0.62, -0.05, 0);
      CelFill(cr, palm, skin, 0.08, m.outline, ln);
      CelFill(cr, [](cairo_t* k) { EllipsePath(k, 0.6, 0.08, 0.16, 0.24); }, skin, 0.06, m.outline, ln);
      finger(0.2, 0.3, 0.5, 0);
      break;
    case Hand::kFist:
      CelFill(cr, palm, skin, 0.08, m.outline, ln);
      CelFill(cr, [](cairo_t* k) { EllipsePath(k, 0.6, 0.0, 0.18, 0.3); }, skin, 0.06, m.outline, ln);
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 0.5, -0.15 + i * 0.13);
        cairo_line_to(cr, 0.7, -0.15 + i * 0.13);
      }
      SetColor(cr, m.skinShade);
      cairo_set_line_width(cr, ln * 0.8);
      cairo_stroke(cr);
      finger(0.22, 0.3, -0.6, 0);
      break;
    default:  // relaxed: fingers together, curled a little
      for (int i = 0; i < 4; ++i) finger(-0.18 + i * 0.12, 0.42 - std::fabs(i - 1.2) * 0.05, 0.25 + i * 0.05, 0.06);
      CelFill(cr, palm, skin, 0.08, m.outline, ln);
      finger(0.24, 0.32, 0.6, 0);
      break;
  }
  cairo_restore(cr);
}

namespace {

void Arm(cairo_t* cr, const Model& m, const BodyFrame& b, int side, const ArmPose& a) {
  ArmRig g = RigArm(b, side, a, m.age);
  double line = b.r * 0.025;
  CelFill(cr, [&](cairo_t* k) { LimbPath(k, g.j, 3); }, T(m.suit, m.suitShade), b.r * 0.18,
          m.outline, line);
  // The cuff.
  Joint cuff[2] = {{Lerp({g.j[1].x, g.j[1].y}, {g.j[2].x, g.j[2].y}, 0.78).x,
                    Lerp({g.j[1].x, g.j[1].y}, {g.j[2].x, g.j[2].y}, 0.78).y, g.j[2].r * 1.08},
                   {g.j[2].x, g.j[2].y, g.j[2].r * 1.1}};
  Rgb cuffColor = m.costume == Costume::kFlightJacket ? m.suitShade : m.trim;
  CelFill(cr, [&](cairo_t* k) { LimbPath(k, cuff, 2); }, T(cuffColor, Scale(cuffColor, 0.75)),
          b.r * 0.05, m.outline, line);
  DrawHand(cr, m, g.hand, g.handAngle, b.r * 0.62, side == 0 ? -1 : 1, a.hand, line);
}

void Cape(cairo_t* cr, const Model& m, const BodyFrame& b, double bottom) {
  double r = b.r;
  Pt l = b.P(-1.2, 1.75), rr = b.P(1.2, 1.75);
  Shape cape = [=](cairo_t* k) {
    cairo_move_to(k, l.x, l.y);
    cairo_curve_to(k, l.x - r * 0.6, l.y + r * 0.6, l.x - r * 0.8, bottom - r, l.x - r * 0.9, bottom);
    cairo_line_to(k, rr.x + r * 0.9, bottom);
    cairo_curve_to(k, rr.x + r * 0.8, bottom - r, rr.x + r * 0.6, rr.y + r * 0.6, rr.x, rr.y);
    cairo_close_path(k);
  };
  CelFill(cr, cape, T(m.capeColor, Scale(m.capeColor, 0.55)), r * 0.4, m.outline, r * 0.03);
}

// Below the waist of a half figure: her legs, then the pleated skirt over them.
void Skirt(cairo_t* cr, const Model& m, const BodyFrame& b, double sway, double wind) {
  double r = b.r, line = r * 0.025;
  // Legs down to the boots (a full figure stands about 12 r tall); a half figure's picture
  // cuts them off. The wind trails them a little downwind.
  for (int s = -1; s <= 1; s += 2) {
    double trail = wind * (0.35 + 0.1 * s);
    Pt hip = b.P(s * 0.52, 5.4), knee = b.P(s * (0.5 - 0.1 * s * sway) + trail * 0.5, 7.9);
    Pt ankle = b.P(s * (0.45 - 0.05 * s * sway) + trail, 10.2), toe = b.P(s * 0.5 + trail * 1.1, 10.8, 0.3);
    Joint leg[3] = {{hip.x, hip.y, r * 0.46}, {knee.x, knee.y, r * 0.32}, {ankle.x, ankle.y, r * 0.2}};
    CelFill(cr, [&](cairo_t* k) { LimbPath(k, leg, 3); }, T(m.legs, Scale(m.legs, 0.6)), r * 0.15,
            m.outline, line);
    Pt top = Lerp(knee, ankle, 0.35);
    Joint boot[3] = {{top.x, top.y, r * 0.29}, {ankle.x, ankle.y, r * 0.24}, {toe.x, toe.y, r * 0.2}};
    CelFill(cr, [&](cairo_t* k) { LimbPath(k, boot, 3); }, T(m.boots, Scale(m.boots, 0.7)), r * 0.12,
            m.outline, line);
  }
  Pt wl = b.P(-0.92, 4.35), wr = b.P(0.92, 4.35);
  // The hem is laid out flat under the waist, then rolled with the hips. In the wind it swings
  // downwind and its downwind corner lifts, the upwind side pressed against the legs.
  double fy = b.y + r * 6.6, sx = sway * r * 0.2 + wind * r * 0.35;
  double fl = b.x - 0.92 * b.c * r, fr = b.x + 0.92 * b.c * r;
  const int n = 6;
  auto hemAt = [&](double t, double dy) {
    double x = fl - r * (0.95 - 0.35 * wind) + sx + (fr - fl + r * (1.9 + 0.1 * wind)) * t;
    return b.Roll({x + wind * r * 0.3 * t * t, fy + dy - wind * r * 0.9 * t * t * t}, 6.6);
  };
  Shape skirt = [=](cairo_t* k) {
    Pt h0 = hemAt(0, 0);
    Pt c0 = hemAt(0, -r * 0.8), c1 = hemAt(1, -r * 0.8);
    cairo_move_to(k, wl.x, wl.y);
    cairo_curve_to(k, wl.x - r * 0.4, wl.y + r * 0.8, c0.x, c0.y, h0.x, h0.y);
    for (int i = 0; i < n; ++i) {
      double t0 = (i + 0.18) / n, t1 = (i + 0.82) / n;
      Pt a = hemAt(t0, r * 0.22), c = hemAt(t1, r * 0.22), e = hemAt((i + 1.0) / n, 0);
      cairo_curve_to(k, a.x, a.y, c.x, c.y, e.x, e.y);
    }
    cairo_curve_to(k, c1.x + wind * r * 0.2, c1.y, wr.x + r * (0.4 + 0.3 * wind), wr.y + r * 0.8, wr.x, wr.y);
    cairo_close_path(k);
  };
  CelFill(cr, skirt, T(m.suit, m.suitShade), r * 0.45, m.outline, line);
  cairo_save(cr);
  skirt(cr);
  cairo_clip(cr);
  // Pleats fanning from the waist, and the trim along the hem.
  for (int i = 1; i < n; ++i) {
    Pt top = Lerp(wl, wr, i / double(n)), low = hemAt(i / double(n), r * 0.1);
    cairo_move_to(cr, top.x, top.y + r * 0.2);
    cairo_line_to(cr, low.x, low.y);
  }
  SetColor(cr, m.suitShade, 0.7);
  cairo_set_line_width(cr, line * 1.5);
  cairo_stroke(cr);
  Pt start = hemAt(0, -r * 0.12);
  cairo_move_to(cr, start.x, start.y);
  for (int i = 0; i < n; ++i) {
    double t0 = (i + 0.18) / n, t1 = (i + 0.82) / n;
    Pt a = hemAt(t0, r * 0.1), c = hemAt(t1, r * 0.1), e = hemAt((i + 1.0) / n, -r * 0.12);
    cairo_curve_to(cr, a.x, a.y, c.x, c.y, e.x, e.y);
  }
  SetColor(cr, m.trim);
  cairo_set_line_width(cr, r * 0.12);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Torso(cairo_t* cr, const Model& m, const BodyFrame& b, double bottom, bool back = false) {
  double r = b.r, line = r * 0.025, wide = 1.0 + 0.15 * m.age;
  // A half figure in a skirt: the bodice ends at the waist.
  bool skirt = m.costume != Costume::kFlightJacket && bottom > b.y + r * 5.0;
  Pt nl = b.P(-0.3, 1.45), nr = b.P(0.3, 1.45);
  Pt sl = b.P(-1.28 * wide, 1.95, -0.1), sr = b.P(1.28 * wide, 1.95, -0.1);
  Pt wl = b.P(-0.92 * wide, 4.4), wrt = b.P(0.92 * wide, 4.4);
  Pt hl = b.P(-1.15 * wide, 5.6), hr = b.P(1.15 * wide, 5.6);
  const bool rolled = b.chest != b.hips;
  Shape body = [=](cairo_t* k) {
    cairo_move_to(k, nl.x, nl.y);
    // Tapered shoulders: the slope of the neck into a round shoulder.
    cairo_curve_to(k, nl.x - r * 0.35, nl.y + r * 0.15, sl.x + r * 0.45, sl.y - r * 0.2, sl.x, sl.y);
    cairo_curve_to(k, sl.x - r * 0.3, sl.y + r * 0.15, sl.x - r * 0.25, sl.y + r * 0.9, sl.x + r * 0.05, sl.y + r * 1.2);
    // A body rolled at the waist leaves the arm's side open: there the side leaves the armpit
    // the way the arm's curve came in, so it shows no notch.
    if (rolled) {
      cairo_curve_to(k, sl.x + r * 0.2, sl.y + r * 1.35, wl.x, wl.y - r * 0.5, wl.x, wl.y);
    } else {
      cairo_curve_to(k, wl.x - r * 0.15, wl.y - r * 1.5, wl.x, wl.y - r * 0.5, wl.x, wl.y);
    }
    if (skirt) {
      cairo_line_to(k, wl.x, wl.y + r * 0.3);
      cairo_line_to(k, wrt.x, wrt.y + r * 0.3);
    } else {
      cairo_curve_to(k, wl.x, wl.y + r * 0.4, hl.x, hl.y - r * 0.5, hl.x, std::max(hl.y, bottom));
      cairo_line_to(k, hr.x, std::max(hr.y, bottom));
      cairo_curve_to(k, hr.x, hr.y - r * 0.5, wrt.x, wrt.y + r * 0.4, wrt.x, wrt.y);
    }
    if (rolled) {
      cairo_curve_to(k, wrt.x, wrt.y - r * 0.5, sr.x - r * 0.2, sr.y + r * 1.35, sr.x - r * 0.05, sr.y + r * 1.2);
    } else {
      cairo_curve_to(k, wrt.x, wrt.y - r * 0.5, wrt.x + r * 0.15, wrt.y - r * 1.5, sr.x - r * 0.05, sr.y + r * 1.2);
    }
    cairo_curve_to(k, sr.x + r * 0.25, sr.y + r * 0.9, sr.x + r * 0.3, sr.y + r * 0.15, sr.x, sr.y);
    cairo_curve_to(k, sr.x - r * 0.45, sr.y - r * 0.2, nr.x + r * 0.35, nr.y + r * 0.15, nr.x, nr.y);
    cairo_close_path(k);
  };
  CelFill(cr, body, T(m.suit, m.suitShade), r * 0.4, m.outline, line);
  // The fold under the chest, lit from above.
  Pt ch = b.P(0, 3.1, 0.6);
  cairo_save(cr);
  body(cr);
  cairo_clip(cr);
  GlowEllipse(cr, ch.x - r * 0.35, ch.y - r * 0.4, r * 0.7, r * 0.5, Lighten(m.suit, 0.25), 0.35, false);
  cairo_restore(cr);
  Pt mid = b.P(0, 2.9, 0.7);
  Tone trim = T(m.trim, m.trimShade);
  if (back) {
    // Seen from behind: the sailor collar's square flap, or the back seam.
    if (m.costume == Costume::kPatrol) {
      Pt a = b.P(-1.05, 1.7), c = b.P(1.05, 1.7), d = b.P(1.0, 3.1), e = b.P(-1.0, 3.1);
      Shape flap = [=](cairo_t* k) {
        cairo_move_to(k, nl.x, nl.y - r * 0.05);
        cairo_line_to(k, a.x, a.y);
        cairo_line_to(k, e.x, e.y);
        cairo_line_to(k, d.x, d.y);
        cairo_line_to(k, c.x, c.y);
        cairo_line_to(k, nr.x, nr.y - r * 0.05);
        cairo_close_path(k);
      };
      CelFill(cr, flap, trim, r * 0.12, m.outline, line);
      cairo_save(cr);
      flap(cr);
      cairo_clip(cr);
      Pt ia = b.P(-0.85, 1.85), id = b.P(0.82, 2.9), ie = b.P(-0.82, 2.9), ic = b.P(0.85, 1.85);
      cairo_move_to(cr, ia.x, ia.y);
      cairo_line_to(cr, ie.x, ie.y);
      cairo_line_to(cr, id.x, id.y);
      cairo_line_to(cr, ic.x, ic.y);
      SetColor(cr, m.suit);
      cairo_set_line_width(cr, r * 0.06);
      cairo_stroke(cr);
      cairo_restore(cr);
    } else {
      Pt top = b.P(0, 1.5), low = b.P(0, std::min(4.35, (bottom - b.y) / r));
      cairo_move_to(cr, top.x, top.y);
      cairo_line_to(cr, low.x, low.y);
      SetColor(cr, m.suitShade, 0.8);
      cairo_set_line_width(cr, line * 1.5);
      cairo_stroke(cr);
    }
  } else switch (m.costume) {
    case Costume::kPatrol: {
      // The sailor collar: broad over the shoulders, its point at the chest, where the bow sits.
      Pt cl = b.P(-1.18, 2.05, 0), cr2 = b.P(1.18, 2.05, 0);
      Shape collar = [=](cairo_t* k) {
        cairo_move_to(k, nl.x - r * 0.05, nl.y - r * 0.05);
        cairo_curve_to(k, nl.x - r * 0.4, nl.y + r * 0.1, cl.x + r * 0.3, cl.y - r * 0.25, cl.x, cl.y);
        cairo_curve_to(k, cl.x + r * 0.3, cl.y + r * 0.4, mid.x - r * 0.3, mid.y - r * 0.3, mid.x, mid.y);
        cairo_curve_to(k, mid.x + r * 0.3, mid.y - r * 0.3, cr2.x - r * 0.3, cr2.y + r * 0.4, cr2.x, cr2.y);
        cairo_curve_to(k, cr2.x - r * 0.3, cr2.y - r * 0.25, nr.x + r * 0.4, nr.y + r * 0.1, nr.x + r * 0.05, nr.y - r * 0.05);
        cairo_line_to(k, mid.x, mid.y - r * 0.75);
        cairo_close_path(k);
      };
      CelFill(cr, collar, trim, r * 0.12, m.outline, line);
      // A stripe along the collar's edge.
      cairo_save(cr);
      collar(cr);
      cairo_clip(cr);
      cairo_move_to(cr, cl.x + r * 0.12, cl.y - r * 0.02);
      cairo_curve_to(cr, cl.x + r * 0.4, cl.y + r * 0.3, mid.x - r * 0.3, mid.y - r * 0.45, mid.x, mid.y - r * 0.18);
      cairo_curve_to(cr, mid.x + r * 0.3, mid.y - r * 0.45, cr2.x - r * 0.4, cr2.y + r * 0.3, cr2.x - r * 0.12, cr2.y - r * 0.02);
      SetColor(cr, m.suit);
      cairo_set_line_width(cr, r * 0.06);
      cairo_stroke(cr);
      cairo_restore(cr);
      // The bow: two loops, two tails, a knot.
      Tone bow = T(m.accent, Scale(m.accent, 0.55));
      Lock(cr, mid, {mid.x - r * 0.1, mid.y + r * 0.2}, {mid.x - r * 0.2, mid.y + r * 0.4},
           {mid.x - r * 0.26, mid.y + r * 0.62}, r * 0.16, r * 0.12, bow, m, line, r * 0.05);
      Lock(cr, mid, {mid.x + r * 0.1, mid.y + r * 0.2}, {mid.x + r * 0.18, mid.y + r * 0.42},
           {mid.x + r * 0.22, mid.y + r * 0.6}, r * 0.16, r * 0.12, bow, m, line, r * 0.05);
      for (double a : {-2.9, -0.25}) {
        cairo_save(cr);
        cairo_translate(cr, mid.x, mid.y);
        cairo_rotate(cr, a);
        CelFill(cr, [=](cairo_t* k) { LeafPath(k, r * 0.42, r * 0.24, r * 0.03); }, bow, r * 0.07,
                m.outline, line);
        cairo_restore(cr);
      }
      CelFill(cr, [=](cairo_t* k) { EllipsePath(k, mid.x, mid.y, r * 0.1, r * 0.09); },
              T(Lighten(m.accent, 0.45), m.accent), r * 0.03, m.outline, line);
      break;
    }
    case Costume::kRivalCoat: {
      // The gold stand-up collar and the gem at her throat; gold trim down the front.
      Pt gl = b.P(-0.48, 1.3, 0.3), gr = b.P(0.48, 1.3, 0.3), throat = b.P(0, 2.15, 0.6);
      Pt fl = b.P(-0.55, 1.95, 0.3), fr = b.P(0.55, 1.95, 0.3);
      Shape collar = [=](cairo_t* k) {
        cairo_move_to(k, gl.x, gl.y);
        cairo_line_to(k, fl.x, fl.y);
        cairo_line_to(k, throat.x, throat.y + r * 0.2);
        cairo_line_to(k, fr.x, fr.y);
        cairo_line_to(k, gr.x, gr.y);
        cairo_line_to(k, throat.x, throat.y - r * 0.25);
        cairo_close_path(k);
      };
      CelFill(cr, collar, trim, r * 0.1, m.outline, line);
      Pt low = b.P(0, std::min(4.35, (bottom - b.y) / r), 0.6);
      cairo_move_to(cr, throat.x, throat.y + r * 0.2);
      cairo_line_to(cr, low.x, low.y);
      SetColor(cr, m.trim);
      cairo_set_line_width(cr, r * 0.08);
      cairo_stroke(cr);
      CelFill(cr, [=](cairo_t* k) { EllipsePath(k, throat.x, throat.y, r * 0.15, r * 0.13); },
              T(m.accent, Scale(m.accent, 0.5)), r * 0.05, m.outline, line);
      EllipsePath(cr, throat.x - r * 0.05, throat.y - r * 0.04, r * 0.04, r * 0.03);
      SetColor(cr, {1, 1, 1}, 0.8);
      cairo_fill(cr);
      break;
    }
    case Costume::kFlightJacket: {
      // Cream shirt in the V, olive lapels edged in gold.
      Pt v = b.P(0, 3.3, 0.6), sl2 = b.P(-0.95, 2.0, 0.2), sr2 = b.P(0.95, 2.0, 0.2);
      Shape shirt = [=](cairo_t* k) {
        cairo_move_to(k, nl.x, nl.y);
        cairo_line_to(k, v.x, v.y);
        cairo_line_to(k, nr.x, nr.y);
        cairo_close_path(k);
      };
      CelFill(cr, shirt, T(m.accent, Scale(m.accent, 0.75)), r * 0.1, m.outline, line);
      for (int s = -1; s <= 1; s += 2) {
        Pt n = s < 0 ? nl : nr, sh = s < 0 ? sl2 : sr2;
        Shape lapel = [=](cairo_t* k) {
          cairo_move_to(k, n.x, n.y - r * 0.1);
          cairo_line_to(k, sh.x, sh.y);
          cairo_line_to(k, sh.x + s * r * 0.05, sh.y + r * 0.5);
          cairo_line_to(k, v.x, v.y);
          cairo_close_path(k);
        };
        CelFill(cr, lapel, T(Lighten(m.suit, 0.12), m.suitShade), r * 0.12, m.outline, line);
        cairo_move_to(cr, n.x, n.y - r * 0.1);
        cairo_line_to(cr, v.x, v.y);
        SetColor(cr, m.trim);
        cairo_set_line_width(cr, r * 0.05);
        cairo_stroke(cr);
      }
      break;
    }
  }
  // The belt (white on the patrol dress, gold on the coat).
  if (m.costume != Costume::kFlightJacket && bottom > b.y + r * 4.6) {
    Pt bl = b.P(-0.95, 4.35), br = b.P(0.95, 4.35);
    cairo_move_to(cr, bl.x, bl.y);
    cairo_line_to(cr, br.x, br.y);
    SetColor(cr, m.trim);
    cairo_set_line_width(cr, r * 0.2);
    cairo_stroke(cr);
  }
}

}  // namespace

// ------------------------------------------------------------------ wings

// A feather from the origin along angle `a`, `len` long, tipped with the edge colour.
static void WingFeather(cairo_t* cr, double x, double y, double a, double len, double wid,
                        const Model& m, double light, double line) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, a);
  Shape leaf = [=](cairo_t* c) { LeafPath(c, len, wid, wid * 0.25); };
  CelFill(cr, leaf, T(Lighten(m.wing, light), m.wingShade), wid * 0.55, m.outline, line);
  cairo_save(cr);
  leaf(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, len * 0.68, -wid * 2, len, wid * 4);
  SetColor(cr, m.wingEdge, 0.55);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_restore(cr);
}

// A point along the wing's bone, t 0 (root) .. 1 (tip).
static void BoneAt(double t, double* x, double* y) {
  const double bx[3] = {0, -11, -24}, by[3] = {0, -9, -13};
  double u = t * 2;
  int i = std::min(1, static_cast<int>(u));
  double f = u - i;
  *x = bx[i] + (bx[i + 1] - bx[i]) * f;
  *y = by[i] + (by[i + 1] - by[i]) * f;
}

void DrawWing(cairo_t* cr, double rootX, double rootY, double unit, const Model& m, double flap,
              double broken) {
  cairo_save(cr);
  cairo_translate(cr, rootX, rootY);
  cairo_scale(cr, unit, unit);
  // The lines between the feathers: a third of a unit on small wings, never more than one user
  // unit on large ones, so they keep the weight of the figure's other lines.
  const double line = std::min(0.35, 1.0 / unit);
  double beat = std::sin(flap * kTau);
  cairo_rotate(cr, beat * 0.26);
  cairo_scale(cr, 0.94 + 0.06 * std::cos(flap * kTau), 1.0);
  // Long flight feathers (back row), then the shorter coverts over them.
  struct Row {
    int n;
    double len0, len1, wid, a0, a1, light;
  };
  const Row rows[2] = {{9, 13, 18, 3.6, 0.56 * kPi, 0.96 * kPi, 0.0},
                       {8, 7.5, 10, 3.4, 0.6 * kPi, 0.9 * kPi, 0.35}};
  for (int r = 0; r < 2; ++r) {
    const Row& row = rows[r];
    for (int i = 0; i < row.n; ++i) {
      double t = i / double(row.n - 1);
      double x, y;
      BoneAt(0.1 + 0.9 * t, &x, &y);
      double len = row.len0 + (row.len1 - row.len0) * std::sin(t * kPi * 0.6);
      double a = row.a0 + (row.a1 - row.a0) * t - beat * 0.08 * t;
      if (broken > 0) {
        len *= 1 - broken * 0.45 * Hash01(i, r, 3);
        a += (Hash01(i, r, 9) - 0.5) * 0.35 * broken;
        if (r == 0 && i % 3 == 1) continue;
      }
      WingFeather(cr, x, y, a, len, row.wid, m, row.light, line);
    }
  }
  // The wing's arm: a soft ridge of small feathers along the bone.
  const Joint bone[3] = {{0, 0, 3.2}, {-11, -9, 2.3}, {-24, -13, 1.2}};
  CelFill(cr, [&](cairo_t* c) { LimbPath(c, bone, 3); },
          T(Mix(Lighten(m.wing, 0.2), m.wingEdge, 0.25), m.wingShade), 1.2, m.outline, line);
  cairo_restore(cr);
}

// ------------------------------------------------------------------ head

namespace {

// Long hair streaming in the wind: tapered locks of uneven width and length, each an S that
// sags under its own weight and lifts at the tip, in three layers from the dark underside to
// the lit top with a soft sheen band across it, and a few loose strays.
void WindFall(cairo_t* cr, const Model& m, double x, double y, double r, double wind, double sway,
              double line) {
  struct L {
    double ru, rv;  // root, in skull radii from the head's centre
    double du, dv;  // tip
    double w;       // width at the root
    double sag;     // how far the middle falls below the line from root to tip
  };
  // Under-layer, middle and top; the upper locks are carried further, the lower ones hang.
  const L under[] = {{0.5, -0.7, 3.7, -0.4, 0.9, 0.5},  {0.55, -0.3, 3.5, 0.9, 0.8, 0.7},
                     {0.4, 0.1, 3.2, 2.2, 0.75, 0.6},   {0.3, 0.5, 2.6, 3.3, 0.6, 0.5},
                     {0.2, 0.8, 1.3, 3.9, 0.5, 0.3}};
  const L middle[] = {{0.45, -0.75, 3.2, -0.1, 0.6, 0.6}, {0.5, -0.45, 2.9, 1.2, 0.7, 0.7},
                      {0.4, -0.1, 2.5, 2.5, 0.55, 0.6},  {0.25, 0.3, 1.4, 3.4, 0.5, 0.4}};
  const L top[] = {{0.3, -0.85, 2.6, 0.3, 0.5, 0.55}, {0.4, -0.55, 2.2, 1.6, 0.45, 0.6},
                   {0.3, -0.2, 1.6, 2.7, 0.38, 0.45}};
  auto spine = [&](const L& l, double k, Pt* a, Pt* b, Pt* c, Pt* d) {
    double sx = sway * 0.2 * k;
    *a = {x + l.ru * r, y + l.rv * r};
    *d = {x + (l.du * (0.55 + 0.45 * wind) + sx) * r, y + (l.dv - wind * 0.35 * k) * r};
    // Out over the shoulder and down, then the wind catches it and lifts the tip.
    double dx = d->x - a->x, dy = d->y - a->y;
    *b = {a->x + dx * 0.3 + r * 0.25, a->y + dy * 0.35 + r * (0.55 + l.sag)};
    *c = {a->x + dx * 0.7, a->y + dy * 0.75 + r * l.sag * 0.9};
  };
  auto layer = [&](const L* ls, int n, Tone tone, double lift, double lit) {
    for (int i = 0; i < n; ++i) {
      const L& l = ls[i];
      Pt a, b, c, d;
      spine(l, lift + 0.2 * i / double(n), &a, &b, &c, &d);
      double w = l.w * r;
      Shape s = [=](cairo_t* k) { Tapered(k, a, b, c, d, w, 0, w * 0.3, false); };
      CelFill(cr, s, tone, r * 0.12, m.outline, line);
      // A strand line down the lock's middle, so each reads as many hairs.
      cairo_save(cr);
      s(cr);
      cairo_clip(cr);
      cairo_new_path(cr);
      auto off = [&](double t, double o) {
        Pt q = Bezier(a, b, c, d, t), e = Bezier(a, b, c, d, std::min(1.0, t + 0.01));
        double tx = e.x - q.x, ty = e.y - q.y, len = std::max(1e-9, std::hypot(tx, ty));
        return Pt{q.x - ty / len * o, q.y + tx / len * o};
      };
      double o = w * (0.12 - 0.2 * Hash01(uint32_t(i), uint32_t(n), 5));
      cairo_move_to(cr, off(0.15, o).x, off(0.15, o).y);
      for (int j = 1; j <= 12; ++j) {
        Pt q = off(0.15 + 0.7 * j / 12.0, o * (1 - j / 14.0));
        cairo_line_to(cr, q.x, q.y);
      }
      cairo_set_line_width(cr, line * 0.6);
      SetColor(cr, tone.shade, 0.8);
      cairo_stroke(cr);
      if (lit > 0) {
        // The sheen: a soft band across the locks where the lifted hair turns to the sky.
        Tapered(cr, off(0.34, -w * 0.14), off(0.45, -w * 0.14), off(0.56, -w * 0.1),
                off(0.68, -w * 0.06), w * 0.32, 0, w * 0.18, false);
        SetColor(cr, m.hairLight, lit);
        cairo_fill(cr);
      }
      cairo_restore(cr);
    }
  };
  layer(under, 5, Tone{Mix(m.hair, m.hairShade, 0.6), Scale(m.hairShade, 0.85)}, 0.2, 0);
  layer(middle, 4, Tone{Mix(m.hair, m.hairShade, 0.25), m.hairShade}, 0.6, 0.45);
  layer(top, 3, Tone{m.hair, m.hairShade}, 1.0, 0.8);
  // Loose strays, thin and curling up at the ends.
  const double strays[][4] = {{0.5, -0.6, 3.4, -0.9}, {0.4, -0.2, 3.0, 0.4}, {0.3, 0.3, 2.3, 2.0},
                              {0.2, 0.6, 1.4, 3.0}};
  for (const auto& st : strays) {
    Pt a = {x + st[0] * r, y + st[1] * r}, d = {x + st[2] * r * (0.55 + 0.45 * wind), y + st[3] * r};
    Pt b = {Lerp(a, d, 0.35).x, Lerp(a, d, 0.35).y + r * 0.7}, c = {Lerp(a, d, 0.75).x, Lerp(a, d, 0.75).y + r * 0.5};
    CelFill(cr, [=](cairo_t* k) { Tapered(k, a, b, c, d, r * 0.07, 0, r * 0.03, false); },
            Tone{m.hair, m.hairShade}, 0, m.outline, line * 0.7);
  }
}

}  // namespace

void DrawBackHair(cairo_t* cr, const Model& m, double x, double y, double r, const Pose& p,
                  double bottom) {
  HeadFrame h = Frame(cr, x, y, r, p.yaw, m);
  if (p.hood) return;
  Tone tone = {Scale(m.hair, 0.9), m.hairShade};
  double line = h.line, sway = p.sway;
  switch (m.hairStyle) {
    case HairStyle::kLong: {
      if (p.wind > 0) {
        WindFall(cr, m, x, y, r, p.wind, sway, line);
        break;
      }
      // Long loose hair to below the shoulder blades, in clumps that fan out from the crown.
      double end = std::min(bottom + r, y + r * 4.4);
      double bx = -h.s * 0.35;
      const int n = 9;
      for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < n; ++i) {
          double t = (i + 0.5) / n - 0.5;  // -0.5 .. 0.5 across
          if (pass == 1 && std::fabs(t) < 0.3) continue;  // the outer locks again, over the inner
          double side = t < 0 ? -1 : 1;
          Pt root = {x + (bx + t * 1.6) * r, y - r * (0.7 - std::fabs(t) * 0.6)};
          double spread = 1.0 + 0.35 * pass;
          // The wind carries the whole fall downwind and lifts its ends.
          double w = p.wind * (1.0 + 0.8 * (t + 0.5));
          Pt tip = {x + (bx + t * 3.0 * spread + sway * 0.3 + w * 1.6) * r,
                    end - r * (0.25 * ((i * 7) % 3) + 0.3 * std::fabs(t) + w * 0.9)};
          Pt c1 = {x + (bx + t * 2.4 + side * 0.3 + w * 0.4) * r, y + r * 0.6};
          Pt c2 = {x + (bx + t * 2.9 * spread + sway * 0.2 + w * 1.1) * r,
                   Lerp(root, tip, 0.7).y + w * r * (0.6 + 0.4 * ((i * 5) % 3))};
          // The inner locks lie in the shadow of the outer ones.
          Tone depth = pass == 0 ? Tone{Mix(m.hair, m.hairShade, 0.3), m.hairShade} : tone;
          Lock(cr, root, c1, c2, tip, r * (0.75 - 0.1 * pass), r * 0.02, depth, m, line, r * 0.2);
          if (w > 0 && pass == 1) {
            // Lifted by the wind, the outer locks catch the light along their backs.
            auto on = [&](double k) { return Bezier(root, c1, c2, tip, k); };
            cairo_new_path(cr);
            Tapered(cr, on(0.3), on(0.42), on(0.55), on(0.68), r * 0.04, 0, r * 0.1, false);
            SetColor(cr, m.hairLight, 0.6 * std::min(1.0, w));
            cairo_fill(cr);
          }
        }
      }
      break;
    }
    case HairStyle::kPonytail: {
      // A short fall at the nape, and the ponytail from a tie high at the back of her head,
      // falling behind her right shoulder (the screen's right) in four clumps.
      Pt tie = h.P(0.25, -0.78, -0.75);
      tie.x += r * 0.55;
      Tone tail = {m.hair, m.hairShade};
      for (int i = 0; i < 4; ++i) {
        double k = i / 3.0;
        Pt tip = {x + r * (1.55 + 0.35 * k - 0.3 * sway), y + r * (2.4 + 0.5 * k + 0.2 * (i % 2))};
        Pt c1 = {tie.x + r * (0.9 + 0.2 * k), tie.y + r * 0.1};
        Pt c2 = {tip.x + r * (0.35 - 0.3 * k), tip.y - r * 1.2};
        Lock(cr, {tie.x + r * (0.05 * i), tie.y + r * 0.04 * i}, c1, c2, tip, r * (0.66 - 0.05 * i),
             0, tail, m, line, r * 0.16);
        // A streak of sheen down each clump.
        Pt s0 = Lerp(c1, c2, 0.15), s1 = Lerp(c1, c2, 0.6);
        cairo_new_path(cr);
        Tapered(cr, s0, Lerp(s0, s1, 0.3), Lerp(s0, s1, 0.7), s1, r * 0.09, 0, r * 0.04, false);
        SetColor(cr, m.hairLight, 0.7);
        cairo_fill(cr);
      }
      // The tie: a crimson band.
      CelFill(cr, [=](cairo_t* k) { EllipsePath(k, tie.x, tie.y, r * 0.1, r * 0.16); },
              T(m.accent, Scale(m.accent, 0.55)), r * 0.04, m.outline, line);
      // Nape.
      for (int s = -1; s <= 1; s += 2) {
        Pt root = h.P(s * 0.8, 0.0, -0.3);
        Pt tip = {root.x + s * r * 0.15, y + r * 1.45};
        Lock(cr, root, {root.x + s * r * 0.3, root.y + r * 0.5}, {tip.x + s * r * 0.1, tip.y - r * 0.4}, tip,
             r * 0.55, 0, tone, m, line, r * 0.12);
      }
      break;
    }
    case HairStyle::kCropped:
      break;
  }
}

void DrawHead(cairo_t* cr, const Model& m, double x, double y, double r, const Pose& p) {
  HeadFrame h = Frame(cr, x, y, r, p.yaw, m);
  const Expression& e = p.face;
  double line = h.line;
  cairo_save(cr);
  cairo_translate(cr, x, y + r * 1.2);
  cairo_rotate(cr, p.tilt);
  cairo_translate(cr, -x, -(y + r * 1.2));
  if (p.hood) Hood(cr, h, m, y + r * 8, false);
  // The ear on the near side shows for the cropped hair.
  if (m.hairStyle == HairStyle::kCropped) {
    for (int s = -1; s <= 1; s += 2) {
      if (s * p.yaw > 0.25) continue;
      Pt ear = h.P(s * 0.97, 0.25, -0.1);
      CelFill(cr, [=](cairo_t* k) { EllipsePath(k, ear.x, ear.y, r * 0.14, r * 0.22); },
              SkinTone(m), r * 0.06, m.outline, line);
    }
  }
  double shade = p.hood ? 0.45 + 0.3 * (1 - e.shadow) : 1.0;
  Tone skin = {Scale(m.skin, shade), Scale(m.skinShade, shade)};
  CelFill(cr, [&](cairo_t* k) { FacePath(k, h); }, skin, r * 0.16, m.outline, line);
  if (m.age > 0.5) Stubble(cr, h, m);
  if (e.shadow > 0 || p.hood) {
    // A shadow over the upper face (always under the hood's brim).
    cairo_save(cr);
    FacePath(cr, h);
    cairo_clip(cr);
    cairo_rectangle(cr, x - r * 2, y - r * 1.2, r * 4, r * 1.3);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y - r, 0, y + r * 0.1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.1, 0.05, 0.15, 0.6 * std::max(e.shadow, p.hood ? 0.8 : 0.0));
    cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.05, 0.15, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
  }
  Eyes(cr, h, m, e, p.hood);
  Nose(cr, h, m);
  Mouth(cr, h, m, e);
  if (p.hood) {
    Hood(cr, h, m, y + r * 8, true);  // a cloak down past the picture
    if (e.shadow > 0.5) {
      for (int s = -1; s <= 1; s += 2) {
        Pt c = h.S(s * 0.4, 0.16);
        Glow(cr, c.x, c.y, r * 0.3, m.eye, 1.0);
      }
    }
  } else {
    switch (m.hairStyle) {
      case HairStyle::kLong: {
        HairCap(cr, h, m, 1.1);
        // Long locks framing her face, in front of the shoulders.
        for (int s = -1; s <= 1; s += 2) {
          Pt a = h.S(s * 0.9, -0.45, 0.1);
          // In the wind both locks stream downwind, the upwind one across the face's edge.
          double w = p.wind * (s > 0 ? 1.1 : 0.7);
          Pt d = {a.x + s * r * (0.25 - 0.1 * p.sway * s) + w * r, y + r * (2.2 - 0.35 * w)};
          Lock(cr, a, {a.x + s * r * 0.25 + w * r * 0.2, a.y + r * 0.8}, {d.x + s * r * 0.05 - w * r * 0.3, d.y - r * 0.9}, d,
               r * 0.38, 0, HairTone(m), m, line, r * 0.1);
        }
        static const double tips[][2] = {{-0.92, 0.2}, {-0.68, -0.08}, {-0.42, 0.12}, {-0.15, -0.12},
                                         {0.1, 0.1},   {0.36, -0.1},   {0.62, 0.12},  {0.88, 0.02}};
        Fringe(cr, h, m, -0.15, 0, tips, 8, 0.52);
        Sheen(cr, h, m, -0.72, 7, 0.8);
        LiseRibbon(cr, h, m, p.sway, p.wind);
        break;
      }
      case HairStyle::kPonytail: {
        HairCap(cr, h, m, 1.08);
        for (int s = -1; s <= 1; s += 2) {
          Pt a = h.S(s * 0.92, -0.45, 0.1);
          Pt d = {a.x + s * r * 0.08, y + r * 1.25};
          Lock(cr, a, {a.x + s * r * 0.2, a.y + r * 0.6}, {d.x + s * r * 0.1, d.y - r * 0.6}, d,
               r * 0.34, 0, HairTone(m), m, line, r * 0.1);
        }
        // A fringe swept from a parting on her left to the screen's left.
        static const double tips[][2] = {{-0.95, 0.15}, {-0.72, 0.02}, {-0.45, -0.05}, {-0.2, -0.12},
                                         {0.08, -0.2},  {0.42, -0.3},  {0.8, -0.08}};
        Fringe(cr, h, m, 0.45, -1, tips, 7, 0.5);
        Sheen(cr, h, m, -0.75, 7, 0.75);
        Circlet(cr, h, m);
        break;
      }
      case HairStyle::kCropped: {
        // Short and pushed back: the forehead shows under a ragged hairline.
        HairCap(cr, h, m, 1.06, -0.5);
        static const double tips[][2] = {{-0.92, -0.25}, {-0.62, -0.5}, {-0.3, -0.58}, {0.0, -0.55},
                                         {0.3, -0.62},   {0.6, -0.5},   {0.9, -0.22}};
        Fringe(cr, h, m, 0.1, 0, tips, 7, 0.42);
        // Sideburns.
        for (int s = -1; s <= 1; s += 2) {
          Pt a = h.S(s * 0.95, -0.3, 0.05), d = h.S(s * 0.93, 0.35, 0.02);
          Lock(cr, a, Lerp(a, d, 0.3), Lerp(a, d, 0.7), d, r * 0.2, r * 0.08, HairTone(m), m, line, r * 0.05);
        }
        Sheen(cr, h, m, -0.78, 4, 0.6);
        Headset(cr, h, m);
        break;
      }
    }
  }
  Brows(cr, h, m, e);
  Extras(cr, h, m, e);
  cairo_restore(cr);
}

// ------------------------------------------------------------------ portrait

Pt PortraitWrist(const Model& m, double x, double y, double r, const Pose& p, int side,
                 double* angle) {
  ArmRig g = RigArm(BodyFor(x, y, r, p), side, p.arm[side], m.age);
  if (angle) *angle = g.handAngle;
  return g.hand;
}

namespace {

void Wings(cairo_t* cr, const Model& m, const BodyFrame& b, const Pose& p) {
  if (!p.wings || m.wingShade.r + m.wingShade.g + m.wingShade.b <= 0) return;
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    Pt root = b.P(side * 0.5, 2.6, -0.5);
    cairo_translate(cr, root.x, root.y);
    cairo_scale(cr, -side, 1);
    cairo_rotate(cr, 0.25);
    DrawWing(cr, 0, 0, b.r * 0.085, m, p.flap, 0);
    cairo_restore(cr);
  }
}

// ------------------------------------------------------------------ seen from behind

// A shape along a sampled centre line, `w[i]` its full width at s[i]; pointed where w is 0.
void SpinePath(cairo_t* cr, const Pt* s, const double* w, int n) {
  auto normal = [&](int i) {
    const Pt& a = s[std::max(0, i - 1)];
    const Pt& c = s[std::min(n - 1, i + 1)];
    double dx = c.x - a.x, dy = c.y - a.y, len = std::max(1e-9, std::hypot(dx, dy));
    return Pt{-dy / len, dx / len};
  };
  cairo_new_sub_path(cr);
  for (int i = 0; i < n; ++i) {
    Pt nn = normal(i);
    cairo_line_to(cr, s[i].x + nn.x * w[i] * 0.5, s[i].y + nn.y * w[i] * 0.5);
  }
  for (int i = n - 1; i >= 0; --i) {
    Pt nn = normal(i);
    cairo_line_to(cr, s[i].x - nn.x * w[i] * 0.5, s[i].y - nn.y * w[i] * 0.5);
  }
  cairo_close_path(cr);
}

Pt CubicAt(Pt a, Pt b, Pt c, Pt d, double t) {
  double u = 1 - t;
  return {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
          u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
}

// The back of the head as a ball tipped a little towards the viewer, so the crown shows and
// the hair's lines curve round it. Longitude `lam` 0 at the middle of the back, polar angle
// `al` 0 at the crown; in skull radii about the head's centre.
struct BackHead {
  double x, y, r;
  double R = 1.1, tip = 0.28, lift = -0.06;
  Pt At(double lam, double al) const {
    double X = R * std::sin(al) * std::sin(lam);
    double Y = lift - R * (std::cos(al) * std::cos(tip) - std::sin(al) * std::cos(lam) * std::sin(tip));
    return {x + X * r, y + Y * r};
  }
};

// One lock of the long hair from behind: from the crown over the back of the skull, down past
// the nape and over the back to a tip.
struct BackLock {
  double lam;     // where it crosses the head's widest line, as a longitude
  double len;     // the tip's height below the head's centre, skull radii
  double width;   // its widest, skull radii
  double spread;  // how far out the tip lies, times sin(lam)
  double curl;    // sideways lean of the tip
};

constexpr int kLockSamples = 40;

void LockSpine(const BackHead& h, const BackLock& k, double sway, Pt* s, double* w) {
  const int n1 = 14;
  double r = h.r, sl = std::sin(k.lam);
  double atEquator = std::max(0.1, std::cos(k.lam)) * 0.3 + 0.12;
  for (int i = 0; i < n1; ++i) {
    double al = 0.1 + (kPi / 2 - 0.1) * i / double(n1);
    s[i] = h.At(k.lam, al);
    w[i] = r * atEquator * std::pow(std::sin(al), 1.3);
  }
  Pt e = h.At(k.lam, kPi / 2);
  double drift = sway * (0.25 + 0.35 * (k.len - 2.6)) + k.curl;
  Pt tip = {h.x + (sl * k.spread + drift) * r, h.y + k.len * r};
  // Drawn in round the nape, then out over the shoulder blades.
  Pt c1 = {h.x + sl * r * 0.62, e.y + r * 1.1};
  Pt c2 = {h.x + (sl * k.spread * 1.05 + drift * 0.2) * r, tip.y - r * 1.2};
  const int n2 = kLockSamples - n1;
  for (int i = 0; i < n2; ++i) {
    double t = (i + 1) / double(n2);
    s[n1 + i] = CubicAt(e, c1, c2, tip, t);
    double grow = Smooth(0.0, 0.35, t), taper = t < 0.5 ? 1.0 : std::pow((1 - t) / 0.5, 0.85);
    w[n1 + i] = r * (atEquator + (k.width - atEquator) * grow) * taper;
  }
}

// A lock: its soft shadow on what lies under it, then a two-tone fill, a lit streak and a
// strand down its length, and a fine line that fades in from the crown.
void PaintBackLock(cairo_t* cr, const Model& m, const BackHead& h, const BackLock& k, double sway,
                   Tone tone, double line, double lit) {
  Pt s[kLockSamples];
  double w[kLockSamples];
  LockSpine(h, k, sway, s, w);
  double r = h.r;
  Shape shape = [&](cairo_t* c) { SpinePath(c, s, w, kLockSamples); };
  cairo_save(cr);
  cairo_translate(cr, r * 0.07, r * 0.05);
  shape(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);  // only on what is already there
  SetColor(cr, m.hairShade, 0.45);
  cairo_fill(cr);
  cairo_restore(cr);
  CelFill(cr, shape, tone, r * 0.14, m.outline, 0);
  cairo_save(cr);
  shape(cr);
  cairo_clip(cr);
  // Lit down the side towards the light, and a strand down the shaded side.
  for (int pass = 0; pass < 2; ++pass) {
    double off = pass == 0 ? 0.2 : -0.18;
    int end = pass == 0 ? kLockSamples - 6 : kLockSamples * 3 / 4;
    cairo_new_path(cr);
    for (int i = 4; i < end; ++i) {
      Pt a = s[std::max(0, i - 1)], c = s[std::min(kLockSamples - 1, i + 1)];
      double dx = c.x - a.x, dy = c.y - a.y, len = std::max(1e-9, std::hypot(dx, dy));
      cairo_line_to(cr, s[i].x - dy / len * w[i] * off, s[i].y + dx / len * w[i] * off);
    }
    if (pass == 0) {
      SetColor(cr, Lighten(tone.base, 0.5), 0.45 * lit);
      cairo_set_line_width(cr, r * 0.1);
    } else {
      SetColor(cr, m.hairShade, 0.3);
      cairo_set_line_width(cr, line * 0.8);
    }
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // The line between locks, faint at the crown where they merge.
  cairo_save(cr);
  shape(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, h.y - r * 1.1, 0, h.y + r * 0.3);
  Rgb ink = Mix(m.hairShade, m.outline, 0.45);
  AddStop(g, 0, ink, 0.0);
  AddStop(g, 1, ink, 0.85);
  cairo_set_source(cr, g);
  cairo_set_line_width(cr, line);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

// The shine on the hair: a band round the back of the head, jagged where it breaks over the
// locks, brightest on the side towards the light.
void BackSheen(cairo_t* cr, const Model& m, const BackHead& h, const Shape& hair) {
  double r = h.r;
  const double band = 0.98;
  cairo_save(cr);
  hair(cr);
  cairo_clip(cr);
  // A soft glow along the band first, then the bright ring over it.
  cairo_new_path(cr);
  for (int i = 0; i <= 24; ++i) {
    Pt q = h.At(-1.45 + 2.9 * i / 24.0, band);
    cairo_line_to(cr, q.x, q.y);
  }
  cairo_pattern_t* g = cairo_pattern_create_linear(h.x - r, 0, h.x + r * 1.1, 0);
  Rgb glow = Lighten(m.hair, 0.5);
  AddStop(g, 0, glow, 0.5);
  AddStop(g, 1, glow, 0.1);
  cairo_set_source(cr, g);
  cairo_set_line_width(cr, r * 0.24);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_pattern_destroy(g);
  // The ring of shine: a smooth upper edge, a jagged lower one where it breaks over the locks.
  const int n = 28;
  cairo_new_path(cr);
  for (int i = 0; i <= n; ++i) {
    double lam = -1.4 + 2.8 * i / n;
    Pt q = h.At(lam, band - 0.1 + 0.02 * std::sin(i * 1.7));
    cairo_line_to(cr, q.x, q.y);
  }
  for (int i = n; i >= 0; --i) {
    double lam = -1.4 + 2.8 * i / n;
    double drop = i % 2 ? 0.26 + 0.08 * ((i * 5) % 3) / 2.0 : 0.05;
    Pt q = h.At(lam, band + drop * std::cos(lam * 0.6));
    cairo_line_to(cr, q.x, q.y);
  }
  cairo_close_path(cr);
  g = cairo_pattern_create_linear(h.x - r * 1.1, 0, h.x + r * 1.1, 0);
  Rgb hi = m.hairLight;
  AddStop(g, 0, hi, 0.95);
  AddStop(g, 0.55, hi, 0.7);
  AddStop(g, 1, hi, 0.15);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

// A ribbon loop from the knot along `a`, `len` long: the outside, the darker inside showing at
// the mouth of the loop, a crease and a shine along its top.
void BowLoop(cairo_t* cr, const Model& m, Pt knot, double a, double len, double wid, double line) {
  Rgb base = m.accent, shade = Scale(m.accent, 0.55), deep = Scale(m.accent, 0.35);
  cairo_save(cr);
  cairo_translate(cr, knot.x, knot.y);
  cairo_rotate(cr, a);
  Shape loop = [=](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, 0, -wid * 0.18);
    cairo_curve_to(c, len * 0.35, -wid * 1.05, len * 1.05, -wid * 0.95, len, 0);
    cairo_curve_to(c, len * 1.0, wid * 0.85, len * 0.35, wid * 0.9, 0, wid * 0.18);
    cairo_close_path(c);
  };
  CelFill(cr, loop, T(base, shade), wid * 0.3, m.outline, line);
  // The inside of the loop, seen through its mouth near the knot.
  Shape inner = [=](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, len * 0.12, -wid * 0.05);
    cairo_curve_to(c, len * 0.35, -wid * 0.45, len * 0.7, -wid * 0.35, len * 0.62, wid * 0.02);
    cairo_curve_to(c, len * 0.55, wid * 0.3, len * 0.3, wid * 0.3, len * 0.12, wid * 0.05);
    cairo_close_path(c);
  };
  inner(cr);
  SetColor(cr, deep, 0.9);
  cairo_fill(cr);
  cairo_move_to(cr, len * 0.2, -wid * 0.62);
  cairo_curve_to(cr, len * 0.5, -wid * 0.85, len * 0.8, -wid * 0.75, len * 0.92, -wid * 0.3);
  SetColor(cr, Lighten(base, 0.6), 0.9);
  cairo_set_line_width(cr, wid * 0.14);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A ribbon tail hanging from the knot, swaying, cut in a swallowtail at its end; where it
// twists its darker underside shows.
void BowTail(cairo_t* cr, const Model& m, Pt knot, Pt c1, Pt c2, Pt end, double wid, double line) {
  const int n = 24;
  Pt s[n + 1];
  double w[n + 1];
  for (int i = 0; i <= n; ++i) {
    double t = i / double(n);
    s[i] = CubicAt(knot, c1, c2, end, t);
    w[i] = wid * (0.7 + 0.3 * t) * (1 - 0.55 * std::exp(-std::pow((t - 0.45) / 0.12, 2)));
  }
  // Cut in a swallowtail: the two corners of the end, a notch between them.
  Pt e = s[n], q = s[n - 2];
  double dx = e.x - q.x, dy = e.y - q.y, len = std::max(1e-9, std::hypot(dx, dy));
  dx /= len;
  dy /= len;
  Shape tail = [&](cairo_t* c) {
    auto side = [&](int i, double k) {
      const Pt& a = s[std::max(0, i - 1)];
      const Pt& b = s[std::min(n, i + 1)];
      double tx = b.x - a.x, ty = b.y - a.y, l = std::max(1e-9, std::hypot(tx, ty));
      return Pt{s[i].x - ty / l * w[i] * 0.5 * k, s[i].y + tx / l * w[i] * 0.5 * k};
    };
    cairo_new_sub_path(c);
    for (int i = 0; i <= n; ++i) {
      Pt pt = side(i, 1);
      cairo_line_to(c, pt.x, pt.y);
    }
    cairo_line_to(c, e.x - dx * wid * 0.5, e.y - dy * wid * 0.5);
    for (int i = n; i >= 0; --i) {
      Pt pt = side(i, -1);
      cairo_line_to(c, pt.x, pt.y);
    }
    cairo_close_path(c);
  };
  CelFill(cr, tail, T(m.accent, Scale(m.accent, 0.55)), wid * 0.3, m.outline, line);
  // The twist: the underside, darker, over its narrow waist.
  cairo_save(cr);
  tail(cr);
  cairo_clip(cr);
  Pt a = s[n * 38 / 100], b = s[n * 52 / 100];
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  SetColor(cr, Scale(m.accent, 0.4), 0.9);
  cairo_set_line_width(cr, wid * 1.2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Her ribbon seen from behind: on the side of her head, now on the picture's right.
void BackRibbon(cairo_t* cr, const Model& m, const BackHead& h, double sway, double line) {
  double r = h.r;
  Pt knot = h.At(1.12, 0.78);
  knot.x += r * 0.08;
  BowTail(cr, m, knot, {knot.x + r * 0.02, knot.y + r * 0.3},
          {knot.x + r * (0.18 + sway * 0.1), knot.y + r * 0.55},
          {knot.x + r * (0.16 + sway * 0.22), knot.y + r * 0.95}, r * 0.17, line);
  BowTail(cr, m, knot, {knot.x + r * 0.12, knot.y + r * 0.22},
          {knot.x + r * (0.36 + sway * 0.1), knot.y + r * 0.42},
          {knot.x + r * (0.42 + sway * 0.25), knot.y + r * 0.76}, r * 0.16, line);
  BowLoop(cr, m, knot, -2.35, r * 0.5, r * 0.27, line);
  BowLoop(cr, m, knot, -0.45, r * 0.52, r * 0.28, line);
  Shape k = [=](cairo_t* c) { EllipsePath(c, knot.x, knot.y, r * 0.12, r * 0.13); };
  CelFill(cr, k, T(Lighten(m.accent, 0.3), Scale(m.accent, 0.7)), r * 0.05, m.outline, line);
  cairo_move_to(cr, knot.x - r * 0.05, knot.y - r * 0.05);
  cairo_line_to(cr, knot.x + r * 0.04, knot.y + r * 0.07);
  SetColor(cr, Scale(m.accent, 0.5), 0.8);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
}

// A feather of the wing seen from its back: a leaf with its shaft, shaded away from the light,
// tipped in the edge colour like the front of the wing.
void BackFeather(cairo_t* cr, const Model& m, Pt at, double a, double len, double wid,
                 double light, double line, double shadow) {
  Shape leaf = [=](cairo_t* c) { LeafPath(c, len, wid, wid * 0.2); };
  if (shadow > 0) {
    // Its shadow on the feathers under it, towards the trailing edge.
    cairo_save(cr);
    cairo_translate(cr, at.x + wid * 0.1, at.y + wid * 0.45);
    cairo_rotate(cr, a);
    leaf(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    SetColor(cr, Mix(m.wingShade, m.outline, 0.35), shadow);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, at.x, at.y);
  cairo_rotate(cr, a);
  CelFill(cr, leaf, T(Lighten(m.wing, light), m.wingShade), wid * 0.5, m.outline, line);
  cairo_save(cr);
  leaf(cr);
  cairo_clip(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(len * 0.55, 0, len, 0);
  AddStop(g, 0, m.wingEdge, 0);
  AddStop(g, 0.35, m.wingEdge, 0.5);
  AddStop(g, 1, m.wingEdge, 0.75);
  cairo_rectangle(cr, len * 0.5, -wid * 2, len, wid * 4);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_move_to(cr, len * 0.02, 0);
  cairo_curve_to(cr, len * 0.4, wid * 0.05, len * 0.7, wid * 0.12, len * 0.9, wid * 0.18);
  SetColor(cr, m.wingShade, 0.8);
  cairo_set_line_width(cr, line * 0.8);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_restore(cr);
}

// A wing from between the shoulder blades, seen from behind and raised: the long flight
// feathers fanned from the bone, two rows of coverts over them, the bone's soft ridge on top.
// `side` -1 spreads to the screen's left.
void BackWing(cairo_t* cr, const Model& m, Pt root, double r, int side, double flap, double line) {
  double beat = std::sin(flap * kTau);
  cairo_save(cr);
  cairo_translate(cr, root.x, root.y);
  cairo_scale(cr, side, 1);
  cairo_rotate(cr, 0.12 - beat * 0.12);
  cairo_scale(cr, 0.88, 0.88);
  // The bone: shoulder, wrist, tip, in skull radii outward (+x) and up (-y). On the upstroke
  // the hand of the wing reaches up and out; on the downstroke it folds down from the wrist.
  double up = 0.5 + 0.5 * beat;
  const Pt sh = {0, 0};
  const Pt wr = Lerp({1.0 * r, -1.8 * r}, {1.15 * r, -1.5 * r}, up);
  const Pt tp = Lerp({2.05 * r, -1.3 * r}, {2.45 * r, -1.75 * r}, up);
  // One smooth curve through the wrist, so its bend is round.
  const Pt q = {2 * wr.x - (sh.x + tp.x) / 2, 2 * wr.y - (sh.y + tp.y) / 2};
  auto bone = [&](double t) {  // 0 root .. 1 tip
    double u = 1 - t;
    return Pt{u * u * sh.x + 2 * t * u * q.x + t * t * tp.x, u * u * sh.y + 2 * t * u * q.y + t * t * tp.y};
  };
  double open = 0.08 * beat;  // the feathers fan wider on the upstroke
  struct Row {
    int n;
    double t0, t1, len0, len1, a0, a1, wid, light;
  };
  // Each row's feathers turn from a0 at its inner end to a1 at its outer end (radians from
  // outward, positive down); the outer ends follow the hand of the wing as it lifts.
  const double lift = 0.4 * up;
  const Row rows[4] = {
      {9, 0.55, 1.0, 1.3, 1.45, 1.05 - 0.1 * up, 0.2 - lift, 0.3, 0.0},   // primaries
      {7, 0.1, 0.52, 0.7, 1.28, 1.3 - 0.1 * up, 1.1 - 0.1 * up, 0.3, 0.05}, // secondaries
      {12, 0.1, 0.98, 0.55, 0.75, 1.25 - 0.05 * up, 0.35 - lift, 0.27, 0.3}, // greater coverts
      {11, 0.08, 0.9, 0.36, 0.36, 1.15, 0.55 - lift * 0.5, 0.22, 0.55},     // lesser coverts
  };
  for (int k = 0; k < 4; ++k) {
    const Row& row = rows[k];
    // From the tip inward, so each feather lies over its outer neighbour.
    for (int i = row.n - 1; i >= 0; --i) {
      double t = i / double(row.n - 1);
      double tb = row.t0 + (row.t1 - row.t0) * t;
      Pt at = bone(tb);
      double len = r * (row.len0 + (row.len1 - row.len0) * t) * (1 + 0.08 * std::sin(i * 2.1 + k));
      double a = row.a0 + (row.a1 - row.a0) * t - open * t;
      BackFeather(cr, m, at, a, len, r * row.wid, row.light, line, k >= 2 ? 0.45 : 0.25);
    }
  }
  const int n = 24;
  Pt ridge[n + 1];
  double rw[n + 1];
  for (int i = 0; i <= n; ++i) {
    double t = i / double(n);
    ridge[i] = bone(t);
    rw[i] = r * (0.4 - 0.3 * t) * std::min(1.0, (1 - t) * 8 + 0.15);
  }
  CelFill(cr, [&](cairo_t* c) { SpinePath(c, ridge, rw, n + 1); },
          T(Mix(Lighten(m.wing, 0.2), m.wingEdge, 0.2), m.wingShade), r * 0.08, m.outline, line);
  cairo_restore(cr);
}

// Her back: the dress from behind, the shoulder blades under it.
void BackDress(cairo_t* cr, const Model& m, const BodyFrame& b, double bottom, double line) {
  Torso(cr, m, b, bottom, true);
  if (m.costume != Costume::kPatrol) return;
  double r = b.r;
  // Shoulder blades under the cloth, and the creases running to the armpits.
  for (int s = -1; s <= 1; s += 2) {
    Pt c = b.P(s * 0.6, 3.0);
    cairo_move_to(cr, c.x + s * r * 0.55, c.y - r * 0.5);
    cairo_curve_to(cr, c.x + s * r * 0.3, c.y + r * 0.1, c.x, c.y + r * 0.35, c.x - s * r * 0.25, c.y + r * 0.45);
  }
  SetColor(cr, m.suitShade, 0.8);
  cairo_set_line_width(cr, line * 1.4);
  cairo_stroke(cr);
}

// The sailor collar's square flap on her back, lying over the tops of the sleeves.
void SailorFlap(cairo_t* cr, const Model& m, const BodyFrame& b, double line) {
  if (m.costume != Costume::kPatrol) return;
  double r = b.r;
  Pt nl = b.P(-0.32, 1.42), nr = b.P(0.32, 1.42);
  Pt ol = b.P(-1.42, 2.02), orr = b.P(1.42, 2.02);
  Pt bl = b.P(-1.3, 3.35), br = b.P(1.3, 3.35);
  Shape flap = [=](cairo_t* k) {
    cairo_move_to(k, nl.x, nl.y);
    cairo_curve_to(k, nl.x - r * 0.4, nl.y + r * 0.08, ol.x + r * 0.35, ol.y - r * 0.3, ol.x, ol.y);
    cairo_curve_to(k, ol.x + r * 0.02, ol.y + r * 0.5, bl.x - r * 0.02, bl.y - r * 0.5, bl.x, bl.y);
    cairo_curve_to(k, bl.x + r * 0.6, bl.y + r * 0.06, br.x - r * 0.6, br.y + r * 0.06, br.x, br.y);
    cairo_curve_to(k, br.x + r * 0.02, br.y - r * 0.5, orr.x - r * 0.02, orr.y + r * 0.5, orr.x, orr.y);
    cairo_curve_to(k, orr.x - r * 0.35, orr.y - r * 0.3, nr.x + r * 0.4, nr.y + r * 0.08, nr.x, nr.y);
    cairo_close_path(k);
  };
  CelFill(cr, flap, T(m.trim, m.trimShade), r * 0.16, m.outline, line);
  // The stripe inside its edge.
  cairo_save(cr);
  flap(cr);
  cairo_clip(cr);
  double in = r * 0.16;
  cairo_move_to(cr, ol.x + in, ol.y - in * 0.2);
  cairo_curve_to(cr, ol.x + in, ol.y + r * 0.5, bl.x + in, bl.y - r * 0.5, bl.x + in, bl.y - in);
  cairo_curve_to(cr, bl.x + r * 0.6, bl.y - in + r * 0.06, br.x - r * 0.6, br.y - in + r * 0.06, br.x - in, br.y - in);
  cairo_curve_to(cr, br.x - in, br.y - r * 0.5, orr.x - in, orr.y + r * 0.5, orr.x - in, orr.y - in * 0.2);
  SetColor(cr, m.suit);
  cairo_set_line_width(cr, r * 0.07);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Lise, or any long-haired figure, from behind: the dress and arms, the wings from between
// the shoulder blades, the long hair falling over them in locks, the ribbon on top.
void LongHairBack(cairo_t* cr, const Model& m, const BodyFrame& b, double x, double y, double r,
                  double bottom, const Pose& p) {
  double line = std::max(r * 0.022, DevicePixels(cr, 0.55));
  if (m.costume != Costume::kFlightJacket && bottom + r > y + r * 5.0) Skirt(cr, m, b, p.sway, p.wind);
  // A forearm folded in front of her is hidden by her body: drawn first, the back over it.
  bool folded[2];
  for (int s = 0; s < 2; ++s) {
    folded[s] = p.arm[s].bend - p.arm[s].lift > 0.7;
    if (folded[s]) Arm(cr, m, b, s, p.arm[s]);
  }
  BackDress(cr, m, b, bottom + r, line);
  for (int s = 0; s < 2; ++s) {
    if (!folded[s]) {
      Arm(cr, m, b, s, p.arm[s]);
      continue;
    }
    ArmRig g = RigArm(b, s, p.arm[s], m.age);
    CelFill(cr, [&](cairo_t* k) { LimbPath(k, g.j, 2); }, T(m.suit, m.suitShade), r * 0.18,
            m.outline, line);
  }
  SailorFlap(cr, m, b, line);
  if (p.wings && m.wingShade.r + m.wingShade.g + m.wingShade.b > 0) {
    for (int side = -1; side <= 1; side += 2) {
      BackWing(cr, m, b.P(side * 0.42, 2.55), r, side, p.flap, line);
    }
  }
  cairo_save(cr);
  cairo_translate(cr, x, y + r * 1.2);
  cairo_rotate(cr, p.tilt);
  cairo_translate(cr, -x, -(y + r * 1.2));
  BackHead h{x, y, r};
  double sway = p.sway;
  // The head's round: the hair over the skull, under every lock.
  Shape ball = [=](cairo_t* c) { EllipsePath(c, x, y + h.lift * r, h.R * r, h.R * r); };
  CelFill(cr, ball, T(m.hair, m.hairShade), r * 0.25, m.outline, 0);
  // Under the locks that show, a darker mass of hair fills out the fall.
  Tone under = {Mix(m.hair, m.hairShade, 0.55), Mix(m.hairShade, m.outline, 0.15)};
  Tone main = {m.hair, Mix(m.hair, m.hairShade, 0.75)};
  static const BackLock kUnder[] = {
      {-1.2, 3.1, 0.5, 1.2, -0.1}, {1.2, 3.0, 0.5, 1.2, 0.1}, {-0.7, 3.55, 0.6, 1.2, 0},
      {0.7, 3.45, 0.6, 1.2, 0},    {0.0, 3.75, 0.7, 1.0, 0}};
  for (const BackLock& k : kUnder) PaintBackLock(cr, m, h, k, sway * 0.8, under, line, 0.3);
  // The main locks, from the sides in, so the middle ones lie on top.
  static const BackLock kMain[] = {
      {-1.32, 2.75, 0.4, 1.3, -0.1},   {1.32, 2.6, 0.4, 1.32, 0.12},   {-1.05, 3.25, 0.46, 1.32, -0.06},
      {1.02, 3.05, 0.46, 1.35, 0.08},  {-0.72, 3.62, 0.5, 1.32, -0.02}, {0.75, 3.42, 0.5, 1.3, 0.06},
      {-0.38, 3.82, 0.52, 1.3, -0.04}, {0.4, 3.68, 0.52, 1.25, 0.03},  {0.02, 3.9, 0.54, 1.0, 0}};
  // Neighbouring locks catch the light a little differently.
  static const double kShade[] = {0.05, 0.2, 0.1, 0.22, 0.0, 0.14, 0.08, 0.18, 0.0};
  for (int i = 0; i < 9; ++i) {
    Tone t = {Mix(main.base, m.hairShade, kShade[i]), main.shade};
    PaintBackLock(cr, m, h, kMain[i], sway, t, line, 1.0 - kShade[i]);
  }
  // A few loose strands over the seams, swinging the most.
  static const BackLock kTop[] = {{-0.55, 3.4, 0.28, 1.5, -0.2}, {0.22, 3.6, 0.26, 1.5, 0.12},
                                  {0.9, 2.95, 0.24, 1.4, 0.22}, {-0.95, 2.9, 0.22, 1.25, -0.25}};
  for (const BackLock& k : kTop) PaintBackLock(cr, m, h, k, sway * 1.4, main, line, 1.0);
  // The whole fall is rounded like the back under it: lit down its left, in shade on its right.
  Shape fall = [&](cairo_t* c) {
    Pt sp[kLockSamples];
    double wd[kLockSamples];
    auto add = [&](const BackLock& k, double sw) {
      LockSpine(h, k, sw, sp, wd);
      SpinePath(c, sp, wd, kLockSamples);
    };
    for (const BackLock& k : kUnder) add(k, sway * 0.8);
    for (const BackLock& k : kMain) add(k, sway);
    for (const BackLock& k : kTop) add(k, sway * 1.4);
    ball(c);
  };
  cairo_save(cr);
  fall(cr);
  cairo_clip(cr);
  cairo_pattern_t* vol = cairo_pattern_create_linear(x - r * 1.3, 0, x + r * 1.4, 0);
  Rgb lit = Lighten(m.hair, 0.6), dark = m.hairShade;
  AddStop(vol, 0, dark, 0.15);
  AddStop(vol, 0.22, lit, 0.22);
  AddStop(vol, 0.45, lit, 0.0);
  AddStop(vol, 0.7, dark, 0.12);
  AddStop(vol, 1, dark, 0.45);
  cairo_set_source(cr, vol);
  cairo_paint(cr);
  cairo_pattern_destroy(vol);
  cairo_restore(cr);
  // Stray hairs lifting off the fall.
  static const double kStray[][4] = {{-1.0, 1.4, -1.35, 2.6}, {-0.85, 2.2, -1.3, 3.3},
                                     {1.0, 1.5, 1.38, 2.5},   {0.9, 2.4, 1.4, 3.2}};
  for (const auto& st : kStray) {
    Pt a = {x + st[0] * r, y + st[1] * r}, d = {x + (st[2] + sway * 0.3) * r, y + st[3] * r};
    Pt b1 = {a.x + (d.x - a.x) * 0.1, a.y + (d.y - a.y) * 0.5};
    Pt c1 = {d.x - (d.x - a.x) * 0.1, d.y - r * 0.45};
    cairo_new_path(cr);
    Tapered(cr, a, b1, c1, d, r * 0.035, 0, r * 0.01, false);
    SetColor(cr, Mix(m.hair, m.hairShade, 0.35));
    cairo_fill(cr);
  }
  // The skull's round: the locks merge into one smooth cap at the crown, darker towards its
  // far edge, fading out below its widest line where the locks fall free.
  cairo_save(cr);
  ball(cr);
  cairo_clip(cr);
  cairo_pattern_t* cap = cairo_pattern_create_linear(0, y - r * 1.2, 0, y - r * 0.45);
  AddStop(cap, 0, m.hair, 0.6);
  AddStop(cap, 1, m.hair, 0.0);
  cairo_set_source(cr, cap);
  cairo_paint(cr);
  cairo_pattern_destroy(cap);
  cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.4, y - r * 0.55, r * 0.3, x, y, r * 1.2);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.0);
  AddStop(g, 0.6, m.hairShade, 0.0);
  AddStop(g, 1, m.hairShade, 0.5);
  cairo_set_source(cr, g);
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, y, 0, y + r * 0.7);
  cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
  cairo_mask(cr, fade);
  cairo_pattern_destroy(fade);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  BackSheen(cr, m, h, ball);
  BackRibbon(cr, m, h, sway, line);
  cairo_restore(cr);
}

// The figure seen from behind (over the shoulder): legs, skirt and back, arms, the head
// covered by its hair, the back hair over the shoulders, and the wings rising from the back in
// front of it all.
void BackFigure(cairo_t* cr, const Model& m, const BodyFrame& b, double x, double y, double r,
                double bottom, const Pose& p) {
  if (m.hairStyle == HairStyle::kLong) {
    LongHairBack(cr, m, b, x, y, r, bottom, p);
    return;
  }
  Pose q = p;
  q.yaw = 0;
  if (m.costume != Costume::kFlightJacket && bottom + r > y + r * 5.0) Skirt(cr, m, b, p.sway, p.wind);
  for (int s = 0; s < 2; ++s) Arm(cr, m, b, s, p.arm[s]);
  Pt n0 = {x, y + r * 0.7}, n1 = b.P(0, 1.6);
  double nw = 0.2 + 0.08 * m.age;
  const Joint neck[2] = {{n0.x, n0.y, r * nw}, {n1.x, n1.y, r * (nw + 0.04)}};
  CelFill(cr, [&](cairo_t* k) { LimbPath(k, neck, 2); }, T(m.skinShade, Scale(m.skinShade, 0.85)),
          r * 0.1, m.outline, r * 0.025);
  Torso(cr, m, b, bottom + r, true);
  if (m.cape) Cape(cr, m, b, bottom + r);
  cairo_save(cr);
  cairo_translate(cr, x, y + r * 1.2);
  cairo_rotate(cr, p.tilt);
  cairo_translate(cr, -x, -(y + r * 1.2));
  HeadFrame h = Frame(cr, x, y, r, 0, m);
  HairCap(cr, h, m, m.hairStyle == HairStyle::kCropped ? 1.03 : 1.08, 1.2);
  if (m.hairStyle == HairStyle::kCropped) {
    for (int s = -1; s <= 1; s += 2) {
      Pt ear = h.P(s * 0.97, 0.25, 0);
      CelFill(cr, [=](cairo_t* k) { EllipsePath(k, ear.x, ear.y, r * 0.12, r * 0.2); }, SkinTone(m),
              r * 0.05, m.outline, h.line);
    }
  }
  DrawBackHair(cr, m, x, y, r, q, bottom);
  Sheen(cr, h, m, -0.6, 7, 0.7);
  if (m.hairStyle == HairStyle::kLong) {
    // Her ribbon, now on the right of the picture.
    cairo_save(cr);
    cairo_translate(cr, 2 * x, 0);
    cairo_scale(cr, -1, 1);
    LiseRibbon(cr, h, m, -p.sway);
    cairo_restore(cr);
  }
  cairo_restore(cr);
  Wings(cr, m, b, p);
}

}  // namespace

// ------------------------------------------------------------------ portrait

void PaintPortrait(cairo_t* cr, const Model& m, double x, double y, double r, double bottom,
                   const Pose& p) {
  BodyFrame b = BodyFor(x, y, r, p);
  if (p.fromBehind) {
    BackFigure(cr, m, b, x, y, r, bottom, p);
    return;
  }
  // The head rides on the chest and rolls with it.
  Pose q = p;
  q.tilt += p.chest;
  Pt head = b.Roll({x, y}, 0);
  Wings(cr, m, b, p);
  if (p.hood) {
    HeadFrame h = Frame(cr, head.x, head.y, r, p.yaw, m);
    Hood(cr, h, m, bottom + r, false);
  }
  DrawBackHair(cr, m, head.x, head.y, r, q, bottom);
  if (m.cape && !p.hood) Cape(cr, m, b, bottom + r);
  // The neck, in the shade of the chin.
  Pt n0 = b.Roll({x + std::sin(p.yaw) * r * 0.15, y + r * 0.7}, 0.7), n1 = b.P(0, 1.6);
  double nw = 0.2 + 0.08 * m.age;
  const Joint neck[2] = {{n0.x, n0.y, r * nw}, {n1.x, n1.y, r * (nw + 0.04)}};
  CelFill(cr, [&](cairo_t* k) { LimbPath(k, neck, 2); }, T(m.skinShade, Scale(m.skinShade, 0.85)),
          r * 0.1, m.outline, r * 0.025);
  if (m.costume != Costume::kFlightJacket && bottom + r > y + r * 5.0) Skirt(cr, m, b, p.sway, p.wind);
  Torso(cr, m, b, bottom + r);
  DrawHead(cr, m, head.x, head.y, r, q);
  if (!p.hood) {
    for (int s = 0; s < 2; ++s) Arm(cr, m, b, s, p.arm[s]);
  }
}

void DrawPortrait(cairo_t* cr, const Model& m, double x, double y, double r, double bottom,
                  const Pose& p, int thickness) {
  if (thickness <= 0) {
    double dx = r, dy = 0;
    cairo_user_to_device_distance(cr, &dx, &dy);
    thickness = std::max(1, static_cast<int>(std::lround(std::hypot(dx, dy) / 22.0)));
  }
  Ink ink;
  ink.outline = m.outline;
  ink.rim = m.rim;
  ink.thickness = thickness;
  ink.superSample = thickness > 1 ? 2 : 4;
  Inked(cr, x - r * 6, y - r * 2, x + r * 6, bottom + r, ink,
        [&](cairo_t* k) { PaintPortrait(k, m, x, y, r, bottom, p); });
}

}  // namespace gen
