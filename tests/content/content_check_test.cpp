// The shipped data files: stage scripts, talks, endings and the player parameters. Each
// file is checked byte for byte against its format and its budgets, then read through the
// game's own reader, so a script that the game would misread fails here first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "enemies/enemy_table.h"
#include "enemies/enemy_types.h"
#include "persistence/replay.h"
#include "platform/platform.h"
#include "player/player.h"
#include "session/background.h"
#include "session/ending.h"
#include "session/stage_script.h"
#include "session/talk.h"
#include "session/world.h"
#include "shell/input.h"
#include "shell/program_state.h"
#include "support/headless_env.h"

namespace {

// Data paths are built from the repository root set by the build.
const std::string kRoot = OSTREL_SOURCE_DIR;

// Opened in binary so carriage returns reach CrlfLines unchanged.
bool FileExists(const std::string& path) { return std::ifstream(path, std::ios::binary).good(); }

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Splits a file into lines, demanding CR LF after every line (the last one too) and no
// stray carriage return. On a fault `fault` says where.
std::vector<std::string> CrlfLines(const std::string& bytes, std::string& fault) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t lf = bytes.find('\n', start);
    if (lf == std::string::npos) {
      fault = "the last line has no line end";
      return lines;
    }
    if (lf == start || bytes[lf - 1] != '\r') {
      fault = "line " + std::to_string(lines.size() + 1) + " ends in a bare line feed";
      return lines;
    }
    // The line's text stops before the carriage return.
    std::string line = bytes.substr(start, lf - 1 - start);
    if (line.find('\r') != std::string::npos) {
      fault = "line " + std::to_string(lines.size() + 1) + " has a stray carriage return";
      return lines;
    }
    lines.push_back(line);
    start = lf + 1;
  }
  return lines;
}

// The Shift-JIS lead byte ranges; a trail byte may be 0x40 to 0xFC, all but 0x7F.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool IsTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// Shift-JIS text without control characters: printable ASCII, half-width kana and
// complete two-byte characters; the game's own conversion must not need a replacement.
bool IsCleanSjis(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // A lead byte at the end of the text, or one followed by a byte that is no trail byte, fails
    // the check.
    if (IsLeadByte(c)) {
      if (i + 1 >= text.size() || !IsTrailByte(static_cast<unsigned char>(text[i + 1]))) return false;
      ++i;
    } else if (!((c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDF))) {
      return false;
    }
  }
  // The searched bytes are the UTF-8 form of U+FFFD, the replacement character.
  return SjisToUtf8(text).find("\xEF\xBF\xBD") == std::string::npos;
}

// Walks whole characters from the start and reports whether `at` falls on a boundary. For example,
// 31 ASCII bytes and then a two-byte character step from 31 to 33, so at = 32 gives false.
bool CharacterStartsAt(const std::string& text, size_t at) {
  size_t i = 0;
  while (i < at) i += IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
  return i == at;
}

std::string Utf8(const std::string& sjis) { return SjisToUtf8(sjis); }

// Runs the game's readers from the repository root, where data/ lies as in the game folder.
class InRepositoryRoot {
 public:
  InRepositoryRoot() {
    char buffer[4096];
    if (getcwd(buffer, sizeof buffer) != nullptr) previous_ = buffer;
    EXPECT_EQ(chdir(kRoot.c_str()), 0);
  }
  ~InRepositoryRoot() {
    if (!previous_.empty() && chdir(previous_.c_str()) != 0) std::abort();
  }
  InRepositoryRoot(const InRepositoryRoot&) = delete;
  InRepositoryRoot& operator=(const InRepositoryRoot&) = delete;

 private:
  std::string previous_;
};

class ContentTest : public ::testing::Test {
 protected:
  // Play mode 0 and empty input and replay bytes at both ends keep one test's presses from
  // reaching the next.
  void SetUp() override {
    StartHeadlessPlatform();
    world.Reset();
    program.difficulty = kNormal;
    program.playMode = 0;
    replay.playbackInputByte = 0;
    input = InputState{};
  }
  void TearDown() override {
    program.playMode = 0;
    replay.playbackInputByte = 0;
    input = InputState{};
    world.Reset();
  }
};

// ------------------------------------------------------------------ stage scripts

