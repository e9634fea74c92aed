/*
 * Turns a Song's text notation into a Score: chords, written lines, accompaniment patterns and
 * drums become notes on a sixteenth-step grid. Arranger walks the sections in order, setting each
 * section's transposition before parsing its chords, and every builder for that section reads
 * those chords to place pad, bass, arpeggio and comp notes. Malformed notation throws
 * NotationError inside the file; Arrange catches it and returns a Score whose error holds the
 * message, so callers test error instead of catching. Clashes, BeatsPerMinute and OffBeatShare
 * then read a finished Score.
 */
#include "notation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace gen {
namespace {

// Semitones of each scale degree above the key's root; scale_ points at one of these two tables
// for the whole song.
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
constexpr double kPi = 3.14159265358979323846;

// Thrown only inside this file; Arrange turns it into Score::error, so it never reaches a caller.
struct NotationError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Bad(const std::string& what) { throw NotationError(what); }

// Empty pieces are kept: "a||b" gives three parts and a trailing '|' gives an empty last part,
// which the bar-count checks then count as a bar.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : text) {
    if (c == separator) {
      parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  parts.push_back(current);
  return parts;
}

// Runs of space, tab or newline separate tokens and produce no empty tokens.
std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> tokens;
  std::string current;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n') {
      if (!current.empty()) tokens.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) tokens.push_back(current);
  return tokens;
}

// An empty row stays empty, a silent row. A longer row cycles: a 32-character row read at bar 5
// gives bar 5 % 2 = 1, characters 16 to 31.
std::string BarOf(const std::string& row, int bar) {
  if (row.empty()) return row;
  if (row.size() % kStepsPerBar != 0) Bad("bad drum row " + row);
  int patternBars = static_cast<int>(row.size()) / kStepsPerBar;
  return row.substr(static_cast<size_t>((bar % patternBars) * kStepsPerBar), kStepsPerBar);
}

class Arranger {
 public:
  // The scale tables are static, so the stored pointer stays valid for the Arranger's life.
  explicit Arranger(const Song& song) : song_(song), scale_(song.minor ? kMinor : kMajor) {}

  // Each section's first step is recorded before the section is built, so sectionStarts is indexed
  // by section like ScoreNote::section. The final check guarantees the loop holds at least one
  // bar.
  Score Run() {
    int bar = 0;
    for (size_t i = 0; i < song_.sections.size(); ++i) {
      section_ = static_cast<int>(i);
      score_.sectionStarts.push_back(static_cast<long long>(bar) * kStepsPerBar);
      BuildSection(song_.sections[i], bar);
      bar += song_.sections[i].bars;
    }
    score_.totalBars = bar;
    if (song_.barsBeforeLoop >= bar) Bad("the loop start lies past the end");
    return std::move(score_);
  }

 private:
  // Degrees beyond 1..7 or below 1 fold into octaves with floor division. Major, degree 9: d = 8,
  // octave 1, index 1, giving 2 + 12 = 14. Degree 0: d = -1, octave -1, index 6, giving 11 - 12 =
  // -1.
  int Degree(int degree, int accidental) const {
    int d = degree - 1;
    int octave = d >= 0 ? d / 7 : -((-d + 6) / 7);
    int index = d - octave * 7;
    return scale_[index] + 12 * octave + accidental;
  }

  // Includes the current section's transpose_, so chords and pitches parsed after BuildSection
  // sets it are lifted with the section.
  int Key() const { return song_.key + transpose_; }
  // Octave 5 in the key of D (2): 12 * 6 + 2 = 74.
  int BaseKey(const Part& part) const { return 12 * (part.octave + 1) + Key(); }

  // A key outside 0..127 aborts the whole arrangement. previousKey -1 means the note starts a line
  // or follows a rest.
  void Add(Line line, int key, long long start, long long end, double velocity, int previousKey = -1) {
    if (key < 0 || key > 127) Bad("note " + std::to_string(key) + " outside MIDI");
    score_.notes.push_back({line, key, start, end, velocity, section_, previousKey});
  }

  // Accent on the bar and the beat, an arch over each four-bar phrase.
  static double Velocity(double base, const Section& section, long long step) {
    // Base 96 at dynamics 1: step 0 gives 96 + 6 + 0 - 3 = 99; step 32, halfway through a four-bar
    // phrase and on a bar line, gives 96 + 6 + 6 - 3 = 105.
    double v = base * section.dynamics;
    if (step % kStepsPerBar == 0) v += 6;
    else if (step % 4 == 0) v += 2;
    double phrase = static_cast<double>(step % (4 * kStepsPerBar)) / (4 * kStepsPerBar);
    return v + 6 * std::sin(phrase * kPi) - 3;
  }

