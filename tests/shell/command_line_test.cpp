/*
 * Checks ParseCommandLine against a table of argument lists. Each case gives whether the program
 * should run, its exit status, which output string got text, and the options that result when it
 * runs. A second test checks that the help text names each option and the locale variables, and
 * that the version output is the build's version line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_line.h"

namespace {

// Which of the two output strings must be non-empty. None means both stay empty.
enum class Stream { None, Out, Err };

struct Case {
  std::vector<const char*> args;  // after the program name
  // Whether the game should start. When false, only the status and the printed text are checked.
  bool run;
  int status;
  Stream printed;
  WindowChoice window;
  const char* dataDir;
  const char* userDir;
  bool focusPause;
  // Defaulted, so only the language cases need to spell it out.
  LanguageChoice language = LanguageChoice::FromLocale;
};

TEST(ParseCommandLine, OptionsStatusAndStream) {
  using W = WindowChoice;
  using L = LanguageChoice;
  // Several rules follow from the cases. Help wins over an earlier valid option, but a mistake
  // anywhere wins over help. A later window option replaces an earlier one, and the last language
  // wins. A value may be joined by the first '=' only, as in /a=b, or may be the next argument
  // even when that looks like an option. The language accepts only lowercase en and ja. A single
  // dash and a bare file name count as mistakes.
  const Case cases[] = {
      {{}, true, 0, Stream::None, W::FromSettings, "", "", true},
      {{"--help"}, false, 0, Stream::Out, W::FromSettings, "", "", true},
      {{"--fullscreen", "--help"}, false, 0, Stream::Out, W::FromSettings, "", "", true},
      {{"--version"}, false, 0, Stream::Out, W::FromSettings, "", "", true},
      {{"--fullscreen"}, true, 0, Stream::None, W::FullScreen, "", "", true},
      {{"--fullscreen", "--window"}, true, 0, Stream::None, W::Window, "", "", true},
      {{"--data-dir", "/opt/q", "--user-dir=saves"}, true, 0, Stream::None, W::FromSettings,
       "/opt/q", "saves", true},
      {{"--data-dir=/a=b"}, true, 0, Stream::None, W::FromSettings, "/a=b", "", true},
      {{"--user-dir", "--window"}, true, 0, Stream::None, W::FromSettings, "", "--window", true},
      {{"--no-focus-pause"}, true, 0, Stream::None, W::FromSettings, "", "", false},
      {{"--lang", "en"}, true, 0, Stream::None, W::FromSettings, "", "", true, L::English},
      {{"--lang=en", "--lang=ja"}, true, 0, Stream::None, W::FromSettings, "", "", true,
       L::Japanese},
      {{"--lang", "fr"}, false, 2, Stream::Err, W::FromSettings, "", "", true},
      {{"--lang", "EN"}, false, 2, Stream::Err, W::FromSettings, "", "", true},
      {{"--lang="}, false, 2, Stream::Err, W::FromSettings, "", "", true},
      {{"--lang"}, false, 2, Stream::Err, W::FromSettings, "", "", true},
      // Mistakes: usage on standard error, status 2, and no run.
      {{"--fulscreen"}, false, 2, Stream::Err, W::FromSettings, "", "", true},
      {{"-h"}, false, 2, Stream::Err, W::FromSettings, "", "", true},
      {{"replay1.rpy"}, false, 2, Stream::Err, W::FromSettings, "", "", true},
      {{"--data-dir"}, false, 2, Stream::Err, W::FromSettings, "", "", true},
      {{"--user-dir="}, false, 2, Stream::Err, W::FromSettings, "", "", true},
      {{"--window=1"}, false, 2, Stream::Err, W::FromSettings, "", "", true},
      {{"--help=1"}, false, 2, Stream::Err, W::FromSettings, "", "", true},
      {{"--window", "--bogus", "--help"}, false, 2, Stream::Err, W::FromSettings, "", "", true},
  };
  for (const Case& c : cases) {
    // The parser receives a full argc and argv, so the program name goes in front of the case's
    // arguments.
    std::vector<const char*> argv{"ostrel"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string label;
    for (const char* a : c.args) label += std::string(a) + " ";
    const CommandLine got = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(got.run, c.run) << label;
    EXPECT_EQ(got.exitStatus, c.status) << label;
    // Each of these checks requires the expected stream to hold text and the other to stay empty.
    EXPECT_EQ(!got.out.empty(), c.printed == Stream::Out) << label;
    EXPECT_EQ(!got.err.empty(), c.printed == Stream::Err) << label;
    if (c.printed == Stream::Err) {
      EXPECT_NE(got.err.find("usage: ostrel"), std::string::npos) << label;
    }
    // Options are compared only for runs, since a stopped parse may leave them unset.
    if (!c.run) continue;
    EXPECT_EQ(got.options.window, c.window) << label;
    EXPECT_EQ(got.options.dataDir, c.dataDir) << label;
    EXPECT_EQ(got.options.userDir, c.userDir) << label;
    EXPECT_EQ(got.options.focusPause, c.focusPause) << label;
    EXPECT_EQ(got.options.language, c.language) << label;
  }
}

TEST(ParseCommandLine, HelpNamesEveryOptionAndVersionNamesTheBuild) {
  const char* help[] = {"ostrel", "--help"};
  const std::string usage = ParseCommandLine(2, help).out;
  for (const char* option : {"--fullscreen", "--window", "--data-dir", "--user-dir",
                             "--no-focus-pause", "--lang", "LC_ALL", "LC_MESSAGES", "LANG",
                             "--help", "--version"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  const char* version[] = {"ostrel", "--version"};
  EXPECT_EQ(ParseCommandLine(2, version).out, VersionLine() + "\n");
  // rfind with position 0 can only match at the start, so this checks that the line begins with
  // the prefix.
  EXPECT_EQ(VersionLine().rfind("ostrel 1.", 0), 0u) << VersionLine();
}

}  // namespace
