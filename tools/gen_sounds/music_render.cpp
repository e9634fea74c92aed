// Spells a Song out into note and controller events and renders them through FluidSynth's
// synth API (no audio driver).
//
// The loop is made sample-exact: every event lies on the synthesiser's 64-frame block grid
// and the loop's length is a whole number of blocks, so the loop played a second and a
// third time renders the same notes at the same offsets. The piece is rendered as the bars
// before the loop, then the loop three times over (the third only as far as its head);
// the file keeps the bars before the loop and the second pass, whose head already carries
// the tails of the loop's end. The chorus unit stays off: its free-running modulation
// differs from pass to pass, and it turns several soundfont presets anti-phase.
#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "music.h"

namespace gen {
namespace {

constexpr int kRate = kSampleRate;
constexpr int kBlock = 64;  // FluidSynth applies events at the start of its 64-frame blocks
constexpr int kStepsPerBar = 16;
constexpr int kDrumChannel = 9;
enum Channel { kLead = 0, kCounter = 1, kPad = 2, kArp = 3, kComp = 4, kBass = 5, kBell = 6 };
constexpr int kMelodic[] = {kLead, kCounter, kPad, kArp, kComp, kBass, kBell};

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

[[noreturn]] void Fail(const Song& song, const std::string& what) {
  std::fprintf(stderr, "gen_sounds: %s: %s\n", song.file, what.c_str());
  std::exit(1);
}

struct Event {
  long long time;
  int kind;  // kOff, kControl, kBend, kOn: at one time, in that order
  int channel;
  int a;     // key or controller
  int b;     // velocity, controller value or bend
  long long order;
  bool loop; // written by a section inside the loop
};
enum EventKind { kOff = 0, kControl = 1, kBend = 2, kOn = 3 };
constexpr int kBendCentre = 8192;

struct Chord {
  int startStep;  // from the song's start
  int steps;
  int root;       // semitones above the key root, 0..11
  std::vector<int> tones;  // semitones above the chord root
};

double RaisedCosine(double t) { return 0.5 - 0.5 * std::cos(t * 3.14159265358979323846); }

class Sequencer {
 public:
  explicit Sequencer(const Song& song) : song_(song), seed_(static_cast<uint32_t>(song.humanSeed)) {
    if (song.loopStartMs >= 0) {
      if (song.barsBeforeLoop <= 0) Fail(song, "a loop start needs bars before it");
      loopSample_ = std::llround(static_cast<double>(song.loopStartMs) * kRate / 1000.0);
      samplesPerBar_ = static_cast<double>(loopSample_) / song.barsBeforeLoop;
    } else {
      samplesPerBar_ = kRate * 60.0 / song.bpm * 4.0;
      loopSample_ = 0;
    }
    scale_ = song.minor ? kMinor : kMajor;
  }

  double samplesPerBar() const { return samplesPerBar_; }
  long long loopSample() const { return loopSample_; }

  long long Time(double bar) const { return std::llround(bar * samplesPerBar_); }
  long long StepTime(long long step) const {
    return std::llround(static_cast<double>(step) * samplesPerBar_ / kStepsPerBar);
  }

  int Degree(int degree, int accidental) const {
    int d = degree - 1;
    int octave = d >= 0 ? d / 7 : -((-d + 6) / 7);
    int index = d - octave * 7;
    return scale_[index] + 12 * octave + accidental;
  }

  std::vector<Event> Build() {
    if (song_.loopStartMs < 0) {
      // Undo the fade of the break before the end (see BreakBeforeTheEnd).
      inLoop_ = true;
      for (int channel : kMelodic) Push(0, kControl, channel, 11, 127);
    }
    int bar = 0;
    for (const Section& section : song_.sections) {
      inLoop_ = bar >= song_.barsBeforeLoop;
      BuildSection(section, bar);
      bar += section.bars;
    }
    totalBars_ = bar;
    if (song_.barsBeforeLoop >= totalBars_) Fail(song_, "the loop start lies past the end");
    if (song_.loopStartMs < 0) BreakBeforeTheEnd();
    return events_;
  }

  int totalBars() const { return totalBars_; }

