// Full-screen pictures and interface parts: title, menus, cursors, the frame and score panel,
// talk windows, game over, loading and unlock screens and the staff-roll cards.
#include <algorithm>
#include <string>

#include "canvas.h"
#include "figure_parts.h"
#include "chara.h"
#include "pictures.h"
#include "title.h"

namespace gen {

namespace {

// ------------------------------------------------------------------ scene painters

void Space(cairo_t* cr, int w, int h, uint32_t seed, Rgb tint) {
  Pixels px(cairo_get_target(cr));
  for (int y = 0; y < h; ++y) {
    uint32_t* row = px.Row(y);
    for (int x = 0; x < w; ++x) {
      double n = Fbm(x / 180.0, y / 180.0, seed, 5);
      double m = Fbm(x / 70.0 + 4, y / 70.0, seed + 1, 3);
      double neb = Clamp01((n - 0.45) * 2.5) * 0.55;
      Rgb c = Mix(Hex(0x02030a), Mix(tint, Hex(0x2a6aa8), m), neb);
      row[x] = PackOpaque(c.r, c.g, c.b);
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
  Rng rng(seed + 9);
  for (int i = 0; i < 300; ++i) {
    double b = rng.Uniform();
    AddGlow(cr, rng.Range(0, w), rng.Range(0, h), 0.8 + b * b * 3, Mix(Hex(0xaac8ff), Hex(0xfff0d8), rng.Uniform()), 0.4 + 0.6 * b);
  }
}

void Vignette(cairo_t* cr, int w, int h, double strength) {
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, h * 0.35, w / 2.0, h / 2.0, w * 0.7);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, strength);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void Logo(cairo_t* cr, double cx, double baseline, double size) {
  // Wings behind the name.
  for (int s = -1; s <= 1; s += 2) {
    cairo_save(cr);
    cairo_translate(cr, cx + s * size * 0.1, baseline - size * 0.45);
    cairo_scale(cr, s, 1);
    for (int i = 0; i < 6; ++i) {
      double a = kPi + 0.05 - i * 0.12;
      double len = size * (2.6 - i * 0.22);
      cairo_save(cr);
      cairo_rotate(cr, -(a - kPi));
      cairo_move_to(cr, 0, 0);
      cairo_curve_to(cr, -len * 0.3, -size * 0.12, -len * 0.8, -size * 0.1, -len, 0);
      cairo_curve_to(cr, -len * 0.8, size * 0.06, -len * 0.3, size * 0.08, 0, 0);
      SetColor(cr, Hex(0xbfeaff), 0.12 + 0.05 * i);
      cairo_fill(cr);
      cairo_restore(cr);
    }
    cairo_restore(cr);
  }
  DisplayText(cr, "Quenmark", cx, baseline, size, Hex(0xffffff), Hex(0x7fd0ff), Hex(0x0c1a3a),
              size * 0.05, 1, "DejaVu Serif", true, Hex(0x6ad8ff));
}

// ------------------------------------------------------------------ title and menus

void TitleLogo(cairo_t* cr, int w, int /*h*/) {
  Logo(cr, w / 2.0, 84, 62);
  cairo_move_to(cr, w * 0.2, 100);
  cairo_line_to(cr, w * 0.8, 100);
  SetColor(cr, Hex(0xbfeaff), 0.7);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  Text(cr, "V E R T I C A L   S H O O T I N G", w / 2.0, 118, 12, Hex(0xe8f4ff), 0.9, 1);
}

void MenuText(cairo_t* cr, const char* text, double x, double y, double size) {
  DisplayText(cr, text, x, y, size, Hex(0xffffff), Hex(0xc0dcff), Hex(0x0a1430), 2.2, 0,
              "DejaVu Sans", false);
}

void MainMenu(cairo_t* cr, int /*w*/, int /*h*/) {
  const char* entries[5] = {"Start", "Ranking", "Replay", "Option", "Exit"};
  for (int k = 0; k < 5; ++k) MenuText(cr, entries[k], 44, 19 + 31 * k + 20, 20);
}

// A 1 px bevel on whole pixels, lit from the upper left: light top and left edges, shadowed
// bottom and right ones.
void Bevel(cairo_t* cr, int x, int y, int w, int h, double r, Rgb light, Rgb shadow,
           double alpha = 0.9) {
  cairo_set_line_width(cr, 1);
  RoundRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, r);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(p, 0, light.r, light.g, light.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.5, light.r, light.g, light.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.5, shadow.r, shadow.g, shadow.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, shadow.r, shadow.g, shadow.b, alpha);
  cairo_set_source(cr, p);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
  cairo_move_to(cr, x + 0.5, y + r + 1);
  cairo_line_to(cr, x + 0.5, y + h - r - 1);
  SetColor(cr, light, alpha);
  cairo_stroke(cr);
  cairo_move_to(cr, x + w - 0.5, y + r + 1);
  cairo_line_to(cr, x + w - 0.5, y + h - r - 1);
  SetColor(cr, shadow, alpha);
  cairo_stroke(cr);
}

// The menu cursor: a raised bar under the entry text, bevelled, fading out to the right.
void Cursor(cairo_t* cr, int w, int h) {
  const Rgb ink = Hex(0x04081a), top = Hex(0x6ad8ff), bottom = Hex(0x1a4a9a);
  RoundRect(cr, 0.5, 1.5, w - 1, h - 3, 5);
  SetColor(cr, ink, 0.7);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  RoundRect(cr, 1, 2, w - 2, h - 4, 4.5);
  FillVertical(cr, 2, h - 2, top, bottom, 0.8);
  Bevel(cr, 1, 2, w - 2, h - 4, 4, Hex(0xe0f6ff), Hex(0x0a1a40), 0.85);
  // Fade the bar out towards its right end.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, w, 0);
  cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(fade, 0.45, 0, 0, 0, 0.85);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  cairo_pattern_destroy(fade);
  cairo_restore(cr);
  // Pointer with a drop shadow to the lower right.
  double pts[] = {6, h / 2.0 - 6, 14, h / 2.0, 6, h / 2.0 + 6};
  double shadow[] = {7, h / 2.0 - 5, 15, h / 2.0 + 1, 7, h / 2.0 + 7};
  Polygon(cr, shadow, 3);
  SetColor(cr, ink, 0.7);
  cairo_fill(cr);
  Polygon(cr, pts, 3);
  SetColor(cr, {1, 1, 1});
  cairo_fill(cr);
}

// ------------------------------------------------------------------ frame and score panel

struct Theme {
  Rgb metal, light, accent, glow;
  const char* name;
};

const Theme kThemes[5] = {
    {Hex(0x4a5266), Hex(0xaab4c8), Hex(0xd0d8e8), Hex(0x8ad0ff), ""},
    {Hex(0x2a4a72), Hex(0x8ab8e8), Hex(0x6ad8ff), Hex(0x6ad8ff), "STAGE 1"},
    {Hex(0x5a4226), Hex(0xd8b070), Hex(0xffb040), Hex(0xffa040), "STAGE 2"},
    {Hex(0x3a2a62), Hex(0xa890e0), Hex(0xc08aff), Hex(0xb07aff), "STAGE 3"},
    {Hex(0x5a1a2a), Hex(0xe07a90), Hex(0xff4a7a), Hex(0xff3a6a), "EXTRA"},
};

void PanelBase(cairo_t* cr, double x0, double w, double h, const Theme& t, uint32_t seed) {
  cairo_save(cr);
  cairo_rectangle(cr, x0, 0, w, h);
  cairo_clip(cr);
  cairo_rectangle(cr, x0, 0, w, h);
  FillHorizontal(cr, x0, x0 + w, Scale(t.metal, 0.55), Scale(t.metal, 0.9));
  // Brushed texture.
  Rng rng(seed);
  for (int i = 0; i < 140; ++i) {
    double y = rng.Range(0, h);
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x0 + w, y + rng.Range(-2, 2));
    SetColor(cr, rng.Uniform() < 0.5 ? t.light : Hex(0x000000), 0.05);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  // Plate seams and rivets.
  for (double y = 96; y < h; y += 128) {
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x0 + w, y);
    SetColor(cr, Hex(0x000000), 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Inner edge of a side panel: a bevelled rim with a glowing line facing the field.
void InnerEdge(cairo_t* cr, double x, double h, int dir, const Theme& t) {
  double x0 = dir > 0 ? x - 8 : x;
  cairo_rectangle(cr, x0, 0, 8, h);
  FillHorizontal(cr, x0, x0 + 8, dir > 0 ? t.light : Scale(t.metal, 0.4),
                 dir > 0 ? Scale(t.metal, 0.4) : t.light);
  double lx = dir > 0 ? x - 2 : x + 2;
  cairo_move_to(cr, lx, 0);
  cairo_line_to(cr, lx, h);
  SetColor(cr, t.glow, 0.9);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  GlowEllipse(cr, lx, h / 2, 4, h / 2, t.glow, 0.35, false);
}

// A recessed read-out box on whole pixels: dark rim outside, shaded well, a lit lower edge
// (the light comes from the upper left, so the well's upper edge is in shadow).
void Box(cairo_t* cr, int x, int y, int w, int h, const Theme& t) {
  RoundRect(cr, x - 0.5, y - 0.5, w + 1, h + 1, 3);
  SetColor(cr, Hex(0x000000), 0.55);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  RoundRect(cr, x, y, w, h, 2.5);
  FillVertical(cr, y, y + h, Hex(0x020308), Mix(Hex(0x04060c), t.metal, 0.35), 0.92);
  cairo_move_to(cr, x + 2, y + 1.5);
  cairo_line_to(cr, x + w - 2, y + 1.5);
  SetColor(cr, Hex(0x000000), 0.6);
  cairo_stroke(cr);
  RoundRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, 2.5);
  SetColor(cr, t.light, 0.55);
  cairo_stroke(cr);
  cairo_move_to(cr, x + 3, y + h - 0.5);
  cairo_line_to(cr, x + w - 3, y + h - 0.5);
  SetColor(cr, Lighten(t.light, 0.5), 0.8);
  cairo_stroke(cr);
}

void Label(cairo_t* cr, const char* text, double x, double y, const Theme& t) {
  Text(cr, text, x + 1, y + 1, 9, Hex(0x000000), 0.8);
  Text(cr, text, x, y, 9, t.accent);
  cairo_new_path(cr);  // text leaves a current point; nothing may join it
}

// The left panel holds no read-outs: a recessed channel with a feather spine, embossed
// feathers, gem studs and the stage name on a recessed plate.
void LeftPanel(cairo_t* cr, double x0, double h, const Theme& t, uint32_t seed) {
  PanelBase(cr, x0, 120, h, t, seed);
  InnerEdge(cr, x0 + 120, h, 1, t);
  const int ix = int(x0), top = 28, bottom = int(h) - 28;
  const double cx = ix + 56.5;
  // Embossed feathers, lit on their upper edge, each with a shadow to the lower right.
  for (int i = 0; i < 12; ++i) {
    double y = 70 + i * 30;
    for (int s = -1; s <= 1; s += 2) {
      for (int pass = 0; pass < 2; ++pass) {
        cairo_save(cr);
        cairo_translate(cr, cx + (pass == 0 ? 1 : 0), y + (pass == 0 ? 1 : 0));
        cairo_scale(cr, s, 1);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 10, -6, 24, -8, 34, -14);
        cairo_curve_to(cr, 24, -2, 12, 2, 0, 4);
        cairo_close_path(cr);
        if (pass == 0) {
          SetColor(cr, Hex(0x000000), 0.35);
          cairo_fill(cr);
        } else {
          FillVertical(cr, -14, 4, Mix(t.metal, t.light, s < 0 ? 0.55 : 0.35), Scale(t.metal, 0.8));
        }
        cairo_restore(cr);
      }
    }
  }
  // The spine sits in a recessed channel.
  Box(cr, ix + 51, top, 11, bottom - top, t);
  cairo_move_to(cr, cx, top + 4);
  cairo_line_to(cr, cx, bottom - 4);
  SetColor(cr, t.glow, 0.75);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Gem studs in raised bezels.
  for (int i = 0; i < 3; ++i) {
    double y = top + 12 + i * (bottom - top - 24) / 2.0;
    cairo_arc(cr, cx, y, 7, 0, kTau);
    FillVertical(cr, y - 7, y + 7, t.light, Scale(t.metal, 0.5));
    cairo_arc(cr, cx, y, 7.5, 0, kTau);
    SetColor(cr, Hex(0x000000), 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_arc(cr, cx, y, 4, 0, kTau);
    FillRadial(cr, cx - 1.2, y - 1.2, 4.5, Lighten(t.glow, 0.7), Scale(t.glow, 0.6));
    Glow(cr, cx, y, 7, t.glow, 0.35);
  }
  if (t.name[0] != '\0') {
    Box(cr, ix + 9, int(h) - 142, 24, 106, t);
    cairo_save(cr);
    cairo_translate(cr, x0 + 26, h - 44);
    cairo_rotate(cr, -kPi / 2);
    Text(cr, t.name, 1, 1, 16, Hex(0x000000), 0.8);
    Text(cr, t.name, 0, 0, 16, t.accent);
    cairo_new_path(cr);
    cairo_restore(cr);
  }
}

// The read-out column: each box where the game writes into it. The small font's digits fill
// rows 2..10 of their 15-row cell, so a 23-row box starting 11 rows above the text's row 6
// centres them; the twelve-digit scores (x 538..634) get a box centred on them.
struct ReadOut {
  const char* label;
  int x, top, w, height;
  bool labelInside;  // the value starts far enough right for the label to sit in the box
};
constexpr int kBoxX = 9, kBoxW = 107, kScoreX = 14, kScoreW = 104;
constexpr ReadOut kReadOuts[] = {
    {"LEVEL", kBoxX, 2, kBoxW, 23, true},         // difficulty at (574, 7)
    {"HI-SCORE", kScoreX, 115, kScoreW, 23, false},  // high score at (538, 120)
    {"SCORE", kScoreX, 157, kScoreW, 23, false},   // score at (538, 162)
    {"CHAIN", kBoxX, 183, kBoxW, 23, true},        // chain at (584, 188)
    {"PLAYER", kBoxX, 231, kBoxW, 26, false},      // lives at (531 + 20 i, 235)
    {"POWER", kBoxX, 272, kBoxW, 24, false},       // power at (535 + 18 i, 276)
    {"BOMB", kBoxX, 312, kBoxW, 40, false},  // bombs at (535 + 33 i, 318) or the badge at (528, 316)
    {"BOOST", kBoxX, 356, kBoxW, 36, false},  // gauge frame at (531, 360); its label below the gauge
};

void RightPanel(cairo_t* cr, double x0, double h, const Theme& t, uint32_t seed) {
  PanelBase(cr, x0, 120, h, t, seed);
  InnerEdge(cr, x0, h, -1, t);
  for (const ReadOut& r : kReadOuts) {
    Box(cr, int(x0) + r.x, r.top, r.w, r.height, t);
    bool below = r.label == std::string("BOOST");
    if (r.labelInside) {
      Label(cr, r.label, x0 + r.x + 5, r.top + r.height / 2.0 + 3.5, t);
    } else if (below) {
      Label(cr, r.label, x0 + r.x + 5, r.top + r.height - 5, t);
    } else {
      Label(cr, r.label, x0 + r.x + 2, r.top - 3, t);
    }
  }
  // Emblem between the level and the scores.
  double ex = x0 + 60, ey = 58;
  cairo_save(cr);
  cairo_translate(cr, ex, ey);
  for (int s = -1; s <= 1; s += 2) {
    for (int i = 0; i < 4; ++i) {
      cairo_save(cr);
      cairo_scale(cr, s, 1);
      cairo_rotate(cr, -0.2 - i * 0.18);
      cairo_move_to(cr, 6, 0);
      cairo_curve_to(cr, 16, -5, 30, -4, 40 - i * 5, 0);
      cairo_curve_to(cr, 30, 3, 16, 4, 6, 0);
      SetColor(cr, t.light, 0.35 + 0.1 * i);
      cairo_fill(cr);
      cairo_restore(cr);
    }
  }
  cairo_restore(cr);
  Glow(cr, ex, ey, 10, t.glow, 0.8);
  Text(cr, "Quenmark", ex, ey + 26, 12, Hex(0xffffff), 0.85, 1, true, "DejaVu Serif");
  cairo_new_path(cr);
  // Lower ornament: a ring below the column.
  double rx = x0 + 60, ry = 436;
  cairo_arc(cr, rx, ry, 28, 0, kTau);
  SetColor(cr, t.light, 0.4);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_arc(cr, rx, ry, 20, 0, kTau);
  SetColor(cr, t.accent, 0.3);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  Glow(cr, rx, ry, 10, t.glow, 0.7);
}

// ------------------------------------------------------------------ small HUD parts

void BossLabel(cairo_t* cr, int w, int h) {
  RoundRect(cr, 0.5, 0.5, w - 1, h - 1, 3);
  FillVertical(cr, 0, h, Hex(0x5a1020), Hex(0x2a0610), 0.9);
  RoundRect(cr, 0.5, 0.5, w - 1, h - 1, 3);
  SetColor(cr, Hex(0xff7a8a), 0.9);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  Text(cr, "BOSS", w / 2.0, 12.5, 11, Hex(0xffe0e4), 1.0, 1);
}

// A gauge frame drawn over the bar: dark rim, a bevel lit on its upper left, an inner shadow
// along the top and a faint gloss; the inside stays clear for the bar.
void BarFrame(cairo_t* cr, int w, int h, Rgb c) {
  RoundRect(cr, 0.5, 0.5, w - 1, h - 1, 2.5);
  SetColor(cr, Hex(0x000000), 0.75);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  RoundRect(cr, 1.5, 1.5, w - 3, h - 3, 1.5);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 1, w * 0.15, h - 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.95);
  cairo_pattern_add_color_stop_rgba(p, 0.5, c.r, c.g, c.b, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r * 0.45, c.g * 0.45, c.b * 0.45, 0.95);
  cairo_set_source(cr, p);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
  cairo_move_to(cr, 2.5, 2.5);
  cairo_line_to(cr, w - 2.5, 2.5);
  SetColor(cr, Hex(0x000000), 0.35);
  cairo_stroke(cr);
  cairo_rectangle(cr, 3, 3, w - 6, (h - 6) / 2.0);
  SetColor(cr, {1, 1, 1}, 0.14);
  cairo_fill(cr);
}

void Tick(cairo_t* cr, int w, int h) {
  cairo_rectangle(cr, 0, 0, w, h);
  SetColor(cr, Hex(0xffffff), 0.95);
  cairo_fill(cr);
}

// Talk window: a bevelled metal frame in the speaker's colour around two recessed wells, the
// face slot on the left (speaker 0) or right and an almost opaque text well, so nothing
// behind the window shows through the text. A raised name plate sits in the text well.
void TalkWindow(cairo_t* cr, int w, int h, bool faceLeft, const char* name, Rgb accent) {
  const Theme t = {Mix(accent, Hex(0x141824), 0.55), Mix(accent, Hex(0xc8d0e0), 0.5), accent,
                   accent, ""};
  RoundRect(cr, 0.5, 0.5, w - 1, h - 1, 6);
  SetColor(cr, Hex(0x000000), 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  RoundRect(cr, 1, 1, w - 2, h - 2, 5.5);
  FillVertical(cr, 1, h - 1, Mix(t.metal, t.light, 0.3), Scale(t.metal, 0.6), 0.95);
  Bevel(cr, 1, 1, w - 2, h - 2, 5, Lighten(t.light, 0.4), Hex(0x04060c));
  // Face slot: 62 wide from x 1 for speaker 0, 92 wide from x 287 for the others.
  const int fx = faceLeft ? 1 : 287, fw = faceLeft ? 62 : 92;
  Box(cr, fx + 3, 4, fw - 6, h - 8, t);
  const int tx = faceLeft ? fx + fw + 3 : 5, tw = faceLeft ? w - tx - 5 : fx - 3 - tx;
  Box(cr, tx, 5, tw, h - 10, t);
  // Name plate at the bottom of the text well.
  const int nx = faceLeft ? tx + tw - 70 : tx + 6, ny = h - 24;
  RoundRect(cr, nx, ny, 64, 15, 3);
  FillVertical(cr, ny, ny + 15, Mix(accent, Hex(0x202430), 0.35), Mix(accent, Hex(0x000000), 0.6));
  Bevel(cr, nx, ny, 64, 15, 3, Lighten(accent, 0.6), Hex(0x000000), 0.8);
  Text(cr, name, nx + 33, ny + 12, 10, Hex(0x000000), 0.7, 1);
  Text(cr, name, nx + 32, ny + 11, 10, Hex(0xffffff), 0.95, 1);
  cairo_new_path(cr);
}

// ------------------------------------------------------------------ game over and notices

void GameOverBase(cairo_t* cr, int w, int h) {
  cairo_rectangle(cr, 0, 0, w, h);
  FillVertical(cr, 0, h, Hex(0x1a0610), Hex(0x04020a));
  Pixels px(cairo_get_target(cr));
  for (int y = 0; y < h; ++y) {
    uint32_t* row = px.Row(y);
    for (int x = 0; x < w; ++x) {
      double n = Fbm(x / 120.0, y / 120.0, 201, 4);
      uint32_t v = row[x];
      double r = ((v >> 16) & 255) / 255.0, g = ((v >> 8) & 255) / 255.0, b = (v & 255) / 255.0;
      double k = 0.7 + 0.6 * n;
      row[x] = PackOpaque(r * k + 0.05 * n, g * k, b * k + 0.03 * n);
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
  // A cold shaft of light from above and her feathers drifting down through it, shaded
  // like every feather in the game; dim, since the prompts and the name grid go over them.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  for (int k = 0; k < 6; ++k) {  // nested, so the edges are soft
    double spread = k * 0.025;
    double shaft[] = {w * (0.44 - spread), 0, w * (0.6 + spread), 0,
                      w * (0.72 + spread * 2), h * 1.0, w * (0.33 - spread * 2), h * 1.0};
    Polygon(cr, shaft, 4);
    FillVertical(cr, 0, h, Hex(0x3a2a4a), Hex(0x000000), 0.12);
  }
  cairo_restore(cr);
  const Tone feather = {Hex(0xb8acc4), Hex(0x5a4a6a), Hex(0xe8dcf4)};
  Rng rng(202);
  for (int i = 0; i < 26; ++i) {
    Pt at = {rng.Range(0, w), rng.Range(0, h)};
    double len = rng.Range(16, 32);
    cairo_push_group(cr);
    Feather(cr, at, rng.Range(0, kTau), len, len * 0.3, feather);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, rng.Range(0.25, 0.55));
  }
  Vignette(cr, w, h, 0.7);
}

void BigWord(cairo_t* cr, int w, int h, const char* text, double size, Rgb top, Rgb bottom) {
  DisplayText(cr, text, w / 2.0, h / 2.0 + size * 0.36, size, top, bottom, Hex(0x10040a),
              size * 0.05, 1, "DejaVu Serif", true, bottom);
}

// The loading screen: the title's evening sea, dimmed, with the logo over the horizon.
void Loading(cairo_t* cr, int w, int h) {
  TitleScenery(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  SetColor(cr, Hex(0x04060e), 0.35);
  cairo_fill(cr);
  Vignette(cr, w, h, 0.6);
  Logo(cr, w / 2.0, 200, 64);
  Text(cr, "NOW LOADING", w - 40, h - 40, 16, Hex(0xd8ecff), 0.9, 2);
  cairo_new_path(cr);
  for (int i = 0; i < 3; ++i) {
    cairo_rectangle(cr, w - 35 + i * 8, h - 43, 3, 3);  // an ellipsis
  }
  SetColor(cr, Hex(0x6ad8ff), 0.9);
  cairo_fill(cr);
}

void UnlockNotice(cairo_t* cr, int w, int h) {
  Space(cr, w, h, 311, Hex(0x7a1a3a));
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  for (int r = 0; r < 4; ++r) {
    cairo_arc(cr, w / 2.0, h / 2.0 - 20, 90 + r * 34, 0, kTau);
    SetColor(cr, Hex(0xff4a7a), 0.25 - r * 0.05);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  Vignette(cr, w, h, 0.6);
  Text(cr, "NEW DIFFICULTY UNLOCKED", w / 2.0, 140, 18, Hex(0xffd0dc), 0.95, 1);
  BigWord(cr, w, 380, "MANIACS", 76, Hex(0xffffff), Hex(0xff4a7a));
  Text(cr, "The rival's true strength awaits those who seek it.", w / 2.0, 320, 14,
       Hex(0xf0e0e8), 0.9, 1, false);
  Text(cr, "Choose it from START on the title screen.", w / 2.0, 345, 14, Hex(0xf0e0e8), 0.9, 1,
       false);
  Text(cr, "PRESS SHOT", w / 2.0, 430, 14, Hex(0xffffff), 0.8, 1);
}

// ------------------------------------------------------------------ staff roll

void StaffCard(cairo_t* cr, int w, int /*h*/, int card) {
  SetColor(cr, {0, 0, 0});
  cairo_paint(cr);
  Rgb lead = Hex(0x8ad0ff), name = Hex(0xffffff);
  auto role = [&](const char* r, const char* who, double y) {
    Text(cr, r, w / 2.0, y, 15, lead, 0.95, 1);
    Text(cr, who, w / 2.0, y + 34, 24, name, 1.0, 1, true, "DejaVu Serif");
  };
  switch (card) {
    case 1:
      Logo(cr, w / 2.0, 150, 64);
      Text(cr, "a vertical shooting game by the ostrel team", w / 2.0, 200, 14, Hex(0xd8ecff),
           0.85, 1, false);
      break;
    case 2:
      role("PROGRAMMING", "the ostrel team", 100);
      Text(cr, "game engine, bullets, bosses, replays", w / 2.0, 180, 13, Hex(0xa8b8d0), 0.8, 1, false);
      break;
    case 3:
      role("ART", "the ostrel team", 100);
      Text(cr, "characters, enemies, backgrounds, effects", w / 2.0, 180, 13, Hex(0xa8b8d0), 0.8, 1, false);
      break;
    case 4:
      role("MUSIC", "the ostrel team", 100);
      Text(cr, "stage and boss themes", w / 2.0, 180, 13, Hex(0xa8b8d0), 0.8, 1, false);
      break;
    case 5:
      role("SOUND EFFECTS", "the ostrel team", 100);
      break;
    case 6:
      role("STORY", "the ostrel team", 100);
      Text(cr, "talk scenes and the four endings", w / 2.0, 180, 13, Hex(0xa8b8d0), 0.8, 1, false);
      break;
    case 7:
      role("GAME DESIGN", "the ostrel team", 100);
      break;
    case 8:
      role("SPECIAL THANKS", "everyone who played", 100);
      break;
    default: {
      CharaPose pose;
      pose.flap = 0.3;
      DrawChara(cr, w / 2.0, 90, 1.6, kHeroineLook, pose);
      DisplayText(cr, "Thank you for playing", w / 2.0, 200, 30, Hex(0xffffff), Hex(0x8ad0ff),
                  Hex(0x0a1430), 1.5, 1, "DejaVu Serif", true, Hex(0x6ad8ff));
      Text(cr, "ostrel", w / 2.0, 236, 14, Hex(0xa8b8d0), 0.8, 1);
      break;
    }
  }
  // Thin feather lines framing the card.
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, w / 2.0 + s * 60, 30);
    cairo_line_to(cr, w / 2.0 + s * 200, 30);
  }
  SetColor(cr, lead, card == 9 ? 0.0 : 0.3);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

}  // namespace

void AddScreenPictures(PictureList& out) {
  Add(out, "screen\\loading", "screen/loading/0001.jpg", [](cairo_t* cr, int w, int h) { Loading(cr, w, h); });
  Add(out, "screen\\title\\pic", "screen/title/pic.jpg", [](cairo_t* cr, int w, int h) { TitlePicture(cr, w, h); });
  Add(out, "screen\\title\\title", "screen/title/title.png", [](cairo_t* cr, int w, int h) { TitleLogo(cr, w, h); });
  Add(out, "screen\\title\\item1", "screen/title/item1.png", [](cairo_t* cr, int, int) {
    MenuText(cr, "PRESS SHOT BUTTON", 10, 22, 16);
  });
  Add(out, "screen\\title\\item2", "screen/title/item2.png", [](cairo_t* cr, int w, int h) { MainMenu(cr, w, h); });
  Add(out, "screen\\title\\item3", "screen/title/item3.png", [](cairo_t* cr, int, int) {
    MenuText(cr, "SELECT DIFFICULTY", 10, 28, 20);
  });
  for (const char* c : {"w168", "w218", "w278", "w338"}) {
    std::string set = std::string("screen\\cursor\\") + c;
    Add(out, set.c_str(), std::string("screen/cursor/") + c + ".png",
        [](cairo_t* cr, int w, int h) { Cursor(cr, w, h); });
  }
  Add(out, "screen\\playing\\life", "screen/playing/life.png", [](cairo_t* cr, int w, int h) { BossLabel(cr, w, h); });
  Add(out, "screen\\playing\\hp_gage", "screen/playing/hp_gage.png",
      [](cairo_t* cr, int w, int h) { BarFrame(cr, w, h, Hex(0xffd0d8)); });
  Add(out, "screen\\playing\\hp_gage_memori", "screen/playing/hp_gage_memori.png",
      [](cairo_t* cr, int w, int h) { Tick(cr, w, h); });
  Add(out, "screen\\playing\\gage", "screen/playing/gage.png",
      [](cairo_t* cr, int w, int h) { BarFrame(cr, w, h, Hex(0xfff0b0)); });
  Add(out, "screen\\playing\\msg1", "screen/playing/msg1.png",
      [](cairo_t* cr, int w, int h) { TalkWindow(cr, w, h, true, "LISE", Hex(0x6ad8ff)); });
  Add(out, "screen\\playing\\msg2_josh", "screen/playing/msg2_josh.png",
      [](cairo_t* cr, int w, int h) { TalkWindow(cr, w, h, false, "GARROD", Hex(0x7affc8)); });
  Add(out, "screen\\playing\\msg2_lobe", "screen/playing/msg2_lobe.png",
      [](cairo_t* cr, int w, int h) { TalkWindow(cr, w, h, false, "VESNA", Hex(0xff4a7a)); });
  Add(out, "screen\\playing\\msg2_un", "screen/playing/msg2_un.png",
      [](cairo_t* cr, int w, int h) { TalkWindow(cr, w, h, false, "???", Hex(0xa08ab0)); });
  Add(out, "screen\\playing\\main\\0000", "screen/playing/main/0000.png", [](cairo_t* cr, int, int h) {
    LeftPanel(cr, 0, h, kThemes[0], 7);
    RightPanel(cr, 520, h, kThemes[0], 8);
  });
  const char* stems[4] = {"0001", "0002", "0003", "ex"};
  for (int i = 0; i < 4; ++i) {
    const Theme& t = kThemes[i + 1];
    Add(out, "screen\\playing\\main\\l", std::string("screen/playing/main/") + stems[i] + "_l.jpg",
        [=, &t](cairo_t* cr, int, int h) { LeftPanel(cr, 0, h, t, 20 + i); }, 92);
    Add(out, "screen\\playing\\main\\r", std::string("screen/playing/main/") + stems[i] + "_r.jpg",
        [=, &t](cairo_t* cr, int, int h) { RightPanel(cr, 0, h, t, 30 + i); }, 92);
  }
  Add(out, "screen\\gameover\\base", "screen/gameover/base.png",
      [](cairo_t* cr, int w, int h) { GameOverBase(cr, w, h); });
  Add(out, "screen\\gameover\\failed", "screen/gameover/failed.png", [](cairo_t* cr, int w, int h) {
    BigWord(cr, w, h, "GAME OVER", 54, Hex(0xffffff), Hex(0xff4a6a));
  });
  Add(out, "screen\\gameover\\continue", "screen/gameover/continue.png", [](cairo_t* cr, int w, int h) {
    BigWord(cr, w, h, "CONTINUE?", 40, Hex(0xffffff), Hex(0x8ad0ff));
  });
  Add(out, "screen\\gameover\\yn", "screen/gameover/yn.png", [](cairo_t* cr, int w, int h) {
    MenuText(cr, "YES", 30, h / 2.0 + 9, 24);
    MenuText(cr, "NO", w - 80, h / 2.0 + 9, 24);
  });
  Add(out, "kelvorn", "kelvorn/0001.jpg", [](cairo_t* cr, int w, int h) { UnlockNotice(cr, w, h); });
  Add(out, "icon", "icon.png", [](cairo_t* cr, int w, int h) {
    cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0 - 1, 0, kTau);
    FillRadial(cr, w / 2.0, h / 2.0 - 8, w / 2.0, Hex(0x3a5a9a), Hex(0x0a1430));
    CharaPose pose;
    pose.flap = 0.25;
    DrawChara(cr, w / 2.0, h / 2.0 + 4, 0.62, kHeroineLook, pose);
  });
}

void AddCardPictures(PictureList& out) {
  for (int k = 1; k <= 9; ++k) {
    Add(out, "staffroll", Num("staffroll/%04d.jpg", k), [=](cairo_t* cr, int w, int h) { StaffCard(cr, w, h, k); });
  }
}

}  // namespace gen
