// The stb single-file decoders the browser build uses (Debian's libstb-dev): pictures,
// Ogg Vorbis and TrueType. Their one implementation is in stb.cpp.
#pragma once

#include <stb/stb_image.h>
#include <stb/stb_truetype.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>
#undef STB_VORBIS_HEADER_ONLY
