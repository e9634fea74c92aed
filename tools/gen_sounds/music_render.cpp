// Plays a song's Score as note and controller events and renders them through FluidSynth's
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
#include "notation.h"

namespace gen {
namespace {

constexpr int kBlock = 64;  // FluidSynth applies events at the start of its 64-frame blocks
constexpr int kDrumChannel = 9;
enum Channel { kLead = 0, kCounter = 1, kPad = 2, kArp = 3, kComp = 4, kBass = 5, kBell = 6 };
constexpr int kMelodic[] = {kLead, kCounter, kPad, kArp, kComp, kBass, kBell};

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

double RaisedCosine(double t) { return 0.5 - 0.5 * std::cos(t * 3.14159265358979323846); }

int ChannelOf(Line line) {
  switch (line) {
    case Line::kLead: return kLead;
    case Line::kCounter: return kCounter;
    case Line::kPad: return kPad;
    case Line::kArp: return kArp;
    case Line::kComp: return kComp;
    case Line::kBass: return kBass;
    case Line::kBell: return kBell;
    default: return kDrumChannel;
  }
}

// Struck, plucked and piped sounds keep their pitch: no scoop, no vibrato.
bool Bends(int program) {
  return !(program < 24 || program == 45 || program == 46 || (program >= 104 && program < 120));
}

// Plays a Score: sample times, the player's small variations, phrase swells and the lead's
// expression, as events for the synthesiser.
class Performer {
 public:
  Performer(const Song& song, const Score& score)
      : song_(song), score_(score), seed_(static_cast<uint32_t>(song.humanSeed)) {
    if (song.loopStartMs >= 0) {
      loopSample_ = std::llround(static_cast<double>(song.loopStartMs) * kSampleRate / 1000.0);
      samplesPerBar_ = static_cast<double>(loopSample_) / song.barsBeforeLoop;
    } else {
      samplesPerBar_ = kSampleRate * 60.0 / song.bpm * 4.0;
      loopSample_ = 0;
    }
  }

  long long loopSample() const { return loopSample_; }
  long long Time(double bar) const { return std::llround(bar * samplesPerBar_); }

  std::vector<Event> Build() {
    const bool breathes = song_.loopStartMs < 0 && song_.role == Role::kOther;
    drivesRound_ = song_.loopStartMs < 0 && !breathes;
    if (breathes) {
      // Undo the fade of the break before the end (see BreakBeforeTheEnd).
      inLoop_ = true;
      for (int channel : kMelodic) Push(0, kControl, channel, 11, 127);
    }
    for (size_t i = 0; i < song_.sections.size(); ++i) {
      inLoop_ = InLoop(static_cast<int>(i));
      Swells(static_cast<int>(i));
    }
    for (const ScoreNote& n : score_.notes) {
      inLoop_ = InLoop(n.section);
      Play(n);
    }
    if (breathes) BreakBeforeTheEnd();
    return events_;
  }

 private:
  bool InLoop(int section) const {
    return score_.sectionStarts[static_cast<size_t>(section)] >= static_cast<long long>(song_.barsBeforeLoop) * kStepsPerBar;
  }

  long long StepTime(long long step) const {
    return std::llround(static_cast<double>(step) * samplesPerBar_ / kStepsPerBar);
  }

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
    return std::llround(ms * kSampleRate / 1000.0);
  }

  void Push(long long time, int kind, int channel, int a, int b) {
    events_.push_back({time, kind, channel, a, b, order_++, inLoop_});
  }

  void Note(int channel, int key, int velocity, long long start, long long end) {
    velocity = std::clamp(velocity, 1, 127);
    if (end <= start + kBlock) end = start + kBlock;
    Push(start, kOn, channel, key, velocity);
    Push(end, kOff, channel, key, 0);
  }

