// The desktop icon (menus, launchers, the window): the heroine's face over a sky disc with
// a pair of wings, drawn from the talk portrait so the icon always matches the game's art.
#include "desktop_icons.h"

#include "canvas.h"
#include "pictures.h"

namespace gen {

namespace {

// One wing as a fan of rounded feathers, root at (x, y), spreading to `dir` (-1 left, 1 right).
void IconWing(cairo_t* cr, double x, double y, double s, int dir) {
  for (int k = 4; k >= 0; --k) {
    double a = (-0.35 - 0.22 * k) * dir;  // radians from horizontal, fanning upwards
    double len = s * (0.42 - 0.04 * k);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, dir > 0 ? a : kPi + a);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -s * 0.035);
    cairo_curve_to(cr, len * 0.5, -s * 0.09, len * 0.9, -s * 0.06, len, 0);
    cairo_curve_to(cr, len * 0.9, s * 0.05, len * 0.5, s * 0.07, 0, s * 0.035);
    cairo_close_path(cr);
    FillVertical(cr, -s * 0.09, s * 0.07, Hex(0xffffff), Hex(0xc8d8f0));
    cairo_set_line_width(cr, s * 0.012);
    SetColor(cr, Hex(0x2a3450));
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

}  // namespace

void DrawDesktopIcon(cairo_t* cr, int size) {
  const double s = size;
  const double c = s / 2.0;
  // Sky disc with a soft rim.
  cairo_new_path(cr);
  cairo_arc(cr, c, c, s * 0.47, 0, kTau);
  FillRadial(cr, c - s * 0.12, c - s * 0.16, s * 0.6, Hex(0x8fd0ff), Hex(0x1a3c8a));
  cairo_new_path(cr);
  cairo_arc(cr, c, c, s * 0.47, 0, kTau);
  cairo_set_line_width(cr, s * 0.025);
  SetColor(cr, Hex(0x0e1a3c));
  cairo_stroke(cr);

  IconWing(cr, c - s * 0.08, c + s * 0.2, s, -1);
  IconWing(cr, c + s * 0.08, c + s * 0.2, s, 1);

  // The heroine's smiling portrait: its head fills the middle of the disc, the bust is cut by
  // the disc's edge.
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, c, c, s * 0.47 - s * 0.0125, 0, kTau);
  cairo_clip(cr);
  const double scale = s / 62.0 * 0.6;
  DrawBust(cr, 0, "0102", c, s * 0.06, scale, s);
  cairo_restore(cr);
}

}  // namespace gen
