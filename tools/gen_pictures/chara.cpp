#include "chara.h"

#include <algorithm>

namespace gen {

const CharaLook kHeroineLook = {
    Hex(0xf2e6c8), Hex(0xb89a6a), Hex(0x24304f), Hex(0x4a6ea8), Hex(0xe8f0ff), Hex(0xf3d3bd),
    Hex(0xf4f8ff), Hex(0x7fd8ff), Hex(0x6ad8ff), Hex(0xbff4ff), Hex(0x5a6478), false, false};
const CharaLook kRivalLook = {
    Hex(0x2a1830), Hex(0x140a18), Hex(0x3a1022), Hex(0x8a2040), Hex(0xffc860), Hex(0xeed0c0),
    Hex(0x2c2438), Hex(0xff4a7a), Hex(0xff3a6a), Hex(0xffb0c8), Hex(0x40303c), true, true};

// A feather or blade-like leaf from the origin along +x, length len, width wid.
static void Leaf(cairo_t* cr, double len, double wid) {
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, len * 0.3, -wid, len * 0.8, -wid * 0.8, len, 0);
  cairo_curve_to(cr, len * 0.8, wid * 0.6, len * 0.3, wid * 0.7, 0, 0);
  cairo_close_path(cr);
}

void DrawWing(cairo_t* cr, double rootX, double rootY, double unit, const CharaLook& look,
              double flap, double broken) {
  cairo_save(cr);
  cairo_translate(cr, rootX, rootY);
  cairo_scale(cr, unit, unit);
  double beat = std::sin(flap * kTau);
  cairo_rotate(cr, beat * 0.12);
  cairo_scale(cr, 0.92 + 0.08 * std::cos(flap * kTau), 1.0);
  const int n = 7;
  // Back row: long primaries, darker.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < n; ++i) {
      double k = i / double(n - 1);
      double ang = kPi + (-0.32 + 0.95 * k);  // from left-up to left-down
      double len = (pass == 0 ? 42 - 18 * k : 26 - 10 * k) * (1 - broken * 0.35 * Hash01(i, 3));
      double wid = pass == 0 ? 5.6 : 6.2;
      if (broken > 0 && pass == 0 && i % 2 == 1) len *= 0.6;
      cairo_save(cr);
      cairo_rotate(cr, ang + (broken > 0 ? (Hash01(i, 9) - 0.5) * 0.3 * broken : 0));
      Leaf(cr, len, wid);
      Rgb base = pass == 0 ? Mix(look.wing, look.wingEdge, 0.25 + 0.2 * k) : look.wing;
      cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, len, 0);
      Rgb dark = Scale(base, 0.78);
      cairo_pattern_add_color_stop_rgb(p, 0, dark.r, dark.g, dark.b);
      cairo_pattern_add_color_stop_rgb(p, 0.7, base.r, base.g, base.b);
      cairo_pattern_add_color_stop_rgb(p, 1, look.wingEdge.r, look.wingEdge.g, look.wingEdge.b);
      cairo_set_source(cr, p);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(p);
      SetColor(cr, Scale(look.wing, 0.45), 0.7);
      cairo_set_line_width(cr, 0.5);
      cairo_stroke(cr);
      cairo_restore(cr);
    }
  }
  // Wing bone.
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, -8, -5, -18, -6, -26, -4);
  SetColor(cr, Lighten(look.wing, 0.3), 0.9);
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
}