struct Script {
  // Name of the CSV under data/stage, without the extension.
  const char* name;
  int stage;
  // Enemy table slot that receives the script's first row.
  int firstSlot;
  // Passed on to LoadStageScript with the path and first slot.
  int offset;
  // For example, stage21 starts at slot 0 and stage22 at slot 30, so stage21 may hold 30 rows.
  int rowsAllowed;  // up to the next script's first slot
};

constexpr Script kScripts[] = {
    {"stage11", 1, 0, 0, 100},      {"stage12", 1, 100, 1200, 400}, {"stage21", 2, 0, 0, 30},
    {"stage22", 2, 30, 0, 10},      {"stage23", 2, 40, 1000, 60},   {"stage24", 2, 100, 0, 200},
    {"stage26", 2, 300, 1200, 100}, {"stage27", 2, 400, 0, 100},    {"stage31", 3, 0, 3150, 50},
    {"stage32", 3, 50, 0, 200},     {"stage33", 3, 250, 1600, 100}, {"stage34", 3, 350, 4200, 150},
};

// The stage-2 strip pictures as the picture generator makes them.
constexpr int kStripA = 1000, kStripB = 3780, kStripBase = 960;

using Row = std::vector<std::string>;

// Accepts an optional leading minus, then digits with at most one dot when `integer` is false, and
// needs at least one digit. For example, "-.5" and "1." pass, while "-" and "." fail.
bool IsNumber(const std::string& cell, bool integer) {
  size_t i = 0;
  if (i < cell.size() && cell[i] == '-') ++i;
  size_t digits = 0, dots = 0;
  for (; i < cell.size(); ++i) {
    if (cell[i] >= '0' && cell[i] <= '9') {
      ++digits;
    } else if (cell[i] == '.' && !integer && dots == 0) {
      ++dots;
    } else {
      return false;
    }
  }
  return digits > 0;
}