  // Parses one chord token; a later quality letter replaces an earlier one, and any other
  // character is an error.
  ScoreChord ParseChord(const std::string& token) const {
    size_t i = 0;
    int accidental = 0;
    if (i < token.size() && (token[i] == 'b' || token[i] == '#')) {
      accidental = token[i] == 'b' ? -1 : 1;
      ++i;
    }
    if (i >= token.size() || token[i] < '1' || token[i] > '7') Bad("bad chord " + token);
    int degree = token[i] - '0';
    ++i;
    char quality = 0;
    bool seventh = false;
    for (; i < token.size(); ++i) {
      char c = token[i];
      if (c == 'M' || c == 'm' || c == 'd' || c == 's') {
        quality = c;
      } else if (c == '7') {
        seventh = true;
      } else {
        Bad("bad chord " + token);
      }
    }
    // An altered degree has no diatonic triad to borrow, so it defaults to major.
    if (accidental != 0 && quality == 0) quality = 'M';
    ScoreChord chord;
    int root = Degree(degree, accidental);
    // Reduced to a pitch class 0..11 even when the degree or the key makes it negative.
    chord.root = (((root + Key()) % 12) + 12) % 12;
    int natural = Degree(degree, 0);
    switch (quality) {
      case 'M': chord.tones = {0, 4, 7}; break;
      case 'm': chord.tones = {0, 3, 7}; break;
      case 'd': chord.tones = {0, 3, 6}; break;
      case 's': chord.tones = {0, 5, 7}; break;
      default:
        // No quality: the diatonic triad stacked on the natural degree. Degree 2 in major: third
        // Degree(4) - 2 = 3, fifth Degree(6) - 2 = 7, a minor triad.
        chord.tones = {0, Degree(degree + 2, 0) - natural, Degree(degree + 4, 0) - natural};
        break;
    }
    // The seventh is measured from the altered root, not the natural degree. Degree 5 in major:
    // Degree(11) - 7 = 17 - 7 = 10, a minor seventh.
    if (seventh) chord.tones.push_back(Degree(degree + 6, 0) - root);
    return chord;
  }

  std::vector<ScoreChord> ParseChords(const Section& section, int firstBar) const {
    std::vector<ScoreChord> chords;
    std::vector<std::string> bars = Split(section.chords, '|');
    // Split always returns at least one part, so a section of zero bars fails here and ChordAt
    // never sees an empty list.
    if (static_cast<int>(bars.size()) != section.bars) {
      Bad("chord line has " + std::to_string(bars.size()) + " bars, section " + std::to_string(section.bars) +
          ": " + section.chords);
    }
    for (int b = 0; b < section.bars; ++b) {
      std::vector<std::string> tokens = Tokens(bars[static_cast<size_t>(b)]);
      // A bar's chord count must divide 16: one, two, four, eight or sixteen chords; three chords
      // in a bar fail.
      if (tokens.empty() || kStepsPerBar % static_cast<int>(tokens.size()) != 0) {
        Bad("bad chord bar: " + bars[static_cast<size_t>(b)]);
      }
      int len = kStepsPerBar / static_cast<int>(tokens.size());
      for (size_t t = 0; t < tokens.size(); ++t) {
        ScoreChord chord = ParseChord(tokens[t]);
        chord.start = static_cast<long long>(firstBar + b) * kStepsPerBar + static_cast<long long>(t) * len;
        chord.steps = len;
        chords.push_back(chord);
      }
    }
    return chords;
  }

  // A step past the last chord, such as an approach note looking at the next bar after the section
  // ends, gets the section's final chord.
  static const ScoreChord& ChordAt(const std::vector<ScoreChord>& chords, long long step) {
    for (const ScoreChord& c : chords) {
      if (step >= c.start && step < c.start + c.steps) return c;
    }
    return chords.back();
  }

  int ParsePitch(const std::string& pitch, const std::string& token) const {
    size_t i = 0;
    int accidental = 0;
    if (pitch[i] == 'b' || pitch[i] == '#') {
      accidental = pitch[i] == 'b' ? -1 : 1;
      ++i;
    }
    // Accidentals and octave marks follow the same rules as chords, but no quality letters are
    // allowed.
    if (i >= pitch.size() || pitch[i] < '1' || pitch[i] > '7') Bad("bad note " + token);
    int degree = pitch[i] - '0';
    int octave = 0;
    for (++i; i < pitch.size(); ++i) {
      if (pitch[i] == '\'') ++octave;
      else if (pitch[i] == ',') --octave;
      else Bad("bad note " + token);
    }
    return Degree(degree, accidental) + 12 * octave;
  }

