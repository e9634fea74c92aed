/*
 * Checks how ResolveLocations picks the data root and the user root from the program's folder, a
 * given data folder, a given user folder, the XDG data home and the home folder. It also checks
 * how the file calls resolve paths below the roots set by SetDataRoot and SetUserRoot. The fixture
 * builds each layout inside a temporary working folder. MakeUserFolder is checked for the modes it
 * gives and for failing below a plain file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "shell/locations.h"
#include "support/headless_env.h"

namespace fs = std::filesystem;

namespace {

// Folders that hold the game's data, and one each that does not, below a temporary folder.
class LocationsTest : public ::testing::Test {
 protected:
  // Every folder gets data and graphic subfolders except "half", which lacks graphic, and "bare",
  // which has neither. These two are the not-found cases.
  void SetUp() override {
    for (const char* folder : {"game/data", "game/graphic", "usr/bin", "usr/share/quenmark/data",
                               "usr/share/quenmark/graphic", "mine/data", "mine/graphic",
                               "half/data", "bare/bin"}) {
      fs::create_directories(root() + "/" + folder);
    }
  }
  std::string root() const { return dir_.path(); }
  TempWorkDir dir_;
};

TEST_F(LocationsTest, DataAndUserRootsFollowTheLayout) {
  struct Case {
    const char* label;
    const char* programDir;  // below the temporary folder
    const char* dataDir;     // "" or below the temporary folder
    const char* userDir;
    const char* xdg;         // nullptr: unset
    const char* dataRoot;    // below the temporary folder; "" when not found
    const char* userRoot;    // "@" stands for the temporary folder
  };
  // Portable means the data root is the program's own folder, and then the user root is that
  // folder too. Otherwise the user root is xdg/quenmark when XDG is set and absolute, else
  // home/.local/share/quenmark. A user folder given directly wins over both.
  const Case cases[] = {
      {"portable", "game", "", "", "/x", "game", "@/game"},
      {"portable, --user-dir", "game", "", "/saves", nullptr, "game", "/saves"},
      {"installed, XDG unset", "usr/bin", "", "", nullptr, "usr/share/quenmark",
       "/home/p/.local/share/quenmark"},
      {"installed, XDG set", "usr/bin", "", "", "/xdg", "usr/share/quenmark", "/xdg/quenmark"},
      {"installed, XDG empty", "usr/bin", "", "", "", "usr/share/quenmark",
       "/home/p/.local/share/quenmark"},
      {"installed, XDG relative", "usr/bin", "", "", "rel/xdg", "usr/share/quenmark",
       "/home/p/.local/share/quenmark"},
      {"installed, --user-dir", "usr/bin", "", "rel/saves", "/xdg", "usr/share/quenmark",
       "rel/saves"},
      {"--data-dir elsewhere", "usr/bin", "mine", "", "/xdg", "mine", "/xdg/quenmark"},
      {"--data-dir before the program's own", "game", "mine", "", "/xdg", "mine",
       "/xdg/quenmark"},
      {"--data-dir naming the program's own", "game", "game/.", "", "/xdg", "game/.",
       "@/game/."},
      {"--data-dir without data", "game", "half", "", nullptr, "", ""},
      {"nothing found", "bare/bin", "", "", nullptr, "", ""},
  };
  for (const Case& c : cases) {
    LocationInputs in;
    in.programDir = root() + "/" + c.programDir;
    // An empty dataDir stays empty instead of becoming the temporary folder itself, so the case
    // keeps its meaning of no data folder given.
    in.dataDir = c.dataDir[0] != '\0' ? root() + "/" + c.dataDir : "";
    in.userDir = c.userDir;
    in.xdgDataHome = c.xdg;
    in.home = "/home/p";
    const Locations got = ResolveLocations(in);
    // On failure the error must be one line. It must name the first place searched: the given data
    // folder if there is one, else the program's folder. When no data folder was given, it must
    // also name the share/quenmark path.
    if (c.dataRoot[0] == '\0') {
      EXPECT_EQ(got.dataRoot, "") << c.label;
      // One line naming every place looked in.
      EXPECT_EQ(got.error.find('\n'), std::string::npos) << c.label;
      const std::string first = in.dataDir.empty() ? in.programDir : in.dataDir;
      EXPECT_NE(got.error.find(first), std::string::npos) << c.label << ": " << got.error;
      if (in.dataDir.empty()) {
        EXPECT_NE(got.error.find("share/quenmark"), std::string::npos) << c.label;
      }
      continue;
    }
    EXPECT_EQ(got.error, "") << c.label;
    EXPECT_TRUE(fs::equivalent(got.dataRoot, root() + "/" + c.dataRoot)) << c.label;
    std::string user = c.userRoot;
    if (user[0] == '@') user = root() + user.substr(1);
    EXPECT_EQ(got.userRoot, user) << c.label;
  }
}

// Another install layout (games/ beside share/games/) is found through the relative path
// the build worked out, and only through it.
TEST_F(LocationsTest, InstalledDataFollowsTheConfiguredLayout) {
  for (const char* folder : {"opt/games", "opt/share/games/quenmark/data",
                             "opt/share/games/quenmark/graphic"}) {
    fs::create_directories(root() + "/" + folder);
  }
  LocationInputs in;
  in.programDir = root() + "/opt/games";
  in.xdgDataHome = "/xdg";
  in.home = "/home/p";
  // installedDataDir is relative to the program's folder. "opt/games" plus
  // "../share/games/quenmark" reaches the folder made above, while "opt/share/quenmark" was never
  // made, so the second call must fail and name that path.
  in.installedDataDir = "../share/games/quenmark";
  const Locations found = ResolveLocations(in);
  EXPECT_EQ(found.error, "");
  EXPECT_TRUE(fs::equivalent(found.dataRoot, root() + "/opt/share/games/quenmark"));
  EXPECT_FALSE(found.portable);

  in.installedDataDir = "../share/quenmark";
  const Locations missed = ResolveLocations(in);
  EXPECT_EQ(missed.dataRoot, "");
  EXPECT_NE(missed.error.find(root() + "/opt/share/quenmark"), std::string::npos) << missed.error;
}

TEST_F(LocationsTest, UserFolderIsMadeWithItsParentsForTheUserOnly) {
  std::string why;
  // Three missing levels are made in one call, and each must end with mode 0700. A second call on
  // the existing folder still succeeds.
  ASSERT_TRUE(MakeUserFolder(root() + "/new/deeper/quenmark", &why)) << why;
  for (const char* made : {"new", "new/deeper", "new/deeper/quenmark"}) {
    struct stat st {};
    ASSERT_EQ(stat((root() + "/" + made).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
  }
  EXPECT_TRUE(MakeUserFolder(root() + "/new/deeper/quenmark", &why));  // already there

  WriteBytes("plain-file", "x");
  // A plain file in the path makes creation fail, and the reason must name that file.
  EXPECT_FALSE(MakeUserFolder(root() + "/plain-file/quenmark", &why));
  EXPECT_NE(why.find("plain-file"), std::string::npos) << why;
}

// The player's files land below the user root and the data is read below the data root,
// whatever the working folder.
TEST_F(LocationsTest, FilesAreReadAndWrittenBelowTheirRoots) {
  // The roots are set and the working folder moved to "bare", so each success shows that paths
  // resolve against the roots and not the working folder. Backslashes are accepted as separators.
  StartHeadlessPlatform();
  WriteBytes("mine/data/probe.txt", "Q");
  fs::create_directories(root() + "/saves/replay");
  SetDataRoot(root() + "/mine");
  SetUserRoot(root() + "/saves");
  fs::current_path(root() + "/bare");

  const int file = OpenFile("data\\probe.txt");
  EXPECT_GT(file, 0);
  EXPECT_EQ(ReadByte(file), 'Q');
  CloseFile(file);
  EXPECT_EQ(FileSize("data/probe.txt"), 1);
  EXPECT_TRUE(WriteFileAtomic("replay\\replay1.rpy", "R", 1));
  EXPECT_EQ(MakeDirectory("more"), 0);
  std::FILE* f = OpenLocalFile("replay/replay1.rpy", "rb");
  EXPECT_NE(f, nullptr);
  if (f != nullptr) std::fclose(f);
  EXPECT_EQ(DataPath("/abs/x"), "/abs/x");

  // With both roots cleared, the checks run from the temporary folder again. They show that the
  // replay and "more" went below saves and that nothing went below bare. DataPath now only turns
  // backslashes into slashes.
  SetDataRoot("");
  SetUserRoot("");
  fs::current_path(root());
  EXPECT_TRUE(fs::exists("saves/replay/replay1.rpy"));
  EXPECT_TRUE(fs::is_directory("saves/more"));
  EXPECT_FALSE(fs::exists("bare/replay"));
  EXPECT_EQ(DataPath("data\\x"), "data/x");
}

}  // namespace
