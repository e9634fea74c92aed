/*
 * Tests the score table: splitting 12-digit scores into two-digit groups, ranking, loading the
 * score file with its fallbacks, registering a score and comparing against the best. The file
 * checked here is 173 bytes. It holds a 255, 244 signature and ten 16-byte entries, each with six
 * group bytes lowest first, eight name bytes, a difficulty byte and 255. The unlock flag follows
 * at 162, a difficulty at 163 and nine entry-name bytes from 164. SetScore, ScoreOf and NameOf
 * move table entries to and from the text form the tests compare.
 */
#include "persistence/score_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/program_state.h"
#include "support/headless_env.h"

namespace {

class ScoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    program.Reset();
    scores.Reset();
  }
  TempWorkDir dir_;
};

void SetScore(int entry, const char* digits) { SplitScore(digits, scores.ranking[entry].groups); }

// Prints the groups from the sixth down to the first, two digits each, which undoes SplitScore:
// groups {78, 56, 34, 12, 0, 0} give "000012345678".
std::string ScoreOf(int entry) {
  char text[13];
  const int* g = scores.ranking[entry].groups;
  std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%02d", g[5], g[4], g[3], g[2], g[1], g[0]);
  return text;
}

std::string NameOf(int entry) { return std::string(scores.names[entry], kNameLength); }

// In the default table entry k holds rank k. Entry 0 scores 100,000 and each entry k ≥ 1 scores
// (10 − k) × 10,000, so entry 1 is "000000090000" and entry 9 is "000000010000".
void ExpectDefaultTable() {
  for (int k = 0; k < kRankingEntries; ++k) {
    EXPECT_EQ(scores.ranking[k].rank, k);
    EXPECT_EQ(ScoreOf(k), k == 0 ? "000000100000" : "0000000" + std::to_string(10 - k) + "0000");
    EXPECT_EQ(scores.ranking[k].difficulty, kNormal);
    EXPECT_EQ(NameOf(k), "________");
  }
  EXPECT_EQ(std::string(scores.entryName, kNameLength), "________");
  EXPECT_EQ(scores.maniacsUnlocked, 0);
  EXPECT_EQ(scores.topEntry, 0);
}

TEST(SplitScore, GroupOneIsTheLastTwoDigits) {
  int groups[kScoreGroups];
  SplitScore("000012345678", groups);
  const int expected[kScoreGroups] = {78, 56, 34, 12, 0, 0};
  for (int g = 0; g < kScoreGroups; ++g) EXPECT_EQ(groups[g], expected[g]) << g;
}

TEST_F(ScoreFileTest, RanksHigherScoresFirstAndTiesByTableIndex) {
  const char* table[kRankingEntries] = {"000000000100", "000000000500", "000000000500",
                                        "000000000001", "010000000000", "000000000500",
                                        "000000000000", "000000000200", "000001000000",
                                        "000000000300"};
  // Entry 4 (10,000,000,000) ranks 0 and entry 8 ranks 1. Entries 1, 2 and 5 tie at 500 and take
  // ranks 2, 3 and 4 in index order, and entry 6 with 0 comes last at 9.
  const int expectedRank[kRankingEntries] = {7, 2, 3, 8, 0, 4, 9, 6, 1, 5};
  for (int k = 0; k < kRankingEntries; ++k) SetScore(k, table[k]);
  RankEntries();
  for (int k = 0; k < kRankingEntries; ++k) EXPECT_EQ(scores.ranking[k].rank, expectedRank[k]) << k;
}

TEST_F(ScoreFileTest, NoFileGivesTheDefaultTable) {
  LoadScoreFile();
  ExpectDefaultTable();
}

TEST_F(ScoreFileTest, ForeignFileGivesTheDefaultTable) {
  // 173 bytes of 0x01 match the file's size but not its 255, 244 signature, so none of it is used.
  WriteBytes("score.tav", std::string(173, '\x01'));
  LoadScoreFile();
  ExpectDefaultTable();
}

