// The desktop icon at any square size.
#pragma once

#include <cairo.h>

namespace gen {

void DrawDesktopIcon(cairo_t* cr, int size);

}  // namespace gen
