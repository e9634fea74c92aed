// The title screen's illustration.
#pragma once

#include <cairo.h>

namespace gen {

void TitlePicture(cairo_t* cr, int w, int h);
// The same evening sea and island without the figure (640 x 480).
void TitleScenery(cairo_t* cr);
// A bank of low sea mist between x0 and x1 standing on `base`, lit by the evening sun.
void SeaMist(cairo_t* cr, double x0, double x1, double base, double height);

}  // namespace gen
