// Drawing helpers shared by every picture family of the generator: colours, glows,
// gradients, seeded noise, text, and writing PNG and JPEG files.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace gen {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTau = 2.0 * kPi;

struct Rgb {
  double r, g, b;
};

constexpr Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
constexpr Rgb Scale(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }
constexpr Rgb Hex(uint32_t v) {
  return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}
constexpr Rgb Lighten(Rgb a, double t) { return Mix(a, {1, 1, 1}, t); }
inline double Clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

void SetColor(cairo_t* cr, Rgb c, double a = 1.0);
// A gradient's colour stop at `at` (0 .. 1).
inline void AddStop(cairo_pattern_t* p, double at, Rgb c, double alpha) {
  cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, alpha);
}

// A soft round glow: colour at the centre fading to nothing at radius r.
void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha = 1.0);
// The same added onto what is there (for light).
void AddGlow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha = 1.0);
// An elliptical glow (scaled circle).
void GlowEllipse(cairo_t* cr, double x, double y, double rx, double ry, Rgb c, double alpha,
                 bool add);

// Fills the current path with a vertical gradient from top colour to bottom colour.
void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
void FillHorizontal(cairo_t* cr, double x0, double x1, Rgb left, Rgb right, double alpha = 1.0);
// Fills the current path with a radial gradient from an inner to an outer colour.
void FillRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer,
                double alpha = 1.0);

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Polygon through n points (x0, y0, x1, y1, ...), closed.
void Polygon(cairo_t* cr, const double* pts, int n);
// The same polygon mirrored about the vertical line x = axis (points given for the left half,
// from top to bottom); draws the whole symmetric outline.
void SymmetricPolygon(cairo_t* cr, double axis, const double* pts, int n);

// Seeded value noise in 0..1, smooth, periodic in x with period px and in y with period py
// (0: not periodic).
double Noise(double x, double y, uint32_t seed, int px = 0, int py = 0);
double Fbm(double x, double y, uint32_t seed, int octaves, int px = 0, int py = 0);
uint32_t Hash(uint32_t a, uint32_t b = 0, uint32_t c = 0);
double Hash01(uint32_t a, uint32_t b = 0, uint32_t c = 0);

// A small deterministic random sequence for placing things.
struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(Hash(seed, 0x51EDu, 7u) | 1u) {}
  uint32_t Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  double Uniform() { return (Next() >> 8) / 16777216.0; }
  double Range(double a, double b) { return a + (b - a) * Uniform(); }
};

// Text with a TrueType face through fontconfig. `align` 0 left, 1 centre, 2 right; y is the
// baseline.
void Text(cairo_t* cr, const char* text, double x, double y, double size, Rgb c,
          double alpha = 1.0, int align = 0, bool bold = true, const char* face = "DejaVu Sans");
// Outlined, gradient-filled display text (logos, titles).
void DisplayText(cairo_t* cr, const char* text, double x, double y, double size, Rgb top,
                 Rgb bottom, Rgb outline, double outlineWidth, int align = 1,
                 const char* face = "DejaVu Serif", bool glow = true, Rgb glowColor = {1, 1, 1});

// Per-pixel access to an image surface (ARGB32, premultiplied).
struct Pixels {
  unsigned char* data;
  int w, h, stride;
  explicit Pixels(cairo_surface_t* s);
  uint32_t* Row(int y) { return reinterpret_cast<uint32_t*>(data + y * stride); }
};
inline uint32_t PackOpaque(double r, double g, double b) {
  auto c = [](double v) {
    int i = static_cast<int>(v * 255.0 + 0.5);
    return static_cast<uint32_t>(i < 0 ? 0 : i > 255 ? 255 : i);
  };
  return 0xFF000000u | (c(r) << 16) | (c(g) << 8) | c(b);
}
inline uint32_t Pack(double r, double g, double b, double a) {
  auto c = [](double v) {
    int i = static_cast<int>(v * 255.0 + 0.5);
    return static_cast<uint32_t>(i < 0 ? 0 : i > 255 ? 255 : i);
  };
  // premultiplied
  return (c(a) << 24) | (c(r * a) << 16) | (c(g * a) << 8) | c(b * a);
}

// Writes the surface. PNG keeps alpha; JPEG flattens onto black (pictures drawn additively
// treat black as nothing).
bool WritePng(cairo_surface_t* s, const std::string& path);
bool WriteJpeg(cairo_surface_t* s, const std::string& path, int quality = 90);
bool MakeDirs(const std::string& path);  // every folder of a file path

}  // namespace gen
