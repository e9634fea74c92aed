// Spells a Song out into note events and renders them through FluidSynth's synth API
// (no audio driver). A looped song is rendered a few seconds past its end into its loop
// again, and that continuation is blended into the loop's head, so the last sample of the
// file runs straight on into the loop start.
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

constexpr int kRate = 44100;
constexpr int kStepsPerBar = 16;
constexpr int kDrumChannel = 9;
enum Channel { kLead = 0, kCounter = 1, kPad = 2, kArp = 3, kComp = 4, kBass = 5 };

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

[[noreturn]] void Fail(const Song& song, const std::string& what) {
  std::fprintf(stderr, "gen_sounds: %s: %s\n", song.file, what.c_str());
  std::exit(1);
}

struct Event {
  long long time;
  int kind;  // 0 note off, 1 note on (offs first at one time)
  int channel;
  int key;
  int velocity;
  long long order;
};

struct Chord {
  int startStep;  // from the song's start
  int steps;
  int root;       // semitones above the key root, 0..11
  std::vector<int> tones;  // semitones above the chord root
};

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
    int bar = 0;
    for (const Section& section : song_.sections) {
      BuildSection(section, bar);
      bar += section.bars;
    }
    totalBars_ = bar;
    if (song_.barsBeforeLoop >= totalBars_) Fail(song_, "the loop start lies past the end");
    return events_;
  }

  int totalBars() const { return totalBars_; }

 private:
  int Jitter(int spread) {
    seed_ = seed_ * 1103515245u + 12345u;
    return static_cast<int>((seed_ >> 16) % static_cast<uint32_t>(2 * spread + 1)) - spread;
  }

  void Note(int channel, int key, int velocity, long long start, long long end) {
    if (key < 0 || key > 127) return;
    velocity = std::clamp(velocity, 1, 127);
    if (end <= start) end = start + 1;
    events_.push_back({start, 1, channel, key, velocity, order_++});
    events_.push_back({end, 0, channel, key, 0, order_++});
  }

  int Velocity(double base, const Section& section, int step) {
    double v = base * section.dynamics;
    if (step % kStepsPerBar == 0) v += 6;
    else if (step % 4 == 0) v += 2;
    return static_cast<int>(v) + Jitter(4);
  }

  // Parses a chord line over the section's bars.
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

  int BaseKey(const Part& part) const { return 12 * (part.octave + 1) + song_.key; }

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
    auto flush = [&]() {
      if (pending.key >= 0) {
        long long start = StepTime(pending.startStep);
        long long end = StepTime(pending.endStep);
        long long gap = std::min<long long>((end - start) / 10, kRate / 40);
        Note(channel, pending.key, pending.velocity, start, end - gap);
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
          pending.velocity = Velocity(baseVelocity, section, used);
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
    int rootKey = song_.key + chord.root;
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

  void BuildSection(const Section& section, int firstBar) {
    std::vector<Chord> chords = ParseChords(section, firstBar);
    const int bars = section.bars;
    BuildLine(section.melody, song_.lead, kLead, firstBar, bars, section, 96);
    BuildLine(section.counter, song_.counter, kCounter, firstBar, bars, section, 78);

    if (section.pad) {
      for (const Chord& chord : chords) {
        std::vector<int> keys = Voicing(chord, BaseKey(song_.pad));
        for (int key : keys) {
          Note(kPad, key, Velocity(66, section, 1), StepTime(chord.startStep),
               StepTime(chord.startStep + chord.steps) - 40);
        }
      }
    }
    if (section.bass > 0) {
      const std::string& pattern = song_.bassPatterns.at(static_cast<size_t>(section.bass - 1));
      WalkPattern(pattern, firstBar, bars, [&](long long step, char c, int length) {
        const Chord& chord = ChordAt(chords, static_cast<int>(step));
        int root = BaseKey(song_.bass) + chord.root;
        if (chord.root > 7) root -= 12;  // keep the bass low
        int key = root;
        switch (c) {
          case 'R': key = root; break;
          case 'O': key = root + 12; break;
          case 'F': key = root + chord.tones[2]; break;
          case 'L': key = root + chord.tones[2] - 12; break;
          case 'T': key = root + chord.tones[1]; break;
          case 'A': {
            const Chord& next = ChordAt(chords, static_cast<int>(step) + length);
            int nextRoot = BaseKey(song_.bass) + next.root - (next.root > 7 ? 12 : 0);
            key = nextRoot - 1;
            break;
          }
          default: Fail(song_, std::string("bad bass step ") + c);
        }
        long long start = StepTime(step);
        long long end = StepTime(step + length);
        Note(kBass, key, Velocity(98, section, static_cast<int>(step)), start, end - (end - start) / 8);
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
        Note(kArp, key, Velocity(74, section, static_cast<int>(step)), start, end - (end - start) / 6);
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
        for (int key : keys) {
          Note(kComp, key, Velocity(base, section, static_cast<int>(step)), start,
               end - (end - start) / 5);
        }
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
      Note(kDrumChannel, drumKey, static_cast<int>(v * scale * section.dynamics) + Jitter(5),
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
  long long order_ = 0;
  std::vector<Event> events_;
};

void SetUpPart(fluid_synth_t* synth, int channel, const Part& part) {
  fluid_synth_program_change(synth, channel, part.program);
  fluid_synth_cc(synth, channel, 7, part.volume);
  fluid_synth_cc(synth, channel, 10, part.pan);
  fluid_synth_cc(synth, channel, 91, part.reverb);
  fluid_synth_cc(synth, channel, 93, part.chorus);
}

void Apply(fluid_synth_t* synth, const Event& e) {
  if (e.kind == 1) {
    fluid_synth_noteon(synth, e.channel, e.key, e.velocity);
  } else {
    fluid_synth_noteoff(synth, e.channel, e.key);
  }
}

double RaisedCosine(double t) { return 0.5 - 0.5 * std::cos(t * 3.14159265358979323846); }

}  // namespace

RenderedSong RenderSong(const Song& song, const char* soundfont) {
  Sequencer sequencer(song);
  std::vector<Event> events = sequencer.Build();
  const long long end = sequencer.Time(sequencer.totalBars());
  const long long loopStart =
      song.loopStartMs >= 0 ? sequencer.loopSample() : 0;
  const long long tail = 3 * kRate;
  // The loop again after the end, so its start sounds with the end's tails.
  const long long shift = end - loopStart;
  size_t count = events.size();
  for (size_t i = 0; i < count; ++i) {
    Event e = events[i];
    if (e.time < loopStart) continue;
    e.time += shift;
    if (e.time >= end + tail) continue;
    e.order += 1000000000LL;
    events.push_back(e);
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
  fluid_settings_setint(settings, "synth.chorus.active", 1);
  fluid_settings_setnum(settings, "synth.reverb.room-size", 0.55);
  fluid_settings_setnum(settings, "synth.reverb.damp", 0.35);
  fluid_settings_setnum(settings, "synth.reverb.width", 0.9);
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
  fluid_synth_cc(synth, kDrumChannel, 7, 110);
  fluid_synth_cc(synth, kDrumChannel, 91, 30);

  const long long total = end + tail;
  std::vector<float> left(static_cast<size_t>(total)), right(static_cast<size_t>(total));
  long long now = 0;
  auto renderTo = [&](long long until) {
    while (now < until) {
      int n = static_cast<int>(std::min<long long>(until - now, 4096));
      fluid_synth_write_float(synth, n, left.data() + now, 0, 1, right.data() + now, 0, 1);
      now += n;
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

  // Level: aim at a steady loudness, never above -1.5 dBFS before encoding.
  double peak = 0, energy = 0;
  for (long long i = 0; i < end; ++i) {
    peak = std::max({peak, std::fabs(static_cast<double>(left[static_cast<size_t>(i)])),
                     std::fabs(static_cast<double>(right[static_cast<size_t>(i)]))});
    energy += static_cast<double>(left[static_cast<size_t>(i)]) * left[static_cast<size_t>(i)] +
              static_cast<double>(right[static_cast<size_t>(i)]) * right[static_cast<size_t>(i)];
  }
  double rms = std::sqrt(energy / (2.0 * static_cast<double>(end)));
  double gain = rms > 0 ? 0.16 / rms : 1.0;
  if (peak * gain > 0.84) gain = 0.84 / peak;

  // The loop's head takes on the audio that follows the end, fading back to the first
  // pass's own audio once the end's tails have died away.
  std::vector<float> l2 = left, r2 = right;
  const long long hold = kRate / 2;
  const long long head = std::min<long long>(tail, end - loopStart);
  for (long long k = 0; k < head; ++k) {
    double g = k < hold ? 1.0 : 1.0 - RaisedCosine(static_cast<double>(k - hold) / static_cast<double>(head - hold));
    size_t a = static_cast<size_t>(loopStart + k), b = static_cast<size_t>(end + k);
    l2[a] = static_cast<float>(left[a] + g * (left[b] - left[a]));
    r2[a] = static_cast<float>(right[a] + g * (right[b] - right[a]));
  }
  // On the first pass, the bars before the loop start slide into the loop's last moment,
  // so entering the loop start is as smooth as returning to it.
  if (loopStart > 0) {
    const long long fade = std::min<long long>(kRate / 10, loopStart);
    for (long long j = 0; j < fade; ++j) {
      double h = RaisedCosine(static_cast<double>(j + 1) / static_cast<double>(fade));
      size_t a = static_cast<size_t>(loopStart - fade + j), b = static_cast<size_t>(end - fade + j);
      l2[a] = static_cast<float>(left[a] + h * (left[b] - left[a]));
      r2[a] = static_cast<float>(right[a] + h * (right[b] - right[a]));
    }
  }
  out.pcm.resize(static_cast<size_t>(2 * end));
  for (long long i = 0; i < end; ++i) {
    out.pcm[static_cast<size_t>(2 * i)] = static_cast<float>(l2[static_cast<size_t>(i)] * gain);
    out.pcm[static_cast<size_t>(2 * i + 1)] = static_cast<float>(r2[static_cast<size_t>(i)] * gain);
  }
  out.loopStart = loopStart;
  return out;
}

}  // namespace gen
