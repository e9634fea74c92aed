// Songs as note data: sections of bars with a chord progression, a written melody and a
// counter line, and accompaniment patterns that the renderer spells out over the chords.
#pragma once

#include <string>
#include <vector>

#include "sample_rate.h"

namespace gen {

// Pattern layers a section switches on. Each points into the song's own pattern lists
// (index + 1; 0 means the layer is silent in that section).
struct Section {
  int bars = 8;
  // Chords, bars split by '|', a bar's tokens share it evenly. A token is a scale degree
  // ("1".."7", optional 'b' / '#' prefix), then optional quality 'M' major, 'm' minor,
  // 'd' diminished, 's' suspended fourth, then optional '7' for the diatonic seventh.
  std::string chords;
  // Written lines: "degree:sixteenths" tokens, 'r' a rest, '~' holds the previous note,
  // octave marks ' and , after the degree, bars split by '|' and checked for length.
  std::string melody;
  std::string counter;
  int drums = 0;    // drum pattern
  int bass = 0;     // bass pattern
  int arp = 0;      // arpeggio pattern
  int comp = 0;     // chord stab pattern
  bool pad = false; // sustained chords
  int fill = 1;     // the last bar's drums become this fill (index + 1 into the song's fills)
  bool crash = true;
  bool counterAbove = false;  // the counter line may rise above the lead (a descant)
  double dynamics = 1.0;  // velocity scale
  int transpose = 0;      // semitones the section is lifted by (drums stay)
  bool sparkle = false;   // a bell doubles the melody an octave up
};

struct Part {
  int program = 0;  // General MIDI program
  int volume = 100; // CC 7
  int pan = 64;     // CC 10
  int reverb = 40;  // CC 91
  int octave = 5;   // MIDI octave of scale degree 1 (5: the key root at 72 + key, C5 = 72)
};

struct DrumPattern {
  // 16 steps per bar, a longer row repeats over several bars. 'X' accent, 'x' normal,
  // 'o' ghost, anything else silent; the tom row names drums '1' (high) to '6' (low). The
  // shaker row plays the tambourine and stays through the fill.
  std::string kick, snare, hat, openHat, ride, tom, shaker;
};

// Where a piece plays, for the lengths its loop must reach.
enum class Role { kOther, kStage, kBoss };

struct Song {
  const char* file;          // output stem, e.g. "Guardian"
  Role role = Role::kOther;
  int key = 0;               // semitones above C
  bool minor = false;
  int barsBeforeLoop = 0;    // the loop start's bar (0: the whole song loops)
  int loopStartMs = -1;      // -1: no loop point; then the bar length comes from bpm
  double bpm = 120;
  int humanSeed = 1;
  std::vector<Section> sections;  // played in order; the loop runs from barsBeforeLoop to the end
  Part lead, counter, pad, arp, comp, bass;
  Part bell{.program = 9, .volume = 70, .pan = 72, .reverb = 60, .octave = 6};  // plays the lead an octave up
  std::vector<DrumPattern> drums;
  std::vector<DrumPattern> fills;
  std::vector<std::string> bassPatterns;  // 16 steps: R root, O octave, F fifth, A approach, P the key's root (a pedal), '.' hold, '-' off
  std::vector<std::string> arpPatterns;   // 16 steps: digits index chord tones upwards, '.' hold, '-' off
  std::vector<std::string> compPatterns;  // 16 steps: 'x' chord hit, 'X' accent, '.' hold, '-' off
};

std::vector<Song> AllSongs();

constexpr double kSeamSeconds = 3.0;  // audio either side of the loop seam kept for checking it

// Rendered stereo audio (interleaved, at kSampleRate) and where it loops.
struct RenderedSong {
  std::vector<float> pcm;   // the file: the bars before the loop, then one pass of the loop
  long long loopStart = 0;  // sample frame the loop returns to
  // The render running straight on across the loop's end: kSeamSeconds before the last
  // frame and kSeamSeconds after it, what a listener should hear when the loop comes round.
  std::vector<float> acrossSeam;
  int sections = 0;         // distinct sections inside the loop
  // How far the loop's third pass strays from its second over the head, in dB against the
  // music: only the reverb's drift, as long as the passes are aligned.
  double passDifferenceDb = 0;
  // A loop from the start: the energy the end's tail adds to the loop's head against the
  // first play's head, dB.
  double headTailDb = -200;
  std::vector<std::string> faults;  // malformed notation, sustained clashes, unsampled notes
};

// Renders through FluidSynth with the given soundfont; empty pcm when it cannot, with faults
// saying why. Faults with pcm are musical: the track renders but must not ship.
RenderedSong RenderSong(const Song& song, const char* soundfont);

}  // namespace gen
