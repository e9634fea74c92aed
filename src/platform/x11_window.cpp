// The window's size as the X server has it. Without a window manager nobody carries out
// SDL's full-screen request, yet SDL takes the window to be the display's size from then
// on (and keeps that size after returning to a window): the frame, scaled for that size,
// showed cropped. Xlib is reached through SDL's own copy of it, so the game links no more.
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/platform_internal.h"

namespace {

using GetAttributesFn = Status (*)(Display*, Window, XWindowAttributes*);
using MoveResizeFn = int (*)(Display*, Window, int, int, unsigned int, unsigned int);
using FlushFn = int (*)(Display*);

struct Xlib {
  GetAttributesFn getAttributes = nullptr;
  MoveResizeFn moveResize = nullptr;
  FlushFn flush = nullptr;
};

const Xlib* LoadXlib() {
  static Xlib xlib;
  static bool tried = false;
  if (!tried) {
    tried = true;
    if (void* lib = SDL_LoadObject("libX11.so.6")) {
      xlib.getAttributes =
          reinterpret_cast<GetAttributesFn>(SDL_LoadFunction(lib, "XGetWindowAttributes"));
      xlib.moveResize = reinterpret_cast<MoveResizeFn>(SDL_LoadFunction(lib, "XMoveResizeWindow"));
      xlib.flush = reinterpret_cast<FlushFn>(SDL_LoadFunction(lib, "XFlush"));
    }
  }
  if (xlib.getAttributes == nullptr || xlib.moveResize == nullptr || xlib.flush == nullptr) {
    return nullptr;
  }
  return &xlib;
}

}  // namespace

namespace plat {

bool RealWindowSize(SDL_Window* window, int* width, int* height) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  const Xlib* x = LoadXlib();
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
  const Xlib* xlib = LoadXlib();
  if (xlib == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  xlib->moveResize(info.info.x11.display, info.info.x11.window, x, y,
                   static_cast<unsigned int>(width), static_cast<unsigned int>(height));
  xlib->flush(info.info.x11.display);
}

}  // namespace plat
