// The title screen's illustration.
#pragma once

#include <cairo.h>

namespace gen {

void TitlePicture(cairo_t* cr, int w, int h);

}  // namespace gen
