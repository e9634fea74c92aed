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

// The second boss: the mechanical head on its platform.
void AddSecondBossPictures(PictureList& out);

}  // namespace gen
