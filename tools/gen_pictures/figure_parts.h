// The figure toolkit: the drawing vocabulary of every figure and machine the generator draws.
// Shapes (tapered strokes, limbs, leaves, feathers, eyes), the two-tone cel paint lit from the
// upper left, and the one ink pass that gives a finished figure its dark outline and rim light.
//
// The light: one key light from the upper left of the screen (kLightX, kLightY). Cel paint puts
// the shade on the side away from it (lower right); the ink pass puts a thin rim light on that
// same edge, as a back light catching the silhouette. Nothing in the generator lights the
// opposite edge.
#pragma once

#include <functional>

#include "canvas.h"

namespace gen {

// Smoothstep from a to b.
inline double Smooth(double a, double b, double v) {
  double t = Clamp01((v - a) / (b - a));
  return t * t * (3 - 2 * t);
}

// The direction towards the light on screen (unit length): up and to the left.
constexpr double kLightX = -0.6, kLightY = -0.8;

struct Pt {
  double x, y;
};
inline Pt Lerp(Pt a, Pt b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
// The point at t (0..1) along the cubic curve a-b-c-d.
inline Pt Bezier(Pt a, Pt b, Pt c, Pt d, double t) {
  double u = 1 - t;
  return {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
          u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
}

// A part's colours: the base where the light reaches, the shade on the side away from it, and
// the rim light along that edge.
struct Tone {
  Rgb base, shade;
  Rgb rim = {1, 1, 1};
};

// The default outline colour of cel-painted parts.
inline constexpr Rgb kInk = {0.07, 0.06, 0.13};

// Fills the rectangle with colour c fading linearly from alpha a0 at (x0, y0) to a1 at (x1, y1).
void FadeRect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double x0, double y0,
              double a0, double x1, double y1, double a1);

// ------------------------------------------------------------------ shapes (set the path)

// A path builder: adds one closed shape to the current path.
using Shape = std::function<void(cairo_t*)>;

// One point of a limb's centre line with the limb's radius there.
struct Joint {
  double x, y, r;
};

// The outline of a limb through n joints (n >= 2), round at both ends.
void LimbPath(cairo_t* cr, const Joint* j, int n);
// A leaf (feather, hair lock, ribbon loop) from the origin along +x.
void LeafPath(cairo_t* cr, double len, double wid, double bend = 0);
void EllipsePath(cairo_t* cr, double x, double y, double rx, double ry);
// Sets the current path to a shape along the cubic curve a-b-c-d whose width runs from w0 to
// w1 (full widths) plus `bulge` at the middle; `caps` rounds both ends.
void Tapered(cairo_t* cr, Pt a, Pt b, Pt c, Pt d, double w0, double w1, double bulge, bool caps);

// ------------------------------------------------------------------ shading

// Paints the current path (and clears it): an outline 2 user units wide in `ink`, the base,
// the shade `shift` units deep on the side away from the light, and a thin rim light on that
// edge. For illustration-scale parts that are not inked afterwards.
void CelPaint(cairo_t* cr, const Tone& tone, double shift, double alpha = 1.0, bool outline = true,
              Rgb ink = kInk);

// Two-tone fill of `shape`: the shade everywhere, the base where the shape moved `band` units
// towards the light still covers it. A line of width `line` (0: none) in `ink` edges it. For
// parts inside an ink pass (Inked), which adds the outline and rim.
void CelFill(cairo_t* cr, const Shape& shape, Tone tone, double band, Rgb ink, double line);
// A crescent of light on the lit side of a shape (hair sheen, a boot's gloss).
void CelGloss(cairo_t* cr, const Shape& shape, Rgb light, double alpha, double offset);

// A feather from its root along `angle`, with a shaft; cel-painted in `tone`.
void Feather(cairo_t* cr, Pt root, double angle, double length, double width, const Tone& tone);

// An anime eye at (x, y): w wide, h tall, `open` 0..1 (below 0.1: a closed line), `happy`
// draws a closed arc bowing up; `side` -1 left eye, 1 right eye, sets the lash tail.
struct EyeLook {
  Rgb iris, lash, white;
};
void DrawEye(cairo_t* cr, double x, double y, double w, double h, double open, bool happy,
             int side, const EyeLook& look, double lookX = 0);

// Sets every pixel of rows y0..y1 of the target (opaque) to f(x, y, colour there now).
void ShadePixels(cairo_t* cr, int y0, int y1, const std::function<Rgb(int, int, Rgb)>& f);

// ------------------------------------------------------------------ the ink pass

struct Ink {
  Rgb outline = kInk;
  Rgb rim = {1, 1, 1};
  double rimAlpha = 0.7;
  int thickness = 1;   // outline width in pixels
  int superSample = 4;
  // Above 0: Inked finds the outline and rim on the oversized drawing instead, this many device
  // pixels wide, so a large figure gets a smooth line of a fractional width.
  double fine = 0;
};

// The one outline-and-rim pass: on an ARGB surface, an outline `thickness` pixels wide where
// the solid picture meets empty ground, and a rim light on the solid edge away from the light.
void OutlineAndRim(cairo_surface_t* s, const Ink& ink);
// The same over the whole target of `cr` with the machines' near-black ink, 1 px, rim `rim`.
void OutlineAndRim(cairo_t* cr, Rgb rim);

// `draw` paints a figure in the user space of `cr` inside the user box (x0, y0)..(x1, y1); it is
// drawn offscreen at `superSample` times the device resolution, reduced, given the outline and
// rim, and composited onto `cr`.
void Inked(cairo_t* cr, double x0, double y0, double x1, double y1, const Ink& ink,
           const std::function<void(cairo_t*)>& draw);

}  // namespace gen
