// The drawing vocabulary of the game's figures: tapered limbs, leaves and feathers, eyes,
// two-tone cel fills lit from the upper left, and the ink pass that gives every figure its
// dark outline and rim light.
#pragma once

#include <functional>

#include "canvas.h"

namespace gen {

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

// Two-tone fill: the base colour where the light reaches, the shade colour in a band on the
// side away from it (lower right on screen, whatever the current transform); `band` is the
// band's width in user units. A line of width `line` (0: none) in `ink` edges the shape.
struct Tone {
  Rgb base, shade;
};
void CelFill(cairo_t* cr, const Shape& shape, Tone tone, double band, Rgb ink, double line);
// A small bright highlight on the lit side of a shape (hair sheen, a boot's gloss).
void CelGloss(cairo_t* cr, const Shape& shape, Rgb light, double alpha, double offset);

// An anime eye at (x, y): w wide, h tall, `open` 0..1 (below 0.1: a closed line), `happy`
// draws a closed arc bowing up; `side` -1 left eye, 1 right eye, sets the lash tail.
struct EyeLook {
  Rgb iris, lash, white;
};
void DrawEye(cairo_t* cr, double x, double y, double w, double h, double open, bool happy,
             int side, const EyeLook& look, double lookX = 0);

// Sets every pixel of rows y0..y1 of the target (opaque) to f(x, y, colour there now).
void ShadePixels(cairo_t* cr, int y0, int y1, const std::function<Rgb(int, int, Rgb)>& f);

// The ink pass: `draw` paints a figure in the user space of `cr` inside the user box
// (x0, y0)..(x1, y1); it is drawn through an offscreen picture at `superSample` times the
// device resolution, reduced, then given an outline `thickness` device pixels wide and a rim
// light on the edges facing away from the light, and composited onto `cr`.
struct Ink {
  Rgb outline;
  Rgb rim;
  double rimAlpha = 0.7;
  int thickness = 1;
  int superSample = 4;
};
void Inked(cairo_t* cr, double x0, double y0, double x1, double y1, const Ink& ink,
           const std::function<void(cairo_t*)>& draw);

}  // namespace gen
