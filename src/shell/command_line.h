// The program's command line: what one run is asked to do differently.
#pragma once

#include <string>

#include "shell/language.h"

// How the window opens for this run.
enum class WindowChoice { FromSettings, Window, FullScreen };

struct LaunchOptions {
  WindowChoice window = WindowChoice::FromSettings;  // a choice here is never stored
  std::string dataDir;   // empty: found beside the executable
  std::string userDir;   // empty: follows where the data was found
  bool focusPause = true;  // freeze while the window is in the background
  LanguageChoice language = LanguageChoice::FromLocale;
};

// What the command line asks for: run the game with `options`, or print `out` (to standard
// output) or `err` (to standard error) and exit with `exitStatus`.
struct CommandLine {
  bool run = true;
  int exitStatus = 0;
  std::string out;
  std::string err;
  LaunchOptions options;
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// "ostrel 1.0.0 (RelWithDebInfo build)".
std::string VersionLine();
