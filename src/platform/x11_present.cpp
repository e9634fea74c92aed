// The processor-drawn frame handed to the X server at its own size, and scaled there by the
// RENDER extension, as a graphics card's renderer would scale it. Scaling it here meant
// writing four times the frame's bytes (at 2x) every frame, a quarter of the game's
// processor time; the server's copy of the scaled frame had to be made besides. Xlib's
// extensions are reached through SDL's loader, so the game links no more; without MIT-SHM
// or RENDER (a remote display, another video driver) the frame is scaled here as before.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cmath>

#include "platform/platform_internal.h"
#include "platform/x11_calls.h"

namespace {

// The extensions' calls, and libX11's.
struct Calls {
  const plat::XlibCalls* x;
  // libXext
  Bool (*shmQuery)(Display*);
  XImage* (*shmCreateImage)(Display*, Visual*, unsigned, int, char*, XShmSegmentInfo*, unsigned,
                            unsigned);
  Bool (*shmAttach)(Display*, XShmSegmentInfo*);
  Bool (*shmDetach)(Display*, XShmSegmentInfo*);
  Bool (*shmPutImage)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned,
                      Bool);
  // libXrender
  Bool (*renderQuery)(Display*, int*, int*);
  XRenderPictFormat* (*findVisualFormat)(Display*, const Visual*);
  XRenderPictFormat* (*findStandardFormat)(Display*, int);
  Picture (*createPicture)(Display*, Drawable, const XRenderPictFormat*, unsigned long,
                           const XRenderPictureAttributes*);
  void (*freePicture)(Display*, Picture);
  void (*setTransform)(Display*, Picture, XTransform*);
  void (*setFilter)(Display*, Picture, const char*, XFixed*, int);
  void (*changePicture)(Display*, Picture, unsigned long, const XRenderPictureAttributes*);
  void (*composite)(Display*, int, Picture, Picture, Picture, int, int, int, int, int, int,
                    unsigned, unsigned);
  void (*fillRectangle)(Display*, int, Picture, const XRenderColor*, int, int, unsigned,
                        unsigned);
};

const Calls* LoadCalls() {
  using plat::LoadCall;
  static Calls c{};
  static bool tried = false;
  static bool loaded = false;
  if (tried) return loaded ? &c : nullptr;
  tried = true;
  c.x = plat::LoadXlib();
  void* ext = SDL_LoadObject("libXext.so.6");
  void* render = SDL_LoadObject("libXrender.so.1");
  loaded = c.x != nullptr && LoadCall(ext, "XShmQueryExtension", c.shmQuery) &&
           LoadCall(ext, "XShmCreateImage", c.shmCreateImage) &&
           LoadCall(ext, "XShmAttach", c.shmAttach) && LoadCall(ext, "XShmDetach", c.shmDetach) &&
           LoadCall(ext, "XShmPutImage", c.shmPutImage) &&
           LoadCall(render, "XRenderQueryExtension", c.renderQuery) &&
           LoadCall(render, "XRenderFindVisualFormat", c.findVisualFormat) &&
           LoadCall(render, "XRenderFindStandardFormat", c.findStandardFormat) &&
           LoadCall(render, "XRenderCreatePicture", c.createPicture) &&
           LoadCall(render, "XRenderFreePicture", c.freePicture) &&
           LoadCall(render, "XRenderSetPictureTransform", c.setTransform) &&
           LoadCall(render, "XRenderSetPictureFilter", c.setFilter) &&
           LoadCall(render, "XRenderChangePicture", c.changePicture) &&
           LoadCall(render, "XRenderComposite", c.composite) &&
           LoadCall(render, "XRenderFillRectangle", c.fillRectangle);
  return loaded ? &c : nullptr;
}

// What the server holds for the window: the frame's shared image and pixmap, and the two
// pictures the scaling copy goes between.
struct Presenter {
  bool tried = false;
  bool usable = false;
  Display* display = nullptr;
  Window window = 0;
  XShmSegmentInfo shm{};
  XImage* image = nullptr;
  Pixmap pixmap = 0;
  GC gc = nullptr;
  Picture frame = 0;
  Picture out = 0;
  double scale = 0;  // the frame picture's transform
  // This frame's place in the window, kept from the copy to the flip.
  int width = 0, height = 0, dx = 0, dy = 0, dw = 0, dh = 0;
};

