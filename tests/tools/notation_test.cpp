// The music generator's notation: every song spells out without a sustained clash, and the
// clash check itself finds what it must and nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "music.h"
#include "notation.h"

namespace {

TEST(Notation, EverySongArrangesWithoutSustainedClashes) {
  for (const gen::Song& song : gen::AllSongs()) {
    SCOPED_TRACE(song.file);
    const gen::Score score = gen::Arrange(song);
    ASSERT_EQ(score.error, "");
    EXPECT_EQ(gen::Clashes(song, score), std::vector<std::string>{});
  }
}

// The set escalates: no boss slower than the stage before it, the third stage and the extra
// boss in their own tempo ranges, and the whole-tone lift kept for two pieces at most.
TEST(Notation, TempiEscalateAndTheKeyLiftStaysRare) {
  std::vector<gen::Song> songs = gen::AllSongs();
  auto tempo = [&](const char* file) {
    for (const gen::Song& song : songs) {
      if (std::string(song.file) == file) return gen::BeatsPerMinute(song);
    }
    ADD_FAILURE() << "no song " << file;
    return 0.0;
  };
  EXPECT_GE(tempo("Guardian"), tempo("nuclearnexus"));
  EXPECT_GE(tempo("Omnidirectional"), 172.0);
  EXPECT_GE(tempo("Voruver"), tempo("Omnidirectional"));
  EXPECT_GE(tempo("Vaduvera"), 170.0);
  EXPECT_LE(tempo("Vaduvera"), 180.0);
  int lifted = 0;
  for (const gen::Song& song : songs) {
    bool lifts = false;
    for (const gen::Section& section : song.sections) lifts = lifts || section.transpose != 0;
    lifted += lifts ? 1 : 0;
  }
  EXPECT_LE(lifted, 2);
}

// One C major section of two bars over a C chord: the lead and counter lines vary.
gen::Song TwoBars(const std::string& melody, const std::string& counter, bool counterAbove = false) {
  gen::Song song;
  song.file = "fixture";
  song.bpm = 120;
  song.lead.octave = 5;
  song.counter.octave = 5;
  gen::Section section;
  section.bars = 2;
  section.chords = "1 | 1";
  section.melody = melody;
  section.counter = counter;
  section.counterAbove = counterAbove;
  song.sections = {section};
  return song;
}

TEST(Notation, ClashCheckFindsSustainedClashesOnly) {
  struct Case {
    const char* what;
    gen::Song song;
    size_t clashes;
  };
  const Case cases[] = {
      {"a chord tone held two bars", TwoBars("1:16 | ~:16", ""), 0},
      {"a passing second of three beats", TwoBars("2:12 3:4 | 5:16", ""), 0},
      {"a second held a whole bar", TwoBars("2:16 | 1:16", ""), 1},
      {"a second tied across the bar line", TwoBars("1:8 2:8 | ~:8 1:8", ""), 1},
      {"a counter above the lead for a beat", TwoBars("1:16 | 1:16", "r:4 3:4 r:8 | r:16"), 0},
      {"a counter above the lead for a beat and more", TwoBars("1:16 | 1:16", "r:4 3:5 r:7 | r:16"), 1},
      {"a descant above the lead", TwoBars("1:16 | 1:16", "3:16 | 5:16", true), 0},
      {"a counter above the lead over the rests", TwoBars("1:4 r:12 | r:16", "3:16 | 5:16"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const gen::Score score = gen::Arrange(c.song);
    ASSERT_EQ(score.error, "");
    EXPECT_EQ(gen::Clashes(c.song, score).size(), c.clashes);
  }
}

TEST(Notation, MalformedLinesAreErrorsNotCrashes) {
  const char* lines[] = {"1:12 | 1:16", "1:16", "9:16 | 1:16", "1 | 1:16", "1:0 1:16 | 1:16"};
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    EXPECT_NE(gen::Arrange(TwoBars(line, "")).error, "");
  }
}

}  // namespace
