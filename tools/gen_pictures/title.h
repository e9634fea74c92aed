// The title screen's illustration.
#pragma once

#include <cairo.h>

namespace gen {

void TitlePicture(cairo_t* cr, int w, int h);
// The same evening sea and island without the figure (640 x 480).
void TitleScenery(cairo_t* cr);
// Spray and thin mist blown off the waves along the foot of a w x h picture, from x0 to the
// right edge; thickest under `cx`, where a flier's wings beat down on the water.
void SeaSpray(cairo_t* cr, double x0, double cx, int w, int h);

}  // namespace gen
