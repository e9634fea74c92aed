// The English story: same talk flow as the Japanese one, and every line inside its box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "session/controller.h"
#include "session/ending.h"
#include "session/game_driver.h"
#include "session/talk.h"
#include "session/world.h"
#include "shell/game_texts.h"

namespace {

using namespace session_test;

const std::string kData = std::string(OSTREL_SOURCE_DIR) + "/data/";

// Lines as stored (Shift-JIS), without their CR LF.
std::vector<std::string> FileLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find("\r\n", start);
    if (end == std::string::npos) end = all.size();
    lines.push_back(all.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

struct Talk {
  const char* file;
  int gameMode;
};
constexpr Talk kTalks[] = {{"1-1.txt", kModeTalkBeforeFirstBoss},
                           {"1-2.txt", kModeTalkAfterFirstBoss},
                           {"2-1.txt", kModeTalkAfterSecondBoss},
                           {"3-1.txt", kModeTalkBeforeThirdBoss},
                           {"3-2.txt", kModeThirdBossBeaten}};

std::vector<std::string> EndingPages() {
  std::vector<std::string> pages;
  for (int ending = 1; ending <= 4; ++ending) {
    for (int page = 1; page <= EndingPageCount(ending); ++page) {
      pages.push_back(std::string("END") + static_cast<char>('A' + ending - 1) + "-" +
                      std::to_string(page) + ".txt");
    }
  }
  return pages;
}

// The English files hold printable ASCII, CR LF line ends and the dash (0x81 0x5C), the one
// Shift-JIS character the English text uses: anything else (a curly apostrophe, say) shows
// as a wrong glyph.
TEST(EnglishStoryFiles, HoldOnlyAsciiAndTheDash) {
  for (const auto& entry : std::filesystem::directory_iterator(kData + "en")) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto at = [&](size_t i) { return i < all.size() ? static_cast<unsigned char>(all[i]) : 0; };
    for (size_t i = 0; i < all.size(); ++i) {
      const unsigned char c = at(i);
      if (c == 0x81 && at(i + 1) == 0x5C) {
        ++i;
        continue;
      }
      const bool lineEnd = (c == '\r' && at(i + 1) == '\n') || (c == '\n' && i > 0 && at(i - 1) == '\r');
      if ((c < 0x20 || c >= 0x7F) && !lineEnd) {
        ADD_FAILURE() << entry.path().filename() << ": byte " << static_cast<int>(c) << " at offset " << i;
        break;
      }
    }
  }
}

// Speaker and expression decide faces and the talk's length; the texts are free.
TEST(EnglishStoryFiles, KeepTheJapaneseShape) {
  for (const Talk& talk : kTalks) {
    SCOPED_TRACE(talk.file);
    const auto ja = FileLines(kData + talk.file);
    const auto en = FileLines(kData + "en/" + talk.file);
    ASSERT_EQ(en.size(), ja.size());
    EXPECT_EQ(static_cast<int>(en.size()), TalkLineCount(talk.gameMode));
    for (size_t i = 0; i < en.size(); ++i) {
      ASSERT_GT(en[i].size(), 2u) << "line " << i + 1;
      EXPECT_EQ(en[i].substr(0, 2), ja[i].substr(0, 2)) << "line " << i + 1;
      EXPECT_LE(en[i].size() - 2, static_cast<size_t>(kTalkTextSize)) << "line " << i + 1;
    }
  }
  for (const std::string& page : EndingPages()) {
    SCOPED_TRACE(page);
    const auto en = FileLines(kData + "en/" + page);
    EXPECT_EQ(en.size(), FileLines(kData + page).size());
    for (const std::string& line : en) EXPECT_LE(line.size(), static_cast<size_t>(kEndingLineSize));
  }
}

class EnglishStoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameWorld();
    world.Reset();
    program.english = 1;
    SetStoryFontLatin(true);
  }
  void TearDown() override {
    CloseTalk();
    SetDataRoot("");
    program.english = 0;
    SetStoryFontLatin(false);
  }
  static void ExpectFits(const char* text, int width, const std::string& where) {
    const int measured = MeasureStoryText(text);
    EXPECT_GE(measured, 0) << where;
    EXPECT_LE(measured, width) << where << ": \"" << text << "\"";
  }
  TempWorkDir dir_;
};

