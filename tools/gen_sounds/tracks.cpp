// The seven pieces. Melodies are written in scale degrees of the piece's key (see music.h);
// accompaniment comes from the chord lines and the pattern lists.
#include "music.h"

namespace gen {
namespace {

// Title: calm and catchy, D major, 112 BPM, loops whole. A two-bar hook on flute and bells
// opens it (and opens it again when it comes round); the last chorus climbs a whole tone
// and its last chord, A major, is the home key's dominant that brings the tag back down.
Song DeruDazav() {
  Song s;
  s.file = "Deru-dazav";
  s.key = 2;
  s.bpm = 112;
  s.humanSeed = 11;
  s.lead = {.program = 73, .volume = 100, .pan = 60, .reverb = 60, .octave = 5};
  s.counter = {.program = 11, .volume = 84, .pan = 86, .reverb = 50, .octave = 4};
  s.pad = {.program = 89, .volume = 66, .pan = 64, .reverb = 70, .octave = 4};
  s.arp = {.program = 25, .volume = 78, .pan = 38, .reverb = 50, .octave = 5};
  s.comp = {.program = 4, .volume = 70, .pan = 90, .reverb = 40, .octave = 4};
  s.bass = {.program = 33, .volume = 100, .pan = 64, .reverb = 15, .octave = 2};
  s.bell = {.program = 9, .volume = 72, .pan = 70, .reverb = 60, .octave = 6};
  s.drums = {
      {.kick = "x......x..x.....", .snare = "....x.......x...", .hat = "x.o.x.o.x.o.x.o.",
       .shaker = "..x...x...x...x."},
      {.kick = "x.......x.......", .ride = "x...x...x...x...", .shaker = "x.xxx.xxx.xxx.xx"},
      {.kick = "x......x..x.....", .snare = "....x.......x...", .hat = "xoxoxoxoxoxoxoxo",
       .openHat = "..............x.", .shaker = "..x...x...x...x."},
      {.shaker = "..x...x...x...x."},
  };
  s.fills = {
      {.kick = "x.....x.........", .snare = "x...x.......o.x.", .tom = "........1.2.3.4."},
      {.snare = "........o.o.x.xx", .shaker = "x.x.x.x.x.x.x.x."},
  };
  s.bassPatterns = {"R.....R...R.F...", "R.......R.......", "R.....R.O...F.A."};
  s.arpPatterns = {"0.1.2.3.4.3.2.1.", "0.2.1.3.0.2.1.3."};
  s.compPatterns = {"..x...x...x...x."};
  const char* theme =
      "3:4 5:4 6:2 5:2 3:4 | 2:6 3:2 2:4 7,:4 | 1:4 3:4 6:2 5:2 3:4 | 4:8 3:4 2:4 |"
      "3:4 5:4 1':4 7:2 6:2 | 5:8 r:2 5:2 6:2 7:2 | 1':6 7:2 6:4 4:4 | 5:12 r:4";
  // The lifted chorus ends on its fourth, the home key's dominant.
  const char* liftedTheme =
      "3:4 5:4 6:2 5:2 3:4 | 2:6 3:2 2:4 7,:4 | 1:4 3:4 6:2 5:2 3:4 | 4:8 3:4 2:4 |"
      "3:4 5:4 1':4 7:2 6:2 | 5:8 r:2 5:2 6:2 7:2 | 1':6 7:2 6:4 4:4 | 1':6 6:2 4:8";
  const char* themeCounter =
      "1:8 3:8 | 2:8 7,:8 | 1:8 3:8 | 1:8 6,:8 | 3:8 5:8 | 5:8 2:8 | 6,:8 1:8 | 7,:8 2:8";
  s.sections = {
      // The hook: the theme's first bar turned into a call, the bells answering.
      {.bars = 2, .chords = "1 | 4 5", .melody = "3':3 2':3 1':2 5:4 6:2 7:2 | 1':6 6:2 5:4 r:4",
       .drums = 4, .bass = 2, .arp = 2, .pad = true, .fill = 2, .crash = false, .dynamics = 0.95,
       .sparkle = true},
      {.bars = 8, .chords = "1 | 5 | 6 | 4 | 1 | 5 | 4 | 5", .melody = theme, .drums = 1, .bass = 1,
       .arp = 1, .pad = true, .dynamics = 0.95, .sparkle = true},
      {.bars = 8,
       .chords = "4 | 5 | 3 | 6 | 2 | 5 | 1 | 1",
       .melody = "1':4 6:2 1':2 2':4 1':4 | 7:8 5:4 7:4 | 3':6 2':2 1':4 7:4 | 6:12 r:4 |"
                 "2':4 1':2 7:2 6:4 5:4 | 5:4 6:2 7:2 2':4 7:4 | 1':8 3':4 2':4 | 1':12 r:4",
       .counter = "6,:8 1:8 | 7,:8 2:8 | 3:8 5:8 | 1:16 | 2:8 4:8 | 2:8 7,:8 | 3:8 5:8 | 3:12 r:4",
       .drums = 3, .bass = 1, .arp = 2, .comp = 1, .pad = true, .fill = 2},
      {.bars = 8, .chords = "1 | 5 | 6 | 4 | 1 | 5 | 4 | 5", .melody = theme, .counter = themeCounter,
       .drums = 1, .bass = 3, .arp = 1, .comp = 1, .pad = true, .dynamics = 1.05},
      // The bridge leans on the relative minor, half-time on the ride, no arpeggio.
      {.bars = 8,
       .chords = "6 | 3 | 4 | 1 | 2 | 5 | 6M | 6M",
       .melody = "6:4 1':4 3':6 2':2 | 2':8 1':4 7:4 | 1':4 6:4 4:4 6:4 | 5:12 r:4 |"
                 "4:4 6:4 1':6 7:2 | 7:8 5:4 2':4 | 6:4 #1':4 3':4 #1':4 | #1':12 r:4",
       .counter = "1:16 | 7,:16 | 6,:16 | 5,:16 | 4,:16 | 5,:16 | 6,:16 | 6,:16",
       .drums = 2, .bass = 2, .comp = 1, .pad = true, .dynamics = 0.92},
      {.bars = 8, .chords = "1 | 5 | 6 | 4 | 1 | 5 | 4 | 4", .melody = liftedTheme, .counter = themeCounter,
       .drums = 3, .bass = 3, .arp = 1, .comp = 1, .pad = true, .fill = 2, .dynamics = 1.1, .transpose = 2,
       .sparkle = true},
      {.bars = 4,
       .chords = "6 | 4 | 2 | 5",
       .melody = "6:8 5:8 | 4:8 3:8 | 2:8 1:4 2:4 | 7,:8 r:8",
       .drums = 2, .bass = 2, .arp = 1, .pad = true, .dynamics = 0.9},
  };
  return s;
}

// Stages 1 and 2: energetic, E minor, 168 BPM, loops whole, so it opens on its four-bar
// riff and its last bars drive the full band into that downbeat. The chorus pushes across
// its bar lines (i v VI III iv i ii-V i); the last one doubles with a new brass line.
Song NuclearNexus() {
  Song s;
  s.file = "nuclearnexus";
  s.role = Role::kStage;
  s.key = 4;
  s.minor = true;
  s.bpm = 168;
  s.humanSeed = 23;
  s.lead = {.program = 81, .volume = 92, .pan = 64, .reverb = 45, .octave = 5};
  s.counter = {.program = 62, .volume = 80, .pan = 44, .reverb = 40, .octave = 4};
  s.pad = {.program = 50, .volume = 64, .pan = 64, .reverb = 60, .octave = 4};
  s.arp = {.program = 84, .volume = 58, .pan = 88, .reverb = 40, .octave = 5};
  s.comp = {.program = 30, .volume = 72, .pan = 30, .reverb = 20, .octave = 3};
  s.bass = {.program = 38, .volume = 104, .pan = 64, .reverb = 10, .octave = 2};
  s.bell = {.program = 10, .volume = 64, .pan = 76, .reverb = 50, .octave = 6};
  s.drums = {
      {.kick = "X.....x.x.....x.", .snare = "....X.......X...", .hat = "x.x.x.x.x.x.x.x."},
      {.kick = "X.....x.x.x...x.", .snare = "....X.......X..o", .hat = "xoxoxoxoxoxoxoxo",
       .shaker = "..x...x...x...x."},
      // Half-time.
      {.kick = "X.......X.......", .snare = "........X.......", .ride = "x...x...x...x..."},
  };
  s.fills = {
      {.kick = "X.......x.......", .snare = "X...x.x.xoxoxxXX"},
      {.kick = "X.......X.......", .snare = "X...x...x.......", .tom = "..........1.2.34"},
      {.kick = "X.x.X.x.X.x.X.x.", .snare = "x.x.x.x.xxxxXXXX", .openHat = "x...x...x...x..."},
  };
  s.bassPatterns = {"R.R.R.R.R.R.O.R.", "R.RRR.RRR.RRO.RA", "R.......R.....O."};
  s.arpPatterns = {"0123012301230123", "0.1.2.3.4.3.2.1."};
  s.compPatterns = {"X.....x.....x...", "X..x..x.X..x..x."};
  const char* intro =
      "5:3 1':3 5:2 2':3 1':3 5:2 | 3':3 2':3 1':2 7:4 5:4 | 6:3 1':3 6:2 3':3 1':3 6:2 | 2':6 1':2 7:8";
  const char* verse =
      "1:3 1:3 2:2 3:4 5:4 | 3:6 2:2 1:4 3:4 | 2:3 2:3 3:2 4:4 6:4 | 5:12 r:4 |"
      "1':3 7:3 5:2 7:4 1':4 | 5:6 3:2 5:4 3:4 | 4:4 3:4 1:4 3:4 | 5,:4 #7,:4 2:4 4:4";
  const char* verseChords = "1 | 6 | 7 | 1 | 1 | 6 | 4 | 5M";
  const char* pre =
      "1:2 4:2 6:4 1':3 6:3 4:2 | 5:3 7:3 2':2 5':6 4':2 | 3':3 1':3 6:2 3':6 2':2 | ~:8 2':2 1':2 7:2 2':2";
  const char* chorus =
      "3':3 2':3 1':2 5:4 1':2 2':2 | ~:4 1':2 7:2 5:4 7:2 1':2 | ~:6 3':3 1':3 6:4 | 7:3 5:3 7:2 2':6 1':2 |"
      "~:4 6:2 1':2 4':3 3':3 1':2 | ~:6 5:2 3:4 5:2 1':2 | ~:2 6:2 4:4 #7:3 2':3 #7:2 | 1':6 r:2 5:2 7:2 1':2 2':2";
  const char* chorusChords = "1 | 5m | 6 | 3 | 4 | 1 | 2d 5M | 1";
  const char* chorusCounter = "3:8 5:8 | 5:8 2:8 | 3:8 1:8 | 7,:8 5,:8 | 1:8 6,:8 | 3:8 5,:8 | 6,:8 #7,:8 | 1:16";
  // The last chorus's second half: a brass line pushing against the lead.
  const char* climbCounter =
      "1:6 3:6 5:4 | 5:6 2:6 7,:4 | 3:6 1:6 6,:4 | 7,:6 5,:6 7,:4 | 1:6 6,:6 4,:4 | 3:6 1:6 5,:4 | 6,:8 #7,:8 | 1:12 r:4";
  const char* breakdown =
      "5:12 3:4 | 4:8 2:8 | 3:12 1:4 | 2:8 7,:8 | 1:12 6,:4 | 7,:8 5,:8 | 6,:8 4:8 | #7,:12 r:4 |"
      "1:4 3:4 6:4 1':4 | 6:4 1':4 4':4 1':4 | #7:4 2':4 5':4 2':4 | 4':3 2':3 #7:2 5:8";
  const char* outro =
      "1':3 6:3 4:2 6:3 1':3 4':2 | 3':3 1':3 6:2 3':6 1':2 | 6:3 4:3 2:2 4:3 6:3 1':2 |"
      "5:2 #7:2 2':2 #7:2 5:2 #7:2 2':2 4':2";
  s.sections = {
      {.bars = 4, .chords = "1 | 1 | 6 | 7", .melody = intro, .drums = 1, .bass = 1, .arp = 1, .comp = 1,
       .pad = true, .fill = 2},
      {.bars = 8, .chords = verseChords, .melody = verse, .drums = 1, .bass = 1, .arp = 2, .comp = 1,
       .pad = true},
      // Pre-chorus: the arpeggio rests, the guitar pushes.
      {.bars = 4, .chords = "4 | 5m | 6 | 7", .melody = pre, .drums = 2, .bass = 2, .comp = 2, .pad = true,
       .fill = 2},
      {.bars = 8, .chords = chorusChords, .melody = chorus, .counter = chorusCounter, .drums = 2,
       .bass = 2, .arp = 1, .comp = 2, .pad = true, .dynamics = 1.05},
      {.bars = 8, .chords = verseChords, .melody = verse,
       .counter = "1:16 | 1:16 | 2:16 | 3:8 5:8 | 5:16 | 3:16 | 1:16 | #7,:16", .drums = 1,
       .bass = 1, .arp = 1, .comp = 1, .fill = 3, .crash = false},
      {.bars = 4, .chords = "4 | 5m | 6 | 7", .melody = pre, .drums = 2, .bass = 2, .comp = 2, .pad = true,
       .fill = 2},
      {.bars = 8, .chords = chorusChords, .melody = chorus, .counter = chorusCounter, .drums = 2,
       .bass = 2, .arp = 1, .comp = 2, .pad = true, .fill = 2, .dynamics = 1.08},
      // Breakdown: half-time, a slow line over a falling bass, then a climb back.
      {.bars = 12, .chords = "1 | 7 | 6 | 5m | 4 | 3 | 2d | 5M | 6 | 4 | 5M | 5M", .melody = breakdown,
       .drums = 3, .bass = 3, .arp = 1, .pad = true, .dynamics = 0.9, .sparkle = true},
      // The verse moves down to the brass; the lead floats a descant above it.
      {.bars = 8, .chords = verseChords,
       .melody = "5:16 | 5:8 3:8 | 4:16 | 3:16 | 5:16 | 6:8 5:8 | 4:8 6:8 | #7:16",
       .counter = verse, .drums = 2, .bass = 1, .arp = 2, .comp = 1, .pad = true, .fill = 3},
      {.bars = 16, .chords = "1 | 5m | 6 | 3 | 4 | 1 | 2d 5M | 1 | 1 | 5m | 6 | 3 | 4 | 1 | 2d 5M | 1",
       .melody = std::string(chorus) + " | " + chorus,
       .counter = std::string(chorusCounter) + " | " + climbCounter, .drums = 2, .bass = 2,
       .arp = 1, .comp = 2, .pad = true, .dynamics = 1.12},
      // Into the riff again, the whole band driving.
      {.bars = 4, .chords = "4 | 6 | 2d | 5M", .melody = outro, .drums = 2, .bass = 2, .arp = 1, .comp = 2,
       .pad = true, .fill = 3, .dynamics = 1.1},
  };
  return s;
}

// Second boss: heavy, C minor, 37 bars to the loop start at 52105 ms (about 170 BPM, no
// slower than the stages before it). The chorus leans on the flat second (i bII VII i VI bII
// V V); the climax doubles the chorus with a new choir line instead of a key change.
Song Guardian() {
  Song s;
  s.file = "Guardian";
  s.role = Role::kBoss;
  s.key = 0;
  s.minor = true;
  s.barsBeforeLoop = 37;
  s.loopStartMs = 52105;
  s.humanSeed = 37;
  s.lead = {.program = 61, .volume = 104, .pan = 64, .reverb = 50, .octave = 5};
  s.counter = {.program = 52, .volume = 80, .pan = 64, .reverb = 70, .octave = 4};
  s.pad = {.program = 48, .volume = 70, .pan = 64, .reverb = 70, .octave = 4};
  s.arp = {.program = 30, .volume = 78, .pan = 36, .reverb = 20, .octave = 3};
  s.comp = {.program = 55, .volume = 72, .pan = 92, .reverb = 50, .octave = 4};
  s.bass = {.program = 34, .volume = 108, .pan = 64, .reverb = 10, .octave = 2};
  s.drums = {
      {.kick = "X.x...x.X.x...x.", .snare = "....X.......X...", .hat = "x.x.x.x.x.x.x.x."},
      {.kick = "XoxoXoxoXoxoXoxo", .snare = "....X.......X...", .ride = "x.x.x.x.x.x.x.x."},
      {.kick = "X...............", .tom = "6.......6...6.56"},
      {.kick = "X.........x.....", .snare = "........X.......", .ride = "x...x...x...x...",
       .tom = "..............56"},
  };
  s.fills = {
      {.kick = "X...X...X...X...", .snare = "X.x.x.x.XxXxXXXX"},
      {.kick = "X.......X.......", .snare = "X...............", .tom = "....1.2.3.4.5.6."},
      {.kick = "X.X.X.X.X.X.X.X.", .snare = "x.x.x.x.xxxxXXXX", .tom = "............5566"},
  };
  s.bassPatterns = {"R.RR.RR.R.RR.RO.", "R...............", "R.......R...R..."};
  s.arpPatterns = {"00.00.0.00.0.0.2", "0.0.2.0.0.3.2.1."};
  s.compPatterns = {"X.......X.....X.", "X..............."};
  const char* riff =
      "5,:6 1:2 3:4 2:2 1:2 | 7,:8 1:8 | 3:6 4:2 5:4 3:4 | 4:8 2:8 |"
      "5,:6 1:2 3:4 2:2 1:2 | 5:8 6:4 5:4 | 4:6 3:2 1:4 6,:4 | #7,:8 2:8";
  const char* riffChords = "1 | 1 | 6 | 7 | 1 | 1 | 4 | 5M";
  const char* riffCounter = "5:16 | 5:16 | 3:16 | 4:16 | 5:16 | 5:16 | 4:16 | 2:16";
  const char* second =
      "1':8 6:4 3':4 | 4':6 3':2 1':8 | 5:8 3:4 5:4 | 7:12 r:4 |"
      "3':8 1':4 6:4 | 6:6 1':2 4':8 | 2':8 6:4 4:4 | #7:12 r:4";
  const char* secondChords = "6 | 4 | 1 | 5m | 6 | 4 | 2d | 5M";
  const char* secondCounter = "3:16 | 1:16 | 1:16 | 2:16 | 3:16 | 1:16 | 2:16 | 2:16";
  const char* chorus =
      "5:3 1':3 3':2 2':4 1':2 b2':2 | ~:6 6:2 4:4 6:2 7:2 | ~:4 2':3 4':3 2':2 7:4 | 1':6 5:2 3:3 5:3 1':2 |"
      "~:4 3':4 1':2 6:2 3':4 | 4':3 3':3 b2':2 6:6 2':2 | ~:4 #7:4 5:4 2':2 4':2 | #7:6 2':2 5:8";
  const char* chorusChords = "1 | b2 | 7 | 1 | 6 | b2 | 5M | 5M";
  const char* chorusCounter = "3:8 5:8 | 4:8 6,:8 | 4:8 2:8 | 3:8 1:8 | 3:8 1:8 | 4:16 | 2:8 #7,:8 | 2:16";
  // The climax: the choir moves against the brass in dotted quarters.
  const char* climaxCounter =
      "5:6 3:6 1:4 | 4:6 b2:6 6,:4 | 4:6 2:6 7,:4 | 5:6 3:6 1:4 | 3:6 1:6 6,:4 | 4:6 6,:6 b2:4 |"
      "2:6 #7,:6 5,:4 | 2:8 #7,:8";
  s.sections = {
      // Before the loop start: one hit, a low brooding, the riff, a second theme.
      {.bars = 1, .chords = "1", .drums = 3, .bass = 2, .comp = 2, .pad = true, .fill = 0, .dynamics = 0.9},
      {.bars = 4, .chords = "1 | b2 | 1 | 5M", .counter = "1:16 | b2:16 | 1:16 | #7,:16", .drums = 3,
       .bass = 2, .pad = true, .fill = 2, .dynamics = 0.85},
      {.bars = 8, .chords = riffChords, .melody = riff, .drums = 1, .bass = 1, .arp = 1, .comp = 2},
      {.bars = 8, .chords = secondChords, .melody = second, .counter = secondCounter, .drums = 1, .bass = 1,
       .arp = 2, .pad = true, .fill = 2},
      {.bars = 12, .chords = "1 | 1 | 6 | 7 | 1 | 1 | 4 | 5M | 4 | 6 | 2d | 5M",
       .melody = std::string(riff) +
                 " | 1:4 4:4 6:4 1':4 | 3':4 1':4 6:4 3':4 | 2':3 6:3 4:2 2':4 1':4 | #7:8 2':4 5:4",
       .counter = std::string(riffCounter) + " | 1:16 | 3:16 | 2:16 | 2:16", .drums = 2, .bass = 1,
       .arp = 1, .comp = 1, .fill = 3, .dynamics = 1.05},
      {.bars = 4, .chords = "1 | 1 | b2 | 5M",
       .melody = "1':4 5:4 1':4 3':4 | 2':8 1':4 7:4 | b2':6 1':2 6:8 | #7:4 2':4 4':4 #7:4",
       .drums = 4, .bass = 3, .comp = 2, .pad = true, .fill = 1},
      // The loop.
      {.bars = 8, .chords = chorusChords, .melody = chorus, .counter = chorusCounter, .drums = 2,
       .bass = 1, .arp = 1, .comp = 1, .pad = true, .dynamics = 1.1},
      {.bars = 8,
       .chords = "1 | 7 | 6 | 5M | 1 | 7 | 6 | 5M",
       .melody = "5:8 3:8 | 4:8 2:8 | 3:8 1:8 | 2:8 #7,:8 |"
                 "5:4 6:4 5:4 3:4 | 4:4 5:4 4:4 2:4 | 3:4 4:4 3:4 1:4 | 2:12 r:4",
       .drums = 4, .bass = 3, .comp = 2, .pad = true, .fill = 2, .dynamics = 0.95},
      {.bars = 8, .chords = riffChords, .melody = riff, .counter = riffCounter, .drums = 1, .bass = 1,
       .arp = 1, .comp = 1},
      {.bars = 8, .chords = secondChords, .melody = second, .counter = secondCounter, .drums = 1, .bass = 1,
       .arp = 2, .pad = true, .fill = 2},
      // Half-time, leaning on the flat second.
      {.bars = 8, .chords = "1 | b2 | 1 | b2 | 6 | 4 | 5M | 5M",
       .melody = "5:8 4:4 3:4 | 4:8 b2:8 | 3:4 2:4 1:4 3:4 | b2:12 r:4 |"
                 "1':8 7:4 6:4 | 6:8 4:8 | 5:4 #7,:4 2:4 4:4 | #7,:12 r:4",
       .counter = "1:16 | b2:16 | 1:16 | 4,:16 | 1:16 | 1:16 | 2:16 | 2:16",
       .drums = 3, .bass = 2, .arp = 2, .pad = true, .fill = 3, .dynamics = 0.92},
      {.bars = 16, .chords = "1 | b2 | 7 | 1 | 6 | b2 | 5M | 5M | 1 | b2 | 7 | 1 | 6 | b2 | 5M | 5M",
       .melody = std::string(chorus) + " | " + chorus,
       .counter = std::string(chorusCounter) + " | " + climaxCounter, .drums = 2, .bass = 1, .arp = 1,
       .comp = 2, .pad = true, .fill = 2, .dynamics = 1.15},
      // The turn drives the band into the chorus at the loop start.
      {.bars = 4, .chords = "6 | 4 | 2d | 5M",
       .melody = "1':3 6:3 3:2 6:3 1':3 3':2 | 4':3 1':3 6:2 4:3 6:3 1':2 | 2':3 6:3 4:2 2:3 4:3 6:2 |"
                 "#7:2 2':2 4':2 2':2 #7:2 5:2 #7:2 2':2",
       .drums = 2, .bass = 1, .arp = 1, .comp = 2, .pad = true, .fill = 3, .dynamics = 1.1},
  };
  return s;
}

// Stage 3: driving, G Dorian (minor with a major fourth chord), 19 bars to the loop start
// at 25263 ms (about 180 BPM), on its own band: overdriven guitar lead, tenor sax, slap bass,
// electric piano and organ. The verse grooves on i-IV; the chorus runs i IV VII III VI IV V i.
Song Omnidirectional() {
  Song s;
  s.file = "Omnidirectional";
  s.role = Role::kStage;
  s.key = 7;
  s.minor = true;
  s.barsBeforeLoop = 19;
  s.loopStartMs = 25263;
  s.humanSeed = 41;
  s.lead = {.program = 29, .volume = 96, .pan = 64, .reverb = 40, .octave = 4};
  s.counter = {.program = 66, .volume = 80, .pan = 40, .reverb = 45, .octave = 3};
  s.pad = {.program = 90, .volume = 60, .pan = 64, .reverb = 60, .octave = 4};
  s.arp = {.program = 5, .volume = 64, .pan = 90, .reverb = 40, .octave = 5};
  s.comp = {.program = 17, .volume = 66, .pan = 30, .reverb = 35, .octave = 4};
  s.bass = {.program = 36, .volume = 108, .pan = 64, .reverb = 10, .octave = 2};
  s.bell = {.program = 11, .volume = 64, .pan = 76, .reverb = 50, .octave = 6};
  s.drums = {
      {.kick = "X.....x...x.....", .snare = "....X.......X...", .hat = "xoxoxoxoxoxoxoxo"},
      {.kick = "X.....x.x.x...x.", .snare = "....X.......X.o.", .hat = "x.x.x.x.x.x.x.x.",
       .openHat = "..x...x...x...x.", .shaker = "x.xxx.xxx.xxx.xx"},
      // Half-time.
      {.kick = "X.......X.......", .snare = "........X.......", .ride = "x.x.x.x.x.x.x.x."},
      {.kick = "X.......X.......", .snare = "....X.......X...", .ride = "x.x.x.x.x.x.x.x."},
  };
  s.fills = {
      {.kick = "X.......X.......", .snare = "....x.x.xxxxXXXX", .tom = "1.2.3.4........."},
      {.kick = "X.....X.........", .snare = "X.....X.....x.x.", .tom = "........1.2.3.4."},
      {.kick = "X.X.X.X.X.X.X.X.", .snare = "xxxxxxxxXXXXXXXX"},
  };
  s.bassPatterns = {"R..R..R.R.O.R..A", "R.RO.RR.RO.RR.OA", "R.......R.......", "R..R..R.R..R..RO"};
  s.arpPatterns = {"0123212301232123", "0.2.1.3.2.4.3.1."};
  s.compPatterns = {"..x...x...x...x.", "x..x..x...x..x.."};
  const char* verse =
      "5:3 1':3 5:2 4:2 5:2 3:4 | 4:4 #6:4 1':3 #6:3 4:2 | 5:3 1':3 5:2 7:2 3':4 1':2 | ~:4 #6:2 4:2 #6:6 1':2 |"
      "~:1 2':2 1':3 7:2 1':4 5:4 | 4:3 #6:3 1':2 #6:4 4:4 | 3:4 6:4 1':3 3':3 2':2 | ~:4 1':2 7:2 4:4 r:2 5:2";
  const char* verseChords = "1 | 4M | 1 | 4M | 1 | 4M | 6 | 7";
  const char* verseCounter = "5:8 3:8 | #6:8 1:8 | 5:8 3:8 | #6:8 4:8 | 3:8 1:8 | 1:8 #6,:8 | 3:8 6:8 | 4:8 2:8";
  const char* chorus =
      "1':3 5:3 1':2 3':4 2':2 1':2 | ~:2 #6:2 1':3 #6:3 4:6 | 7:3 2':3 4':2 2':4 1':2 7:2 | ~:4 5:2 7:2 3':6 1':2 |"
      "~:6 3':3 6:3 1':4 | #6:3 1':3 4':8 2':2 | ~:4 1':4 #7:4 2':2 5':2 | 1':8 r:4 5:2 #6:2";
  const char* chorusChords = "1 | 4M | 7 | 3 | 6 | 4M | 5s 5M | 1";
  const char* chorusCounter = "3:8 5:8 | #6:8 4:8 | 4:8 2:8 | 5:8 7:8 | 6:8 3:8 | #6:8 4:8 | 1:8 #7,:8 | 1:16";
  // The last chorus: the sax answers in dotted quarters.
  const char* answer =
      "5:6 3:6 1:4 | 4:6 #6,:6 1:4 | 2:6 4:6 7:4 | 2:6 7,:6 5:4 | 3:6 1:6 6,:4 | 1:6 #6,:6 4:4 |"
      "1:8 #7,:8 | 3:6 5:6 1:4";
  s.sections = {
      // Before the loop start: three bars of groove, the verse, the chorus.
      {.bars = 3, .chords = "1 | 4M | 1", .drums = 1, .bass = 1, .comp = 2, .pad = true, .fill = 2,
       .dynamics = 0.95},
      {.bars = 8, .chords = verseChords, .melody = verse, .drums = 1, .bass = 1, .arp = 2, .comp = 1,
       .pad = true},
      {.bars = 8, .chords = chorusChords, .melody = chorus, .counter = chorusCounter, .drums = 2, .bass = 2,
       .arp = 1, .comp = 2, .pad = true, .fill = 3, .dynamics = 1.05},
      // The loop: a second theme climbing out of the relative major.
      {.bars = 12, .chords = "3 | 7 | 4M | 1 | 3 | 7 | 6 | 6 | 4M | 4M | 5s | 5M",
       .melody = "7:4 5:2 7:2 3':6 2':2 | ~:6 1':2 7:4 4:4 | 5:3 #6:3 1':2 4':6 3':2 | ~:6 2':2 1':4 5:4 |"
                 "7:4 5:2 7:2 3':6 4':2 | ~:4 2':4 1':3 7:3 4:2 | 3:4 6:4 1':3 3':3 6':2 | ~:8 3':4 1':4 |"
                 "#6:3 1':3 #6:2 4:4 #6:4 | 1':6 #6:2 4':8 | 2':4 1':4 5:4 1':4 | #7:4 2':4 5':6 4':2",
       .counter = "5:16 | 4:16 | 1:16 | 3:16 | 5:16 | 2:16 | 3:16 | 1:16 | #6,:16 | 1:16 | 1:16 | #7,:16",
       .drums = 4, .bass = 4, .arp = 1, .comp = 1, .pad = true, .fill = 1},
      {.bars = 8, .chords = verseChords, .melody = verse, .counter = verseCounter, .drums = 1, .bass = 1,
       .arp = 2, .comp = 1, .pad = true, .fill = 2, .crash = false},
      {.bars = 8, .chords = chorusChords, .melody = chorus, .counter = chorusCounter, .drums = 2, .bass = 2,
       .arp = 1, .comp = 2, .pad = true, .fill = 3, .dynamics = 1.08},
      {.bars = 4, .chords = "1 | 4M | 1 | 4M",
       .melody = "1':3 1':3 7:2 5:4 3:4 | 4:3 4:3 #6:2 1':4 #6:4 | 1':3 1':3 3':2 2':4 1':4 | #6:3 1':3 4':2 1':8",
       .drums = 1, .bass = 4, .comp = 2, .pad = true, .fill = 2},
      // Half-time and no arpeggio: long notes on the vibraphone-lit guitar.
      {.bars = 16, .chords = "1 | 1 | 4M | 4M | 6 | 6 | 7 | 7 | 1 | 1 | 4M | 4M | 6 | 7 | 5s | 5M",
       .melody = "5:16 | 3:8 1:8 | #6:16 | 4:8 #6:8 | 3:16 | 1:8 3:8 | 4:16 | 2:8 4:8 |"
                 "5:16 | 3:8 5:8 | 1':16 | #6:8 1':8 | 3':16 | 2':16 | 1':8 2':8 | #7:8 2':8",
       .drums = 3, .bass = 3, .comp = 1, .pad = true, .fill = 1, .dynamics = 0.92, .sparkle = true},
      {.bars = 8, .chords = verseChords, .melody = verse, .counter = verseCounter, .drums = 4, .bass = 4,
       .arp = 1, .comp = 2, .pad = true, .fill = 3},
      {.bars = 16, .chords = "1 | 4M | 7 | 3 | 6 | 4M | 5s 5M | 1 | 1 | 4M | 7 | 3 | 6 | 4M | 5s 5M | 1",
       .melody = std::string(chorus) + " | " + chorus, .counter = std::string(chorusCounter) + " | " + answer,
       .drums = 2, .bass = 2, .arp = 1, .comp = 2, .pad = true, .fill = 2, .dynamics = 1.12},
      // Into the second theme, the band driving.
      {.bars = 4, .chords = "1 | 4M | 6 | 7",
       .melody = "5:2 1':2 3':2 1':2 5:2 1':2 3':2 5':2 | 4':3 1':3 #6:2 4:3 #6:3 1':2 |"
                 "6:3 1':3 3':2 1':3 3':3 6':2 | 4':3 2':3 7:2 2':3 4':3 2':2",
       .drums = 2, .bass = 2, .arp = 1, .comp = 2, .pad = true, .fill = 3, .dynamics = 1.1},
  };
  return s;
}

// Third boss, the rival: dramatic, D minor, 184 BPM (no slower than the third stage), loops
// whole, so it opens on her theme (5 1' 7 6 5) and its last bars drive into it. The chorus
// runs i III VII iv i VI ii-V V; the last one doubles with a new trumpet line.
Song Voruver() {
  Song s;
  s.file = "Voruver";
  s.role = Role::kBoss;
  s.key = 2;
  s.minor = true;
  s.bpm = 184;
  s.humanSeed = 53;
  s.lead = {.program = 40, .volume = 106, .pan = 64, .reverb = 55, .octave = 5};
  s.counter = {.program = 56, .volume = 80, .pan = 44, .reverb = 60, .octave = 4};
  s.pad = {.program = 48, .volume = 68, .pan = 64, .reverb = 70, .octave = 4};
  s.arp = {.program = 6, .volume = 72, .pan = 88, .reverb = 40, .octave = 4};
  s.comp = {.program = 29, .volume = 68, .pan = 36, .reverb = 20, .octave = 3};
  s.bass = {.program = 33, .volume = 106, .pan = 64, .reverb = 10, .octave = 2};
  s.bell = {.program = 14, .volume = 56, .pan = 80, .reverb = 60, .octave = 6};
  s.drums = {
      {.kick = "X.....x.X.......", .snare = "....X.......X...", .hat = "x.x.x.x.x.x.x.x."},
      {.kick = "X.x...x.X.x...x.", .snare = "....X..o....X...", .hat = "xoxoxoxoxoxoxoxo",
       .shaker = "..x...x...x...x."},
      {.kick = "X.......X.......", .ride = "x.x.x.x.x.x.x.x.", .tom = "....1.....2.3.4."},
  };
  s.fills = {
      {.kick = "X.......X.......", .snare = "X.......x.x.xx..", .tom = "..1.2.3........."},
      {.kick = "X...X...X...X...", .snare = "x.x.x.x.xxxxXXXX"},
      {.kick = "X.X.X.X.X.X.X.X.", .snare = "X...x...xxxxXXXX", .tom = "..1...2...3.4.56"},
  };
  s.bassPatterns = {"R.R.R.R.R.R.R.RO", "R.RR.RR.R.RR.RFA", "R.......R...F..."};
  s.arpPatterns = {"0123232101232321", "0.1.2.1.0.1.2.3."};
  s.compPatterns = {"X.....X.....X...", "X.x.X.x.X.x.X.x."};
  const char* theme =
      "5:4 1':4 7:2 6:2 5:4 | 4:6 3:2 2:8 | 3:4 4:4 6:4 4:4 | #7,:8 2:4 5,:4 |"
      "5:4 1':4 7:2 6:2 5:4 | 4:4 5:4 6:4 7:4 | 1':4 2':4 3':4 1':4 | #7:8 2':4 5:4";
  const char* themeChords = "1 | 7 | 6 | 5M | 1 | 7 | 6 | 5M";
  const char* chorus =
      "1':3 5:3 1':2 3':4 2':2 3':2 | ~:6 5:3 3:3 7:4 | 2':3 7:3 4:2 2':4 7:2 4':2 | ~:4 1':2 6:2 4:4 6:2 5:2 |"
      "~:4 3:3 5:3 1':2 3':4 | 3':3 1':3 6:2 3:4 6:2 2':2 | ~:4 6:2 4:2 #7:3 2':3 5':2 | #7:6 2':2 5:4 r:2 5:2";
  const char* chorusChords = "1 | 3 | 7 | 4 | 1 | 6 | 2d 5M | 5M";
  const char* chorusCounter = "1:8 3:8 | 3:8 5:8 | 7,:8 2:8 | 4:8 6:8 | 5:8 3:8 | 6,:8 1:8 | 2:8 #7,:8 | 2:16";
  const char* climbCounter =
      "5:6 3:6 1:4 | 5:6 3:6 7,:4 | 4:6 2:6 7,:4 | 6:6 4:6 1:4 | 3:6 5:6 1:4 | 6,:6 1:6 3:4 |"
      "2:4 4:4 #7,:4 2:4 | 5,:8 #7,:8";
  s.sections = {
      {.bars = 8, .chords = themeChords, .melody = theme, .drums = 1, .bass = 1, .arp = 1, .comp = 1,
       .pad = true},
      {.bars = 8,
       .chords = "6 | 3 | 7 | 4 | 6 | 3 | 2d | 5M",
       .melody = "3':8 2':4 1':4 | 7:8 6:4 5:4 | 4:6 5:2 7:8 | 6:8 4:8 |"
                 "3':4 4':4 3':4 2':4 | 1':4 7:4 5:8 | 2':8 4:8 | #7:12 r:4",
       .counter = "6,:16 | 5,:16 | 4,:16 | 6,:16 | 1:16 | 7,:16 | 2:16 | #7,:16", .drums = 2,
       .bass = 2, .arp = 2, .comp = 1, .pad = true, .fill = 2},
      {.bars = 8, .chords = chorusChords, .melody = chorus, .counter = chorusCounter, .drums = 2, .bass = 2,
       .arp = 1, .comp = 2, .pad = true, .dynamics = 1.05},
      {.bars = 8, .chords = themeChords, .melody = theme,
       .counter = "1:16 | 7,:16 | 6,:16 | #7,:16 | 3:16 | 2:16 | 1:16 | #7,:8 2:8", .drums = 2,
       .bass = 2, .arp = 1, .comp = 2, .pad = true, .fill = 3, .dynamics = 1.05},
      // Half-time on the ride and toms, no arpeggio: a long line over a falling bass, then
      // her theme announced slowly.
      {.bars = 12, .chords = "6 | 6 | 4 | 4 | 2d | 2d | 5M | 5M | 1 | 7 | 6 | 5M",
       .melody = "3':16 | 1':8 6:8 | 4':16 | 6:8 4:8 | 2':8 6:8 | 4:8 2:8 | #7:8 2':8 | 5:16 |"
                 "5:8 1':8 | 7:8 2':8 | 6:8 3':8 | #7:8 5:8",
       .counter = "1:8 6,:8 | 3:16 | 2:8 6,:8 | 4,:16 | 2:16 | 4,:16 | #7,:16 | 5,:16 |"
                  "3:16 | 2:16 | 1:16 | #7,:16",
       .drums = 3, .bass = 3, .pad = true, .fill = 2, .dynamics = 0.92, .sparkle = true},
      {.bars = 16, .chords = "1 | 3 | 7 | 4 | 1 | 6 | 2d 5M | 5M | 1 | 3 | 7 | 4 | 1 | 6 | 2d 5M | 5M",
       .melody = std::string(chorus) + " | " + chorus, .counter = std::string(chorusCounter) + " | " + climbCounter,
       .drums = 2, .bass = 2, .arp = 1, .comp = 2, .pad = true, .dynamics = 1.12},
      // The band drives into her theme at the top of the loop.
      {.bars = 4, .chords = "4 | 6 | 2d | 5M",
       .melody = "4:2 6:2 1':2 6:2 4:2 6:2 1':2 4':2 | 3':2 1':2 6:2 1':2 3':2 1':2 6:2 4:2 |"
                 "2':2 4':2 2':2 6:2 4:2 6:2 4:2 2:2 | #7,:2 2:2 5:2 #7:2 2':2 5':2 2':2 #7:2",
       .drums = 2, .bass = 2, .arp = 1, .comp = 2, .pad = true, .fill = 2, .dynamics = 1.1},
  };
  return s;
}

// Extra boss, the rival's last stand: B minor, 18 bars to the loop start at 25030 ms (about
// 173 BPM), a church organ leading the choir. Her motif (5 1' 7 6 5) comes back darker, over
// i and the flat second; the chorus runs i bII VI III iv vi-flat V V, and a four-bar stop holds
// a tonic pedal under a diminished chord. The last chorus climbs a whole tone and comes home
// through F sharp major, its fourth and the home key's dominant.
Song Vaduvera() {
  Song s;
  s.file = "Vaduvera";
  s.role = Role::kBoss;
  s.key = 11;
  s.minor = true;
  s.barsBeforeLoop = 18;
  s.loopStartMs = 25030;
  s.humanSeed = 67;
  s.lead = {.program = 19, .volume = 100, .pan = 64, .reverb = 60, .octave = 4};
  s.counter = {.program = 52, .volume = 84, .pan = 64, .reverb = 70, .octave = 3};
  s.pad = {.program = 48, .volume = 70, .pan = 64, .reverb = 70, .octave = 4};
  s.arp = {.program = 46, .volume = 76, .pan = 84, .reverb = 50, .octave = 4};
  s.comp = {.program = 61, .volume = 70, .pan = 36, .reverb = 40, .octave = 4};
  s.bass = {.program = 34, .volume = 110, .pan = 64, .reverb = 10, .octave = 2};
  s.bell = {.program = 14, .volume = 56, .pan = 78, .reverb = 60, .octave = 6};
  s.drums = {
      {.kick = "X.x...x.X.x...x.", .snare = "....X.......X...", .hat = "xoxoxoxoxoxoxoxo"},
      {.kick = "XxXxXxXxXxXxXxXx", .snare = "....X.......X...", .ride = "x.x.x.x.x.x.x.x."},
      {.kick = "X.......X.......", .tom = "5...5...5...3456"},
      {.kick = "X.....x...x.....", .snare = "........X.......", .openHat = "..x...x...x...x.",
       .tom = "............1.2."},
  };
  s.fills = {
      {.kick = "X...X...X...X...", .snare = "X.x.x.x.xxxxXXXX"},
      {.kick = "X.......X.......", .snare = "X...............", .tom = "..1.1.2.2.3.4.56"},
      {.kick = "XXXXXXXXXXXXXXXX", .snare = "x.x.x.x.XXXXXXXX", .tom = "..............66"},
  };
  s.bassPatterns = {"R.RR.RR.R.RR.RO.", "RRRRRRRRRRRRORRA", "R.......R.......", "R..R..R.O..R..RA",
                    "P.......P.......", "P.P.P.P.P.P.P.P."};
  s.arpPatterns = {"0123012301230123", "0.0.1.1.2.2.3.3."};
  s.compPatterns = {"X.....X.....X...", "X.xX.xX.X.xX.xX."};
  const char* statement =
      "5:3 1':3 7:2 6:2 5:2 3:4 | 4:3 6:3 b2':2 1':2 7:2 6:4 | 5:3 1':3 3':2 2':2 1':2 5:4 |"
      "6:3 b2':3 4':2 3':2 b2':2 6:4 | 3':6 1':2 6:4 3:4 | 4:6 6:2 1':8 | #7:4 2':4 4':4 6':4 | 5:12 r:4";
  const char* chorus =
      "5:3 1':3 7:2 6:4 5:2 b2':2 | ~:4 4:2 6:2 b2':3 4':3 3':2 | ~:6 1':2 6:4 3:2 5:2 | ~:4 7:3 5:3 3:2 7:4 |"
      "1':3 4:3 6:2 1':4 6:2 3':2 | ~:4 b1':4 6:4 3:4 | #7:3 2':3 5':2 4':4 2':4 | #7:6 5:2 2':4 r:2 5:2";
  const char* chorusChords = "1 | b2 | 6 | 3 | 4 | 6m | 5M | 5M";
  const char* chorusCounter = "3:8 1:8 | b2:8 4:8 | 3:8 1:8 | 3:8 5:8 | 4:8 6:8 | 6:8 3:8 | #7,:8 2:8 | 5,:16";
  // The lifted chorus's second half: the choir moves in dotted quarters and the last bar
  // turns to the major fourth, which is the home key's dominant.
  const char* liftedSecondHalf =
      "5:3 1':3 7:2 6:4 5:2 b2':2 | ~:4 4:2 6:2 b2':3 4':3 3':2 | ~:6 1':2 6:4 3:2 5:2 | ~:4 7:3 5:3 3:2 7:4 |"
      "1':3 4:3 6:2 1':4 6:2 3':2 | ~:4 b1':4 6:4 3:4 | #7:3 2':3 5':2 4':4 2':4 | 4:6 #6:2 1':8";
  const char* liftedCounter =
      "5:6 3:6 1:4 | 4:6 b2:6 6,:4 | 3:6 1:6 6,:4 | 5:6 3:6 7,:4 | 6:6 4:6 1:4 | 3:6 6,:6 b1:4 |"
      "2:6 #7,:6 5,:4 | 1:8 #6,:8";
  const char* brooding = "5:8 1':8 | 7:4 6:4 3:8 | 5:8 3:8 | 4:8 b2:8 | 6:8 1':8 | 3':16 | 2':8 #7:8 | 5:16";
  const char* broodingChords = "1 | 6m | 1 | b2 | 4 | 6m | 5M | 5M";
  const char* broodingCounter = "1:16 | 6,:16 | 1:16 | 6,:16 | 6,:16 | 3:16 | #7,:16 | 2:16";
  s.sections = {
      // Before the loop start: her motif alone on the organ, then developed, then brooding.
      {.bars = 2, .chords = "1 | b2", .melody = "5:4 1':4 7:2 6:2 5:4 | 6:4 b2':4 1':2 7:2 6:4", .drums = 3,
       .bass = 3, .pad = true, .fill = 2, .dynamics = 0.9},
      {.bars = 8, .chords = "1 | b2 | 1 | b2 | 6 | 4 | #7d7 | 5M", .melody = statement,
       .counter = "1:8 3:8 | b2:8 4:8 | 3:8 1:8 | 4:8 b2:8 | 1:16 | 1:8 6,:8 | #7,:8 2:8 | #7,:16",
       .drums = 1, .bass = 1, .arp = 1, .comp = 1, .pad = true, .fill = 1},
      {.bars = 8, .chords = broodingChords, .melody = brooding, .counter = broodingCounter, .drums = 3,
       .bass = 3, .arp = 2, .pad = true, .fill = 3, .dynamics = 0.9},
      // The loop.
      {.bars = 8, .chords = chorusChords, .melody = chorus, .counter = chorusCounter, .drums = 1, .bass = 1,
       .arp = 1, .comp = 1, .pad = true, .dynamics = 1.05},
      {.bars = 12, .chords = "4 | 1 | 6m | 3 | 4 | 1 | b2 | 5M | 4 | 5m | 6 | 5M",
       .melody = "6:4 1':4 4':6 3':2 | ~:6 1':2 5:8 | 3:4 6:4 b1':4 3':4 | 5:6 7:2 3':8 |"
                 "4':6 3':2 1':4 6:4 | 5:6 1':2 3':8 | 4':4 b2':4 6:4 4:4 | #7:12 r:2 5:2 |"
                 "1':3 6:3 4:2 6:3 1':3 4':2 | 2':3 7:3 5:2 7:3 2':3 5':2 | 3':3 1':3 6:2 1':3 3':3 6':2 |"
                 "5':4 4':4 2':4 #7:4",
       .counter = "1:16 | 3:16 | 3:16 | 3:16 | 1:16 | 3:16 | 4:16 | #7,:16 | 4:16 | 5,:16 | 3:16 | #7,:16",
       .drums = 4, .bass = 4, .arp = 2, .comp = 1, .pad = true, .fill = 2},
      {.bars = 8, .chords = chorusChords, .melody = chorus, .counter = chorusCounter, .drums = 2, .bass = 2,
       .arp = 1, .comp = 2, .pad = true, .fill = 3, .dynamics = 1.1},
      // Half-time, no arpeggio: the motif slowed down over the flat sixth.
      {.bars = 8, .chords = broodingChords, .melody = brooding, .counter = broodingCounter, .drums = 3,
       .bass = 3, .pad = true, .fill = 0, .dynamics = 0.92},
      // The stop: a tonic pedal, the choir alone with her motif over a diminished chord.
      {.bars = 4, .chords = "1 #7d7 | 1 #7d7 | 1 b2 | 1 #7d7",
       .counter = "5:4 1':4 7:2 6:2 5:4 | 5:4 1':4 7:2 6:2 5:4 | 5:4 1':4 b2':4 1':4 | 5:4 3:4 #7,:4 2:4",
       .drums = 3, .bass = 6, .pad = true, .fill = 3, .dynamics = 0.95},
      {.bars = 16, .chords = "1 | b2 | 6 | 3 | 4 | 6m | 5M | 5M | 1 | b2 | 6 | 3 | 4 | 6m | 5M | 4M",
       .melody = std::string(chorus) + " | " + liftedSecondHalf,
       .counter = std::string(chorusCounter) + " | " + liftedCounter, .drums = 2, .bass = 2, .arp = 1,
       .comp = 2, .pad = true, .fill = 1, .dynamics = 1.15, .transpose = 2, .sparkle = true},
      // Home again, the band driving into the chorus at the loop start.
      {.bars = 4, .chords = "1 | b2 | 5M | 5M",
       .melody = "1':2 5:2 1':2 3':2 5':2 3':2 1':2 5:2 | b2':2 6:2 b2':2 4':2 6':2 4':2 b2':2 6:2 |"
                 "#7:2 5:2 #7:2 2':2 5':2 2':2 #7:2 5:2 | 4':3 2':3 #7:2 5:4 #7:4",
       .drums = 2, .bass = 2, .arp = 1, .comp = 2, .pad = true, .fill = 3, .dynamics = 1.12},
  };
  return s;
}

// Ending: warm, F major, 8 bars to the loop start at 25263 ms (76 BPM). Harp, celesta and
// tambourine keep it bright, the piano plays it straight; one bar borrows the minor fourth
// for a wistful turn, and the loop's last verse moves to the strings while the harp rests.
Song SummerSpectrum() {
  Song s;
  s.file = "SummerSpectrum(short)";
  s.key = 5;
  s.barsBeforeLoop = 8;
  s.loopStartMs = 25263;
  s.humanSeed = 71;
  s.lead = {.program = 0, .volume = 100, .pan = 60, .reverb = 60, .octave = 5};
  s.counter = {.program = 48, .volume = 78, .pan = 70, .reverb = 70, .octave = 4};
  s.pad = {.program = 89, .volume = 62, .pan = 64, .reverb = 70, .octave = 4};
  s.arp = {.program = 46, .volume = 84, .pan = 40, .reverb = 50, .octave = 5};
  s.comp = {.program = 25, .volume = 66, .pan = 90, .reverb = 50, .octave = 4};
  s.bass = {.program = 32, .volume = 100, .pan = 64, .reverb = 20, .octave = 2};
  s.bell = {.program = 8, .volume = 76, .pan = 72, .reverb = 60, .octave = 6};
  s.drums = {
      {.kick = "x.......x.......", .snare = "....o.......o...", .ride = "x.x.x.x.x.x.x.x.",
       .shaker = "..x...x...x...x."},
      {.kick = "x.....x.x.......", .snare = "....x.......x...", .hat = "x.xox.xox.xox.xo",
       .shaker = "x.x.x.x.x.x.x.x."},
  };
  s.fills = {
      {.kick = "x...............", .snare = "........o.o.x.x.", .ride = "x.x.x.x........."},
      {.kick = "x.......x.......", .ride = "x.x.x.x.x.x.x...", .shaker = "x.x.x.x.xxxxxxxx"},
  };
  s.bassPatterns = {"R.......F...R...", "R...........F.A.", "R.....R.F...R.A."};
  s.arpPatterns = {"0123212301232123", "0.1.2.3.2.1.2.3."};
  s.compPatterns = {"....x.......x...", "..x...x...x...x."};
  const char* verse =
      "5:6 6:2 5:4 3:4 | 3:8 5:4 7,:4 | 6,:4 1:4 2:4 3:4 | 2:12 r:4 |"
      "4:6 5:2 6:4 4:4 | 3:6 2:2 1:8 | 2:4 4:4 6:4 5:4 | 5:12 r:4";
  const char* verseChords = "1 | 3 | 6 | 5 | 4 | 1 | 2 | 5";
  s.sections = {
      // Before the loop start.
      {.bars = 8, .chords = "1 | 6 | 4 | 5 | 1 | 6 | 2 | 5s",
       .melody = "r:16 | r:16 | r:16 | r:16 | 3:8 5:8 | 6:8 5:4 3:4 | 4:8 3:4 2:4 | 2:12 r:4",
       .bass = 1, .arp = 2, .pad = true, .fill = 0, .crash = false, .dynamics = 0.85},
      // The loop.
      {.bars = 8, .chords = verseChords, .melody = verse, .drums = 1, .bass = 1, .arp = 1, .pad = true,
       .crash = false, .sparkle = true},
      {.bars = 8, .chords = "4 | 5 | 3 | 6 | 2 | 5 | 1 | 1",
       .melody = "6:6 5:2 4:8 | 5:6 4:2 3:4 2:4 | 3:6 5:2 7:8 | 6:12 r:4 |"
                 "2':6 1':2 6:4 4:4 | 5:8 7,:4 2:4 | 3:4 2:4 1:8 | 1:12 r:4",
       .counter = "4,:16 | 5,:16 | 5,:8 7,:8 | 6,:16 | 6,:16 | 7,:16 | 1:16 | 3:16",
       .drums = 2, .bass = 3, .arp = 1, .comp = 2, .pad = true, .fill = 2, .crash = false, .dynamics = 1.05},
      // The wistful turn: the fourth chord borrowed from the minor key.
      {.bars = 8, .chords = "6 | 3 | 4 | 1 | 2 | 5 | 4m | 5s",
       .melody = "1':6 7:2 6:4 3:4 | 5:8 3:4 7,:4 | 1:4 4:4 6:4 1':4 | 1':12 r:4 |"
                 "2':6 1':2 6:4 4:4 | 2':8 7:4 5:4 | b6:4 4:4 1':4 b6:4 | 5:12 r:4",
       .counter = "6,:16 | 7,:16 | 1:16 | 3:16 | 4:8 2:8 | 2:8 7,:8 | 1:8 4:8 | 5,:16",
       .drums = 1, .bass = 1, .arp = 2, .comp = 1, .pad = true, .crash = false, .dynamics = 0.95,
       .sparkle = true},
      {.bars = 8, .chords = verseChords, .melody = verse,
       .counter = "1:8 3:8 | 3:16 | 1:8 6,:8 | 7,:16 | 1:8 4:8 | 3:8 1:8 | 2:8 4:8 | 2:16",
       .drums = 2, .bass = 3, .comp = 2, .pad = true, .fill = 2, .crash = false, .dynamics = 1.08,
       .sparkle = true},
  };
  return s;
}

}  // namespace

std::vector<Song> AllSongs() {
  return {DeruDazav(), SummerSpectrum(), NuclearNexus(), Guardian(), Omnidirectional(), Voruver(),
          Vaduvera()};
}

}  // namespace gen