// The rows of a script after its two header lines, checked cell by cell.
std::vector<Row> ScriptRows(const Script& script) {
  const std::string path = kRoot + "/data/stage/" + script.name + ".csv";
  std::vector<Row> rows;
  if (!FileExists(path)) {
    ADD_FAILURE() << path << " is missing";
    return rows;
  }
  std::string fault;
  std::vector<std::string> lines = CrlfLines(FileBytes(path), fault);
  EXPECT_EQ(fault, "") << script.name;
  EXPECT_GE(lines.size(), 2u) << script.name << ": two header lines come first";
  // With fewer than two lines the loop does not run and no rows come back.
  for (size_t i = 2; i < lines.size(); ++i) {
    Row row;
    size_t start = 0;
    while (true) {
      size_t comma = lines[i].find(',', start);
      row.push_back(lines[i].substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    const std::string where = std::string(script.name) + " line " + std::to_string(i + 1);
    EXPECT_EQ(row.size(), 7u) << where;
    for (size_t k = 0; k < row.size(); ++k) {
      EXPECT_LE(row[k].size(), static_cast<size_t>(kStageCellSize)) << where;
      bool integer = k == 0 || k == 1 || k == 6;
      EXPECT_TRUE(IsNumber(row[k], integer)) << where << " cell " << k << ": '" << row[k] << "'";
    }
    rows.push_back(row);
  }
  EXPECT_LE(rows.size(), static_cast<size_t>(script.rowsAllowed))
      << script.name << " would overwrite the next script's slots";
  return rows;
}

struct StageCase {
  int number;
  // Stage state the stage's set-up uses, written before its scripts are loaded.
  int setUpState;
  double upperSpeed;
  // Background speeds copied into `world.background` before loading.
  double scrollRate;
  // Seconds from the first stage frame to the boss.
  double minSeconds, maxSeconds;
};

// At 60 frames a second, stage 1's boss must come between 9000 and 10800 frames.
constexpr StageCase kStages[] = {
    {1, 9, 2.0, 0.0, 150, 180},
    {2, 19, 1.0, 0.5, 170, 190},
    {3, 29, 2.0, -1.0, 180, 240},
};

// The listed types are not checked against the path target limits.
bool MovesByPath(int type) {
  return !(type == 11 || type == 30 || type == 35 || type == 60 || type == 61 || type == 65 ||
           type == 66);
}

// Loads a stage's scripts as its set-up does, with the strip heights in place.
void LoadStage(const StageCase& stage) {
  // Every slot is cleared, so rows left by the previous stage cannot pass as this stage's rows.
  world.Reset();
  for (int slot = 0; slot < kEnemyCount; ++slot) ClearEnemy(slot);
  world.session.stageState = stage.setUpState;
  world.background.upperSpeed = stage.upperSpeed;
  world.background.scrollRate = stage.scrollRate;
  world.background.heightA = kStripA;
  world.background.heightB = kStripB;
  world.background.heightBase = kStripBase;
  // The strip height is the sum of the two stage-2 pictures, 4780.
  world.background.stripHeight = kStripA + kStripB;
  for (const Script& script : kScripts) {
    if (script.stage != stage.number) continue;
    const std::string path = kRoot + "/data/stage/" + script.name + ".csv";
    LoadStageScript(path.c_str(), script.firstSlot, script.offset);
  }
}

// The frame at which the stage's boss set-up comes.
int BossFrame(int stage) {
  switch (stage) {
    case 1: return LargestAppearFrame() + 521;
    case 2: return StageTwoEnd() + 1;
    default: return LargestAppearFrame() + 802;
  }
}

TEST_F(ContentTest, StageScriptsKeepTheFormatAndTheirSlotBudgets) {
  for (const Script& script : kScripts) {
    std::vector<Row> rows = ScriptRows(script);
    EXPECT_FALSE(rows.empty()) << script.name;
    const std::string bytes = FileBytes(kRoot + "/data/stage/" + script.name + ".csv");
    for (char c : bytes) {
      // Stage scripts must be plain ASCII; an ASSERT ends the test at the first byte of 0x80 or
      // above.
      ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80) << script.name << " holds a non-ASCII byte";
    }
  }
}

TEST_F(ContentTest, StagesLoadIntoTheEnemyTableAsWritten) {
  for (const StageCase& stage : kStages) {
    SCOPED_TRACE("stage " + std::to_string(stage.number));
    LoadStage(stage);
    const int bossFrame = BossFrame(stage.number);
    const double seconds = bossFrame / 60.0;
    EXPECT_GE(seconds, stage.minSeconds);
    EXPECT_LE(seconds, stage.maxSeconds);
    // Stage 2 ends by its strip; its waves are over before the music fades for the head.
    const int lastAppear = stage.number == 2 ? StageTwoEnd() - 300 : bossFrame;

    for (const Script& script : kScripts) {
      if (script.stage != stage.number) continue;
      std::vector<Row> rows = ScriptRows(script);
      for (size_t i = 0; i < rows.size(); ++i) {
        const int slot = script.firstSlot + static_cast<int>(i);
        const Enemy& e = world.enemies.records[slot];
        const std::string where = std::string(script.name) + " row " + std::to_string(i + 1);
        // A later script writing over this one shows as a type that is not this row's.
        ASSERT_EQ(e.type, std::atoi(rows[i][1].c_str())) << where;
        EXPECT_TRUE(e.type == 0 || FindEnemyType(e.type) != nullptr) << where << ": type " << e.type;
        EXPECT_LT(e.type, 200) << where << ": boss parts are not scripted";
        // Frame 0 never comes: the first driver frame is 1.
        EXPECT_GE(e.appearFrame, 1) << where;
        EXPECT_LT(e.appearFrame, lastAppear) << where;
        // Inside both culls, so it is not removed the frame it appears.
        EXPECT_GE(e.x, 0.0) << where;
        EXPECT_LE(e.x, 640.0) << where;
        EXPECT_GE(e.y, -100.0) << where;
        EXPECT_LE(e.y, 550.0) << where;
        // A row with a speed of 0 fails here.
        EXPECT_GT(e.speed, 0.0) << where << ": a zero speed ends a path at once";
        if (MovesByPath(e.type)) {
          EXPECT_GE(e.pathToX, 130.0) << where << ": stops outside the field";
          EXPECT_LE(e.pathToX, 510.0) << where << ": stops outside the field";
          EXPECT_GE(e.pathToY, -100.0) << where;
          EXPECT_LE(e.pathToY, 480.0) << where;
        }
        if (e.type == 11) {
          EXPECT_TRUE(e.pathToX != e.pathFromX || e.pathToY != e.pathFromY) << where << ": no course";
        }
      }
    }
  }
}

// Only loaded rows (appearFrame above 0) count as uses. Each type from 10 to 105 with a type entry
// must appear in at least one stage.
TEST_F(ContentTest, EveryEnemyTypeHasItsPlace) {
  std::set<int> byStage[4];
  for (const StageCase& stage : kStages) {
    LoadStage(stage);
    for (const Enemy& e : world.enemies.records) {
      if (e.appearFrame > 0) byStage[stage.number].insert(e.type);
    }
  }
  for (int type = 10; type <= 105; ++type) {
    if (FindEnemyType(type) == nullptr) continue;
    bool used = byStage[1].count(type) + byStage[2].count(type) + byStage[3].count(type) > 0;
    EXPECT_TRUE(used) << "type " << type << " appears in no stage";
  }
  // The fortress turrets belong to the stage-2 strip; the heavy one returns in stage 3.
  EXPECT_EQ(byStage[2].count(100), 1u);
  EXPECT_EQ(byStage[2].count(105), 1u);
  EXPECT_EQ(byStage[3].count(105), 1u);
  EXPECT_EQ(byStage[1].count(100) + byStage[3].count(100), 0u);
}

// Turrets (types 100 and 105) enter at y 0 between x 140 and 500 and stop between y 30 and 60.
// They must appear more than 300 frames before the strip ends, and stage 2 must have over 10 of
// them.
TEST_F(ContentTest, StageTwoTurretsRideTheStripInsideTheField) {
  LoadStage(kStages[1]);
  const int end = StageTwoEnd();
  int turrets = 0;
  for (const Enemy& e : world.enemies.records) {
    if (e.type != 100 && e.type != 105) continue;
    ++turrets;
    // The strip brings them in while it scrolls, not after the head has arrived.
    EXPECT_GE(e.appearFrame, 1);
    EXPECT_LT(e.appearFrame, end - 300);
    EXPECT_GE(e.pathFromX, 140.0);
    EXPECT_LE(e.pathFromX, 500.0);
    EXPECT_EQ(e.pathFromY, 0.0);
    EXPECT_GE(e.pathToY, 30.0);
    EXPECT_LT(e.pathToY, 60.0);
  }
  EXPECT_GT(turrets, 10);
}

// The turret rows and the stage length were written for these strip heights; when the
// generated pictures are in the game folder, they must still have them.
TEST_F(ContentTest, StripPicturesKeepTheHeightsTheScriptsAssume) {
  struct Picture {
    const char* path;
    int height;
  };
  constexpr Picture kPictures[] = {{"/graphic/bkg/2_1/2_1_1.png", kStripA},
                                   {"/graphic/bkg/2_1/2_1_2.jpg", kStripB},
                                   {"/graphic/bkg/2_2/base.jpg", kStripBase}};
  // Pictures missing from the game folder are skipped; the test is skipped when none is found.
  int found = 0;
  for (const Picture& picture : kPictures) {
    const std::string path = std::string(OSTREL_GAME_DIR) + picture.path;
    if (!FileExists(path)) continue;
    ++found;
    int width = 0, height = 0;
    ASSERT_EQ(GetImageSize(LoadImage(path.c_str()), &width, &height), 0) << path;
    EXPECT_EQ(height, picture.height) << path;
  }
  if (found == 0) GTEST_SKIP() << "no generated pictures in the game folder";
}

// ------------------------------------------------------------------ talks

struct Talk {
  int gameMode;
  const char* file;
  // Lines the talk shows; the file may hold more, but never fewer.
  int lines;
};

constexpr Talk kTalks[] = {
    {10, "1-1", 11}, {11, "1-2", 3}, {22, "2-1", 1}, {33, "3-1", 10}, {36, "3-2", 18},
};

// Expressions with a face picture, by speaker.
bool HasFace(int speaker, int expression) {
  switch (speaker) {
    case 0: return expression >= 0 && expression <= 9;
    case 1: return expression >= 0 && expression <= 7;
    case 2: return expression >= 1 && expression <= 7;
    case 3: return expression == 0 || expression == 1;
    default: return false;
  }
}

// Bytes per window line; the talk text is split at this size into a first and a second line.
constexpr size_t kTalkWindowLine = 32;

TEST_F(ContentTest, TalksFitTheMessageWindow) {
  for (const Talk& talk : kTalks) {
    const std::string path = kRoot + "/data/" + talk.file + ".txt";
    ASSERT_TRUE(FileExists(path)) << path;
    std::string fault;
    std::vector<std::string> lines = CrlfLines(FileBytes(path), fault);
    EXPECT_EQ(fault, "") << talk.file;
    ASSERT_GE(lines.size(), static_cast<size_t>(talk.lines)) << talk.file << " is shorter than the talk";
    EXPECT_EQ(TalkLineCount(talk.gameMode), talk.lines) << talk.file;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string where = std::string(talk.file) + " line " + std::to_string(i + 1);
      const std::string& line = lines[i];
      ASSERT_GE(line.size(), 3u) << where;
      // A non-digit character gives a value outside every speaker's range, so the face check
      // fails.
      const int speaker = line[0] - '0', expression = line[1] - '0';
      EXPECT_TRUE(HasFace(speaker, expression)) << where << ": no face " << line.substr(0, 2);
      const std::string text = line.substr(2);
      EXPECT_TRUE(IsCleanSjis(text)) << where;
      // Two window lines of 32 bytes; the break must fall between two characters.
      EXPECT_LE(text.size(), 2 * kTalkWindowLine) << where;
      if (text.size() > kTalkWindowLine) {
        EXPECT_TRUE(CharacterStartsAt(text, kTalkWindowLine)) << where << ": the break cuts a character";
      }
    }
  }
}

