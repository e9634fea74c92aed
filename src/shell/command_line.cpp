/*
 * Turns the argument list into a CommandLine: either the options for a run, or text to print with
 * an exit status. Arguments are read in order. --data-dir, --user-dir and --lang take a value,
 * either inline after '=' or from the next argument. The flag options set fields of LaunchOptions.
 * Anything else stops parsing through Fail, which gives status 2 and the usage text on standard
 * error. --help and --version drop any options already parsed and return at once.
 */
#include "shell/command_line.h"

#include <cstring>
#include <string_view>

#ifndef OSTREL_VERSION
// Fallbacks let the file build when the version or build type is not defined from outside.
#define OSTREL_VERSION "unknown"
#endif
#ifndef OSTREL_BUILD_TYPE
#define OSTREL_BUILD_TYPE "unknown"
#endif

namespace {

constexpr const char* kUsage =
    "usage: ostrel [OPTION]...\n"
    "Quenmark, a vertical shooting game.\n"
    "\n"
    "  --fullscreen        start full screen this time (the settings file is not changed)\n"
    "  --window            start in a window this time (the settings file is not changed)\n"
    "  --data-dir DIR      read the game's data (graphic/, sound/, data/) from DIR\n"
    "  --user-dir DIR      keep the settings, scores and replays in DIR\n"
    "  --no-focus-pause    keep running while the window is in the background\n"
    "  --lang en|ja        show the story and the game's notes in English or Japanese\n"
    "  --help              show this help and exit\n"
    "  --version           show the version and exit\n"
    "\n"
    "Without --lang the locale decides (LC_ALL, then LC_MESSAGES, then LANG: the first one\n"
    "set and not empty): Japanese for a \"ja\" locale, for \"C\" or \"POSIX\" and when none\n"
    "is set, English for any other.\n"
    "\n"
    "F11 or Alt+Enter switches between a window and full screen.\n";

// Every parse error gives run false and status 2, with the reason followed by the whole usage
// text, so main prints it to standard error and exits.
CommandLine Fail(const std::string& why) {
  CommandLine result;
  result.run = false;
  result.exitStatus = 2;
  result.err = "ostrel: " + why + "\n" + kUsage;
  return result;
}

}  // namespace

std::string VersionLine() {
  return std::string("ostrel ") + OSTREL_VERSION + " (" + OSTREL_BUILD_TYPE + " build)";
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine result;
  for (int i = 1; i < argc; ++i) {
    // A null argv entry counts as an empty argument, which then fails as an unexpected argument.
    const std::string_view arg = argv[i] != nullptr ? argv[i] : "";
    const size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    // Only arguments that start with "--" take an inline value. For "--lang=en" the name is
    // "--lang" and the value starts after the first '='. "-x=y" keeps inlineValue false and fails
    // as an unknown option.
    const bool inlineValue = arg.starts_with("--") && equals != std::string_view::npos;

    // Options with a value take it as "--opt VALUE" or "--opt=VALUE".
    std::string* folder = nullptr;
    if (name == "--data-dir") folder = &result.options.dataDir;
    if (name == "--user-dir") folder = &result.options.userDir;
    const bool language = name == "--lang";
    if (folder != nullptr || language) {
      const char* needs = language ? " needs en or ja" : " needs a folder";
      std::string_view value;
      if (inlineValue) {
        value = arg.substr(equals + 1);
      } else if (i + 1 < argc && argv[i + 1] != nullptr) {
        // The next argument is taken even when it looks like an option, so "--data-dir --window"
        // sets the folder to "--window".
        value = argv[++i];
      } else {
        return Fail(std::string(name) + needs);
      }
      // An empty value, as in "--lang=" or an empty next argument, fails the same way as a missing
      // one.
      if (value.empty()) return Fail(std::string(name) + needs);
      // A repeated option overwrites the value it was given earlier.
      if (folder != nullptr) {
        *folder = value;
      } else if (value == "en") {
        result.options.language = LanguageChoice::English;
      } else if (value == "ja") {
        result.options.language = LanguageChoice::Japanese;
      } else {
        return Fail("unknown language " + std::string(value) + " (--lang takes en or ja)");
      }
      continue;
    }
    // A flag given a value, such as "--window=1", is refused instead of having the value ignored.
    if (inlineValue) return Fail("option " + std::string(name) + " takes no value");

    if (arg == "--help") {
      // Resetting drops the options seen so far, and the arguments after --help are never looked
      // at, even bad ones.
      result = CommandLine{};
      result.run = false;
      result.out = kUsage;
      return result;
    }
    if (arg == "--version") {
      result = CommandLine{};
      result.run = false;
      result.out = VersionLine() + "\n";
      return result;
    }
    if (arg == "--fullscreen") {
      result.options.window = WindowChoice::FullScreen;
    } else if (arg == "--window") {
      result.options.window = WindowChoice::Window;
    } else if (arg == "--no-focus-pause") {
      result.options.focusPause = false;
    } else if (arg.starts_with("-")) {
      return Fail("unknown option " + std::string(arg));
    } else {
      return Fail("unexpected argument " + std::string(arg));
    }
  }
  return result;
}
