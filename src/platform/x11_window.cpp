// The window's size as the X server has it. Without a window manager nobody carries out
// SDL's full-screen request, yet SDL takes the window to be the display's size from then
// on (and keeps that size after returning to a window): the frame, scaled for that size,
// showed cropped. Xlib is reached through SDL's own copy of it, so the game links no more.
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/platform_internal.h"
#include "platform/x11_calls.h"

namespace plat {

const XlibCalls* LoadXlib() {
  static XlibCalls x{};
  static bool tried = false;
  static bool loaded = false;
  if (tried) return loaded ? &x : nullptr;
  tried = true;
  void* lib = SDL_LoadObject("libX11.so.6");
  loaded = LoadCall(lib, "XGetWindowAttributes", x.getAttributes) &&
           LoadCall(lib, "XMoveResizeWindow", x.moveResize) && LoadCall(lib, "XFlush", x.flush) &&
           LoadCall(lib, "XSync", x.sync) && LoadCall(lib, "XSetErrorHandler", x.setErrorHandler) &&
           LoadCall(lib, "XCreatePixmap", x.createPixmap) &&
           LoadCall(lib, "XFreePixmap", x.freePixmap) && LoadCall(lib, "XCreateGC", x.createGc) &&
           LoadCall(lib, "XFreeGC", x.freeGc);
  return loaded ? &x : nullptr;
}


bool RealWindowSize(SDL_Window* window, int* width, int* height) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  const XlibCalls* x = LoadXlib();
  XWindowAttributes attributes{};
  if (x == nullptr || x->getAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) {
    return false;
  }
  *width = attributes.width;
  *height = attributes.height;
  return true;
}

void ResizeRealWindow(SDL_Window* window, int x, int y, int width, int height) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  const XlibCalls* xlib = LoadXlib();
  if (xlib == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  xlib->moveResize(info.info.x11.display, info.info.x11.window, x, y,
                   static_cast<unsigned int>(width), static_cast<unsigned int>(height));
  xlib->flush(info.info.x11.display);
}

}  // namespace plat