  // A written line; '~' ties into the note before, across bar lines too. The lead's notes
  // are doubled an octave up by the bell where the section sparkles.
  void BuildLine(const std::string& line, const Part& part, Line which, int firstBar, const Section& section,
                 double baseVelocity) {
    if (line.empty()) return;
    std::vector<std::string> barTexts = Split(line, '|');
    if (static_cast<int>(barTexts.size()) != section.bars) {
      Bad("line has " + std::to_string(barTexts.size()) + " bars, section " + std::to_string(section.bars) +
          ": " + line);
    }
    // pending holds the note not yet added, so '~' tokens can lengthen it, even across bar lines;
    // flush adds it and its bell double.
    ScoreNote pending;
    pending.key = -1;
    int previousKey = -1;
    auto flush = [&]() {
      if (pending.key < 0) return;
      Add(which, pending.key, pending.start, pending.end, pending.velocity, previousKey);
      if (which == Line::kLead && section.sparkle) {
        // The bell double is half the note's length, at least one step, and 14 softer.
        Add(Line::kBell, pending.key + 12, pending.start, pending.start + std::max(1LL, (pending.end - pending.start) / 2),
            pending.velocity - 14);
      }
      previousKey = pending.key;
      pending.key = -1;
    };
    for (int b = 0; b < section.bars; ++b) {
      long long step = static_cast<long long>(firstBar + b) * kStepsPerBar;
      int used = 0;
      for (const std::string& token : Tokens(barTexts[static_cast<size_t>(b)])) {
        size_t colon = token.find(':');
        if (colon == std::string::npos) Bad("token without length: " + token);
        // atoi reads only the leading digits, so a zero or unparsable length is rejected below.
        int length = std::atoi(token.c_str() + colon + 1);
        if (length <= 0) Bad("bad length: " + token);
        std::string pitch = token.substr(0, colon);
        if (pitch == "~") {
          // A tie with nothing pending, at the start or after a rest, still takes up its length
          // but sounds nothing.
          if (pending.key >= 0) pending.end += length;
        } else if (pitch == "r") {
          flush();
          // Resets previousKey so the next note counts as following a rest.
          previousKey = -1;
        } else {
          flush();
          pending.key = BaseKey(part) + ParsePitch(pitch, token);
          pending.start = step + used;
          pending.end = step + used + length;
          pending.velocity = Velocity(baseVelocity, section, step + used);
        }
        used += length;
      }
      // Every bar must fill exactly 16 steps; ties count toward the bar they are written in.
      if (used != kStepsPerBar) {
        Bad("bar of " + std::to_string(used) + " steps: " + barTexts[static_cast<size_t>(b)]);
      }
    }
    flush();
  }

  // Closest inversion of a chord to a centre pitch.
  static std::vector<int> Voicing(const ScoreChord& chord, int centre) {
    // Tries thirteen one-octave windows, [centre - 7 + shift, centre + 5 + shift), and keeps the
    // voicing whose mean lies nearest the centre, plus 0.1 per semitone of spread; on a tie the
    // earliest shift wins.
    std::vector<int> best;
    double bestDistance = 1e9;
    for (int shift = -4; shift <= 8; ++shift) {
      std::vector<int> v;
      for (int t : chord.tones) {
        int key = chord.root + t;
        while (key < centre - 7 + shift) key += 12;
        while (key >= centre + 5 + shift) key -= 12;
        v.push_back(key);
      }
      std::sort(v.begin(), v.end());
      double mean = 0;
      for (int k : v) mean += k;
      mean /= static_cast<double>(v.size());
      double distance = std::fabs(mean - centre) + 0.1 * (v.back() - v.front());
      if (distance < bestDistance) {
        bestDistance = distance;
        best = v;
      }
    }
    return best;
  }

