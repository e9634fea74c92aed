// Parts shared by the enemy and boss pictures.
#pragma once

#include "canvas.h"
#include "pictures.h"

namespace gen {

// The figure toolkit's ink pass over what is drawn so far (figure_parts.cpp): a dark 1 px
// outline and a rim of `rim` light. Anything soft (exhaust, flashes) is drawn after it.
void OutlineAndRim(cairo_t* cr, Rgb rim);

// Draws what follows behind everything already there (exhaust under the hull).
void Behind(cairo_t* cr);

// An enemy's colours: hull and its lit side, the dark of seams and rims, its lights and trim.
struct Livery {
  Rgb hull, hullLight, dark, light, trim;
  bool armoured = false;  // the elite sets add armour, arms and guns, not only colour
};

// The enemies' engine exhaust: a warm white-orange, apart from the heroine's cyan.
inline const Rgb kExhaust = Hex(0xffb060);

// Fills the current path as a metal plate lit from the top left, with a dark rim.
void Metal(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb base, Rgb light, Rgb rim,
           double rimWidth = 1.0);
// A round lamp with its glow.
void Light(cairo_t* cr, double x, double y, double r, Rgb c, double strength = 1.0);
void PanelLine(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double a = 0.6);
// Every enemy gets its outline and rim light from the same pass, the rim in its livery.
void OutlineAndRim(cairo_t* cr, const Livery& L);

// The first boss: the winged carrier (en07_2).
void AddFirstBossPictures(PictureList& out);

// The second boss: the mechanical head on its platform.
void AddSecondBossPictures(PictureList& out);

}  // namespace gen
