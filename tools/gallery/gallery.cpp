#include "gallery.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>

#include "autopilot.h"
#include "harness.h"
#include "persistence/demo.h"
#include "persistence/score_file.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "player/player_state.h"
#include "session/session_state.h"
#include "session/world.h"
#include "shell/input.h"
#include "shell/program_state.h"

namespace gallery {

namespace {

namespace fs = std::filesystem;

constexpr long kGameFrameLimit = 60L * 60 * 45;  // 45 minutes of frames
constexpr int kSettle = 20;                      // frames a menu screen runs before its shot
constexpr int kDemoShotFrame = 300;
constexpr int kContinueEnd = 2;  // the continue prompt's entries: Continue, Retry, End

// The extra boss follows the third only after a game without a miss, so the routes that
// reach it play unhittable; the ending after it depends on the difficulty.
const std::vector<Route> kRoutes = {
    {"normal", kNormal, Help::Unhittable},         // extra boss, ending B
    {"normal-misses", kNormal, Help::SpareLives},  // ending A
    {"hard", kHard, Help::Unhittable},             // ending C
    {"maniacs", kManiacs, Help::Unhittable},       // ending D
    {"game-over", kNormal, Help::None},            // continue prompt, game over
    {"easy", kEasy, Help::Unhittable},             // no ending
};
constexpr size_t kAllRoutes = 5;  // the first five: every ending and the game over

class Run {
 public:
  Run(const fs::path& outDir, Result* result) : outDir_(outDir), result_(result) {}

  // One program frame. With a name, the frame is drawn and saved under it; `draw` draws it
  // without saving it.
  bool Step(uint32_t bits, const std::string& shootAs = {}, bool draw = false) {
    if (shootAs.empty() && !draw) {
      ++frame_;
      return program_.Step(bits);
    }
    headless::SetDrawMode(headless::DrawMode::Surface);
    const bool running = program_.Step(bits);
    headless::SetDrawMode(headless::DrawMode::Off);
    ++frame_;
    if (!shootAs.empty()) Save(shootAs);
    return running;
  }

  // Presses and releases one button, so the next press of it is new.
  bool Tap(uint32_t bit) { return Step(bit) && Step(0); }
  bool Taps(std::initializer_list<uint32_t> bits) {
    for (uint32_t bit : bits) {
      if (!Tap(bit)) return false;
    }
    return true;
  }

  // Lets the current screen run a little, then shoots it.
  bool Shoot(const std::string& name) {
    for (int i = 1; i < kSettle; ++i) {
      if (!Step(0)) return false;
    }
    return Step(0, Taken(name) ? std::string() : name);
  }

  bool Taken(const std::string& name) const { return taken_.count(name) != 0; }
  int Scene() const { return program_.SceneNumber(); }
  void SetRoute(const std::string& route) { route_ = route; }

  // Fails the run with a message unless the program is where the script expects it.
  bool Expect(bool where, const std::string& what) {
    if (!where && result_->error.empty()) {
      result_->error = "the menu script lost its way: " + what + " (scene " +
                       std::to_string(Scene()) + ", mode " + std::to_string(program.playMode) + ")";
    }
    return where;
  }

  bool PlayGame(const Route& route);

 private:
  void Save(const std::string& name) {
    char file[96];
    std::snprintf(file, sizeof file, "%02zu-%s.png", result_->shots.size() + 1, name.c_str());
    if (!headless::SaveScreenshot((outDir_ / file).string().c_str())) {
      if (result_->error.empty()) result_->error = "could not write " + (outDir_ / file).string();
      return;
    }
    taken_.insert(name);
    result_->shots.push_back({file, name, route_, frame_});
  }