Presenter presenter;
bool attachFailed = false;

int NoteAttachError(Display*, XErrorEvent*) {
  attachFailed = true;
  return 0;
}

void Release() {
  Presenter& p = presenter;
  const Calls* c = LoadCalls();
  if (c != nullptr && p.display != nullptr) {
    if (p.out != 0) c->freePicture(p.display, p.out);
    if (p.frame != 0) c->freePicture(p.display, p.frame);
    if (p.gc != nullptr) c->x->freeGc(p.display, p.gc);
    if (p.pixmap != 0) c->x->freePixmap(p.display, p.pixmap);
    if (p.shm.shmaddr != nullptr) {
      c->shmDetach(p.display, &p.shm);
      c->x->sync(p.display, False);
    }
  }
  if (p.image != nullptr) {
    p.image->data = nullptr;  // the segment is not Xlib's to free
    XDestroyImage(p.image);
  }
  if (p.shm.shmaddr != nullptr) shmdt(p.shm.shmaddr);
  p = Presenter{};
  p.tried = true;
}

// The shared segment goes as soon as both sides have it, so that nothing outlives the game.
bool AttachSegment(const Calls& c, Presenter& p, size_t bytes) {
  p.shm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (p.shm.shmid < 0) return false;
  void* at = shmat(p.shm.shmid, nullptr, 0);
  if (at == reinterpret_cast<void*>(-1)) {
    shmctl(p.shm.shmid, IPC_RMID, nullptr);
    return false;
  }
  p.shm.shmaddr = static_cast<char*>(at);
  p.shm.readOnly = False;
  // A server on another machine refuses the segment with an error event, which Xlib's
  // default handler would end the game over.
  c.x->sync(p.display, False);
  attachFailed = false;
  XErrorHandler old = c.x->setErrorHandler(NoteAttachError);
  const bool sent = c.shmAttach(p.display, &p.shm) != 0;
  c.x->sync(p.display, False);
  c.x->setErrorHandler(old);
  shmctl(p.shm.shmid, IPC_RMID, nullptr);
  if (!sent || attachFailed) {
    shmdt(p.shm.shmaddr);
    p.shm.shmaddr = nullptr;
    return false;
  }
  return true;
}

