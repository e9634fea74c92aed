/*
 * Cel-shading helpers for the picture generator. The path builders (tapered strokes, limbs,
 * leaves, ellipses, feather vanes) add closed sub-paths without filling them. The painters then
 * colour a part in up to three ways: a base tone with a shade band on the side away from a fixed
 * light direction, a gloss crescent on the lit side, or a full eye. CelPaint consumes the current
 * path, while CelFill and CelGloss call a shape callback as often as they need. A pixel-level ink
 * pass adds a rim and a dark outline to a finished surface, and Inked joins the two stages by
 * drawing offscreen at k times the resolution, inking, averaging down and painting back.
 */
#include "figure_parts.h"

#include <algorithm>
#include <vector>

namespace gen {

namespace {

// The part less itself moved `d` pixels towards the light: a band along the lower right.
void AwayFromLight(cairo_t* cr, cairo_path_t* path, double d) {
  // The result is the huge rectangle plus a shifted copy of the part under the even-odd rule, so
  // filling inside a clip to the part covers only the part less its shifted copy.
  cairo_new_path(cr);
  cairo_rectangle(cr, -4096, -4096, 8192, 8192);
  cairo_save(cr);
  // The translation is inside save/restore, so only the appended copy moves. The fill rule set
  // below stays in force until the caller restores.
  cairo_translate(cr, kLightX * d * 1.6, kLightY * d * 1.5);
  cairo_append_path(cr, path);
  cairo_restore(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
}

}  // namespace

void FadeRect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double x0, double y0,
              double a0, double x1, double y1, double a1) {
  cairo_rectangle(cr, x, y, w, h);
  // Alpha runs from a0 at (x0,y0) to a1 at (x1,y1) and is held at the end values beyond them,
  // while the rectangle only limits where paint lands.
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a0);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, a1);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Outlines a cubic Bezier a-b-c-d as a closed band whose width runs linearly from w0 to w1, plus a
// sin(pi t) bulge that peaks mid-curve. For example, w0=4, w1=2, bulge=2 gives a half width at
// t=0.5 of 0.5*(4-1+2)=2.5.
void Tapered(cairo_t* cr, Pt a, Pt b, Pt c, Pt d, double w0, double w1, double bulge, bool caps) {
  constexpr int kSteps = 24;
  Pt left[kSteps + 1], right[kSteps + 1];
  double startAngle = 0, endAngle = 0;
  for (int i = 0; i <= kSteps; ++i) {
    double t = i / double(kSteps);
    Pt p = Bezier(a, b, c, d, t);
    // The tangent comes from a finite difference of ±0.01 in t, clamped to [0,1], so the ends use
    // one-sided differences.
    Pt q = Bezier(a, b, c, d, std::min(1.0, t + 0.01));
    Pt o = Bezier(a, b, c, d, std::max(0.0, t - 0.01));
    double tx = q.x - o.x, ty = q.y - o.y, len = std::max(1e-9, std::hypot(tx, ty));
    double half = 0.5 * (w0 + (w1 - w0) * t + bulge * std::sin(kPi * t));
    // A negative bulge could make the width negative, so it is held at zero and the two sides meet
    // on the curve.
    half = std::max(0.0, half);
    Pt n = {-ty / len, tx / len};
    left[i] = {p.x + n.x * half, p.y + n.y * half};
    right[i] = {p.x - n.x * half, p.y - n.y * half};
    if (i == 0) startAngle = std::atan2(ty, tx);
    if (i == kSteps) endAngle = std::atan2(ty, tx);
  }
  // A new sub-path lets several strokes pile up in one path before a single fill.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, left[0].x, left[0].y);
  for (int i = 1; i <= kSteps; ++i) cairo_line_to(cr, left[i].x, left[i].y);
  if (caps && w1 > 0) {
    // Turning negatively from the left edge to the right edge rounds off the far end around d. The
    // start cap at 295 closes the loop back to the left side the same way.
    cairo_arc_negative(cr, d.x, d.y, w1 / 2, endAngle + kPi / 2, endAngle - kPi / 2);
  }
  for (int i = kSteps; i >= 0; --i) cairo_line_to(cr, right[i].x, right[i].y);
  if (caps && w0 > 0) {
    cairo_arc_negative(cr, a.x, a.y, w0 / 2, startAngle - kPi / 2, startAngle - 3 * kPi / 2);
  }
  cairo_close_path(cr);
}