// Each line takes two PlayTalk calls: the first, with no input, shows the line, and the second,
// with the shot byte, confirms it. The shown face code is speaker × 10 + expression, and the text
// is split at 32 bytes. The talk must leave its game mode after its last line.
TEST_F(ContentTest, TalksPlayThroughTheGameLineByLine) {
  InRepositoryRoot root;
  program.playMode = 1;  // the confirm comes from the played byte
  for (const Talk& talk : kTalks) {
    SCOPED_TRACE(talk.file);
    std::string fault;
    std::vector<std::string> lines = CrlfLines(FileBytes(kRoot + "/data/" + talk.file + ".txt"), fault);
    ASSERT_GE(lines.size(), static_cast<size_t>(talk.lines));
    world.Reset();
    world.session.gameMode = talk.gameMode;
    int shown = 0;
    // Bounded by the line count, so a talk that never ends stops after its own number of lines.
    while (world.session.gameMode == talk.gameMode && shown < talk.lines) {
      replay.playbackInputByte = 0;
      PlayTalk();
      const TalkState& t = world.session.talk;
      const std::string& line = lines[static_cast<size_t>(shown)];
      const std::string text = line.substr(2);
      const size_t split = text.size() > kTalkWindowLine ? kTalkWindowLine : text.size();
      EXPECT_EQ(t.faceCode, (line[0] - '0') * 10 + (line[1] - '0')) << "line " << shown + 1;
      EXPECT_EQ(std::string(t.text), Utf8(text.substr(0, split))) << "line " << shown + 1;
      EXPECT_EQ(std::string(t.secondLine), Utf8(text.substr(split))) << "line " << shown + 1;
      replay.playbackInputByte = kReplayShot;
      PlayTalk();
      ++shown;
    }
    EXPECT_EQ(shown, talk.lines);
    EXPECT_NE(world.session.gameMode, talk.gameMode);
  }
}