static void Sword(cairo_t* cr, const CharaLook& look, double angle, double glow, double len) {
  cairo_save(cr);
  cairo_rotate(cr, angle);
  // Blade from the hilt at (0, 0) up to (0, -len).
  if (glow > 0) GlowEllipse(cr, 0, -len * 0.55, 5 + 4 * glow, len * 0.6, look.glow, 0.35 + 0.4 * glow, false);
  cairo_move_to(cr, -1.6, -2);
  cairo_line_to(cr, -1.4, -len + 4);
  cairo_line_to(cr, 0, -len);
  cairo_line_to(cr, 1.4, -len + 4);
  cairo_line_to(cr, 1.6, -2);
  cairo_close_path(cr);
  FillHorizontal(cr, -1.6, 1.6, look.blade, {1, 1, 1});
  cairo_move_to(cr, 0, -3);
  cairo_line_to(cr, 0, -len + 3);
  SetColor(cr, Scale(look.glow, 0.7), 0.8);
  cairo_set_line_width(cr, 0.5);
  cairo_stroke(cr);
  // Guard and grip.
  cairo_rectangle(cr, -4, -2.2, 8, 1.8);
  SetColor(cr, look.trim);
  cairo_fill(cr);
  cairo_rectangle(cr, -0.9, -0.4, 1.8, 4.5);
  SetColor(cr, Scale(look.suit, 0.8));
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawChara(cairo_t* cr, double cx, double cy, double unit, const CharaLook& look,
               const CharaPose& pose) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, unit, unit);
  cairo_translate(cr, 0, (look.front ? 1 : -1) * pose.thrust * 6);
  cairo_rotate(cr, pose.bank * 0.14);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

  // Aura under everything.
  Glow(cr, 0, -4, 26, look.glow, 0.18);

  // Wings: the far one shrinks as she banks.
  if (pose.wings) {
    double left = 1.0 - std::max(0.0, -pose.bank) * 0.35 + std::max(0.0, pose.bank) * 0.05;
    double right = 1.0 - std::max(0.0, pose.bank) * 0.35 + std::max(0.0, -pose.bank) * 0.05;
    cairo_save(cr);
    cairo_scale(cr, left, 1);
    DrawWing(cr, -3.5, -8, 1.0, look, pose.flap, 0);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_scale(cr, -right, 1);
    DrawWing(cr, -3.5, -8, 1.0, look, pose.flap, 0);
    cairo_restore(cr);
  }

  // Cape (rival) or coat tails, behind the legs.
  double tailSway = std::sin(pose.sway * kTau) * 1.5 - pose.bank * 2;
  {
    double spread = look.cape ? 13 : 10;
    double len = look.cape ? 22 : 17;
    cairo_move_to(cr, -6, -8);
    cairo_curve_to(cr, -spread, 4, -spread - 1 + tailSway, len - 4, -spread * 0.7 + tailSway, len);
    cairo_line_to(cr, tailSway * 1.2, len - 3);
    cairo_line_to(cr, spread * 0.7 + tailSway, len);
    cairo_curve_to(cr, spread + 1 + tailSway, len - 4, spread, 4, 6, -8);
    cairo_close_path(cr);
    FillVertical(cr, -8, len, look.suitLight, Scale(look.suit, 0.7));
    cairo_move_to(cr, -spread * 0.7 + tailSway, len);
    cairo_line_to(cr, tailSway * 1.2, len - 3);
    cairo_line_to(cr, spread * 0.7 + tailSway, len);
    SetColor(cr, look.trim, 0.9);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
  }

  // Legs and boots trailing below.
  for (int s = -1; s <= 1; s += 2) {
    double lx = s * 3.0 + tailSway * 0.5;
    cairo_move_to(cr, s * 2.8, 8);
    cairo_line_to(cr, lx, 24);
    SetColor(cr, Mix(look.suit, look.skin, 0.25));
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    cairo_move_to(cr, lx, 20);
    cairo_line_to(cr, lx + s * 0.3, 27);
    SetColor(cr, Scale(look.suit, 0.9));
    cairo_set_line_width(cr, 3.6);
    cairo_stroke(cr);
  }

  // Torso.
  {
    double pts[] = {-7.5, -11, -5, 8};
    cairo_move_to(cr, pts[0], pts[1]);
    cairo_curve_to(cr, -8.5, -4, -6, 2, -5, 8);
    cairo_line_to(cr, 5, 8);
    cairo_curve_to(cr, 6, 2, 8.5, -4, 7.5, -11);
    cairo_close_path(cr);
    FillHorizontal(cr, -8, 8, look.suit, look.suitLight);
    // Trim down the back and the belt.
    cairo_move_to(cr, 0, -11);
    cairo_line_to(cr, 0, 8);
    SetColor(cr, look.trim, 0.8);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_rectangle(cr, -5.5, 3, 11, 1.6);
    SetColor(cr, look.trim);
    cairo_fill(cr);
  }

  // Left arm at rest (or raised in laughter).
  {
    double lx = -11, ly = 2;
    if (pose.laugh > 0) {
      lx = -6 + 2 * pose.laugh;
      ly = -20 * pose.laugh + 2 * (1 - pose.laugh);
    }
    cairo_move_to(cr, -7, -9);
    cairo_line_to(cr, lx, ly);
    SetColor(cr, look.suitLight);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    cairo_arc(cr, lx, ly, 1.6, 0, kTau);
    SetColor(cr, look.skin);
    cairo_fill(cr);
  }

  // Right arm: rest, gun, or holding the sword.
  bool holdsSword = pose.sword > -10 && pose.sword != -1;
  if (pose.sword == -1 && pose.slash < 0 && pose.thrust <= 0) holdsSword = false;
  double handX = 11, handY = 2;
  if (pose.gun) {
    handX = 8;
    handY = look.front ? 14 : -24;
  }
  if (holdsSword || pose.slash >= 0 || pose.thrust > 0) {
    double a = holdsSword ? pose.sword : (look.front ? kPi : 0);
    if (pose.slash >= 0) a = pose.slashFrom + (pose.slashTo - pose.slashFrom) * pose.slash;
    handX = 7 * std::sin(a) + 2;
    handY = -10 - 9 * std::cos(a);
  }
  cairo_move_to(cr, 7, -9);
  cairo_line_to(cr, handX, handY);
  SetColor(cr, look.suitLight);
  cairo_set_line_width(cr, 3.2);
  cairo_stroke(cr);
  if (pose.gun) {
    // The gun: a long barrel pointing up, glowing at the muzzle.
    double dir = look.front ? -1 : 1;  // barrel up (behind view) or down (front view)
    cairo_rectangle(cr, handX - 1.7, dir > 0 ? handY - 14 : handY - 2, 3.4, 16);
    FillHorizontal(cr, handX - 1.7, handX + 1.7, Scale(look.gun, 0.7), Lighten(look.gun, 0.4));
    cairo_rectangle(cr, handX - 2.6, handY - 4, 5.2, 5);
    SetColor(cr, look.gun);
    cairo_fill(cr);
    Glow(cr, handX, handY - 15 * dir, 5, look.glow, 0.9);
  }
  cairo_arc(cr, handX, handY, 1.7, 0, kTau);
  SetColor(cr, look.skin);
  cairo_fill(cr);

  // Sword in hand, or sheathed across the back.
  if (holdsSword || pose.slash >= 0 || pose.thrust > 0) {
    double a = holdsSword ? pose.sword : (look.front ? kPi : 0);
    if (pose.slash >= 0) a = pose.slashFrom + (pose.slashTo - pose.slashFrom) * pose.slash;
    cairo_save(cr);
    cairo_translate(cr, handX, handY);
    Sword(cr, look, a, std::max(pose.swordGlow, pose.slash >= 0 ? 1.0 : 0.0),
          28 + pose.thrust * 6);
    cairo_restore(cr);
  } else {
    cairo_save(cr);
    cairo_translate(cr, -5, 6);
    Sword(cr, look, 0.45, 0, 20);
    cairo_restore(cr);
  }

  // Slash trail: a crescent along the swept arc.
  if (pose.slash >= 0) {
    double a0 = pose.slashFrom, a1 = pose.slashFrom + (pose.slashTo - pose.slashFrom) * pose.slash;
    double lo = std::min(a0, a1), hi = std::max(a0, a1);
    double fade = pose.slash > 0.75 ? (1 - pose.slash) / 0.25 : 1.0;
    for (int layer = 0; layer < 3; ++layer) {
      double r = 36 - layer * 5;
      cairo_new_path(cr);
      cairo_arc(cr, 2, -10, r, lo - kPi / 2, hi - kPi / 2);
      SetColor(cr, layer == 2 ? Hex(0xffffff) : look.glow, (0.25 + 0.25 * layer) * fade);
      cairo_set_line_width(cr, 6 - layer * 1.8);
      cairo_stroke(cr);
    }
  }

  // Head: hair from behind, a ponytail swaying down the back.
  double headX = pose.bank * 1.0, headY = -17 - pose.laugh * 1.5;
  {
    double sway = std::sin(pose.sway * kTau) * 2.5 - pose.bank * 3;
    cairo_move_to(cr, headX - 2, headY + 2);
    cairo_curve_to(cr, headX - 3 + sway * 0.5, headY + 10, headX + sway, headY + 16,
                   headX + sway * 1.3, headY + 23);
    cairo_curve_to(cr, headX + sway + 2, headY + 15, headX + 3, headY + 9, headX + 2, headY + 2);
    cairo_close_path(cr);
    FillVertical(cr, headY, headY + 23, look.hair, look.hairShade);
    // Shoulders show under the hair.
    cairo_arc(cr, headX, headY, 6.2, 0, kTau);
    FillRadial(cr, headX - 1.5, headY - 2.5, 8, Lighten(look.hair, 0.35), look.hairShade);
    if (look.front) {
      // Her face, framed by the hair, looking down at the heroine.
      double fy = headY + 1.2 + pose.laugh * -0.8;
      cairo_save(cr);
      cairo_translate(cr, headX, fy);
      cairo_scale(cr, 1.0, 1.12);
      cairo_arc(cr, 0, 0, 4.2, 0, kTau);
      cairo_restore(cr);
      FillVertical(cr, fy - 4, fy + 5, look.skin, Scale(look.skin, 0.85));
      // Fringe.
      cairo_move_to(cr, headX - 5, fy - 1);
      cairo_curve_to(cr, headX - 3, fy - 6, headX + 3, fy - 6, headX + 5, fy - 1);
      cairo_curve_to(cr, headX + 2, fy - 3.2, headX - 2, fy - 3.2, headX - 5, fy - 1);
      cairo_close_path(cr);
      SetColor(cr, look.hair);
      cairo_fill(cr);
      // Eyes: glowing slits, closed arcs while laughing.
      for (int s = -1; s <= 1; s += 2) {
        if (pose.laugh > 0.5) {
          cairo_arc(cr, headX + s * 1.8, fy + 0.6, 0.9, kPi, kTau);
          SetColor(cr, Scale(look.hairShade, 0.8));
          cairo_set_line_width(cr, 0.6);
          cairo_stroke(cr);
        } else {
          cairo_save(cr);
          cairo_translate(cr, headX + s * 1.8, fy + 0.3);
          cairo_scale(cr, 1.0, 0.6);
          cairo_arc(cr, 0, 0, 0.95, 0, kTau);
          cairo_restore(cr);
          SetColor(cr, look.wingEdge);
          cairo_fill(cr);
        }
      }
      if (pose.laugh > 0.3) {
        cairo_arc(cr, headX, fy + 2.6, 0.9 * pose.laugh, 0, kPi);
        SetColor(cr, Hex(0x401018));
        cairo_fill(cr);
      }
    }
    // Hair ornament / ribbon (seen from behind) or a circlet (from the front).
    if (!look.front) {
      cairo_move_to(cr, headX - 3, headY + 3.5);
      cairo_line_to(cr, headX, headY + 2);
      cairo_line_to(cr, headX + 3, headY + 3.5);
    } else {
      cairo_move_to(cr, headX - 4.5, headY - 3.8);
      cairo_curve_to(cr, headX - 2, headY - 6, headX + 2, headY - 6, headX + 4.5, headY - 3.8);
    }
    SetColor(cr, look.front ? look.trim : look.wingEdge);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // Shine.
    cairo_arc(cr, headX - 1.5, headY - 2.5, 2.2, kPi, 1.8 * kPi);
    SetColor(cr, {1, 1, 1}, 0.5);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

}  // namespace gen