  // Steps of a 16-step pattern: (step, symbol, length until the next event or '-').
  template <typename OnHit>
  void WalkPattern(const std::string& pattern, int firstBar, int bars, OnHit onHit) {
    // A hit lasts until the next non-'.' step or the bar's end, so holds never cross a bar line:
    // "R..-" gives a root three steps long. A '.' or '-' with no hit before it is skipped.
    if (pattern.empty() || pattern.size() % kStepsPerBar != 0) Bad("bad pattern " + pattern);
    int patternBars = static_cast<int>(pattern.size()) / kStepsPerBar;
    for (int b = 0; b < bars; ++b) {
      const char* steps = pattern.c_str() + (b % patternBars) * kStepsPerBar;
      for (int s = 0; s < kStepsPerBar; ++s) {
        char c = steps[s];
        if (c == '.' || c == '-') continue;
        int length = 1;
        while (s + length < kStepsPerBar && steps[s + length] == '.') ++length;
        long long step = static_cast<long long>(firstBar + b) * kStepsPerBar + s;
        onHit(step, c, length);
      }
    }
  }

  // The bass root of a chord, between a fifth below the part's octave and a tritone above
  // it whatever the key or the lift: low enough to carry the band, high enough to be heard.
  int BassRoot(const ScoreChord& chord) const {
    // Result lies from c - 5 to c + 6: root G (7) gives (12 % 12) = 0, so c - 5; root F# (6) gives
    // 11, so c + 6; root C gives c.
    int c = 12 * (song_.bass.octave + 1);
    return c - 5 + ((chord.root + 5) % 12);
  }

  void BuildSection(const Section& section, int firstBar) {
    transpose_ = section.transpose;
    std::vector<ScoreChord> chords = ParseChords(section, firstBar);
    score_.chords.insert(score_.chords.end(), chords.begin(), chords.end());
    BuildLine(section.melody, song_.lead, Line::kLead, firstBar, section, 96);
    BuildLine(section.counter, song_.counter, Line::kCounter, firstBar, section, 78);
    if (section.pad) {
      for (const ScoreChord& chord : chords) {
        for (int key : Voicing(chord, BaseKey(song_.pad))) {
          Add(Line::kPad, key, chord.start, chord.start + chord.steps, Velocity(66, section, chord.start));
        }
      }
    }
    if (section.bass > 0) {
      const std::string& pattern = Pattern(song_.bassPatterns, section.bass, "bass");
      WalkPattern(pattern, firstBar, section.bars, [&](long long step, char c, int length) {
        const ScoreChord& chord = ChordAt(chords, step);
        int root = BassRoot(chord);
        int key = root;
        switch (c) {
          case 'R': key = root; break;
          case 'O': key = root + 12; break;
          // tones[2] is the triad's fifth (or the fourth-free top of a suspended chord); 'L' drops
          // it an octave, 'T' takes the third.
          case 'F': key = root + chord.tones[2]; break;
          case 'L': key = root + chord.tones[2] - 12; break;
          case 'T': key = root + chord.tones[1]; break;
          // One semitone under the next hit's chord root, leading into it.
          case 'A': key = BassRoot(ChordAt(chords, step + length)) - 1; break;
          // The key's own pitch class, including the section's lift.
          case 'P': key = BassRoot(ScoreChord{.root = Key() % 12}); break;
          default: Bad(std::string("bad bass step ") + c);
        }
        Add(Line::kBass, key, step, step + length, Velocity(98, section, step));
      });
    }
    if (section.arp > 0) {
      const std::string& pattern = Pattern(song_.arpPatterns, section.arp, "arpeggio");
      WalkPattern(pattern, firstBar, section.bars, [&](long long step, char c, int length) {
        if (c < '0' || c > '9') Bad(std::string("bad arp step ") + c);
        std::vector<int> keys = Voicing(ChordAt(chords, step), BaseKey(song_.arp));
        // Indices past the voicing climb octaves: a triad read at index 4 gives keys[1] + 12.
        int index = c - '0';
        int n = static_cast<int>(keys.size());
        Add(Line::kArp, keys[static_cast<size_t>(index % n)] + 12 * (index / n), step, step + length,
            Velocity(74, section, step));
      });
    }
    if (section.comp > 0) {
      const std::string& pattern = Pattern(song_.compPatterns, section.comp, "comp");
      WalkPattern(pattern, firstBar, section.bars, [&](long long step, char c, int length) {
        // Any symbol other than 'X' plays as a normal hit; no comp symbol is rejected.
        double velocity = Velocity(c == 'X' ? 92 : 78, section, step);
        for (int key : Voicing(ChordAt(chords, step), BaseKey(song_.comp))) {
          Add(Line::kComp, key, step, step + length, velocity);
        }
      });
    }
    if (section.drums > 0) BuildDrums(section, firstBar);
  }