// Plays each talk through the reader, as the game does, and measures both drawn lines.
TEST_F(EnglishStoryTest, EveryTalkLineFitsTheWindow) {
  ASSERT_GT(MeasureStoryText("Lise"), 0) << "no Latin font found";
  SetDataRoot(OSTREL_SOURCE_DIR);
  for (const Talk& talk : kTalks) {
    world.Reset();
    SessionState& s = world.session;
    s.gameMode = talk.gameMode;
    const auto lines = FileLines(kData + "en/" + talk.file);
    for (size_t i = 0; i < lines.size(); ++i) {
      HoldKeys({});
      RunController();
      ASSERT_EQ(s.talk.currentLine, static_cast<int>(i)) << talk.file;
      const std::string where = std::string(talk.file) + " line " + std::to_string(i + 1);
      const int width = TalkTextWidth(s.talk.faceCode / 10);
      EXPECT_NE(s.talk.text[0], '\0') << where;
      EXPECT_NE(s.talk.text[0], ' ') << where;
      ExpectFits(s.talk.text, width, where);
      ExpectFits(s.talk.secondLine, width, where + " (second line)");
      // The break is the same for a font a couple of pixels wider or narrower, and never
      // leaves one word alone on the second line.
      constexpr int kSlack = 2;
      EXPECT_LT(MeasureStoryText(s.talk.text), width - kSlack) << where << ": \"" << s.talk.text << "\"";
      const std::string second = s.talk.secondLine;
      if (!second.empty()) {
        EXPECT_NE(second.find(' '), std::string::npos) << where << ": \"" << second << "\" alone";
        EXPECT_LT(MeasureStoryText(second.c_str()), width - kSlack) << where << ": \"" << second << "\"";
        const std::string pulledUp = std::string(s.talk.text) + " " + second.substr(0, second.find(' '));
        EXPECT_GT(MeasureStoryText(pulledUp.c_str()), width + kSlack) << where << ": \"" << pulledUp << "\"";
      }
      // Nothing lost and nothing invented at the break.
      std::string joined = s.talk.text;
      if (s.talk.secondLine[0] != '\0') joined += std::string(" ") + s.talk.secondLine;
      EXPECT_EQ(joined, SjisToUtf8(lines[i].substr(2))) << where;
      HoldKeys({kZ});
      RunController();
    }
    EXPECT_NE(s.gameMode, talk.gameMode) << talk.file << " did not end after its lines";
  }
}

TEST_F(EnglishStoryTest, EveryEndingLineAndMenuNoteFits) {
  ASSERT_GT(MeasureStoryText("Lise"), 0) << "no Latin font found";
  // Ending lines start at x 20; keep the same margin on the right of the 640 screen.
  constexpr int kEndingWidth = 600;
  for (const std::string& page : EndingPages()) {
    const auto lines = FileLines(kData + "en/" + page);
    for (size_t i = 0; i < lines.size(); ++i) {
      ExpectFits(SjisToUtf8(lines[i]).c_str(), kEndingWidth, page + " line " + std::to_string(i + 1));
    }
  }
  for (const GameText* text : AllGameTexts()) ExpectFits(text->english, text->right - text->x, text->english);
  SetStoryFontLatin(false);
  for (const GameText* text : AllGameTexts()) ExpectFits(text->japanese, text->right - text->x, text->japanese);
}

TEST_F(EnglishStoryTest, WordWrapBreaksAtTheLastSpaceThatFits) {
  const auto Width = [](const std::string& t) { return StoryLineWidth(t.c_str(), t.size()); };
  const std::string text = "aaa bbb  ccc";
  const int upToB = Width("aaa bbb");
  ASSERT_GT(upToB, 0);
  struct Case {
    std::string text;
    int width;
    size_t split;
  };
  const Case cases[] = {
      {text, Width(text), text.size()},  // fits whole
      {text, upToB, 7},                                // the double space is not a break of its own
      {text, upToB - 1, 3},
      {"abcdefgh", Width("abc"), 3},             // one long word is cut between letters
      {"\xc3\xa9\xc3\xa9\xc3\xa9", Width("\xc3\xa9"), 2},  // never inside a UTF-8 character
      {"abc", 0, 3},                                   // nothing fits: the line stays whole
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WordWrapPoint(c.text.c_str(), c.text.size(), c.width), c.split) << c.text << " " << c.width;
  }
  // The break comes from the game's own widths, not the font this machine draws with, so
  // a replay's talk lines are the same on every machine.
  const std::string line = "Every machine must split this line at the very same word.";
  const size_t latin = WordWrapPoint(line.c_str(), line.size(), 272);
  SetStoryFontLatin(false);
  EXPECT_EQ(WordWrapPoint(line.c_str(), line.size(), 272), latin);
}

// Without the English file the game reads the Japanese one: a talk never goes missing,
// so replays keep their frames.
TEST_F(EnglishStoryTest, MissingEnglishScriptFallsBackToJapanese) {
  std::filesystem::create_directories("data");
  WriteBytes("data/1-2.txt", "15ja\r\n03\r\n17\r\n");
  world.session.gameMode = kModeTalkAfterFirstBoss;
  HoldKeys({});
  RunController();
  EXPECT_STREQ(world.session.talk.text, "ja");
  CloseTalk();
  std::filesystem::create_directories("data/en");
  WriteBytes("data/en/1-2.txt", "15en\r\n03\r\n17\r\n");
  world.Reset();
  world.session.gameMode = kModeTalkAfterFirstBoss;
  RunController();
  EXPECT_STREQ(world.session.talk.text, "en");
}

}  // namespace
