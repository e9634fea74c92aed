/*
 * Shared drawing helpers: they set colours, draw radial glows, fill the current path with
 * gradients, build outlines, make seeded hash noise, set text, and write a surface to PNG or JPEG.
 * The fill helpers use up whatever path the caller last built, so the caller must build the
 * outline first and then call a fill. Glow and GlowEllipse both go through one radial falloff.
 * Noise draws its lattice values from Hash, and Fbm adds several Noise octaves together.
 */
#include "canvas.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
#include <vector>

namespace gen {

void SetColor(cairo_t* cr, Rgb c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

static void GlowImpl(cairo_t* cr, double x, double y, double r, Rgb c, double alpha, bool add) {
  if (r <= 0) return;
  cairo_save(cr);
  if (add) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(p, 0.0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.25, c.r, c.g, c.b, alpha * 0.6);
  cairo_pattern_add_color_stop_rgba(p, 0.6, c.r, c.g, c.b, alpha * 0.18);
  cairo_pattern_add_color_stop_rgba(p, 1.0, c.r, c.g, c.b, 0.0);
  cairo_set_source(cr, p);
  cairo_arc(cr, x, y, r, 0, kTau);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
  GlowImpl(cr, x, y, r, c, alpha, false);
}
void AddGlow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
  GlowImpl(cr, x, y, r, c, alpha, true);
}

// The glow is a unit circle in a frame scaled by rx and ry. A zero scale would leave the matrix
// singular, so a zero or negative radius draws nothing.
void GlowEllipse(cairo_t* cr, double x, double y, double rx, double ry, Rgb c, double alpha,
                 bool add) {
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  GlowImpl(cr, 0, 0, 1.0, c, alpha, add);
  cairo_restore(cr);
}

// The gradient runs along y only, so x does not matter. Cairo pads past y0 and y1 with the end
// colours. The fill uses up the current path.
void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void FillHorizontal(cairo_t* cr, double x0, double x1, Rgb left, Rgb right, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, left.r, left.g, left.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, right.r, right.g, right.b, alpha);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void FillRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, alpha);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// The new sub-path keeps the first corner arc from joining a line to an earlier point. The corners
// run clockwise from the top right.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
  cairo_close_path(cr);
}

// pts holds 2n doubles, and n must be at least 1.
void Polygon(cairo_t* cr, const double* pts, int n) {
  cairo_move_to(cr, pts[0], pts[1]);
  for (int i = 1; i < n; ++i) cairo_line_to(cr, pts[2 * i], pts[2 * i + 1]);
  cairo_close_path(cr);
}

// The outline goes down the given left half, then back up its mirror image, x' = 2·axis − x. With
// axis 10, a point at x 4 returns at x 16.
void SymmetricPolygon(cairo_t* cr, double axis, const double* pts, int n) {
  cairo_move_to(cr, pts[0], pts[1]);
  for (int i = 1; i < n; ++i) cairo_line_to(cr, pts[2 * i], pts[2 * i + 1]);
  for (int i = n - 1; i >= 0; --i) cairo_line_to(cr, 2 * axis - pts[2 * i], pts[2 * i + 1]);
  cairo_close_path(cr);
}

// Unsigned arithmetic wraps by definition. The shift and multiply rounds spread every input bit
// across the result.
uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// The top 24 bits are divided by 2^24, which gives a value in [0, 1) that never reaches 1.
double Hash01(uint32_t a, uint32_t b, uint32_t c) { return (Hash(a, b, c) >> 8) / 16777216.0; }

// Adding the period before the second modulo turns negative indices positive. With px 4, ix −1
// becomes 3, so the lattice tiles.
static double Lattice(int ix, int iy, uint32_t seed, int px, int py) {
  if (px > 0) ix = ((ix % px) + px) % px;
  if (py > 0) iy = ((iy % py) + py) % py;
  return Hash01(static_cast<uint32_t>(ix), static_cast<uint32_t>(iy), seed);
}

double Noise(double x, double y, uint32_t seed, int px, int py) {
  double fx = std::floor(x), fy = std::floor(y);
  int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  double tx = x - fx, ty = y - fy;
  // Smoothstep 3t² − 2t³ makes the blend flat at the lattice points, so the cells meet without
  // creases. For example, t 0.25 becomes 0.15625.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  double a = Lattice(ix, iy, seed, px, py), b = Lattice(ix + 1, iy, seed, px, py);
  double c = Lattice(ix, iy + 1, seed, px, py), d = Lattice(ix + 1, iy + 1, seed, px, py);
  double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

// Each octave doubles the frequency and halves the amplitude. The period doubles along with the
// coordinates, so the tiling stays the same in the caller's units. Each octave gets its own seed,
// and dividing by norm keeps the sum in 0..1.
double Fbm(double x, double y, uint32_t seed, int octaves, int px, int py) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * Noise(x, y, seed + o * 1013u, px, py);
    norm += amp;
    x *= 2;
    y *= 2;
    px *= 2;
    py *= 2;
    amp *= 0.5;
  }
  return sum / norm;
}