  // Indices are one-based; BuildSection only calls this with a positive index.
  const std::string& Pattern(const std::vector<std::string>& list, int index, const char* what) const {
    if (index > static_cast<int>(list.size())) Bad(std::string("no ") + what + " pattern " + std::to_string(index));
    return list[static_cast<size_t>(index - 1)];
  }

  // Each hit lasts one step. Key 0 marks the tom row, where the digit picks the drum at a fixed
  // velocity of 100 and marks such as 'X' are ignored.
  void DrumRow(const std::string& row, int key, long long barStep, const Section& section, double scale) {
    for (int s = 0; s < kStepsPerBar && s < static_cast<int>(row.size()); ++s) {
      char c = row[static_cast<size_t>(s)];
      double v = c == 'X' ? 118 : c == 'x' ? 96 : c == 'o' ? 58 : 0;
      int drumKey = key;
      if (key == 0) {
        // Toms: the digit picks the drum, high to low.
        static constexpr int kToms[6] = {50, 48, 47, 45, 43, 41};
        if (c < '1' || c > '6') continue;
        drumKey = kToms[c - '1'];
        v = 100;
      }
      if (v <= 0) continue;
      Add(Line::kDrums, drumKey, barStep + s, barStep + s + 1, v * scale * section.dynamics);
    }
  }

  void BuildDrums(const Section& section, int firstBar) {
    // Both indices are one-based; a fill of 0 means the last bar plays the main pattern.
    if (section.drums > static_cast<int>(song_.drums.size())) Bad("no drum pattern " + std::to_string(section.drums));
    if (section.fill > static_cast<int>(song_.fills.size())) Bad("no fill " + std::to_string(section.fill));
    const DrumPattern& p = song_.drums[static_cast<size_t>(section.drums - 1)];
    for (int b = 0; b < section.bars; ++b) {
      long long barStep = static_cast<long long>(firstBar + b) * kStepsPerBar;
      const bool fill = section.fill > 0 && b == section.bars - 1;
      // The fill replaces every row of the last bar except the shaker, which always comes from the
      // main pattern.
      const DrumPattern& use = fill ? song_.fills[static_cast<size_t>(section.fill - 1)] : p;
      std::string snare = BarOf(use.snare, b);
      // Counted from the section's first bar: bars 4, 8, 12 and so on get steps 13 to 15
      // overwritten, unless that bar is the fill or the snare row is empty.
      if (!fill && b % 4 == 3 && !snare.empty()) {
        // A short pickup into every fourth bar's turn.
        snare[13] = 'o';
        snare[14] = 'x';
        snare[15] = 'x';
      }
      DrumRow(BarOf(use.kick, b), 36, barStep, section, 1.0);
      DrumRow(snare, 38, barStep, section, 0.95);
      DrumRow(BarOf(use.hat, b), 42, barStep, section, 0.7);
      DrumRow(BarOf(use.openHat, b), 46, barStep, section, 0.7);
      DrumRow(BarOf(use.ride, b), 51, barStep, section, 0.75);
      DrumRow(BarOf(use.tom, b), 0, barStep, section, 1.0);
      DrumRow(BarOf(p.shaker, b), 54, barStep, section, 0.6);
      // One crash on the section's downbeat, scaled by dynamics only.
      if (b == 0 && section.crash) Add(Line::kDrums, 49, barStep, barStep + 1, 108 * section.dynamics);
    }
  }

  const Song& song_;
  const int* scale_;
  int transpose_ = 0;
  int section_ = 0;
  Score score_;
};

const char* LineName(Line line) {
  switch (line) {
    case Line::kLead: return "lead";
    case Line::kCounter: return "counter";
    case Line::kPad: return "pad";
    case Line::kArp: return "arpeggio";
    case Line::kComp: return "comp";
    case Line::kBass: return "bass";
    case Line::kBell: return "bell";
    default: return "drums";
  }
}

// Section and bar are both one-based, the bar counted within the last section that starts at or
// before the step.
std::string Where(const Score& score, long long step) {
  int bar = static_cast<int>(step / kStepsPerBar);
  int section = 0;
  while (section + 1 < static_cast<int>(score.sectionStarts.size()) &&
         score.sectionStarts[static_cast<size_t>(section + 1)] <= step) {
    ++section;
  }
  return "section " + std::to_string(section + 1) + " bar " +
         std::to_string(bar - score.sectionStarts[static_cast<size_t>(section)] / kStepsPerBar + 1);
}

