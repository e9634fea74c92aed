// The focus pause on a real X display (ctest runs this under xvfb-run): a window of the
// test's own takes the focus and the game's frames stop; the focus comes back and they
// resume on a fresh schedule. Waits are generous and nothing is timed against a frame, so
// a loaded machine only makes the test slower.
#include <gtest/gtest.h>
// After GoogleTest: Xlib defines None, Bool and Status as macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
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

class FocusPauseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string game = std::string(OSTREL_GAME_DIR);
    if (!std::filesystem::exists(game + "/graphic")) GTEST_SKIP() << "no pictures in " << game;
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(display_, nullptr) << "no X display: run under xvfb-run";
    XSetErrorHandler(CountXError);
    folder_ = std::filesystem::temp_directory_path() / ("ostrel-focus-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    log_ = (folder_ / "frames.log").string();
    setenv("OSTREL_FRAME_LOG", log_.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string program = game + "/ostrel";
    const std::string userDir = "--user-dir=" + (folder_ / "user").string();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--window"),
                    const_cast<char*>(userDir.c_str()), nullptr};
    ASSERT_EQ(posix_spawn(&game_, program.c_str(), nullptr, nullptr, argv, environ), 0);
  }

  void TearDown() override {
    if (game_ > 0 && Running()) {
      kill(game_, SIGTERM);
      if (!WaitFor([&] { return !Running(); })) {
        kill(game_, SIGKILL);
        waitpid(game_, nullptr, 0);
        ADD_FAILURE() << "the game did not end on SIGTERM";
      }
    }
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

TEST_F(FocusPauseTest, FramesStopInTheBackgroundAndResumeOnAFreshSchedule) {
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

}  // namespace