// ------------------------------------------------------------------ endings

constexpr char kEndingLetters[] = {'A', 'B', 'C', 'D'};
// Pages of endings A to D, in the order of kEndingLetters.
constexpr int kEndingPages[] = {5, 6, 5, 6};
// 36 full-width characters at the 16-pixel default font fill the screen from x 20.
constexpr size_t kEndingLineFits = 72;

// For example, letter 'B' and page 3 give data/ENDB-3.txt under the root.
std::string EndingPath(char letter, int page) {
  return kRoot + "/data/END" + letter + "-" + std::to_string(page) + ".txt";
}

// Each page has 1 to 8 lines, each at most kEndingLineSize and 72 bytes, and no page follows the
// last counted page.
TEST_F(ContentTest, EndingPagesKeepTheirCountsAndLineLengths) {
  for (int index = 1; index <= 4; ++index) {
    const char letter = kEndingLetters[index - 1];
    EXPECT_EQ(EndingPageCount(index), kEndingPages[index - 1]) << letter;
    for (int page = 1; page <= kEndingPages[index - 1]; ++page) {
      const std::string path = EndingPath(letter, page);
      ASSERT_TRUE(FileExists(path)) << path;
      std::string fault;
      std::vector<std::string> lines = CrlfLines(FileBytes(path), fault);
      EXPECT_EQ(fault, "") << path;
      EXPECT_GE(lines.size(), 1u) << path;
      EXPECT_LE(lines.size(), 8u) << path << ": two screens at most";
      for (const std::string& line : lines) {
        EXPECT_LE(line.size(), static_cast<size_t>(kEndingLineSize)) << path;
        EXPECT_LE(line.size(), kEndingLineFits) << path << ": wider than the screen";
        EXPECT_TRUE(IsCleanSjis(line)) << path;
      }
    }
    EXPECT_FALSE(FileExists(EndingPath(letter, kEndingPages[index - 1] + 1))) << letter << " has a page too many";
  }
}

