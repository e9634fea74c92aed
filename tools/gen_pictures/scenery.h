// Scenery shared by the story pictures: the airship the mechanic builds, the flying boat it
// grew from, the soft scrim the ending text sits on.
#pragma once

#include "canvas.h"
#include "models.h"

namespace gen {

// The survey airship: a long ribbed envelope with fins, the old flying boat slung under it as
// its gondola, two engine pods. Nose at the left; (cx, cy) the envelope's centre, `length` its
// length in pixels, `angle` its pitch (radians, negative: nose up). `sun` tints the lit side,
// `shade` the side away from the light (upper left), `lamps` lights the gondola's windows.
void Airship(cairo_t* cr, double cx, double cy, double length, double angle, Rgb sun, Rgb shade,
             bool lamps);

// The flying boat alone: a hull with a high wing and two engines, nose at the left, `s` pixels
// per unit (about 150 units long). `cockpitOpen` leaves the canopy slid back.
void FlyingBoat(cairo_t* cr, double x, double y, double s, double angle, Rgb sun, Rgb shade,
                bool cockpitOpen);

// A white lighthouse with red bands standing on `base`, `height` tall, its lamp lit and its
// beam thrown toward `beamAngle` (radians, 0 the screen's right, negative up).
void Lighthouse(cairo_t* cr, double x, double base, double height, double beamAngle);

// A sword held in a fist at `hand`, its blade `len` long along `angle` (radians, 0 the
// screen's right), glowing in the model's light.
void HeldSword(cairo_t* cr, Pt hand, double angle, double len, const Model& m);

// Darkens the rows the ending text is written on (y 300..380 from x 20): strongest behind the
// lines, fading softly above, below and toward the right. `strength` 0..1; `tint` the colour
// the picture is pulled toward (a deep shade of the page's palette, never flat grey).
void TextScrim(cairo_t* cr, int w, int h, Rgb tint, double strength);

}  // namespace gen
