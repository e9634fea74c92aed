// The two bitmap-font sheets: 16 x 6 cells, characters 32..127. The text routine draws the
// characters '#'..'/' from the cells two places earlier, so those cells hold their glyphs;
// cell 1 keeps '!' (used by the game's texts, '#' is not).
#include "canvas.h"
#include "pictures.h"

namespace gen {

// The character whose glyph sits in a cell.
static char CellGlyph(int cell) {
  if (cell == 1) return '!';
  if (cell >= 2 && cell <= 13) return static_cast<char>(cell + 34);  // '$'..'/'
  if (cell == 14) return '"';
  if (cell == 15) return '#';
  return static_cast<char>(cell + 32);
}

// The multiplication sign the chain pop-ups show for '*' ("*2*5" reads as x2x5): two bars
// crossed at the height of the middle of a digit.
static void TimesPath(cairo_t* cr, double cx, double cy, double size) {
  double arm = size * 0.28, half = size * 0.08;
  for (int k = 0; k < 2; ++k) {
    double a = kPi / 4 + k * kPi / 2, c = std::cos(a), s = std::sin(a);
    double pts[8];
    const double ends[4][2] = {{-arm, -half}, {arm, -half}, {arm, half}, {-arm, half}};
    for (int i = 0; i < 4; ++i) {
      pts[2 * i] = cx + ends[i][0] * c - ends[i][1] * s;
      pts[2 * i + 1] = cy + ends[i][0] * s + ends[i][1] * c;
    }
    Polygon(cr, pts, 4);
  }
}

// The small sheet is for reading (scores, counters): a condensed bold face, white on a dark
// rim. The large sheet is the game's display face for pop-ups and banners: the condensed
// bold leaning forward and stretched to the cell, filled like polished metal (bright sky
// above a hard horizon, a warm ground below), on a thick dark rim with a drop shadow.
static void DrawSheet(cairo_t* cr, int cellW, int cellH, double size, double baseline,
                      bool large) {
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(fo, large ? CAIRO_HINT_STYLE_NONE : CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_ON);
  cairo_set_font_options(cr, fo);
  cairo_font_options_destroy(fo);
  cairo_select_font_face(cr, large ? "DejaVu Sans Condensed" : "DejaVu Sans Mono",
                         CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  if (large) {
    // Narrow and leaning forward: x' = 0.86 x - 0.18 y.
    cairo_matrix_t m = {size * 0.86, 0, -size * 0.18, size, 0, 0};
    cairo_set_font_matrix(cr, &m);
  } else {
    cairo_set_font_size(cr, size);
  }
  const double cap = size * 0.78;  // the height of a digit above the baseline
  for (int cell = 0; cell < 96; ++cell) {
    int cx = (cell % 16) * cellW, cy = (cell / 16) * cellH;
    cairo_save(cr);
    cairo_rectangle(cr, cx, cy, cellW, cellH);
    cairo_clip(cr);
    if (cell == 95) {  // DEL: a small diamond marker
      double mx = cx + cellW / 2.0, my = cy + baseline - size * 0.35;
      double r = size * 0.25;
      double pts[] = {mx, my - r, mx + r, my, mx, my + r, mx - r, my};
      Polygon(cr, pts, 4);
      SetColor(cr, {1, 1, 1});
      cairo_fill(cr);
      cairo_restore(cr);
      continue;
    }
    char text[2] = {CellGlyph(cell), 0};
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    // Centred on its ink, so narrow glyphs do not drift left in a fixed advance.
    double x = cx + (cellW - e.width) / 2.0 - e.x_bearing;
    double y = cy + baseline;
    if (text[0] == '*') {
      TimesPath(cr, cx + cellW / 2.0, y - size * 0.36, size);
    } else if (text[0] == '-' && large) {
      // The condensed face's hyphen is a stub; the display face wants a full dash, leaning
      // with the rest.
      double my = y - size * 0.36, half = size * 0.075, mx = cx + cellW / 2.0;
      double pts[] = {mx - 4.2 + half * 0.4, my - half, mx + 4.2 + half * 0.4, my - half,
                      mx + 4.2 - half * 0.4, my + half, mx - 4.2 - half * 0.4, my + half};
      Polygon(cr, pts, 4);
    } else {
      cairo_move_to(cr, large ? x : std::round(x), y);
      cairo_text_path(cr, text);
    }
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (large) {
      // Drop shadow to the lower right, then the rim.
      cairo_save(cr);
      cairo_translate(cr, 1.5, 1.5);
      cairo_new_path(cr);
      cairo_append_path(cr, path);
      cairo_set_line_width(cr, 3.4);
      SetColor(cr, Hex(0x000000), 0.6);
      cairo_stroke_preserve(cr);
      cairo_fill(cr);
      cairo_restore(cr);
      cairo_new_path(cr);
      cairo_append_path(cr, path);
    }
    // Dark rim so the glyph reads on any background and under any tint.
    cairo_set_line_width(cr, large ? 3.4 : 2.0);
    SetColor(cr, Hex(0x0a0c18), large ? 1.0 : 0.85);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    if (large) {
      double top = y - cap, mid = y - cap * 0.48;
      cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, y);
      const double k = (mid - top) / (y - top);
      cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
      cairo_pattern_add_color_stop_rgb(p, k - 0.02, 0.78, 0.86, 1.0);
      cairo_pattern_add_color_stop_rgb(p, k, 0.42, 0.5, 0.72);
      cairo_pattern_add_color_stop_rgb(p, k + 0.06, 0.95, 0.86, 0.7);
      cairo_pattern_add_color_stop_rgb(p, 1, 1, 0.97, 0.9);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
      // A thin inner line where the upper edge catches the light.
      cairo_append_path(cr, path);
      cairo_clip(cr);
      cairo_rectangle(cr, cx, top - 1, cellW, 2);
      SetColor(cr, {1, 1, 1}, 0.7);
      cairo_fill(cr);
    } else {
      // White fading to a cool steel at the foot, so long numbers read as one engraved row.
      FillVertical(cr, y - cap, y, Hex(0xffffff), Hex(0xb8cce8));
    }
    cairo_path_destroy(path);
    cairo_restore(cr);
  }
}

void AddFontPictures(PictureList& out) {
  Add(out, "sprite\\char_08x15", "sprite/char_08x15.png",
      [](cairo_t* cr, int, int) { DrawSheet(cr, 8, 15, 13.0, 11.0, false); });
  Add(out, "sprite\\char_15x28", "sprite/char_15x28.png",
      [](cairo_t* cr, int, int) { DrawSheet(cr, 15, 28, 24.0, 21.0, true); });
}

}  // namespace gen