 private:
  int Jitter(int spread) {
    seed_ = seed_ * 1103515245u + 12345u;
    return static_cast<int>((seed_ >> 16) % static_cast<uint32_t>(2 * spread + 1)) - spread;
  }

  // A few milliseconds either way, and a lead that sits a touch behind the beat. Nothing
  // plays ahead of the piece's first frame.
  long long Humanise(int channel, long long at) {
    double ms = channel == kDrumChannel ? 0.5 * Jitter(4) : Jitter(6);
    if (channel == kLead) ms += 4;
    if (at <= 0) ms = std::fabs(ms);
    return std::llround(ms * kRate / 1000.0);
  }

  void Push(long long time, int kind, int channel, int a, int b) {
    events_.push_back({time, kind, channel, a, b, order_++, inLoop_});
  }

  void Note(int channel, int key, int velocity, long long start, long long end, bool humanise = true) {
    if (key < 0 || key > 127) return;
    velocity = std::clamp(velocity, 1, 127);
    long long shift = humanise ? Humanise(channel, start) : 0;
    start += shift;
    end += shift;
    if (end <= start + kBlock) end = start + kBlock;
    Push(start, kOn, channel, key, velocity);
    Push(end, kOff, channel, key, 0);
  }

  // A loop that wraps to the very start returns there from near-silence, so its head
  // carries no tail of the end: the band stops half a bar early and fades what still
  // rings, the drums' break stops a beat early.
  void BreakBeforeTheEnd() {
    const long long cut = Time(totalBars_ - 0.5);
    const long long drumCut = Time(totalBars_ - 0.25);
    const long long fade = kRate / 6;
    std::vector<Event> kept;
    for (const Event& e : events_) {
      const bool drum = e.channel == kDrumChannel;
      if (e.kind == kOn && e.time >= (drum ? drumCut : cut)) continue;
      if (!drum && e.kind == kControl && e.a == 11 && e.time >= cut - fade) continue;
      Event moved = e;
      if (!drum && e.kind == kOff) moved.time = std::min(moved.time, cut);
      kept.push_back(moved);
    }
    events_ = kept;  // offs of dropped notes are harmless: those keys are already off
    inLoop_ = true;
    for (int channel : kMelodic) Ramp(channel, 11, cut - fade, cut + fade, 110, 0, 8);
  }

  // Accent on the bar and the beat, an arch over each four-bar phrase, and some play.
  int Velocity(double base, const Section& section, long long step, int spread = 5) {
    double v = base * section.dynamics;
    if (step % kStepsPerBar == 0) v += 6;
    else if (step % 4 == 0) v += 2;
    double phrase = static_cast<double>(step % (4 * kStepsPerBar)) / (4 * kStepsPerBar);
    v += 6 * std::sin(phrase * 3.14159265358979323846) - 3;
    return static_cast<int>(v) + Jitter(spread);
  }

  std::vector<Chord> ParseChords(const Section& section, int firstBar) {
    std::vector<Chord> chords;
    std::vector<std::string> bars = Split(section.chords, '|');
    if (static_cast<int>(bars.size()) != section.bars) {
      Fail(song_, "chord line has " + std::to_string(bars.size()) + " bars, section " +
                      std::to_string(section.bars) + ": " + section.chords);
    }
    for (int b = 0; b < section.bars; ++b) {
      std::vector<std::string> tokens = Tokens(bars[static_cast<size_t>(b)]);
      if (tokens.empty() || kStepsPerBar % static_cast<int>(tokens.size()) != 0) {
        Fail(song_, "bad chord bar: " + bars[static_cast<size_t>(b)]);
      }
      int len = kStepsPerBar / static_cast<int>(tokens.size());
      for (size_t t = 0; t < tokens.size(); ++t) {
        Chord chord = ParseChord(tokens[t]);
        chord.startStep = (firstBar + b) * kStepsPerBar + static_cast<int>(t) * len;
        chord.steps = len;
        chords.push_back(chord);
      }
    }
    return chords;
  }

