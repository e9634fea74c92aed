// Cel-shaded drawing parts for figures drawn at illustration scale: a tapered stroke (limbs,
// locks, blades), a feather, and one paint pass that gives every part the same dark outline,
// two-tone shade and rim light, with the light from the upper left.
#pragma once

#include "canvas.h"

namespace gen {

// Smoothstep from a to b.
inline double Smooth(double a, double b, double v) {
  double t = Clamp01((v - a) / (b - a));
  return t * t * (3 - 2 * t);
}

// Fills the rectangle with colour c fading linearly from alpha a0 at (x0, y0) to a1 at (x1, y1).
void FadeRect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double x0, double y0,
              double a0, double x1, double y1, double a1);

struct Pt {
  double x, y;
};
inline Pt Lerp(Pt a, Pt b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Base colour, the shade on the side away from the light, and the rim light on that edge.
struct Tone {
  Rgb base, shade, rim;
};

// The outline colour of every cel-painted part.
inline const Rgb kInk = {0.07, 0.06, 0.13};

// Sets the current path to a shape along the cubic curve a-b-c-d whose width runs from w0 to
// w1 (full widths) plus `bulge` at the middle; `caps` rounds both ends.
void Tapered(cairo_t* cr, Pt a, Pt b, Pt c, Pt d, double w0, double w1, double bulge, bool caps);

// Paints the current path (and clears it): outline, base, the shade `shift` pixels deep on the
// lower right, and a thin rim light on that edge.
void CelPaint(cairo_t* cr, const Tone& tone, double shift, double alpha = 1.0, bool outline = true);

// A feather from its root along `angle`, with a shaft; tinted towards the tone's shade near
// the tip.
void Feather(cairo_t* cr, Pt root, double angle, double length, double width, const Tone& tone);

}  // namespace gen
