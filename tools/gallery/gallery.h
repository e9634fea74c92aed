// The gallery: plays the whole program headless (menus by scripted presses, games by the
// autopilot) and saves a 640 x 480 screenshot at each named moment, for reviewing the art
// as a player sees it.
#pragma once

#include <string>
#include <vector>

namespace gallery {

// One game the gallery plays from the title.
struct Route {
  const char* name;
  int difficulty;   // kEasy..kManiacs
  bool unhittable;  // test-only help keeps her from being hit (needed for the extra boss)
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
  int difficulty = -1;     // kEasy..kManiacs overrides the routes' own; -1 keeps them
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