TEST_F(ScoreFileTest, RegisterWritesTheFileAndItReadsBack) {
  scores.maniacsUnlocked = 1;
  // The ninth entry-name byte, 3, is written to the file and comes back after loading.
  std::memcpy(scores.entryName, "ABC_____\x03", 9);
  program.difficulty = kHard;
  RegisterScore("000012345678");

  const std::string bytes = ReadBytes("score.tav");
  ASSERT_EQ(bytes.size(), kScoreFileSize);
  EXPECT_EQ(uint8_t(bytes[0]), 255);
  EXPECT_EQ(uint8_t(bytes[1]), 244);
  // Entry 9 was the lowest, so the new score went there: groups 1..6, name, difficulty.
  const std::string entry9 = bytes.substr(2 + 16 * 9, 16);
  // Bytes 0x4e, 0x38, 0x22 and 0x0c are groups 78, 56, 34 and 12. Entry 0's default 100,000 shows
  // as 10 in its third group byte.
  EXPECT_EQ(entry9, std::string("\x4e\x38\x22\x0c\x00\x00", 6) + "ABC_____" + "\x06\xff");
  EXPECT_EQ(bytes.substr(2, 16), std::string("\x00\x00\x0a\x00\x00\x00", 6) + "________" + "\x05\xff");
  EXPECT_EQ(uint8_t(bytes[162]), 1);
  EXPECT_EQ(uint8_t(bytes[163]), kHard);
  EXPECT_EQ(bytes.substr(164), std::string("ABC_____\x03", 9));
  // The new 12,345,678 beats entry 0's 100,000, so entry 9 becomes the top entry.
  EXPECT_EQ(scores.topEntry, 9);

  // The state is reset before loading, so every value checked after this must come from the file.
  scores.Reset();
  LoadScoreFile();
  EXPECT_EQ(ScoreOf(9), "000012345678");
  EXPECT_EQ(scores.ranking[9].rank, 0);
  EXPECT_EQ(scores.ranking[0].rank, 1);
  EXPECT_EQ(NameOf(9), "ABC_____");
  EXPECT_EQ(scores.ranking[9].difficulty, kHard);
  EXPECT_EQ(scores.maniacsUnlocked, 1);
  EXPECT_EQ(scores.unlockSeen, 1);
  EXPECT_EQ(scores.entryName[8], 3);
  EXPECT_EQ(scores.topEntry, 9);
}

TEST_F(ScoreFileTest, TenthPlaceIsReplacedByAnEqualScoreButNotByALowerOne) {
  struct Case {
    const char* score;
    bool entered;
  };
  // Entry 9 holds 10,000 by default. An equal score takes its place and one point less does not.
  const Case cases[] = {{"000000010000", true}, {"000000009999", false}};
  for (const Case& c : cases) {
    // Each case resets the table, because the first case changes entry 9.
    scores.Reset();
    std::memcpy(scores.entryName, "NEW_____", 8);
    RegisterScore(c.score);
    EXPECT_EQ(NameOf(9) == "NEW_____", c.entered) << c.score;
    EXPECT_EQ(ScoreOf(9), c.entered ? c.score : "000000010000") << c.score;
    // The file is written either way.
    EXPECT_EQ(ReadBytes("score.tav").size(), kScoreFileSize) << c.score;
  }
}

TEST_F(ScoreFileTest, ShortFileKeepsDefaultsForWhatIsMissing) {
  // Signature, entry 0 with 300,000, and half of entry 1.
  std::string bytes = "\xff\xf4";
  // 0x1e = 30 in the third group gives 300,000. Entry 1 is cut after three bytes and is not
  // checked, while entries 2 to 9 and the trailer fall back to defaults.
  bytes += std::string("\x00\x00\x1e\x00\x00\x00", 6) + "ZZZZZZZZ" + "\x06\xff";
  bytes += std::string("\x00\x00\x00", 3);
  WriteBytes("score.tav", bytes);
  LoadScoreFile();
  EXPECT_EQ(ScoreOf(0), "000000300000");
  EXPECT_EQ(NameOf(0), "ZZZZZZZZ");
  EXPECT_EQ(scores.ranking[0].rank, 0);
  for (int k = 2; k < kRankingEntries; ++k) {
    EXPECT_EQ(ScoreOf(k), "0000000" + std::to_string(10 - k) + "0000") << k;
    EXPECT_EQ(NameOf(k), "________") << k;
  }
  EXPECT_EQ(scores.maniacsUnlocked, 0);
  EXPECT_EQ(std::string(scores.entryName, kNameLength), "________");
}

TEST_F(ScoreFileTest, BadTrailerValuesAreReplaced) {
  scores.maniacsUnlocked = 1;
  std::memcpy(scores.entryName, "ABCDEFGH\x02", 9);
  // Score 0 does not enter the table, but the file is still written, which gives this test bytes
  // to edit.
  RegisterScore("000000000000");
  std::string bytes = ReadBytes("score.tav");
  // Byte 162 is the unlock flag, and bytes 165 and 166 are the second and third entry-name bytes.
  bytes[162] = 7;       // not 0 or 1
  bytes[165] = 'b';     // outside 64..96
  bytes[166] = '\x0a';
  WriteBytes("score.tav", bytes);
  LoadScoreFile();
  // Each rejected name byte becomes '_' on its own. 'A', the other letters and the ninth byte are
  // kept.
  EXPECT_EQ(scores.maniacsUnlocked, 0);
  EXPECT_EQ(std::string(scores.entryName, 9), std::string("A__DEFGH\x02", 9));
}

TEST_F(ScoreFileTest, BestScoreTextComparesWithTheTopEntry) {
  struct Case {
    const char* score;
    int atLeastBest;
  };
  const Case cases[] = {
      {"000000100000", 1}, {"000000099999", 0}, {"000000100001", 1}, {"100000000000", 1}};
  for (const Case& c : cases) {
    // Returns 1 when the score is at least the best entry's 100,000. In every case bestScoreText
    // holds the table's best rather than the argument.
    EXPECT_EQ(BestScoreText(c.score), c.atLeastBest) << c.score;
    EXPECT_STREQ(scores.bestScoreText, "000000100000");
  }
}

}  // namespace
