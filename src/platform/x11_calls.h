// The Xlib calls the X11 helpers make (x11_window.cpp, x11_present.cpp), reached through
// SDL's loader of the libraries SDL itself uses, so the game links no more.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

namespace plat {

struct XlibCalls {
  Status (*getAttributes)(Display*, Window, XWindowAttributes*);
  int (*moveResize)(Display*, Window, int, int, unsigned int, unsigned int);
  int (*flush)(Display*);
  int (*sync)(Display*, Bool);
  XErrorHandler (*setErrorHandler)(XErrorHandler);
  Pixmap (*createPixmap)(Display*, Drawable, unsigned, unsigned, unsigned);
  int (*freePixmap)(Display*, Pixmap);
  GC (*createGc)(Display*, Drawable, unsigned long, XGCValues*);
  int (*freeGc)(Display*, GC);
};

// libX11's calls, loaded once; nullptr when the library or any call is missing.
const XlibCalls* LoadXlib();

// Sets `fn` to `name` in the loaded library `lib` (nullptr for none): false when missing.
template <typename Fn>
bool LoadCall(void* lib, const char* name, Fn& fn) {
  fn = lib == nullptr ? nullptr : reinterpret_cast<Fn>(SDL_LoadFunction(lib, name));
  return fn != nullptr;
}

}  // namespace plat
