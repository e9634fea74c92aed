/*
 * Checks the platform file layer through its public calls: path normalization, atomic whole-file
 * writes, a small integer-handle reader for data files, folder creation and modification times,
 * and Shift-JIS to UTF-8 conversion. Each test that touches the disk creates a TempWorkDir first,
 * and the directory-entry counts assume the working directory then starts empty. Paths go in with
 * backslashes and are read back with slashes, so every call must normalize before touching the
 * disk. OpenFile handles are positive on success and 0 on failure; the reader calls must refuse
 * closed, negative, zero and unknown handles.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include "platform/platform.h"
#include "support/headless_env.h"

namespace {

TEST(NormalizePath, TurnsEveryBackslashIntoASlash) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"data\\1-1.txt", "data/1-1.txt"},
      {"replay\\replay10.rpy", "replay/replay10.rpy"},
      {"graphic\\bullet\\s_01\\0.png", "graphic/bullet/s_01/0.png"},
      {"data/stage/stage11.csv", "data/stage/stage11.csv"},
      {"\\\\", "//"},
      {"", ""},
  };
  // The double-backslash case shows each backslash is replaced on its own rather than a run being
  // collapsed into one slash.
  for (const Case& c : cases) EXPECT_EQ(NormalizePath(c.in), c.out) << c.in;
}

TEST(WriteFileAtomic, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  TempWorkDir dir;
  // 173 old bytes against 3 new ones, so a write that only overwrote the start would leave a tail
  // that the next check catches.
  WriteBytes("score.tav", std::string(173, 'x'));
  ASSERT_TRUE(WriteFileAtomic("score.tav", "new", 3));
  EXPECT_EQ(ReadBytes("score.tav"), "new");
  ASSERT_TRUE(std::filesystem::create_directory("replay"));
  ASSERT_TRUE(WriteFileAtomic("replay\\replay1.rpy", "\x01\x02\xFF", 3));
  EXPECT_EQ(ReadBytes("replay/replay1.rpy"), "\x01\x02\xFF");
  // A null buffer with size 0 must still create an empty file.
  ASSERT_TRUE(WriteFileAtomic("empty", nullptr, 0));
  EXPECT_EQ(std::filesystem::file_size("empty"), 0u);
  // Any temporary file left beside the targets would push this count past 3.
  const auto entries = std::distance(std::filesystem::directory_iterator("."), {});
  EXPECT_EQ(entries, 3);  // score.tav, replay, empty
}

TEST(WriteFileAtomic, FailureReportsFalseAndKeepsWhatWasThere) {
  TempWorkDir dir;
  // A missing folder: nothing can be written.
  EXPECT_FALSE(WriteFileAtomic("replay\\replay1.rpy", "abc", 3));
  // A failed write must not create the missing folder as a side effect.
  EXPECT_FALSE(std::filesystem::exists("replay"));
  // The rename cannot replace a folder: the folder and its content stay, no temp file is left.
  ASSERT_TRUE(std::filesystem::create_directory("qmk.txt"));
  // The file inside shows whether the failed write emptied or removed the folder.
  WriteBytes("qmk.txt/keep", "old");
  EXPECT_FALSE(WriteFileAtomic("qmk.txt", "w", 1));
  EXPECT_EQ(ReadBytes("qmk.txt/keep"), "old");
  const auto entries = std::distance(std::filesystem::directory_iterator("."), {});
  // Only the qmk.txt folder may remain; a leftover temp file would make this 2.
  EXPECT_EQ(entries, 1);
}

TEST(DataFiles, ReadSeekAndEndOfFile) {
  TempWorkDir dir;
  ASSERT_TRUE(std::filesystem::create_directory("data"));
  WriteBytes("data/1-1.txt", "AB\xFF");
  EXPECT_EQ(FileSize("data\\1-1.txt"), 3);
  const int f = OpenFile("data\\1-1.txt");
  ASSERT_GT(f, 0);
  EXPECT_EQ(ReadByte(f), 'A');
  // IsEndOfFile returns the ints 0 or 1; after one of three bytes it is 0.
  EXPECT_EQ(IsEndOfFile(f), 0);
  EXPECT_EQ(ReadByte(f), 'B');
  EXPECT_EQ(ReadByte(f), 0xFF);  // a high byte is not the end
  EXPECT_EQ(IsEndOfFile(f), 1);
  // -1 marks the end, which is why 0xFF must come back as 255 and not sign-extended.
  EXPECT_EQ(ReadByte(f), -1);
  EXPECT_EQ(SeekFile(f, 1, SEEK_SET), 0);
  EXPECT_EQ(ReadByte(f), 'B');
  // -1 from the end of a 3-byte file is offset 2, the 0xFF byte.
  EXPECT_EQ(SeekFile(f, -1, SEEK_END), 0);
  EXPECT_EQ(ReadByte(f), 0xFF);
  EXPECT_EQ(CloseFile(f), 0);
  // A closed handle reads nothing.
  EXPECT_EQ(ReadByte(f), -1);
  // A second close of the same handle is reported with -1.
  EXPECT_EQ(CloseFile(f), -1);
  EXPECT_EQ(SeekFile(f, 0, SEEK_SET), -1);
}

TEST(DataFiles, MissingFilesAndBadHandlesFailCleanly) {
  TempWorkDir dir;
  EXPECT_EQ(OpenFile("data\\missing.txt"), 0);
  EXPECT_EQ(FileSize("data\\missing.txt"), -1);
  EXPECT_EQ(OpenFile(nullptr), 0);
  // -1 and 0 are never valid and 9999 is past any table; each must read -1, refuse to close and
  // report end of file.
  for (const int bad : {-1, 0, 9999}) {
    EXPECT_EQ(ReadByte(bad), -1);
    EXPECT_EQ(CloseFile(bad), -1);
    EXPECT_EQ(IsEndOfFile(bad), 1);
  }
}

TEST(DataFiles, AFullTableRefusesAndRecoversWhenAFileIsClosed) {
  TempWorkDir dir;
  WriteBytes("f", "x");
  std::vector<int> open;
  // Opens until OpenFile returns 0; the cap of 100 keeps the loop finite, and the assertions below
  // need the table to fill first.
  for (int i = 0; i < 100; ++i) {
    const int f = OpenFile("f");
    if (f == 0) break;
    open.push_back(f);
  }
  ASSERT_FALSE(open.empty());
  ASSERT_LT(open.size(), 100u);
  EXPECT_EQ(OpenFile("f"), 0);
  EXPECT_EQ(CloseFile(open.back()), 0);
  open.pop_back();
  const int again = OpenFile("f");
  EXPECT_GT(again, 0);
  // The file holds only 'x', so this shows the reopened handle reads from the start.
  EXPECT_EQ(ReadByte(again), 'x');
  open.push_back(again);
  for (const int f : open) CloseFile(f);
}

TEST(LocalFiles, FoldersAndModificationTime) {
  TempWorkDir dir;
  EXPECT_EQ(MakeDirectory("replay"), 0);
  EXPECT_EQ(MakeDirectory("replay"), -1);
  std::tm when{};
  EXPECT_FALSE(FileModifiedLocalTime("replay\\replay1.rpy", &when));
  WriteBytes("replay/replay1.rpy", "x");
  ASSERT_TRUE(FileModifiedLocalTime("replay\\replay1.rpy", &when));
  // tm_year counts years since 1900, so this checks a recent year was filled in rather than a
  // zeroed struct left as it was.
  EXPECT_GE(when.tm_year, 120);
  std::FILE* f = OpenLocalFile("replay\\replay1.rpy", "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::fgetc(f), 'x');
  std::fclose(f);
}

TEST(SjisToUtf8, ConvertsCodePage932AndReplacesBadBytes) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"ascii", "Stage 1\r\n", "Stage 1\r\n"},
      {"katakana", "\x83\x6E\x83\x43\x83\x58\x83\x52\x83\x41", "ハイスコア"},
      {"hiragana and kanji", "\x82\xA0\x88\xEA", "あ一"},
      {"half-width kana", "\xB1\xB2", "ｱｲ"},
      {"code page 932 extension", "\x87\x40", "①"},
      {"lead byte cut off at the end", "A\x82", "A\xEF\xBF\xBD"},
      {"undefined byte", "A\xFF" "B", "A\xEF\xBF\xBD" "B"},
      {"bad trail byte", std::string("\x82\x0A", 2) + "C", "\xEF\xBF\xBD\nC"},
      {"embedded zero", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SjisToUtf8(c.in), c.out) << c.name;
}

TEST(SjisToUtf8, SurvivesArbitraryBytes) {
  std::string garbage;
  // 7919 is odd, so every 256 consecutive i give all 256 byte values; 4096 bytes hold each value
  // 16 times in scattered order, letting lead bytes meet arbitrary trail bytes.
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919 + 13) & 0xFF);
  const std::string out = SjisToUtf8(garbage);
  EXPECT_FALSE(out.empty());
}

}  // namespace
