// The game on a real X display (ctest runs this under xvfb-run). The focus pause: a window
// of the test's own takes the focus and the game's frames stop; the focus comes back and
// they resume on a fresh schedule. The window's pixels: the frame scaled by the X server is
// the frame scaled by the game. Waits are generous and nothing is timed against a frame, so
// a loaded machine only makes the test slower.
#include <gtest/gtest.h>
// After GoogleTest: Xlib defines None, Bool and Status as macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(90);  // for anything the game must do
constexpr auto kStill = std::chrono::seconds(2);      // no frame for this long: paused
constexpr size_t kFrames = 60;                        // frames that show the game runs

// The intervals of the frame log (microseconds), one a frame after the first.
std::vector<long long> Intervals(const std::string& path) {
  std::ifstream in(path);
  std::vector<long long> out;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] != '#') out.push_back(std::atoll(line.c_str()));
  }
  return out;
}

// A request the server refuses (a window that went away, say) fails the test instead of
// ending the process as Xlib's own handler would.
int xErrors = 0;
int CountXError(Display*, XErrorEvent*) {
  ++xErrors;
  return 0;
}

template <typename Done>
bool WaitFor(Done done, Clock::duration limit = kPatience) {
  const auto end = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// The mapped top-level window of process `pid` (SDL sets _NET_WM_PID), or None.
Window WindowOf(Display* display, pid_t pid) {
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = None;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return None;
  for (unsigned i = 0; i < count && found == None; ++i) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                           &left, &data) == Success &&
        data != nullptr) {
      XWindowAttributes attributes{};
      if (items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid &&
          XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable) {
        found = children[i];
      }
      XFree(data);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(std::string(OSTREL_GAME_DIR) + "/graphic")) {
      GTEST_SKIP() << "no pictures in " << OSTREL_GAME_DIR;
    }
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(display_, nullptr) << "no X display: run under xvfb-run";
    XSetErrorHandler(CountXError);
    folder_ = std::filesystem::temp_directory_path() / ("ostrel-desktop-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    log_ = (folder_ / "frames.log").string();
    setenv("OSTREL_FRAME_LOG", log_.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  // Starts the game with a fresh frame log.
  void Start() {
    std::error_code ignored;
    std::filesystem::remove(log_, ignored);
    ended_ = false;
    const std::string program = std::string(OSTREL_GAME_DIR) + "/ostrel";
    const std::string userDir = "--user-dir=" + (folder_ / "user").string();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--window"),
                    const_cast<char*>(userDir.c_str()), nullptr};
    ASSERT_EQ(posix_spawn(&game_, program.c_str(), nullptr, nullptr, argv, environ), 0);
  }

  void Stop() {
    if (game_ > 0 && Running()) {
      kill(game_, SIGTERM);
      if (!WaitFor([&] { return !Running(); })) {
        kill(game_, SIGKILL);
        waitpid(game_, nullptr, 0);
        ADD_FAILURE() << "the game did not end on SIGTERM";
      }
    }
    game_ = 0;
  }

  void TearDown() override {
    Stop();
    if (display_ != nullptr) XCloseDisplay(display_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // False once the game has ended (and been waited for).
  bool Running() {
    if (!ended_ && waitpid(game_, nullptr, WNOHANG) == game_) ended_ = true;
    return !ended_;
  }

  void Focus(Window window) {
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XSync(display_, False);
  }

  Display* display_ = nullptr;
  pid_t game_ = 0;
  bool ended_ = false;
  std::filesystem::path folder_;
  std::string log_;
};

TEST_F(DesktopTest, FramesStopInTheBackgroundAndResumeOnAFreshSchedule) {
  ASSERT_NO_FATAL_FAILURE(Start());
  Window game = None;
  ASSERT_TRUE(WaitFor([&] { return !Running() || (game = WindowOf(display_, game_)) != None; }));
  ASSERT_TRUE(Running()) << "the game ended at start-up";
  ASSERT_NE(game, None);
  Focus(game);
  ASSERT_TRUE(WaitFor([&] { return Intervals(log_).size() >= kFrames; })) << "the game shows no frames";

  // Another window takes the focus.
  const Window other = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 100, 100, 0, 0, 0);
  XMapRaised(display_, other);
  XSync(display_, False);
  ASSERT_TRUE(WaitFor([&] {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display_, other, &attributes) != 0 && attributes.map_state == IsViewable;
  }));
  Focus(other);
  // Frames stop: the log stands still for a while (a frame already under way may still
  // land after the focus went).
  size_t paused = Intervals(log_).size();
  auto stillSince = Clock::now();
  ASSERT_TRUE(WaitFor([&] {
    const size_t now = Intervals(log_).size();
    if (now != paused) {
      paused = now;
      stillSince = Clock::now();
    }
    return Clock::now() - stillSince >= kStill;
  })) << "frames went on in the background";
  ASSERT_TRUE(Running());
  std::this_thread::sleep_for(kStill);
  EXPECT_EQ(Intervals(log_).size(), paused) << "a frame ran in the background";
  const long long pauseMicroseconds =
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - stillSince).count();

  // The focus returns: frames resume.
  Focus(game);
  ASSERT_TRUE(WaitFor([&] { return Intervals(log_).size() >= paused + kFrames; })) << "frames did not resume";
  // A fresh schedule: the pause is not taken for one long frame, and the frames after it do
  // not race to make up for it (load only ever makes them slower).
  const std::vector<long long> all = Intervals(log_);
  const auto first = all.begin() + static_cast<long>(paused);
  const std::vector<long long> after(first, first + static_cast<long>(kFrames));
  EXPECT_LT(*std::max_element(after.begin(), after.end()), pauseMicroseconds);
  long long spent = 0;
  for (long long us : after) spent += us;
  EXPECT_GE(spent, static_cast<long long>(kFrames) * 1000000 / 60 / 2) << "frames raced after the pause";
  XDestroyWindow(display_, other);
  XSync(display_, False);
  EXPECT_EQ(xErrors, 0);
}