  void Play(const ScoreNote& n) {
    const int channel = ChannelOf(n.line);
    const long long shift = Humanise(channel, StepTime(n.start));
    const long long start = StepTime(n.start) + shift;
    long long end = StepTime(n.end) + shift;
    const long long length = end - start;
    int spread = 5;
    switch (n.line) {
      case Line::kLead:
      case Line::kCounter:
        end -= std::min<long long>(length / 10, kSampleRate / 40);  // slightly detached
        spread = 7;
        break;
      case Line::kPad: end -= 40; break;
      case Line::kBass: end -= length / 8; break;
      case Line::kArp: end -= length / 6; break;
      case Line::kComp: end -= length / 5; break;
      case Line::kDrums: spread = 6; break;
      default: break;
    }
    if (drivesRound_ && (n.line == Line::kPad || n.line == Line::kComp || n.line == Line::kCounter)) {
      // A loop from the start drives into its first bar on drums, bass and lead; the held
      // parts let go a beat early, so little of them rings into the head the first play lacks.
      end = std::min(end, Time(score_.totalBars - 0.25));
    }
    if (n.line == Line::kLead && Bends(song_.lead.program)) LeadExpression(n.key, n.previousKey, start, end);
    Note(channel, n.key, static_cast<int>(n.velocity) + Jitter(spread), start, end);
  }

  // A loop that wraps to the very start returns there from near-silence, so its head
  // carries no tail of the end: the band stops half a bar early and fades what still
  // rings, the drums' break stops a beat early. Only a piece that may breathe does this.
  void BreakBeforeTheEnd() {
    const long long cut = Time(score_.totalBars - 0.5);
    const long long drumCut = Time(score_.totalBars - 0.25);
    const long long fade = kSampleRate / 6;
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
    if (previousKey < 0 || std::abs(key - previousKey) >= 5) {
      int depth = previousKey < 0 ? 2048 : 1024;  // a semitone or half of one (bend range 2)
      Ramp(kLead, -1, start - kBlock, start + std::min<long long>(length / 3, kSampleRate / 12), kBendCentre - depth,
           kBendCentre, 6);
    }
    if (length >= 6 * StepTime(1)) {
      Push(start, kControl, kLead, 1, 0);
      Ramp(kLead, 1, start + length * 2 / 5, start + length * 9 / 10, 0, 70, 6);
      Push(end, kControl, kLead, 1, 0);
    }
  }

  // Phrase swells: the lead over two bars, the counter line over four, each pad chord.
  void Swells(int index) {
    const Section& section = song_.sections[static_cast<size_t>(index)];
    const long long first = score_.sectionStarts[static_cast<size_t>(index)];
    const long long last = first + static_cast<long long>(section.bars) * kStepsPerBar;
    auto phrases = [&](int channel, int bars, int low) {
      for (long long s = first; s < last; s += bars * kStepsPerBar) {
        long long peak = s + bars * kStepsPerBar * 3 / 5;
        long long end = std::min(last, s + bars * kStepsPerBar);
        Ramp(channel, 11, StepTime(s), StepTime(peak), low, 127, 8);
        Ramp(channel, 11, StepTime(peak) + kBlock, StepTime(end) - kBlock, 127, low + 8, 6);
      }
    };
    if (!section.melody.empty()) phrases(kLead, 2, 100);
    if (!section.counter.empty()) phrases(kCounter, 4, 92);
    if (section.pad) {
      for (const ScoreChord& chord : score_.chords) {
        if (chord.start < first || chord.start >= last) continue;
        Ramp(kPad, 11, StepTime(chord.start), StepTime(chord.start + chord.steps) - kBlock, 84, 118, 8);
      }
    }
  }