  Chord ParseChord(const std::string& token) {
    size_t i = 0;
    int accidental = 0;
    if (i < token.size() && (token[i] == 'b' || token[i] == '#')) {
      accidental = token[i] == 'b' ? -1 : 1;
      ++i;
    }
    if (i >= token.size() || token[i] < '1' || token[i] > '7') Fail(song_, "bad chord " + token);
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
        Fail(song_, "bad chord " + token);
      }
    }
    if (accidental != 0 && quality == 0) quality = 'M';
    Chord chord;
    int root = Degree(degree, accidental);
    chord.root = ((root % 12) + 12) % 12;
    int natural = Degree(degree, 0);
    switch (quality) {
      case 'M': chord.tones = {0, 4, 7}; break;
      case 'm': chord.tones = {0, 3, 7}; break;
      case 'd': chord.tones = {0, 3, 6}; break;
      case 's': chord.tones = {0, 5, 7}; break;
      default:
        chord.tones = {0, Degree(degree + 2, 0) - natural, Degree(degree + 4, 0) - natural};
        break;
    }
    if (seventh) chord.tones.push_back(Degree(degree + 6, 0) - natural + (natural - root));
    return chord;
  }

  static std::vector<std::string> Split(const std::string& text, char separator) {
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

  static std::vector<std::string> Tokens(const std::string& text) {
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

  const Chord& ChordAt(const std::vector<Chord>& chords, int step) {
    for (const Chord& c : chords) {
      if (step >= c.startStep && step < c.startStep + c.steps) return c;
    }
    return chords.back();
  }

  int Key() const { return song_.key + transpose_; }
  int BaseKey(const Part& part) const { return 12 * (part.octave + 1) + Key(); }

  // A controller (or, for a negative one, the pitch bend) moving from one value to another
  // over a stretch, in a few steps.
  void Ramp(int channel, int controller, long long start, long long end, int from, int to, int steps) {
    for (int i = 0; i <= steps; ++i) {
      double t = static_cast<double>(i) / steps;
      int value = static_cast<int>(std::lround(from + (to - from) * RaisedCosine(t)));
      long long at = start + static_cast<long long>(static_cast<double>(end - start) * t);
      Push(at, controller < 0 ? kBend : kControl, channel, controller, value);
    }
  }

  // The lead's expression: long notes grow a vibrato, notes that leap in or follow a rest
  // scoop up from below.
  void LeadExpression(int key, int previousKey, long long start, long long end) {
    const long long length = end - start;
    const long long step = StepTime(1);
    if (previousKey < 0 || std::abs(key - previousKey) >= 5) {
      int depth = previousKey < 0 ? 2048 : 1024;  // a semitone or half of one (bend range 2)
      Ramp(kLead, -1, start - kBlock, start + std::min<long long>(length / 3, kRate / 12), kBendCentre - depth,
           kBendCentre, 6);
    }
    if (length >= 6 * step) {
      Push(start, kControl, kLead, 1, 0);
      Ramp(kLead, 1, start + length * 2 / 5, start + length * 9 / 10, 0, 70, 6);
      Push(end, kControl, kLead, 1, 0);
    }
  }

  // A written line; notes hold until the next onset (slightly detached).
  void BuildLine(const std::string& line, const Part& part, int channel, int firstBar, int bars,
                 const Section& section, double baseVelocity) {
    if (line.empty()) return;
    std::vector<std::string> barTexts = Split(line, '|');
    if (static_cast<int>(barTexts.size()) != bars) {
      Fail(song_, "line has " + std::to_string(barTexts.size()) + " bars, section " +
                      std::to_string(bars) + ": " + line);
    }
    struct Pending {
      int key = -1;
      long long startStep = 0;
      long long endStep = 0;
      int velocity = 0;
    } pending;
    int previousKey = -1;
    auto flush = [&]() {
      if (pending.key >= 0) {
        long long shift = Humanise(channel, StepTime(pending.startStep));
        long long start = StepTime(pending.startStep) + shift;
        long long end = StepTime(pending.endStep) + shift;
        long long gap = std::min<long long>((end - start) / 10, kRate / 40);
        if (channel == kLead) LeadExpression(pending.key, previousKey, start, end - gap);
        Note(channel, pending.key, pending.velocity, start, end - gap, false);
        if (channel == kLead && section.sparkle) {
          int lift = 12 * std::max(1, song_.bell.octave - part.octave);
          Note(kBell, pending.key + lift, pending.velocity - 14, start, start + (end - start) / 2);
        }
        previousKey = pending.key;
      }
      pending.key = -1;
    };
    for (int b = 0; b < bars; ++b) {
      long long step = static_cast<long long>(firstBar + b) * kStepsPerBar;
      int used = 0;
      for (const std::string& token : Tokens(barTexts[static_cast<size_t>(b)])) {
        size_t colon = token.find(':');
        if (colon == std::string::npos) Fail(song_, "token without length: " + token);
        int length = std::atoi(token.c_str() + colon + 1);
        if (length <= 0) Fail(song_, "bad length: " + token);
        std::string pitch = token.substr(0, colon);
        if (pitch == "~") {
          if (pending.key >= 0) pending.endStep += length;
        } else if (pitch == "r") {
          flush();
          previousKey = -1;
        } else {
          flush();
          size_t i = 0;
          int accidental = 0;
          if (pitch[i] == 'b' || pitch[i] == '#') {
            accidental = pitch[i] == 'b' ? -1 : 1;
            ++i;
          }
          if (i >= pitch.size() || pitch[i] < '1' || pitch[i] > '7') Fail(song_, "bad note " + token);
          int degree = pitch[i] - '0';
          int octave = 0;
          for (++i; i < pitch.size(); ++i) {
            if (pitch[i] == '\'') ++octave;
            else if (pitch[i] == ',') --octave;
            else Fail(song_, "bad note " + token);
          }
          pending.key = BaseKey(part) + Degree(degree, accidental) + 12 * octave;
          pending.startStep = step + used;
          pending.endStep = step + used + length;
          pending.velocity = Velocity(baseVelocity, section, step + used, 7);
        }
        used += length;
      }
      if (used != kStepsPerBar) {
        Fail(song_, "bar of " + std::to_string(used) + " steps: " + barTexts[static_cast<size_t>(b)]);
      }
    }
    flush();
  }

  // Closest inversion of a chord to a centre pitch.
  std::vector<int> Voicing(const Chord& chord, int centre) {
    int rootKey = Key() + chord.root;
    std::vector<int> keys;
    for (int t : chord.tones) keys.push_back(rootKey + t);
    std::vector<int> best;
    double bestDistance = 1e9;
    for (int shift = -4; shift <= 8; ++shift) {
      std::vector<int> v;
      for (int k : keys) {
        int key = k;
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
    if (pattern.empty() || pattern.size() % kStepsPerBar != 0) Fail(song_, "bad pattern " + pattern);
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

  // Phrase swells: the lead over two bars, the counter line over four, each pad chord.
  void Swells(const Section& section, const std::vector<Chord>& chords, int firstBar) {
    const long long first = static_cast<long long>(firstBar) * kStepsPerBar;
    const long long last = first + static_cast<long long>(section.bars) * kStepsPerBar;
    auto phrases = [&](int channel, int bars, int low) {
      for (long long s = first; s < last; s += bars * kStepsPerBar) {
        long long peak = s + bars * kStepsPerBar * 3 / 5;
        long long end = s + bars * kStepsPerBar;
        Ramp(channel, 11, StepTime(s), StepTime(peak), low, 127, 8);
        Ramp(channel, 11, StepTime(peak) + kBlock, StepTime(end) - kBlock, 127, low + 8, 6);
      }
    };
    if (!section.melody.empty()) phrases(kLead, 2, 100);
    if (!section.counter.empty()) phrases(kCounter, 4, 92);
    if (section.pad) {
      for (const Chord& chord : chords) {
        Ramp(kPad, 11, StepTime(chord.startStep), StepTime(chord.startStep + chord.steps) - kBlock, 84, 118, 8);
      }
    }
  }

  void BuildSection(const Section& section, int firstBar) {
    transpose_ = section.transpose;
    std::vector<Chord> chords = ParseChords(section, firstBar);
    const int bars = section.bars;
    Swells(section, chords, firstBar);
    BuildLine(section.melody, song_.lead, kLead, firstBar, bars, section, 96);
    BuildLine(section.counter, song_.counter, kCounter, firstBar, bars, section, 78);

    if (section.pad) {
      for (const Chord& chord : chords) {
        std::vector<int> keys = Voicing(chord, BaseKey(song_.pad));
        for (int key : keys) {
          Note(kPad, key, Velocity(66, section, chord.startStep), StepTime(chord.startStep),
               StepTime(chord.startStep + chord.steps) - 40);
        }
      }
    }
    if (section.bass > 0) {
      const std::string& pattern = song_.bassPatterns.at(static_cast<size_t>(section.bass - 1));
      WalkPattern(pattern, firstBar, bars, [&](long long step, char c, int length) {
        const Chord& chord = ChordAt(chords, static_cast<int>(step));
        int root = BaseKey(song_.bass) + chord.root;
        if (chord.root + transpose_ > 7) root -= 12;  // keep the bass low
        int key = root;
        switch (c) {
          case 'R': key = root; break;
          case 'O': key = root + 12; break;
          case 'F': key = root + chord.tones[2]; break;
          case 'L': key = root + chord.tones[2] - 12; break;
          case 'T': key = root + chord.tones[1]; break;
          case 'A': {
            const Chord& next = ChordAt(chords, static_cast<int>(step) + length);
            int nextRoot = BaseKey(song_.bass) + next.root - (next.root + transpose_ > 7 ? 12 : 0);
            key = nextRoot - 1;
            break;
          }
          default: Fail(song_, std::string("bad bass step ") + c);
        }
        long long start = StepTime(step);
        long long end = StepTime(step + length);
        Note(kBass, key, Velocity(98, section, step), start, end - (end - start) / 8);
      });
    }
    if (section.arp > 0) {
      const std::string& pattern = song_.arpPatterns.at(static_cast<size_t>(section.arp - 1));
      WalkPattern(pattern, firstBar, bars, [&](long long step, char c, int length) {
        if (c < '0' || c > '9') Fail(song_, std::string("bad arp step ") + c);
        const Chord& chord = ChordAt(chords, static_cast<int>(step));
        std::vector<int> keys = Voicing(chord, BaseKey(song_.arp));
        int index = c - '0';
        int n = static_cast<int>(keys.size());
        int key = keys[static_cast<size_t>(index % n)] + 12 * (index / n);
        long long start = StepTime(step);
        long long end = StepTime(step + length);
        Note(kArp, key, Velocity(74, section, step), start, end - (end - start) / 6);
      });
    }
    if (section.comp > 0) {
      const std::string& pattern = song_.compPatterns.at(static_cast<size_t>(section.comp - 1));
      WalkPattern(pattern, firstBar, bars, [&](long long step, char c, int length) {
        const Chord& chord = ChordAt(chords, static_cast<int>(step));
        std::vector<int> keys = Voicing(chord, BaseKey(song_.comp));
        double base = c == 'X' ? 92 : 78;
        long long start = StepTime(step);
        long long end = StepTime(step + length);
        int velocity = Velocity(base, section, step);
        for (int key : keys) Note(kComp, key, velocity, start, end - (end - start) / 5);
      });
    }
    if (section.drums > 0) BuildDrums(section, firstBar);
  }

  void DrumRow(const std::string& row, int key, long long barStep, const Section& section,
               double scale) {
    if (row.empty()) return;
    for (int s = 0; s < kStepsPerBar && s < static_cast<int>(row.size()); ++s) {
      char c = row[static_cast<size_t>(s)];
      double v = 0;
      if (c == 'X') v = 118;
      else if (c == 'x') v = 96;
      else if (c == 'o') v = 58;
      int drumKey = key;
      if (key == 0) {
        // Toms: the digit picks the drum, high to low.
        static constexpr int kToms[6] = {50, 48, 47, 45, 43, 41};
        if (c < '1' || c > '6') continue;
        drumKey = kToms[c - '1'];
        v = 100;
      }
      if (v <= 0) continue;
      long long step = barStep + s;
      Note(kDrumChannel, drumKey, static_cast<int>(v * scale * section.dynamics) + Jitter(6),
           StepTime(step), StepTime(step + 1));
    }
  }

  static std::string BarOf(const std::string& row, int bar) {
    if (row.empty()) return row;
    int patternBars = static_cast<int>(row.size()) / kStepsPerBar;
    return row.substr(static_cast<size_t>((bar % patternBars) * kStepsPerBar), kStepsPerBar);
  }

  void BuildDrums(const Section& section, int firstBar) {
    const DrumPattern& p = song_.drums.at(static_cast<size_t>(section.drums - 1));
    for (int b = 0; b < section.bars; ++b) {
      long long barStep = static_cast<long long>(firstBar + b) * kStepsPerBar;
      bool lastBar = b == section.bars - 1;
      const bool fill = section.fill && lastBar;
      const DrumPattern& use = fill ? song_.fill : p;
      std::string snare = BarOf(use.snare, b);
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
      if (b == 0 && section.crash) {
        Note(kDrumChannel, 49, static_cast<int>(108 * section.dynamics), StepTime(barStep),
             StepTime(barStep + 1));
      }
    }
  }

  const Song& song_;
  uint32_t seed_;
  double samplesPerBar_ = 0;
  long long loopSample_ = 0;
  const int* scale_ = kMajor;
  int totalBars_ = 0;
  int transpose_ = 0;
  bool inLoop_ = false;
  long long order_ = 0;
  std::vector<Event> events_;
};

void SetUpPart(fluid_synth_t* synth, int channel, const Part& part) {
  fluid_synth_program_change(synth, channel, part.program);
  fluid_synth_cc(synth, channel, 7, part.volume);
  fluid_synth_cc(synth, channel, 10, part.pan);
  fluid_synth_cc(synth, channel, 91, part.reverb);
  fluid_synth_cc(synth, channel, 93, 0);
}

void Apply(fluid_synth_t* synth, const Event& e) {
  switch (e.kind) {
    case kOn: fluid_synth_noteon(synth, e.channel, e.a, e.b); break;
    case kOff: fluid_synth_noteoff(synth, e.channel, e.a); break;
    case kControl: fluid_synth_cc(synth, e.channel, e.a, e.b); break;
    default: fluid_synth_pitch_bend(synth, e.channel, std::clamp(e.b, 0, 16383)); break;
  }
}

long long OnGrid(double frames) { return std::llround(frames / kBlock) * kBlock; }

}  // namespace

RenderedSong RenderSong(const Song& song, const char* soundfont) {
  Sequencer sequencer(song);
  std::vector<Event> events = sequencer.Build();
  const long long loopStart = sequencer.loopSample();
  // The loop's length in whole blocks; the few frames this moves the tempo are inaudible.
  const long long body = OnGrid(static_cast<double>(sequencer.Time(sequencer.totalBars()) - loopStart));
  const long long seam = std::llround(kSeamSeconds * kRate);
  const long long total = loopStart + 2 * body + seam + kBlock;
  for (Event& e : events) e.time = OnGrid(static_cast<double>(e.time));
  // The loop's second and third passes.
  const size_t written = events.size();
  for (int pass = 1; pass <= 2; ++pass) {
    for (size_t i = 0; i < written; ++i) {
      Event e = events[i];
      if (!e.loop) continue;
      e.time += pass * body;
      if (e.time >= total) continue;
      e.order += pass * 1000000000LL;
      events.push_back(e);
    }
  }
  std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    if (a.time != b.time) return a.time < b.time;
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.order < b.order;
  });

  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", kRate);
  fluid_settings_setnum(settings, "synth.gain", 0.35);
  fluid_settings_setint(settings, "synth.polyphony", 256);
  fluid_settings_setint(settings, "synth.cpu-cores", 1);
  fluid_settings_setint(settings, "synth.lock-memory", 0);
  fluid_settings_setint(settings, "synth.reverb.active", 1);
  fluid_settings_setint(settings, "synth.chorus.active", 0);
  fluid_settings_setnum(settings, "synth.reverb.room-size", 0.55);
  fluid_settings_setnum(settings, "synth.reverb.damp", 0.35);
  fluid_settings_setnum(settings, "synth.reverb.width", 0.6);
  fluid_settings_setnum(settings, "synth.reverb.level", 0.6);
  fluid_synth_t* synth = new_fluid_synth(settings);
  RenderedSong out;
  if (synth == nullptr || fluid_synth_sfload(synth, soundfont, 1) == FLUID_FAILED) {
    if (synth != nullptr) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return out;
  }
  SetUpPart(synth, kLead, song.lead);
  SetUpPart(synth, kCounter, song.counter);
  SetUpPart(synth, kPad, song.pad);
  SetUpPart(synth, kArp, song.arp);
  SetUpPart(synth, kComp, song.comp);
  SetUpPart(synth, kBass, song.bass);
  SetUpPart(synth, kBell, song.bell);
  fluid_synth_cc(synth, kDrumChannel, 7, 110);
  fluid_synth_cc(synth, kDrumChannel, 91, 30);

  std::vector<float> left(static_cast<size_t>(total)), right(static_cast<size_t>(total));
  long long now = 0;
  int reported = 0;
  auto renderTo = [&](long long until) {
    while (now < until) {
      int n = static_cast<int>(std::min<long long>(until - now, 4096));
      fluid_synth_write_float(synth, n, left.data() + now, 0, 1, right.data() + now, 0, 1);
      now += n;
      int quarter = static_cast<int>(4 * now / total);
      if (quarter > reported && quarter < 4) {
        reported = quarter;
        std::printf("gen_sounds: %s %d%%\n", song.file, 25 * quarter);
        std::fflush(stdout);
      }
    }
  };
  for (const Event& e : events) {
    if (e.time >= total) break;
    renderTo(e.time);
    Apply(synth, e);
  }
  renderTo(total);
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);

  auto frame = [&](long long i, int c) -> double {
    return c == 0 ? left[static_cast<size_t>(i)] : right[static_cast<size_t>(i)];
  };
  const long long pass2 = loopStart + body, pass3 = loopStart + 2 * body;
  out.pcm.resize(static_cast<size_t>(2 * (loopStart + body)));
  for (long long i = 0; i < loopStart + body; ++i) {
    for (int c = 0; c < 2; ++c) {
      double v;
      if (i < loopStart) {
        v = frame(i, c);
      } else {
        long long k = i - loopStart;
        v = frame(pass2 + k, c);
        // The head is the third pass, which runs on from the file's last frame exactly,
        // easing into the second pass (the same notes; only the reverb's drift differs).
        if (k < seam) v += (1.0 - RaisedCosine(static_cast<double>(k) / seam)) * (frame(pass3 + k, c) - v);
      }
      out.pcm[static_cast<size_t>(2 * i + c)] = static_cast<float>(v);
    }
  }
  // On the first pass the bars before the loop slide into what precedes the loop's head.
  if (loopStart > 0) {
    const long long fade = std::min<long long>(kRate / 20, loopStart);
    for (long long j = 0; j < fade; ++j) {
      double h = RaisedCosine(static_cast<double>(j + 1) / static_cast<double>(fade));
      long long a = loopStart - fade + j;
      for (int c = 0; c < 2; ++c) {
        double before = frame(a, c);
        out.pcm[static_cast<size_t>(2 * a + c)] =
            static_cast<float>(before + h * (frame(pass3 - fade + j, c) - before));
      }
    }
  }
  for (long long i = pass3 - seam; i < pass3 + seam; ++i) {
    out.acrossSeam.push_back(static_cast<float>(frame(i, 0)));
    out.acrossSeam.push_back(static_cast<float>(frame(i, 1)));
  }
  double music = 0, stray = 0;
  for (long long k = 0; k < seam; ++k) {
    for (int c = 0; c < 2; ++c) {
      double a = frame(pass2 + k, c), b = frame(pass3 + k, c);
      music += a * a;
      stray += (a - b) * (a - b);
    }
  }
  out.passDifferenceDb = stray > 0 && music > 0 ? 10.0 * std::log10(stray / music) : -200.0;
  out.loopStart = loopStart;
  int bar = 0;
  for (const Section& section : song.sections) {
    if (bar >= song.barsBeforeLoop) ++out.sections;
    bar += section.bars;
  }
  return out;
}

}  // namespace gen