// Fills the current path with the base tone, then a shade band `shift` wide away from the light,
// then a narrower rim band. For example, shift 5 gives a rim distance of clamp(1.1,0.8,1.8)=1.1,
// and shift 10 gives 1.8. The path is cleared on return.
void CelPaint(cairo_t* cr, const Tone& tone, double shift, double alpha, bool outline, Rgb ink) {
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (outline) {
    cairo_set_line_width(cr, 2.0);
    SetColor(cr, ink, alpha);
    // The outline is stroked before the fill, so the fill covers its inner half and only the outer
    // 1 px shows.
    cairo_stroke_preserve(cr);
  }
  // Base, shade and rim go into a group so a translucent part stays one flat layer.
  cairo_push_group(cr);
  SetColor(cr, tone.base);
  cairo_fill(cr);
  // cairo_fill cleared the path, so the copy is appended again to clip the two bands to the part.
  cairo_append_path(cr, path);
  cairo_clip(cr);
  AwayFromLight(cr, path, shift);
  SetColor(cr, tone.shade);
  cairo_fill(cr);
  AwayFromLight(cr, path, std::clamp(shift * 0.22, 0.8, 1.8));
  SetColor(cr, tone.rim, 0.85);
  cairo_fill(cr);
  cairo_pop_group_to_source(cr);
  // Painting the group once with alpha keeps overlapping base, shade and rim from stacking their
  // transparency.
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_path_destroy(path);
}

void Feather(cairo_t* cr, Pt root, double angle, double length, double width, const Tone& tone) {
  double ca = std::cos(angle), sa = std::sin(angle);
  // Maps (along, across) in the feather's own frame, rotated by `angle` about `root`, to canvas
  // coordinates.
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
  // CelPaint consumes the vane's path, so the shaft below starts a path of its own.
  CelPaint(cr, tone, width * 0.35);
  Pt s0 = at(length * 0.05, 0), s1 = at(length * 0.8, width * 0.05);
  cairo_move_to(cr, s0.x, s0.y);
  cairo_line_to(cr, s1.x, s1.y);
  SetColor(cr, tone.shade, 0.7);
  cairo_set_line_width(cr, std::max(0.6, width * 0.08));
  cairo_stroke(cr);
}

// Outlines a chain of n joints as one capsule. Each side is offset by the joint's radius along
// that joint's normal, with a half circle around the last and first joints. n must be at least 1.
void LimbPath(cairo_t* cr, const Joint* j, int n) {
  // Normal at each joint from its neighbours, so the sides bend smoothly at a knee or elbow.
  std::vector<double> nx(n), ny(n);
  for (int i = 0; i < n; ++i) {
    const Joint& a = j[std::max(0, i - 1)];
    const Joint& b = j[std::min(n - 1, i + 1)];
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // When coincident joints leave no direction, the normal falls back to (-1,0), which avoids
    // dividing by zero.
    if (len < 1e-9) len = 1, dx = 0, dy = 1;
    nx[i] = -dy / len;
    ny[i] = dx / len;
  }
  cairo_new_sub_path(cr);
  // After cairo_new_sub_path the first line_to acts as a move_to.
  for (int i = 0; i < n; ++i) cairo_line_to(cr, j[i].x + nx[i] * j[i].r, j[i].y + ny[i] * j[i].r);
  double aEnd = std::atan2(ny[n - 1], nx[n - 1]);
  cairo_arc_negative(cr, j[n - 1].x, j[n - 1].y, j[n - 1].r, aEnd, aEnd - kPi);
  for (int i = n - 1; i >= 0; --i)
    cairo_line_to(cr, j[i].x - nx[i] * j[i].r, j[i].y - ny[i] * j[i].r);
  double aStart = std::atan2(ny[0], nx[0]);
  cairo_arc_negative(cr, j[0].x, j[0].y, j[0].r, aStart + kPi, aStart);
  cairo_close_path(cr);
}

// A leaf from the origin to its tip at (len, bend) in the current user space. The caller places it
// by translating and rotating first, and `bend` curves the tip and both edges together.
void LeafPath(cairo_t* cr, double len, double wid, double bend) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, len * 0.3, -wid + bend * 0.5, len * 0.75, -wid * 0.8 + bend, len, bend);
  cairo_curve_to(cr, len * 0.8, wid * 0.6 + bend, len * 0.3, wid * 0.7 + bend * 0.5, 0, 0);
  cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double x, double y, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // The scale is undone by restore before any stroke, so only the path is stretched and later line
  // widths are not.
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, kTau);
  cairo_restore(cr);
}