  harness::Program program_;
  fs::path outDir_;
  Result* result_;
  std::set<std::string> taken_;
  std::string route_ = "menus";
  long frame_ = 0;
};

// Left alone, the title plays a demo; any button leaves it.
bool ShootDemo(Run& run) {
  for (int i = 0; i <= kDemoIdleFrames + 1 && run.Scene() == kSceneTitle; ++i) {
    if (!run.Step(0)) return false;
  }
  if (!run.Expect(run.Scene() == kSceneGame && program.playMode == 2, "demo")) return false;
  // Into the play, on a frame that shows the blinking "DEMO PLAY".
  for (int i = 0; i < kDemoShotFrame || world.session.demoBlink % 2 != 0; ++i) {
    if (!run.Step(0)) return false;
  }
  if (!run.Step(0, "demo-play") || !run.Tap(kBtnShot) || !run.Step(0)) return false;
  return run.Expect(run.Scene() == kSceneTitle, "back from the demo");
}

// The title and every screen reachable from its menu, back at the title on Start.
bool TourMenus(Run& run, bool firstVisit) {
  const std::string suffix = firstVisit ? "" : "-after-games";
  if (firstVisit && !run.Shoot("title")) return false;
  // Title cursor: 0 start, 1 ranking, 2 replays, 3 options. Each screen returns to the title
  // with the cursor on its own entry.
  if (!run.Taps({kBtnDown, kBtnShot})) return false;
  if (!run.Expect(run.Scene() == kSceneOption && program.playMode == 2, "ranking")) return false;
  if (!run.Shoot("ranking" + suffix) || !run.Tap(kBtnShot)) return false;
  if (!run.Taps({kBtnDown, kBtnShot})) return false;
  if (!run.Expect(run.Scene() == kSceneOption && program.playMode == 1, "replays")) return false;
  if (!run.Shoot("replay-list" + suffix) || !run.Tap(kBtnBomb)) return false;
  if (!run.Expect(run.Scene() == kSceneTitle, "back from the replay list")) return false;
  if (firstVisit) {
    if (!run.Taps({kBtnDown, kBtnShot})) return false;
    if (!run.Expect(run.Scene() == kSceneOption && program.playMode == 0, "options")) return false;
    // Options rows: window mode, music, effects, key config, end.
    if (!run.Shoot("options") || !run.Taps({kBtnDown, kBtnDown, kBtnDown, kBtnShot})) return false;
    if (!run.Expect(program.playMode == 3, "key config")) return false;
    // Key rows: five buttons, then END; leaving puts the options cursor on key config.
    if (!run.Shoot("key-config")) return false;
    if (!run.Taps(
            {kBtnDown, kBtnDown, kBtnDown, kBtnDown, kBtnDown, kBtnShot, kBtnDown, kBtnShot})) {
      return false;
    }
    if (!run.Expect(run.Scene() == kSceneTitle, "back from the options")) return false;
    // Leaving the options writes the settings file, and every return to the title applies its
    // pad mapping (buttons by number), not the one the pilot's bits assume: its Laser would
    // pause the game. Go on as Boot left the program, in its private working folder.
    std::error_code ec;
    fs::remove("qmk.txt", ec);
    ResetKeyConfiguration();
    if (!ShootDemo(run)) return false;
  }
  // Back up to START.
  const int cursor = program.titleCursor;
  for (int i = 0; i < cursor; ++i) {
    if (!run.Tap(kBtnUp)) return false;
  }
  return true;
}

bool Run::PlayGame(const Route& route) {
  route_ = route.name;
  if (route.difficulty == kManiacs) scores.maniacsUnlocked = 1;
  // The last game may have left its confirm held: let it go, so the next press is new.
  if (!Step(0) || !Tap(kBtnShot)) return false;
  if (!Shoot("difficulty-select")) return false;
  for (uint32_t tap : autopilot::DifficultyTaps(route.difficulty)) {
    if (!Tap(tap)) return false;
  }
  if (!Expect(Scene() == kSceneGame && program.difficulty == route.difficulty, "game start")) {
    return false;
  }

  autopilot::Options options;
  options.lookAhead = false;  // plain steering keeps whole games fast; the help carries her
  autopilot::Pilot pilot(options);
  MomentTracker tracker;
  std::string justShot;
  long frames = 0;
  const char* frameLog = std::getenv("OSTREL_FRAME_LOG");
  const bool logFrames = frameLog != nullptr && frameLog[0] != '\0';
  while (Scene() == kSceneGame && frames < kGameFrameLimit) {
    const PlayerState& p = world.player;
    if (route.help == Help::Unhittable) autopilot::ForgetHit();
    if (route.help == Help::SpareLives && p.lives < 2 && p.missTimer == 0) {
      world.player.lives = 2;
    }
    const Decision decision = tracker.Next(GameMoment(), taken_);
    uint32_t bits = pilot.Next();
    if (decision.hold) bits = 0;
    // The pause screen shows the frame it froze, copied while drawing is on: pause right
    // after a shot, whose frame is the last one drawn.
    const bool pausing =
        justShot == "stage2-middle" && !Taken("pause") && world.session.gameMode == kModePlay;
    if (pausing) bits = kBtnStart;
    // The continue prompt shows the frame before it too: draw her last miss.
    const bool lastMiss = route.help == Help::None && p.lives == 1 && p.dyingFlag != 0;
    // Once shot, the prompt is answered End (the pilot would continue) for the game over.
    const SessionState& s = world.session;
    if (s.gameMode == kModeContinuePrompt && s.exitRequest != kExitGameOverShown &&
        Taken("continue-prompt")) {
      const uint32_t key = s.menuCursor == kContinueEnd ? kBtnShot : kBtnDown;
      bits = frames % 2 == 0 ? key : 0;
    }
    // With a frame log, the tally and the ending are drawn throughout, so the log times the
    // ending's first frames as a player sees them (its pictures are decoded as it starts).
    const bool timedEnding = logFrames && (s.gameMode == kModeTally || s.gameMode == kModeEnding);
    const int modeBefore = s.gameMode;
    if (!Step(bits, decision.shoot, pausing || lastMiss || timedEnding)) return false;
    if (logFrames && modeBefore != kModeEnding && world.session.gameMode == kModeEnding) {
      // Marks the log: the next line is the ending's first frame.
      if (std::FILE* log = std::fopen(frameLog, "a")) {
        std::fprintf(log, "# %s: the ending starts\n", route.name);
        std::fclose(log);
      }
    }
    justShot = decision.shoot;
    ++frames;
  }
  const std::string where = " (game mode " + std::to_string(world.session.gameMode) +
                            ", stage state " + std::to_string(world.session.stageState) + ")";
  if (!Expect(frames < kGameFrameLimit,
              std::string("the ") + route.name + " game did not end" + where)) {
    return false;
  }
  return Expect(Scene() == kSceneTitle,
                std::string("back at the title after ") + route.name + where);
}

void WriteIndex(const fs::path& outDir, const std::vector<Shot>& shots) {
  std::ofstream index(outDir / "index.txt");
  for (const Shot& s : shots) {
    index << s.file << '\t' << s.moment << '\t' << s.route << '\t' << s.frame << '\n';
  }
}

}  // namespace

Decision MomentTracker::Next(const Moment& now, const std::set<std::string>& taken) {
  Decision d;
  if (now.name != current_.name) {
    if (!current_.name.empty() && taken.count(current_.name) == 0) d.shoot = current_.name;
    current_ = now;
    age_ = 0;
  } else {
    ++age_;
  }
  const bool pending = !now.name.empty() && taken.count(now.name) == 0;
  d.hold = now.hold == Hold::Always || (pending && now.hold == Hold::UntilShot);
  if (!d.shoot.empty()) return d;
  if (pending && age_ >= now.delay) {
    d.shoot = now.name;
  } else if (!pending && now.again > 0 && age_ >= now.again &&
             taken.count(now.name + "-later") == 0) {
    d.shoot = now.name + "-later";
  }
  return d;
}

const std::vector<Route>& Routes() { return kRoutes; }

bool RoutesNamed(const std::string& name, std::vector<Route>* routes) {
  routes->clear();
  if (name == "all") {
    routes->assign(kRoutes.begin(), kRoutes.begin() + kAllRoutes);
    return true;
  }
  if (name == "menus") return true;
  for (const Route& r : kRoutes) {
    if (name == r.name) {
      routes->push_back(r);
      return true;
    }
  }
  return false;
}

Result RunGallery(const Options& options) {
  Result result;
  std::vector<Route> routes;
  if (!RoutesNamed(options.route, &routes)) {
    result.error = "unknown route " + options.route;
    return result;
  }
  if (!options.lang.empty() && options.lang != "en" && options.lang != "ja") {
    result.error = "--lang " + options.lang + ": the game speaks en or ja";
    return result;
  }
  if (options.difficulty >= 0) {
    for (Route& r : routes) r.difficulty = options.difficulty;
  }
  std::error_code ec;
  // Boot works in a folder of its own: fix the output folder before it moves there.
  const fs::path outDir = fs::absolute(options.outDir, ec);
  fs::create_directories(outDir, ec);
  if (!fs::is_directory(outDir, ec)) {
    result.error = "cannot make the output folder " + outDir.string();
    return result;
  }
  if (!harness::Boot(options.gameDir) || !harness::PicturesLoaded()) {
    result.error = "no playable game with pictures in " + options.gameDir;
    return result;
  }
  // Japanese unless asked, whatever the locale the gallery runs under.
  program.english = options.lang == "en" ? 1 : 0;
  SetStoryFontLatin(program.english != 0);
  {
    Run run(outDir, &result);
    bool ok = TourMenus(run, true);
    for (const Route& r : routes) {
      ok = ok && run.PlayGame(r);
    }
    if (ok && !routes.empty()) {
      run.SetRoute("menus");
      TourMenus(run, false);
    }
  }
  WriteIndex(outDir, result.shots);
  if (options.contactPage && result.error.empty() &&
      !WriteContactPage(outDir.string(), result.shots)) {
    result.error = "could not write the contact page";
  }
  return result;
}

}  // namespace gallery
