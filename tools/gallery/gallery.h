// The gallery: plays the whole program headless (menus by scripted presses, games by the
// autopilot) and saves a 640 x 480 screenshot at each named moment, for reviewing the art
// as a player sees it.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace gallery {

// The test-only help a route's game gets.
enum class Help {
  Unhittable,  // she is never hit (the extra boss needs a game without a miss)
  SpareLives,  // she is hit but never runs out of lives, so no continue is used
  None,        // she plays to the game over, which ends the game
};

// One game the gallery plays from the title.
struct Route {
  const char* name;
  int difficulty;  // kEasy..kManiacs
  Help help;
};

// Every route the gallery knows; "all" plays those that reach the four endings.
const std::vector<Route>& Routes();
// The routes a --route value names ("all", "menus" for none, or one route's name);
// false for an unknown name.
bool RoutesNamed(const std::string& name, std::vector<Route>* routes);

struct Options {
  std::string gameDir;
  std::string outDir;
  std::string route = "all";
  int difficulty = -1;  // kEasy..kManiacs overrides the routes' own; -1 keeps them
  bool contactPage = false;
  // The language of the game's texts: "en" or "ja" (also when empty).
  std::string lang;
};

// Whether the pilot's presses are kept back, so that a screen it would confirm stays up.
enum class Hold { None, UntilShot, Always };

// One named moment of a game, read from the game state.
struct Moment {
  std::string name;  // empty: nothing to shoot now
  int delay = 0;     // frames the moment must have lasted before it is shot
  Hold hold = Hold::None;
  int again = 0;  // when non-zero, shot a second time (as <name>-later) once this old
};

// The moment the game scene is at now (reads `world` and the session).
Moment GameMoment();

// What to do in one frame: the name to shoot it under (empty: draw nothing) and whether the
// pilot's presses are kept back.
struct Decision {
  std::string shoot;
  bool hold = false;
};

// Follows the moments frame by frame. A moment is shot once it has lasted its delay; one that
// ends sooner is shot on its way out (the frame after it, which still looks like it); one with
// `again` is shot a second time as <name>-later.
class MomentTracker {
 public:
  // `now` is the moment before this frame runs; `taken` the names shot so far.
  Decision Next(const Moment& now, const std::set<std::string>& taken);

 private:
  Moment current_;
  int age_ = 0;  // frames `current_` has lasted
};

// A shot taken: its file (relative to the output folder), its moment and when.
struct Shot {
  std::string file;
  std::string moment;
  std::string route;
  long frame = 0;  // program frames since the run began
};

// Runs everything the options ask for; returns the shots taken, or an error message.
struct Result {
  std::vector<Shot> shots;
  std::string error;
};
Result RunGallery(const Options& options);

// Writes <outDir>/gallery.png: every shot as a labelled thumbnail. False on failure.
bool WriteContactPage(const std::string& outDir, const std::vector<Shot>& shots);

}  // namespace gallery