bool Build(SDL_Window* sdlWindow) {
  Presenter& p = presenter;
  p.tried = true;
  if (SDL_getenv("OSTREL_SCALE_HERE") != nullptr) return false;  // for comparison
  const Calls* c = LoadCalls();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (c == nullptr || SDL_GetWindowWMInfo(sdlWindow, &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  p.display = info.info.x11.display;
  p.window = info.info.x11.window;
  int event = 0, error = 0;
  if (!c->shmQuery(p.display) || !c->renderQuery(p.display, &event, &error)) return false;
  XWindowAttributes attributes{};
  if (c->x->getAttributes(p.display, p.window, &attributes) == 0) return false;
  Visual* visual = attributes.visual;
  // The frame's pixels go over as they are: 32-bit words of 0x00RRGGBB.
  if (attributes.depth != 24 || visual == nullptr || visual->red_mask != 0xFF0000 ||
      visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF) {
    return false;
  }
  const XRenderPictFormat* outFormat = c->findVisualFormat(p.display, visual);
  const XRenderPictFormat* frameFormat = c->findStandardFormat(p.display, PictStandardRGB24);
  if (outFormat == nullptr || frameFormat == nullptr) return false;
  p.image = c->shmCreateImage(p.display, visual, 24, ZPixmap, nullptr, &p.shm, plat::kScreenWidth,
                              plat::kScreenHeight);
  if (p.image == nullptr || p.image->bits_per_pixel != 32 ||
      p.image->byte_order != LSBFirst ||
      p.image->bytes_per_line < plat::kScreenWidth * 4) {
    return false;
  }
  if (!AttachSegment(*c, p, static_cast<size_t>(p.image->bytes_per_line) * plat::kScreenHeight)) {
    return false;
  }
  p.image->data = p.shm.shmaddr;
  p.pixmap = c->x->createPixmap(p.display, p.window, plat::kScreenWidth, plat::kScreenHeight, 24);
  p.gc = c->x->createGc(p.display, p.pixmap, 0, nullptr);
  p.frame = c->createPicture(p.display, p.pixmap, frameFormat, 0, nullptr);
  p.out = c->createPicture(p.display, p.window, outFormat, 0, nullptr);
  // Smooth scaling samples past the frame's edge: the edge pixels repeat there.
  XRenderPictureAttributes pad{};
  pad.repeat = RepeatPad;
  c->changePicture(p.display, p.frame, CPRepeat, &pad);
  c->x->sync(p.display, False);
  p.usable = true;
  return true;
}

}  // namespace

namespace plat {

void* ServerFramePixels(SDL_Window* window, int* pitch) {
  Presenter& p = presenter;
  if (!p.tried && !Build(window)) Release();
  if (!p.usable) return nullptr;
  *pitch = p.image->bytes_per_line;
  return p.image->data;
}

bool PlaceFrameForServer(SDL_Window* window, const SDL_Surface* canvas) {
  Presenter& p = presenter;
  // The back buffer is drawn in the shared image itself (ServerFramePixels): nothing to copy.
  if (!p.usable || canvas->pixels != p.image->data) return false;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (w < 1 || h < 1) return false;
  // Letterboxed to the largest size that fits, as the renderer would: crisp at whole
  // multiples, smooth between.
  const double scale =
      std::min(static_cast<double>(w) / kScreenWidth, static_cast<double>(h) / kScreenHeight);
  const bool whole = scale >= 1 && scale == std::floor(scale);
  p.width = w;
  p.height = h;
  p.dw = std::max(1, static_cast<int>(std::lround(kScreenWidth * scale)));
  p.dh = std::max(1, static_cast<int>(std::lround(kScreenHeight * scale)));
  p.dx = (w - p.dw) / 2;
  p.dy = (h - p.dh) / 2;
  if (scale != p.scale) {
    // Whole fractions in 16.16 fixed point: at a whole scale a target pixel's centre falls
    // inside the source pixel it repeats, for every scale a screen can hold.
    const XFixed inverse = XDoubleToFixed(1.0 / scale);
    XTransform t{{{inverse, 0, 0}, {0, inverse, 0}, {0, 0, XDoubleToFixed(1)}}};
    const Calls* c = LoadCalls();
    c->setTransform(p.display, p.frame, &t);
    c->setFilter(p.display, p.frame, whole ? FilterNearest : FilterBilinear, nullptr, 0);
    p.scale = scale;
  }
  return true;
}

void SendFrameToServer() {
  Presenter& p = presenter;
  const Calls* c = LoadCalls();
  if (!p.usable || c == nullptr) return;
  c->shmPutImage(p.display, p.pixmap, p.gc, p.image, 0, 0, 0, 0, kScreenWidth, kScreenHeight,
                 False);
  const int right = p.dx + p.dw;
  const int bottom = p.dy + p.dh;
  const XRenderColor black{0, 0, 0, 0xFFFF};
  auto fill = [&](int x, int y, int w, int h) {
    if (w > 0 && h > 0) {
      c->fillRectangle(p.display, PictOpSrc, p.out, &black, x, y, static_cast<unsigned>(w),
                       static_cast<unsigned>(h));
    }
  };
  fill(0, 0, p.width, p.dy);
  fill(0, bottom, p.width, p.height - bottom);
  fill(0, p.dy, p.dx, bottom - p.dy);
  fill(right, p.dy, p.width - right, bottom - p.dy);
  c->composite(p.display, PictOpSrc, p.frame, None, p.out, 0, 0, 0, 0, p.dx, p.dy,
               static_cast<unsigned>(p.dw), static_cast<unsigned>(p.dh));
  // The shared image is drawn into again next frame: the server must be done reading it.
  c->x->sync(p.display, False);
}

void ReleaseServerFrame() {
  if (presenter.tried) Release();
  presenter.tried = false;
}

}  // namespace plat