// The game's window as 0xRRGGBB pixels, once it has shown four seconds of frames (the title).
std::vector<uint32_t> Shot(Display* display, pid_t game, const std::string& log,
                           int* width, int* height) {
  Window window = None;
  EXPECT_TRUE(WaitFor([&] { return (window = WindowOf(display, game)) != None; }));
  EXPECT_TRUE(WaitFor([&] { return Intervals(log).size() >= 240; })) << "the game shows no frames";
  XWindowAttributes attributes{};
  if (window == None || XGetWindowAttributes(display, window, &attributes) == 0) return {};
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  std::vector<uint32_t> pixels;
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
  }
  *width = image->width;
  *height = image->height;
  XDestroyImage(image);
  return pixels;
}

// Scaled by the server or by the game, the window shows the same picture: each frame pixel
// a whole block, in place, in its own colours. The title moves (the lighthouse beam, the
// surf), so the two shots, moments apart, may differ only a little.
TEST_F(DesktopTest, TheServerScalesTheFrameAsTheGameWould) {
  int w = 0, h = 0, w2 = 0, h2 = 0;
  ASSERT_NO_FATAL_FAILURE(Start());
  const std::vector<uint32_t> server = Shot(display_, game_, log_, &w, &h);
  Stop();
  setenv("OSTREL_SCALE_HERE", "1", 1);
  ASSERT_NO_FATAL_FAILURE(Start());
  const std::vector<uint32_t> here = Shot(display_, game_, log_, &w2, &h2);
  unsetenv("OSTREL_SCALE_HERE");
  Stop();
  ASSERT_FALSE(server.empty());
  ASSERT_EQ(w, w2);
  ASSERT_EQ(h, h2);
  const int scale = std::min(w / 640, h / 480);
  ASSERT_GE(scale, 1);
  ASSERT_EQ(w, 640 * scale) << "the test's screen gives the window a whole scale";
  ASSERT_EQ(h, 480 * scale);
  size_t ragged = 0, differ = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t p = server[size_t(y) * size_t(w) + size_t(x)];
      if (p != server[size_t(y / scale * scale) * size_t(w) + size_t(x / scale * scale)]) ++ragged;
      if (p != here[size_t(y) * size_t(w) + size_t(x)]) ++differ;
    }
  }
  EXPECT_EQ(ragged, 0u) << "pixels that are not their block's";
  EXPECT_LT(differ, server.size() / 100) << "pixels unlike the game's own scaling";
  EXPECT_EQ(xErrors, 0);
}

}  // namespace
