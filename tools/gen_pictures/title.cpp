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

}  // namespace


void TitlePicture(cairo_t* cr, int w, int h) {
  TitleScenery(cr);
  // Keep the text side calm: darken towards the left and the top.
  FadeRect(cr, 0, 0, w, h, Hex(0x050818), 0, 0, 0.4, 430, 0, 0.0);
  const FigureTones t = HeroineTones();
  AddGlow(cr, 560, 320, 130, Hex(0x9ae4ff), 0.25);
  cairo_save(cr);
  cairo_translate(cr, 540, 300);
  cairo_scale(cr, 0.62, 0.62);
  Heroine(cr);
  cairo_restore(cr);
  Feathers(cr, t);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_pattern_t* v = cairo_pattern_create_radial(w * 0.5, h * 0.5, h * 0.42, w * 0.5, h * 0.5, w * 0.78);
  cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.35);
  cairo_set_source(cr, v);
  cairo_fill(cr);
  cairo_pattern_destroy(v);
}

}  // namespace gen