// The direction of the light (up and to the left on screen) in the current user space, scaled
// to `len` user units.
static void TowardLight(cairo_t* cr, double len, double* dx, double* dy) {
  double x = kLightX, y = kLightY;
  // Converting through the current transform keeps the band pointing up-left on screen even when
  // the user space is rotated or scaled.
  cairo_device_to_user_distance(cr, &x, &y);
  double l = std::hypot(x, y);
  *dx = x / l * len;
  *dy = y / l * len;
}

// Fills the whole shape with the shade, then refills a copy moved `band` toward the light with the
// base, clipped to the shape. Only the strip on the side away from the light keeps the shade.
// `shape` is called up to three times, so it must rebuild the same path each time.
void CelFill(cairo_t* cr, const Shape& shape, Tone tone, double band, Rgb ink, double line) {
  cairo_save(cr);
  cairo_new_path(cr);
  shape(cr);
  SetColor(cr, tone.shade);
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  double dx, dy;
  TowardLight(cr, band, &dx, &dy);
  cairo_translate(cr, dx, dy);
  shape(cr);
  SetColor(cr, tone.base);
  cairo_fill(cr);
  cairo_restore(cr);
  if (line > 0) {
    cairo_save(cr);
    // The outline is stroked after the restore, so it is neither clipped to the shape nor offset.
    shape(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, line);
    SetColor(cr, ink, 0.85);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

void CelGloss(cairo_t* cr, const Shape& shape, Rgb light, double alpha, double offset) {
  cairo_save(cr);
  cairo_new_path(cr);
  shape(cr);
  cairo_clip(cr);
  double dx, dy;
  TowardLight(cr, offset, &dx, &dy);
  // The shape plus a copy moved away from the light, under even-odd, clipped to the shape, leave a
  // crescent on its lit edge.
  shape(cr);
  cairo_translate(cr, -dx, -dy);
  shape(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  SetColor(cr, light, alpha);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawEye(cairo_t* cr, double x, double y, double w, double h, double open, bool happy,
             int side, const EyeLook& look, double lookX) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // A closed or happy eye is a single curved line. With y pointing down, the happy bow of -1
  // arches upward, while a closed eye sags downward.
  if (happy || open < 0.1) {
    double bow = happy ? -1 : 1;
    cairo_move_to(cr, x - w * 0.5, y);
    cairo_curve_to(cr, x - w * 0.2, y + bow * h * 0.35, x + w * 0.2, y + bow * h * 0.35,
                   x + w * 0.5, y);
    SetColor(cr, look.lash);
    cairo_set_line_width(cr, h * 0.2);
    cairo_stroke(cr);
    cairo_restore(cr);
    return;
  }
  // An open value above 1 makes the white taller than h, as in a surprised face.
  double ry = h * 0.5 * open;
  cairo_save(cr);
  EllipsePath(cr, x, y, w * 0.5, ry);
  // The clip keeps the iris, pupil, highlights and lid shadow inside the white until the inner
  // restore at 477.
  cairo_clip_preserve(cr);
  SetColor(cr, look.white);
  cairo_fill(cr);
  double ix = x + lookX * w * 0.18, iy = y + h * 0.06;
  EllipsePath(cr, ix, iy, w * 0.34, h * 0.44);
  FillVertical(cr, iy - h * 0.44, iy + h * 0.44, Scale(look.iris, 0.4), Lighten(look.iris, 0.35));
  EllipsePath(cr, ix, iy + h * 0.02, w * 0.15, h * 0.2);
  SetColor(cr, Scale(look.iris, 0.15));
  cairo_fill(cr);
  EllipsePath(cr, ix - w * 0.12, iy - h * 0.16, w * 0.11, h * 0.1);
  SetColor(cr, {1, 1, 1});
  cairo_fill(cr);
  // A small second catch-light low on the far side of the iris, and the lid's shadow.
  EllipsePath(cr, ix + w * 0.13, iy + h * 0.2, w * 0.05, h * 0.045);
  SetColor(cr, {1, 1, 1}, 0.8);
  cairo_fill(cr);
  // The lid shadow starts at alpha 0.35 on the top of the white and fades out by 0.6 of the way
  // down to its middle.
  FadeRect(cr, x - w, y - ry, 2 * w, ry, look.lash, 0, y - ry, 0.35, 0, y - ry * 0.4, 0.0);
  cairo_restore(cr);
  // The lower lid: a short line under the outer half.
  cairo_move_to(cr, x + side * w * 0.05, y + ry * 0.95);
  cairo_curve_to(cr, x + side * w * 0.25, y + ry * 1.02, x + side * w * 0.4, y + ry * 0.9,
                 x + side * w * 0.5, y + ry * 0.7);
  SetColor(cr, look.lash, 0.6);
  cairo_set_line_width(cr, h * 0.07);
  cairo_stroke(cr);
  // Upper lashes, heavier toward the outer corner.
  double top = y - ry;
  cairo_move_to(cr, x - side * w * 0.55, y - ry * 0.3);
  cairo_curve_to(cr, x - side * w * 0.3, top - h * 0.08, x + side * w * 0.3, top - h * 0.1,
                 x + side * w * 0.62, top + h * 0.12);
  SetColor(cr, look.lash);
  cairo_set_line_width(cr, h * 0.2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Rewrites rows y0 to y1 (clamped to the surface) with f(x, y, colour). The colour is unpacked
// from the stored bytes, and every written pixel gets alpha 255.
void ShadePixels(cairo_t* cr, int y0, int y1, const std::function<Rgb(int, int, Rgb)>& f) {
  cairo_surface_t* s = cairo_get_target(cr);
  cairo_surface_flush(s);
  Pixels px(s);
  for (int y = std::max(0, y0); y < std::min(px.h, y1); ++y) {
    uint32_t* row = px.Row(y);
    for (int x = 0; x < px.w; ++x) {
      uint32_t v = row[x];
      Rgb c = f(x, y, {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0});
      row[x] = PackOpaque(c.r, c.g, c.b);
    }
  }
  // Cairo requires flush before direct pixel access and mark_dirty after it, or its cached state
  // can go stale.
  cairo_surface_mark_dirty(s);
}

// -------------------------------------------------------------------------- ink pass

// Averages each block of k x k pixels of `big` into one pixel of `small` (premultiplied, so the
// average is right at the anti-aliased edges).
static void Reduce(cairo_surface_t* big, cairo_surface_t* small, int k) {
  cairo_surface_flush(big);
  cairo_surface_flush(small);
  Pixels b(big), s(small);
  for (int y = 0; y < s.h; ++y) {
    uint32_t* out = s.Row(y);
    for (int x = 0; x < s.w; ++x) {
      uint32_t sum[4] = {0, 0, 0, 0};
      for (int yy = 0; yy < k; ++yy) {
        // `big` must be at least k times the size of `small` in each direction, since rows y*k to
        // y*k+k-1 are read with no bounds check.
        const uint32_t* in = b.Row(y * k + yy) + x * k;
        for (int xx = 0; xx < k; ++xx) {
          for (int c = 0; c < 4; ++c) sum[c] += (in[xx] >> (8 * c)) & 255u;
        }
      }
      uint32_t v = 0;
      // Adding k*k/2 rounds to nearest. For example, with k=3 a channel sum of 1000 gives
      // (1000+4)/9=111.
      for (int c = 0; c < 4; ++c) v |= ((sum[c] + k * k / 2) / (k * k)) << (8 * c);
      out[x] = v;
    }
  }
  cairo_surface_mark_dirty(small);
}

void OutlineAndRim(cairo_surface_t* s, const Ink& ink) {
  cairo_surface_flush(s);
  Pixels p(s);
  const int w = p.w, h = p.h, t = std::max(1, ink.thickness);
  std::vector<unsigned char> solid(w * h), grown;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) solid[y * w + x] = (p.Row(y)[x] >> 24) >= 128;
  auto at = [&](const std::vector<unsigned char>& m, int x, int y) {
    // Pixels outside the surface count as open, so solid pixels on the right or bottom edge get
    // the rim.
    return x >= 0 && y >= 0 && x < w && y < h && m[y * w + x];
  };
  // Rim: solid pixels whose neighbour away from the light (to the right, and down-right) is
  // open.
  for (int y = 0; y < h; ++y) {
    uint32_t* row = p.Row(y);
    for (int x = 0; x < w; ++x) {
      if (!solid[y * w + x] || (at(solid, x + t, y) && at(solid, x + t, y + t))) continue;
      double a = (row[x] >> 24) / 255.0, k = ink.rimAlpha;
      auto mix = [&](int shift, double c) {
        double v = ((row[x] >> shift) & 255u) / 255.0;
        // The rim colour is scaled by the pixel's alpha to stay premultiplied, then mixed in at
        // rimAlpha. Alpha itself is kept.
        return static_cast<uint32_t>(std::clamp((v * (1 - k) + c * a * k) * 255.0 + 0.5, 0.0, 255.0));
      };
      row[x] = (row[x] & 0xFF000000u) | (mix(16, ink.rim.r) << 16) | (mix(8, ink.rim.g) << 8) |
               mix(0, ink.rim.b);
    }
  }
  // Outline: open pixels within t of a solid one, dark colour under what is there.
  grown = solid;
  // Each pass grows the mask by one pixel in all eight directions, so t passes cover a square of
  // radius t around every solid pixel.
  for (int pass = 0; pass < t; ++pass) {
    std::vector<unsigned char> next = grown;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (grown[y * w + x]) continue;
        // The break leaves only the dx loop, and the dy condition stops the search once the pixel
        // is marked.
        for (int dy = -1; dy <= 1 && !next[y * w + x]; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (at(grown, x + dx, y + dy)) {
              next[y * w + x] = 1;
              break;
            }
      }
    grown.swap(next);
  }
  for (int y = 0; y < h; ++y) {
    uint32_t* row = p.Row(y);
    for (int x = 0; x < w; ++x) {
      if (!grown[y * w + x] || solid[y * w + x]) continue;
      double a = (row[x] >> 24) / 255.0;
      auto under = [&](int shift, double c) {
        double v = ((row[x] >> shift) & 255u) / 255.0;
        // The outline goes under what is there (colour + ink*(1-a)) and becomes opaque. A fully
        // empty pixel therefore gets the plain ink, while a soft fringe keeps its own colour on
        // top.
        return static_cast<uint32_t>(std::clamp((v + c * (1 - a)) * 255.0 + 0.5, 0.0, 255.0));
      };
      row[x] = 0xFF000000u | (under(16, ink.outline.r) << 16) | (under(8, ink.outline.g) << 8) |
               under(0, ink.outline.b);
    }
  }
  cairo_surface_mark_dirty(s);
}

// The machines' pass (enemies, bosses, the heroine's pods): the whole target, a 1 px outline in
// their near-black ink and a gentler rim than the figures'.
void OutlineAndRim(cairo_t* cr, Rgb rim) {
  // The outline thickness is left at Ink's default.
  Ink ink;
  ink.outline = Hex(0x0a0810);
  ink.rim = rim;
  ink.rimAlpha = 0.45;
  OutlineAndRim(cairo_get_target(cr), ink);
}

// Draws `draw` over the user-space box x0..x1, y0..y1 on an offscreen surface, inks it and paints
// the result onto cr at whole device pixels. Anything drawn outside the padded device box is lost.
void Inked(cairo_t* cr, double x0, double y0, double x1, double y1, const Ink& ink,
           const std::function<void(cairo_t*)>& draw) {
  double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
  double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
  for (int i = 0; i < 4; ++i) {
    cairo_user_to_device(cr, &xs[i], &ys[i]);
    lo[0] = std::min(lo[0], xs[i]);
    lo[1] = std::min(lo[1], ys[i]);
    hi[0] = std::max(hi[0], xs[i]);
    hi[1] = std::max(hi[1], ys[i]);
  }
  const int k = std::max(1, ink.superSample);
  const bool fine = ink.fine > 0 && k > 1;
  // The padding leaves room for the outline to grow outward. For example, fine=0.6 gives
  // ceil(0.6)+1=2 pixels.
  const int pad = (fine ? static_cast<int>(std::ceil(ink.fine)) : ink.thickness) + 1;
  int dx0 = static_cast<int>(std::floor(lo[0])) - pad, dy0 = static_cast<int>(std::floor(lo[1])) - pad;
  int w = static_cast<int>(std::ceil(hi[0])) + pad - dx0, h = static_cast<int>(std::ceil(hi[1])) + pad - dy0;
  if (w <= 0 || h <= 0) return;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  cairo_surface_t* big = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w * k, h * k);
  cairo_t* bc = cairo_create(big);
  cairo_scale(bc, k, k);
  cairo_translate(bc, -dx0, -dy0);
  // Scale, then offset, then the caller's matrix, so `draw` works in cr's own user space while one
  // device pixel covers k by k offscreen pixels.
  cairo_transform(bc, &m);
  cairo_set_line_join(bc, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(bc, CAIRO_LINE_CAP_ROUND);
  draw(bc);
  cairo_destroy(bc);
  if (fine) {
    Ink large = ink;
    // With `fine`, the ink runs at full resolution in big pixels and is then averaged, so thin
    // outlines come out anti-aliased. For example, fine 0.6 at k=4 gives lround(2.4)=2 big pixels,
    // or half a device pixel.
    large.thickness = std::max(1, static_cast<int>(std::lround(ink.fine * k)));
    OutlineAndRim(big, large);
  }
  cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  Reduce(big, small, k);
  cairo_surface_destroy(big);
  if (!fine) OutlineAndRim(small, ink);
  cairo_save(cr);
  // The result is already in device pixels, so it is painted with the identity matrix at the box's
  // device origin.
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, small, dx0, dy0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(small);
}

}  // namespace gen
