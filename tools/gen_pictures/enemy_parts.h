// Parts shared by the enemy and boss pictures.
#pragma once

#include "canvas.h"
#include "pictures.h"

namespace gen {

// One pass over what is drawn so far: a dark 1 px outline where the body meets empty
// ground, and a rim of `rim` light on the edges that face the light (upper left). Anything
// soft (exhaust, flashes) is drawn after it.
void OutlineAndRim(cairo_t* cr, Rgb rim);

// Draws what follows behind everything already there (exhaust under the hull).
void Behind(cairo_t* cr);

// The second boss: the mechanical head on its platform.
void AddSecondBossPictures(PictureList& out);

}  // namespace gen
