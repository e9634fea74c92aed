/*
 * Cel-shading helpers: they build tapered strokes along cubic curves, paint a path as flat base
 * colour with shade and rim bands on the side away from the light, and build feathers from the
 * two. CelPaint uses the current path, so the caller builds the outline first; CelPaint leaves no
 * path behind. AwayFromLight only builds an even-odd path, which CelPaint fills while it is
 * clipped to the part.
 */
#include "cel.h"

#include <algorithm>

namespace gen {

namespace {

// Cubic Bernstein form: t 0 gives a and t 1 gives d.
Pt Bezier(Pt a, Pt b, Pt c, Pt d, double t) {
  double u = 1 - t;
  return {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
          u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
}

// The part less itself moved `d` pixels towards the light: a band along the lower right.
void AwayFromLight(cairo_t* cr, cairo_path_t* path, double d) {
  // A huge rectangle plus the part shifted by (−d, −1.2d) under the even-odd rule covers
  // everything except the shifted copy. Clipped to the part, that leaves a band d wide on the
  // lower right. The fill rule stays set until the caller restores.
  cairo_new_path(cr);
  cairo_rectangle(cr, -4096, -4096, 8192, 8192);
  cairo_save(cr);
  cairo_translate(cr, -d, -d * 1.2);
  cairo_append_path(cr, path);
  cairo_restore(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
}

}  // namespace

void FadeRect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double x0, double y0,
              double a0, double x1, double y1, double a1) {
  cairo_rectangle(cr, x, y, w, h);
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a0);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, a1);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Samples 25 points along the curve. Each tangent is a difference taken 0.01 either side of t,
// clamped at the ends, and len has a floor so that coinciding control points cannot divide by
// zero. The half-width goes linearly from w0 to w1, plus a sine bulge that peaks at mid-curve:
// with w0 4, w1 0 and bulge 2, it is 2 at t 0.5. The caps are half circles, turned from one side
// of the stroke to the other.
void Tapered(cairo_t* cr, Pt a, Pt b, Pt c, Pt d, double w0, double w1, double bulge, bool caps) {
  constexpr int kSteps = 24;
  Pt left[kSteps + 1], right[kSteps + 1];
  double startAngle = 0, endAngle = 0;
  for (int i = 0; i <= kSteps; ++i) {
    double t = i / double(kSteps);
    Pt p = Bezier(a, b, c, d, t);
    Pt q = Bezier(a, b, c, d, std::min(1.0, t + 0.01));
    Pt o = Bezier(a, b, c, d, std::max(0.0, t - 0.01));
    double tx = q.x - o.x, ty = q.y - o.y, len = std::max(1e-9, std::hypot(tx, ty));
    double half = 0.5 * (w0 + (w1 - w0) * t + bulge * std::sin(kPi * t));
    half = std::max(0.0, half);
    Pt n = {-ty / len, tx / len};
    left[i] = {p.x + n.x * half, p.y + n.y * half};
    right[i] = {p.x - n.x * half, p.y - n.y * half};
    if (i == 0) startAngle = std::atan2(ty, tx);
    if (i == kSteps) endAngle = std::atan2(ty, tx);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, left[0].x, left[0].y);
  for (int i = 1; i <= kSteps; ++i) cairo_line_to(cr, left[i].x, left[i].y);
  if (caps && w1 > 0) {
    cairo_arc_negative(cr, d.x, d.y, w1 / 2, endAngle + kPi / 2, endAngle - kPi / 2);
  }
  for (int i = kSteps; i >= 0; --i) cairo_line_to(cr, right[i].x, right[i].y);
  if (caps && w0 > 0) {
    cairo_arc_negative(cr, a.x, a.y, w0 / 2, startAngle - kPi / 2, startAngle - 3 * kPi / 2);
  }
  cairo_close_path(cr);
}

void CelPaint(cairo_t* cr, const Tone& tone, double shift, double alpha, bool outline) {
  // The path is copied because the stroke and each fill use it up.
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (outline) {
    cairo_set_line_width(cr, 2.0);
    SetColor(cr, kInk, alpha);
    cairo_stroke_preserve(cr);
  }
  // Base, shade and rim go into a group so a translucent part stays one flat layer.
  cairo_push_group(cr);
  SetColor(cr, tone.base);
  cairo_fill(cr);
  cairo_append_path(cr, path);
  cairo_clip(cr);
  // The shade band is as wide as shift.
  AwayFromLight(cr, path, shift);
  SetColor(cr, tone.shade);
  cairo_fill(cr);
  // The rim band is thinner and drawn over the shade: a shift of 5 gives 1.1, and a shift of 2
  // gives 0.44, which is raised to 0.8.
  AwayFromLight(cr, path, std::clamp(shift * 0.22, 0.8, 1.8));
  SetColor(cr, tone.rim, 0.85);
  cairo_fill(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_path_destroy(path);
}

void Feather(cairo_t* cr, Pt root, double angle, double length, double width, const Tone& tone) {
  double ca = std::cos(angle), sa = std::sin(angle);
  // Maps a point given along the feather and across it into picture coordinates, rotated by angle
  // about root.
  auto at = [&](double along, double across) {
    return Pt{root.x + ca * along - sa * across, root.y + sa * along + ca * across};
  };
  // Asymmetric vane: wider on the trailing side, a rounded-off point.
  Pt tip = at(length, 0);
  cairo_new_path(cr);
  Pt p0 = at(0, -width * 0.2);
  cairo_move_to(cr, p0.x, p0.y);
  Pt c1 = at(length * 0.3, -width * 0.45), c2 = at(length * 0.85, -width * 0.4);
  cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, tip.x, tip.y);
  Pt c3 = at(length * 0.9, width * 0.6), c4 = at(length * 0.35, width * 0.65), p1 = at(0, width * 0.25);
  cairo_curve_to(cr, c3.x, c3.y, c4.x, c4.y, p1.x, p1.y);
  cairo_close_path(cr);
  CelPaint(cr, tone, width * 0.35);
  // The shaft is built after CelPaint because CelPaint clears the path.
  Pt s0 = at(length * 0.05, 0), s1 = at(length * 0.8, width * 0.05);
  cairo_move_to(cr, s0.x, s0.y);
  cairo_line_to(cr, s1.x, s1.y);
  SetColor(cr, tone.shade, 0.7);
  cairo_set_line_width(cr, std::max(0.6, width * 0.08));
  cairo_stroke(cr);
}

}  // namespace gen