// The key each step of a line sounds (-1: silent); the highest where notes overlap.
std::vector<int> Sounding(const Score& score, Line line, long long steps) {
  // Steps at or past the score's end are dropped.
  std::vector<int> keys(static_cast<size_t>(steps), -1);
  for (const ScoreNote& n : score.notes) {
    if (n.line != line) continue;
    for (long long s = n.start; s < std::min(n.end, steps); ++s) {
      keys[static_cast<size_t>(s)] = std::max(keys[static_cast<size_t>(s)], n.key);
    }
  }
  return keys;
}

}  // namespace

bool ScoreChord::Has(int key) const {
  // Pitch class of the key above the root; the second search catches a tone of 12 to 23, which a
  // seventh measured from a flattened root can produce.
  int pc = ((key - root) % 12 + 12) % 12;
  return std::find(tones.begin(), tones.end(), pc) != tones.end() ||
         std::find(tones.begin(), tones.end(), pc + 12) != tones.end();
}

Score Arrange(const Song& song) {
  try {
    // Any NotationError from parsing or range checks becomes the returned Score's error; other
    // exceptions pass through.
    return Arranger(song).Run();
  } catch (const NotationError& e) {
    Score failed;
    failed.error = e.what();
    return failed;
  }
}

std::vector<std::string> Clashes(const Song& song, const Score& score) {
  std::vector<std::string> found;
  const long long steps = static_cast<long long>(score.totalBars) * kStepsPerBar;
  // Steps not covered by any chord stay null and are never counted as off the chord.
  std::vector<const ScoreChord*> chordAt(static_cast<size_t>(steps), nullptr);
  for (const ScoreChord& c : score.chords) {
    for (long long s = c.start; s < std::min(c.start + c.steps, steps); ++s) chordAt[static_cast<size_t>(s)] = &c;
  }
  for (const ScoreNote& n : score.notes) {
    if (n.line == Line::kDrums) continue;
    long long off = 0;
    // Off-chord steps are summed over the note, not required to be consecutive: a note off the
    // chord for 16 steps in total is reported.
    for (long long s = n.start; s < std::min(n.end, steps); ++s) {
      const ScoreChord* chord = chordAt[static_cast<size_t>(s)];
      if (chord != nullptr && !chord->Has(n.key)) ++off;
    }
    if (off >= kStepsPerBar) {
      found.push_back(Where(score, n.start) + ": " + LineName(n.line) + " holds key " + std::to_string(n.key) +
                      " off the chord for " + std::to_string(off) + " sixteenths");
    }
  }
  const std::vector<int> lead = Sounding(score, Line::kLead, steps);
  const std::vector<int> counter = Sounding(score, Line::kCounter, steps);
  for (size_t i = 0; i < song.sections.size(); ++i) {
    if (song.sections[i].counterAbove) continue;
    const long long first = score.sectionStarts[i];
    const long long last = first + static_cast<long long>(song.sections[i].bars) * kStepsPerBar;
    long long run = 0;
    for (long long s = first; s < last; ++s) {
      const size_t k = static_cast<size_t>(s);
      // run counts consecutive steps where both lines sound and the counter is higher; a rest in
      // either line resets it.
      run = lead[k] >= 0 && counter[k] > lead[k] ? run + 1 : 0;
      // The equality fires once per run, at its fifth step, just past a beat, and reports where
      // the run began.
      if (run == kStepsPerBar / 4 + 1) {
        found.push_back(Where(score, s - run + 1) + ": the counter line rises above the lead for more than a beat");
      }
    }
  }
  return found;
}

double BeatsPerMinute(const Song& song) {
  // Four beats per bar: eight bars before a loop at 16000 ms give 240000 * 8 / 16000 = 120. A loop
  // start of 0 ms falls back to bpm.
  return song.loopStartMs > 0 ? 240000.0 * song.barsBeforeLoop / song.loopStartMs : song.bpm;
}

double OffBeatShare(const Score& score, long long from, long long to) {
  int onsets = 0, off = 0;
  for (const ScoreNote& n : score.notes) {
    if (n.line != Line::kLead || n.start < from || n.start >= to) continue;
    ++onsets;
    // Onsets not on a quarter-note step (a multiple of 4) count as off the beat; with no lead
    // onsets in [from, to) the share is 0.
    if (n.start % (kStepsPerBar / 4) != 0) ++off;
  }
  return onsets > 0 ? static_cast<double>(off) / onsets : 0.0;
}

}  // namespace gen
