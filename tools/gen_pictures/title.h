// The title screen's illustration.
#pragma once

#include <cairo.h>

namespace gen {

void TitlePicture(cairo_t* cr, int w, int h);
// The same evening sea and island without the figure (640 x 480).
void TitleScenery(cairo_t* cr);

}  // namespace gen