// Endings 1 to 4 are shown through the game's viewer. Each pass runs one frame with no input to
// read the lines on screen, then one with the shot button to move on, for at most 100 confirms.
// Every page's lines must appear in order before the staff roll.
TEST_F(ContentTest, EndingsShowEveryLineThroughTheViewer) {
  InRepositoryRoot root;
  for (int index = 1; index <= 4; ++index) {
    const char letter = kEndingLetters[index - 1];
    SCOPED_TRACE(std::string("ending ") + letter);
    std::vector<std::string> expected;
    for (int page = 1; page <= kEndingPages[index - 1]; ++page) {
      std::string fault;
      // The file checks are left to the test above; only the lines are used here.
      for (const std::string& line : CrlfLines(FileBytes(EndingPath(letter, page)), fault)) {
        expected.push_back(Utf8(line));
      }
    }
    world.Reset();
    world.session.endingIndex = index;
    world.session.gameMode = kModeEnding;
    ResetEnding();
    std::vector<std::string> shown;
    for (int confirms = 0; world.session.gameMode == kModeEnding && confirms < 100; ++confirms) {
      input = InputState{};
      RunEnding();
      const EndingState& e = world.session.ending;
      for (int k = 0; k < e.linesOnScreen; ++k) shown.emplace_back(e.lines[k]);
      input.buttons[0] = kBtnShot;
      RunEnding();
    }
    EXPECT_EQ(world.session.gameMode, kModeStaffRoll);
    EXPECT_EQ(shown, expected);
  }
}

// ------------------------------------------------------------------ player parameters

TEST_F(ContentTest, PlayerParametersLineUpWithTheLabelWidths) {
  struct Line {
    int labelWidth;
    const char* value;
  };
  // The sixth value, 9, returns below as `initialStageState`.
  constexpr Line kLines[] = {{10, "320"}, {10, "400"}, {13, "3.0"}, {10, "2.0"},
                             {11, "0"},   {11, "9"},   {11, "0"},   {14, "0"}};
  std::string fault;
  std::vector<std::string> lines = CrlfLines(FileBytes(kRoot + "/data/player.txt"), fault);
  EXPECT_EQ(fault, "");
  ASSERT_EQ(lines.size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    // A line no longer than its label has no value, and the ASSERT stops before taking a substring
    // past the end.
    ASSERT_GT(lines[i].size(), static_cast<size_t>(kLines[i].labelWidth)) << "line " << i + 1;
    EXPECT_EQ(lines[i].substr(static_cast<size_t>(kLines[i].labelWidth)), kLines[i].value) << "line " << i + 1;
  }

  // The game's reader skips each label unseen and keeps the value up to the line feed:
  // after the last line its buffer holds that line's value and carriage return.
  InRepositoryRoot root;
  LoadPlayerParameters(world.player);
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(world.player.labelWidths[i], kLines[i].labelWidth);
  EXPECT_STREQ(world.player.valueText, "0\r");
  EXPECT_EQ(world.player.playerX, 320.0);
  EXPECT_EQ(world.player.playerY, 400.0);
  EXPECT_EQ(world.player.initialStageState, 9);
}

}  // namespace
