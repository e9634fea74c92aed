/*
 * Starts the program. It parses the command line, then resolves and prepares the data and user
 * folders. It passes them to the platform layer and runs the game with the parsed options.
 */
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "shell/command_line.h"
#include "shell/locations.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  const CommandLine command = ParseCommandLine(argc, argv);
  if (!command.run) {
    // Both streams are written, but only one is ever non-empty: --help and --version print to
    // standard output with status 0, and errors go to standard error with status 2.
    std::fputs(command.out.c_str(), stdout);
    std::fputs(command.err.c_str(), stderr);
    return command.exitStatus;
  }

  LocationInputs inputs;
  inputs.dataDir = command.options.dataDir;
  inputs.userDir = command.options.userDir;
  inputs.programDir = ProgramFolder(argc > 0 ? argv[0] : nullptr);
  inputs.xdgDataHome = std::getenv("XDG_DATA_HOME");
  inputs.home = std::getenv("HOME");
  const Locations where = ResolveLocations(inputs);
  if (!where.error.empty()) {
    std::fprintf(stderr, "%s\n", where.error.c_str());
    return 1;
  }
  // Without it the game still plays; each failed save says so when it happens.
  std::string why;
  if (!MakeUserFolder(where.userRoot, &why)) {
    std::fprintf(stderr, "ostrel: cannot make the folder for the player's files: %s\n",
                 why.c_str());
  }
  SetDataRoot(where.dataRoot);
  SetUserRoot(where.userRoot);
  return RunProgram(command.options);
}