static void SelectFace(cairo_t* cr, const char* face, bool bold, double size) {
  cairo_select_font_face(cr, face, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

void Text(cairo_t* cr, const char* text, double x, double y, double size, Rgb c, double alpha,
          int align, bool bold, const char* face) {
  cairo_save(cr);
  SelectFace(cr, face, bold, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  // x_advance moves the pen back by half the width (align 1) or the whole width (align 2). Any
  // other value leaves the text left-aligned.
  double ox = align == 1 ? -e.x_advance / 2 : align == 2 ? -e.x_advance : 0;
  cairo_move_to(cr, x + ox, y);
  SetColor(cr, c, alpha);
  cairo_show_text(cr, text);
  cairo_restore(cr);
}

void DisplayText(cairo_t* cr, const char* text, double x, double y, double size, Rgb top,
                 Rgb bottom, Rgb outline, double outlineWidth, int align, const char* face,
                 bool glow, Rgb glowColor) {
  cairo_save(cr);
  SelectFace(cr, face, true, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  double ox = align == 1 ? -e.x_advance / 2 : align == 2 ? -e.x_advance : 0;
  cairo_move_to(cr, x + ox, y);
  cairo_text_path(cr, text);
  // Stroke and fill use up the path, so the glyph path is copied once and added back for each
  // pass.
  cairo_path_t* path = cairo_copy_path(cr);
  if (glow) {
    // The three faint passes go from widest to narrowest at 0.12 alpha each, so their overlaps
    // build up towards the letters. With size 40 and outlineWidth 2, the widths are 13.6, 10.4 and
    // 7.2.
    for (int i = 3; i >= 1; --i) {
      cairo_new_path(cr);
      cairo_append_path(cr, path);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_set_line_width(cr, outlineWidth * 2 + i * size * 0.08);
      SetColor(cr, glowColor, 0.12);
      cairo_stroke(cr);
    }
  }
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The width is doubled because half of the stroke falls inside the glyph, and the fill below
  // covers that half.
  cairo_set_line_width(cr, outlineWidth * 2);
  SetColor(cr, outline);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  // The gradient spans from 0.8·size above the baseline to 0.1·size below it, which is roughly cap
  // height to just under the baseline.
  FillVertical(cr, y - size * 0.8, y + size * 0.1, top, bottom);
  cairo_path_destroy(path);
  cairo_restore(cr);
}

Pixels::Pixels(cairo_surface_t* s) {
  // Flushing first makes the pixel memory hold any drawing cairo still has pending.
  cairo_surface_flush(s);
  data = cairo_image_surface_get_data(s);
  w = cairo_image_surface_get_width(s);
  h = cairo_image_surface_get_height(s);
  stride = cairo_image_surface_get_stride(s);
}

bool MakeDirs(const std::string& path) {
  // Each prefix that ends just before a '/' is created. Starting at 1 skips the root of an
  // absolute path, and the last part, the file name, is never created. For "a/b/c.png" this makes
  // "a" and then "a/b", and it accepts folders that already exist.
  for (size_t i = 1; i < path.size(); ++i) {
    if (path[i] != '/') continue;
    std::string dir = path.substr(0, i);
    if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return true;
}

bool WritePng(cairo_surface_t* s, const std::string& path) {
  if (!MakeDirs(path)) return false;
  return cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool WriteJpeg(cairo_surface_t* s, const std::string& path, int quality) {
  if (!MakeDirs(path)) return false;
  Pixels px(s);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, f);
  info.image_width = static_cast<JDIMENSION>(px.w);
  info.image_height = static_cast<JDIMENSION>(px.h);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  // One scanline buffer is reused for every row.
  std::vector<unsigned char> line(static_cast<size_t>(px.w) * 3);
  for (int y = 0; y < px.h; ++y) {
    // Row steps by stride, which can be wider than w·4 bytes.
    const uint32_t* row = px.Row(y);
    for (int x = 0; x < px.w; ++x) {
      // Premultiplied colour over black is the colour channels as they are.
      line[x * 3 + 0] = static_cast<unsigned char>((row[x] >> 16) & 255);
      line[x * 3 + 1] = static_cast<unsigned char>((row[x] >> 8) & 255);
      line[x * 3 + 2] = static_cast<unsigned char>(row[x] & 255);
    }
    JSAMPROW rows[1] = {line.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The result of fclose is returned, so a failure when buffered data is finally written still
  // counts as a failure.
  return std::fclose(f) == 0;
}

}  // namespace gen
