// Where the game's data is read from and where the player's files (qmk.txt, score.tav,
// replay/) are kept, decided once at start-up from the command line and the layout.
#pragma once

#include <string>

struct Locations {
  std::string dataRoot;  // holds graphic/, sound/, data/
  std::string userRoot;  // holds the player's files
  bool portable = false;  // the data is in the executable's own folder: the files stay there
  std::string error;      // non-empty: the data was not found; one line for standard error
};

// Where an installed game's data is, relative to the executable's folder: worked out from the
// install directories when the build is configured ("../share/quenmark" for bin/ and share/).
extern const char* const kInstalledDataDir;

// What the choice depends on besides the command line, so that it can be tried on any layout.
struct LocationInputs {
  std::string dataDir;      // --data-dir, or empty
  std::string userDir;      // --user-dir, or empty
  std::string programDir;   // the executable's folder
  const char* xdgDataHome;  // $XDG_DATA_HOME, or nullptr
  const char* home;         // $HOME, or nullptr
  std::string installedDataDir = kInstalledDataDir;  // relative to programDir
};

// The data root: --data-dir alone when given, else the executable's folder, else
// the installed data folder relative to it. The user root: --user-dir when given; the data root when
// that is the executable's folder (a portable game folder); else $XDG_DATA_HOME/quenmark,
// with ~/.local/share when XDG_DATA_HOME is unset, empty or relative. Touches no file but
// to look for the data.
Locations ResolveLocations(const LocationInputs& in);

// The folder of the running executable (from /proc/self/exe; argv0's folder otherwise).
std::string ProgramFolder(const char* argv0);

// Creates `folder` and any missing parents, each new one only for the user (0700).
// False (with the reason in `error`) when it is still not a folder afterwards.
bool MakeUserFolder(const std::string& folder, std::string* error);
