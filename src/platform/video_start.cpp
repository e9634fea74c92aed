// SDL's video start without the two slow parts this game has no use for: it reads keys,
// never text, and needs no session bus of its own.
#include <SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/platform_internal.h"

namespace {

// An environment variable set (when `apply`) for the length of a scope, then put back as it
// was. Only while no other thread runs: the environment is not thread-safe.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value, bool apply) : name_(name) {
    if (!apply) return;
    const char* old = std::getenv(name);
    if (old != nullptr) {
      hadOld_ = true;
      old_ = old;
    }
    set_ = setenv(name, value, 1) == 0;
  }
  ~ScopedEnv() {
    if (!set_) return;
    if (hadOld_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::string old_;
  bool hadOld_ = false;
  bool set_ = false;
};

// The user's session bus where libdbus looks for it when its address is not in the
// environment.
bool UserBusSocketExists() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || runtime[0] == '\0') return false;
  struct stat info {};
  return stat((std::string(runtime) + "/bus").c_str(), &info) == 0;
}

}  // namespace

namespace plat {

int StartVideo(Uint32 flags) {
  // Xlib's input method parses the locale's whole compose table (half a megabyte of text
  // for UTF-8 locales) when SDL opens it. Compose sequences only ever make text, and the
  // game reads key codes alone.
  ScopedEnv compose("XCOMPOSEFILE", "/dev/null", true);
  // With no session bus to be found, SDL's D-Bus start (screensaver and input-method
  // services) makes libdbus fork and exec dbus-launch to start a private bus, which has
  // neither service. A running bus is still used, found through the environment or the
  // runtime directory.
  const bool noBus = std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr && !UserBusSocketExists();
  ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "disabled:", noBus);
  return SDL_Init(flags);
}

}  // namespace plat
