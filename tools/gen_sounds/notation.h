// A song's notation spelled out: its chords and every note of every line, counted in
// sixteenth steps from the song's start, before any timing, humanising or sound. The
// renderer plays a Score; the clash check reads it.
#pragma once

#include <string>
#include <vector>

#include "music.h"

namespace gen {

constexpr int kStepsPerBar = 16;

enum class Line { kLead, kCounter, kPad, kArp, kComp, kBass, kBell, kDrums };

struct ScoreChord {
  long long start = 0;     // step
  int steps = 0;
  int root = 0;            // pitch class, the section's lift included
  std::vector<int> tones;  // semitones above the root
  bool Has(int key) const;
};

struct ScoreNote {
  Line line = Line::kLead;
  int key = 0;
  long long start = 0, end = 0;  // steps
  double velocity = 0;           // dynamics and accents applied, not the player's variation
  int section = 0;
  int previousKey = -1;          // written lines: the note before, -1 after a rest
};

struct Score {
  std::vector<ScoreChord> chords;
  std::vector<ScoreNote> notes;
  std::vector<long long> sectionStarts;  // step of each section's first bar
  int totalBars = 0;
  std::string error;  // a malformed line or pattern; the rest is then incomplete
};

// Spells out every section's lines, patterns and drums.
Score Arrange(const Song& song);

// Sustained clashes: a pitched note that lies off the chord for a bar or longer, and a
// counter line above the lead for more than a beat where its section keeps it below.
std::vector<std::string> Clashes(const Song& song, const Score& score);

// The song's tempo: set, or given by its bars before the loop start.
double BeatsPerMinute(const Song& song);

// The share of the lead's onsets between the beats, over steps [from, to).
double OffBeatShare(const Score& score, long long from, long long to);

}  // namespace gen