  const Song& song_;
  const Score& score_;
  uint32_t seed_;
  double samplesPerBar_ = 0;
  long long loopSample_ = 0;
  bool inLoop_ = false;
  bool drivesRound_ = false;
  long long order_ = 0;
  std::vector<Event> events_;
};

// The keys each part's preset has samples for: a key outside every zone starts no voice.
// Empty if the soundfont does not load.
template <size_t N>
std::vector<std::vector<bool>> SampledKeys(const char* soundfont, const Part* const (&parts)[N]) {
  std::vector<std::vector<bool>> sampled;
  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setint(settings, "synth.reverb.active", 0);
  fluid_settings_setint(settings, "synth.chorus.active", 0);
  fluid_synth_t* synth = new_fluid_synth(settings);
  if (synth != nullptr && fluid_synth_sfload(synth, soundfont, 1) != FLUID_FAILED) {
    for (const Part* part : parts) {
      std::vector<bool> keys(128, false);
      fluid_synth_program_change(synth, 0, part->program);
      for (int key = 0; key < 128; ++key) {
        const int before = fluid_synth_get_active_voice_count(synth);
        fluid_synth_noteon(synth, 0, key, 100);
        keys[static_cast<size_t>(key)] = fluid_synth_get_active_voice_count(synth) > before;
        // The voices stopped are freed by the next block the synthesiser renders.
        fluid_synth_all_sounds_off(synth, 0);
        float scratch[2 * kBlock];
        fluid_synth_write_float(synth, kBlock, scratch, 0, 1, scratch + kBlock, 0, 1);
      }
      sampled.push_back(keys);
    }
  }
  if (synth != nullptr) delete_fluid_synth(synth);
  delete_fluid_settings(settings);
  return sampled;
}

std::string KeyName(int key) {
  static const char* kNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  return kNames[key % 12] + std::to_string(key / 12 - 1);
}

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
  RenderedSong out;
  if (song.loopStartMs >= 0 && song.barsBeforeLoop <= 0) {
    out.faults.push_back("a loop start needs bars before it");
    return out;
  }
  const Score score = Arrange(song);
  if (!score.error.empty()) {
    out.faults.push_back(score.error);
    return out;
  }
  out.faults = Clashes(song, score);
  Performer performer(song, score);
  std::vector<Event> events = performer.Build();
  const long long loopStart = performer.loopSample();
  // The loop's length in whole blocks; the few frames this moves the tempo are inaudible.
  const long long body = OnGrid(static_cast<double>(performer.Time(score.totalBars) - loopStart));
  const long long seam = std::llround(kSeamSeconds * kSampleRate);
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

  // Every note within its preset's samples: beyond them the synthesiser stays silent. A
  // synthesiser of its own probes them, leaving the one that renders untouched.
  const Part* parts[] = {&song.lead, &song.counter, &song.pad, &song.arp, &song.comp, &song.bass, &song.bell};
  std::vector<std::vector<bool>> sampled = SampledKeys(soundfont, parts);
  if (sampled.empty()) {
    out.faults.push_back(std::string("cannot load the soundfont ") + soundfont);
    return out;
  }
  std::vector<bool> unsampled(std::size(parts), false);
  for (const Event& e : events) {
    if (e.kind != kOn || e.channel == kDrumChannel) continue;
    const size_t channel = static_cast<size_t>(e.channel);
    if (sampled[channel][static_cast<size_t>(e.a)] || unsampled[channel]) continue;
    unsampled[channel] = true;
    out.faults.push_back("program " + std::to_string(parts[channel]->program) + " has no sample for " +
                         KeyName(e.a));
  }

  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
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
  if (synth == nullptr || fluid_synth_sfload(synth, soundfont, 1) == FLUID_FAILED) {
    if (synth != nullptr) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    out.faults.push_back(std::string("cannot load the soundfont ") + soundfont);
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
    const long long fade = std::min<long long>(kSampleRate / 20, loopStart);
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
  if (loopStart == 0) {
    // A loop from the very start: its head carries the end's tail, which the first play
    // does not have. What that tail adds to the head's own energy (a sample-by-sample
    // difference would also count the drift of the presets' free-running vibrato).
    const long long head = kSampleRate / 2;
    double fresh = 0, carried = 0;
    for (long long k = 0; k < head; ++k) {
      for (int c = 0; c < 2; ++c) {
        fresh += frame(k, c) * frame(k, c);
        carried += frame(pass2 + k, c) * frame(pass2 + k, c);
      }
    }
    out.headTailDb = fresh > 0 ? 10.0 * std::log10(std::max(1e-9, carried / fresh - 1.0)) : -200.0;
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
