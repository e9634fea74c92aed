// The sound effects, synthesised from oscillators, filtered noise and envelopes.
#include "effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "loudness.h"
#include "sample_rate.h"

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;
using Buf = std::vector<float>;

// Truncates toward zero, so a duration maps to the whole frames it fills; every buffer length and
// every Mix offset in this file goes through here.
int Frames(double seconds) { return static_cast<int>(seconds * kSampleRate); }

// Fixed-seed noise, so every run gives the same bytes.
struct Noise {
  // Linear congruential state; each Next steps it once, so two generators with the same seed give
  // the same sequence.
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed) {}
  double Next() {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits divided by 2^23 span 0 to just under 2, so the result lies in [-1, 1).
    return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
  }
};

// Topology-preserving state-variable filter: stays stable under fast cutoff sweeps.
struct Svf {
  // The two integrator states carried from sample to sample; a fresh Svf starts silent.
  double ic1 = 0, ic2 = 0;
  // All three outputs of the last Run are kept so each caller picks one: Burst and Tone read low,
  // Whoosh reads band, RobeLaser sums low and band.
  double low = 0, band = 0, high = 0;
  void Run(double x, double cutoff, double q) {
    // The upper clamp keeps the cutoff well below half the sample rate, where tan reaches its pole
    // and the gain would blow up.
    cutoff = std::clamp(cutoff, 20.0, kSampleRate * 0.45);
    double g = std::tan(kPi * cutoff / kSampleRate);
    // k = 1/q is the damping, so a larger q gives a narrower, more resonant band, as with Laser's
    // q of 3.
    double k = 1.0 / q;
    double a1 = 1.0 / (1.0 + g * (g + k));
    double a2 = g * a1;
    double a3 = g * a2;
    double v3 = x - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    // Trapezoidal integrator update: each state becomes twice its new output minus its old value.
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    low = v2;
    band = v1;
    high = x - k * v1 - v2;
  }
};

// Exponential glide from a to b as t runs 0..1.
double Glide(double a, double b, double t) { return a * std::pow(b / a, std::clamp(t, 0.0, 1.0)); }

// Attack then exponential decay (time constant `decay`).
double Env(double t, double attack, double decay) {
  // Negative time is silence, and a zero attack skips the ramp because t < attack is then never
  // true.
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  // The decay starts at 1 where the ramp ends, so the envelope has no step; `decay` seconds later
  // it has fallen to about 0.37.
  return std::exp(-(t - attack) / decay);
}

// Phase counts cycles, not radians; only its fractional part matters, choosing the half of the
// cycle.
double Square(double phase) { return phase - std::floor(phase) < 0.5 ? 1.0 : -1.0; }
double Saw(double phase) { return 2.0 * (phase - std::floor(phase)) - 1.0; }
double Sine(double phase) { return std::sin(2.0 * kPi * phase); }

// Adds `from`, scaled by gain, starting `at` seconds into `into`, and zero-extends `into` when
// needed, so an empty buffer can collect a whole layered effect.
void Mix(Buf& into, const Buf& from, double at, double gain) {
  int offset = Frames(at);
  if (into.size() < from.size() + static_cast<size_t>(offset)) into.resize(from.size() + static_cast<size_t>(offset));
  for (size_t i = 0; i < from.size(); ++i) into[i + static_cast<size_t>(offset)] += static_cast<float>(from[i] * gain);
}

// A decaying thump: sine falling in pitch.
Buf Thump(double seconds, double from, double to, double decay) {
  Buf b(static_cast<size_t>(Frames(seconds)));
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // Phase accumulates the instantaneous frequency, so the pitch glide has no jumps; e.g. from
    // 140 to 40 Hz over 0.5 s, the pitch is 140 * sqrt(40/140), about 75 Hz, at 0.25 s.
    phase += Glide(from, to, t / seconds) / kSampleRate;
    // The 2 ms attack keeps the start from clicking.
    b[i] = static_cast<float>(Sine(phase) * Env(t, 0.002, decay));
  }
  return b;
}

// Noise through a low-pass whose cutoff glides.
Buf Burst(uint32_t seed, double seconds, double cutoffFrom, double cutoffTo, double attack,
          double decay, double q = 0.8) {
  Buf b(static_cast<size_t>(Frames(seconds)));
  Noise noise(seed);
  Svf f;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // One noise sample per output sample, with the cutoff gliding from cutoffFrom to cutoffTo over
    // the full length.
    f.Run(noise.Next(), Glide(cutoffFrom, cutoffTo, t / seconds), q);
    b[i] = static_cast<float>(f.low * Env(t, attack, decay));
  }
  return b;
}

// Noise through a band-pass whose centre glides (whooshes and swishes).
Buf Whoosh(uint32_t seed, double seconds, double from, double to, double q, double attack,
           double decay) {
  Buf b(static_cast<size_t>(Frames(seconds)));
  Noise noise(seed);
  Svf f;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    f.Run(noise.Next(), Glide(from, to, t / seconds), q);
    // The band output keeps only noise near the gliding centre, giving a pitched sweep; q sets how
    // narrow it is.
    b[i] = static_cast<float>(f.band * Env(t, attack, decay));
  }
  return b;
}

// A two-operator FM bell or zap.
Buf Fm(double seconds, double carrierFrom, double carrierTo, double ratio, double indexFrom,
       double indexTo, double attack, double decay) {
  Buf b(static_cast<size_t>(Frames(seconds)));
  double pc = 0, pm = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double u = t / seconds;
    double fc = Glide(carrierFrom, carrierTo, u);
    pc += fc / kSampleRate;
    // The modulator runs at `ratio` times the carrier and follows its glide, so the spectrum keeps
    // its shape as the pitch moves.
    pm += fc * ratio / kSampleRate;
    // The index moves linearly, unlike the exponential pitch glide; Activate's 0.5 to 6.0
    // brightens the sound as it rises.
    double index = indexFrom + (indexTo - indexFrom) * u;
    // Phase modulation: the modulator sine, scaled by the index, is added to the carrier's phase
    // in radians.
    b[i] = static_cast<float>(std::sin(2 * kPi * pc + index * Sine(pm)) * Env(t, attack, decay));
  }
  return b;
}

// A square or saw tone gliding in pitch through a gentle low-pass.
Buf Tone(bool square, double seconds, double from, double to, double cutoff, double attack,
         double decay) {
  Buf b(static_cast<size_t>(Frames(seconds)));
  double phase = 0;
  Svf f;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    phase += Glide(from, to, t / seconds) / kSampleRate;
    double x = square ? Square(phase) : Saw(phase);
    // A fixed cutoff with q 0.7 only softens the harmonics of the raw square or saw.
    f.Run(x, cutoff, 0.7);
    b[i] = static_cast<float>(f.low * Env(t, attack, decay));
  }
  return b;
}

// Notes one after another (jingles, sparkles).
Buf Notes(const std::vector<double>& freqs, double spacing, double length, bool fm, double decay) {
  Buf out;
  for (size_t n = 0; n < freqs.size(); ++n) {
    // FM notes use ratio 2 with an index falling from 1.5 to 0.2, and tone notes are squares
    // through a 5 kHz low-pass; both have a 2 ms attack.
    Buf note = fm ? Fm(length, freqs[n], freqs[n], 2.0, 1.5, 0.2, 0.002, decay)
                  : Tone(true, length, freqs[n], freqs[n], 5000, 0.002, decay);
    // Note n starts at spacing * n seconds, and longer notes overlap: in ExtendItem each 0.25 s
    // note still rings when the next three begin at 0.07 s spacing.
    Mix(out, note, spacing * static_cast<double>(n), 1.0);
  }
  return out;
}

// ---------------------------------------------------------------- the effects

Buf Activate() {
  // A rising FM sweep with a slow 0.6 s attack, a saw gliding from 55 to 110 Hz beneath it, and at
  // 0.85 s a short bell.
  Buf out = Fm(1.3, 180, 1600, 1.5, 0.5, 6.0, 0.6, 0.5);
  Mix(out, Tone(false, 1.2, 55, 110, 600, 0.3, 0.6), 0, 0.5);
  Mix(out, Fm(0.6, 1760, 1760, 3.5, 2.0, 0.0, 0.002, 0.18), 0.85, 0.6);
  return out;
}

Buf MyCrash() {
  Buf out;
  Buf bwow(static_cast<size_t>(Frames(0.9)));
  double phase = 0;
  Svf f;
  for (size_t i = 0; i < bwow.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // Pitch falls from 900 to 70 Hz over 0.7 s and then holds because Glide clamps its time; a 6%
    // vibrato at t * 18 (18 cycles per second, since Sine takes cycles) wobbles it.
    double freq = Glide(900, 70, t / 0.7) * (1.0 + 0.06 * Sine(t * 18));
    phase += freq / kSampleRate;
    f.Run(Square(phase), 2500, 0.9);
    bwow[i] = static_cast<float>(f.low * Env(t, 0.003, 0.3));
  }
  Mix(out, bwow, 0, 0.6);
  // The noise burst and the thump start with the tone, so all three layers hit together.
  Mix(out, Burst(201, 1.0, 7000, 200, 0.002, 0.25), 0, 0.9);
  Mix(out, Thump(0.5, 140, 40, 0.15), 0, 0.9);
  return out;
}

Buf Crash() {
  Buf out = Burst(301, 0.45, 6000, 300, 0.002, 0.11);
  Mix(out, Thump(0.25, 130, 50, 0.07), 0, 0.7);
  return out;
}

Buf CrashBig() {
  Buf out = Burst(401, 1.3, 4500, 150, 0.003, 0.35);
  Mix(out, Thump(0.8, 95, 32, 0.25), 0, 1.0);
  // A second, duller burst 0.12 s in gives the blast a tail.
  Mix(out, Burst(402, 0.8, 3000, 200, 0.01, 0.2), 0.12, 0.5);
  return out;
}

Buf CrashBoss() {
  Buf out;
  // Three blasts, each larger than the one before: gains 0.6, 0.8 and 1.0, with the burst decay
  // scaled the same way, from 0.18 s to 0.3 s.
  const double at[3] = {0.0, 0.35, 0.8};
  const double size[3] = {0.6, 0.8, 1.0};
  for (int k = 0; k < 3; ++k) {
    // Seeds 501 to 503, so the three bursts are not the same noise.
    Mix(out, Burst(501 + static_cast<uint32_t>(k), 1.2, 5000, 180, 0.003, 0.3 * size[k]), at[k], size[k]);
    Mix(out, Thump(0.8, 90, 30, 0.25), at[k], size[k]);
  }
  // A long rumble with a 0.4 s attack swells under all three blasts and outlasts them.
  Mix(out, Burst(510, 2.6, 900, 60, 0.4, 0.9, 0.6), 0.0, 1.2);
  return out;
}

Buf ScoreItem() {
  // Two very short FM blips, the second starting 25 ms in, before the 30 ms first one ends.
  Buf out = Fm(0.03, 2093, 2093, 2.0, 0.8, 0.3, 0.001, 0.02);
  Mix(out, Fm(0.05, 2637, 2637, 2.0, 0.8, 0.2, 0.001, 0.02), 0.025, 1.0);
  return out;
}

Buf PowerItem() {
  Buf out = Notes({1047, 1319, 1568}, 0.055, 0.08, false, 0.05);
  // The closing high note starts at 0.165 s, one spacing after the third note at 0.11 s.
  Mix(out, Tone(true, 0.15, 2093, 2093, 4000, 0.002, 0.06), 0.165, 0.8);
  return out;
}

Buf ExtendItem() {
  Buf out = Notes({523, 659, 784, 1047, 1319, 1568}, 0.07, 0.25, true, 0.12);
  Buf ring(static_cast<size_t>(Frames(0.6)));
  double phase = 0;
  for (size_t i = 0; i < ring.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    phase += 2093.0 / kSampleRate;
    // Tremolo at 12 cycles per second swings the level between 0.4 and 1.0.
    ring[i] = static_cast<float>(Sine(phase) * (0.7 + 0.3 * Sine(t * 12)) * Env(t, 0.005, 0.2));
  }
  // The ring enters at 0.42 s, one spacing after the sixth note at 0.35 s.
  Mix(out, ring, 0.42, 0.8);
  return out;
}

Buf Shot() {
  // A falling square blip with a 30 ms hiss on top; both are very short because the shot repeats
  // every few frames.
  Buf out = Tone(true, 0.055, 1400, 500, 3000, 0.001, 0.015);
  Buf hiss = Whoosh(901, 0.03, 6000, 3000, 1.0, 0.001, 0.008);
  Mix(out, hiss, 0, 0.8);
  return out;
}

Buf ShotBomb() {
  Buf out = Whoosh(1001, 0.07, 2600, 1800, 2.0, 0.001, 0.015);
  Mix(out, Thump(0.06, 320, 140, 0.02), 0, 0.6);
  return out;
}

Buf Laser() {
  Buf out(static_cast<size_t>(Frames(0.11)));
  double p1 = 0, p2 = 0;
  Svf f;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    p1 += 220.0 / kSampleRate;
    // Two saws 1.7 Hz apart beat against each other.
    p2 += 221.7 / kSampleRate;
    // Band-pass at q 3 whose centre wobbles between 1300 and 2300 Hz at 40 cycles per second.
    f.Run(0.5 * (Saw(p1) + Saw(p2)), 1800 + 500 * Sine(t * 40), 3.0);
    // A 5 ms linear rise, then a 30 ms linear fall that reaches zero exactly at the 0.11 s end.
    double env = std::min(1.0, t / 0.005) * std::min(1.0, (0.11 - t) / 0.03);
    out[i] = static_cast<float>(f.band * env);
  }
  return out;
}

Buf LaserBomb() {
  Buf out = Whoosh(1201, 0.08, 5000, 3500, 1.5, 0.001, 0.025);
  for (size_t i = 0; i < out.size(); ++i) {
    // Amplitude modulation at 4000 Hz between 0.2 and 1.0.
    out[i] = static_cast<float>(out[i] * (0.6 + 0.4 * Sine(static_cast<double>(i) * 4000 / kSampleRate)));
  }
  return out;
}

Buf BombStart() {
  Buf out = Whoosh(1301, 0.35, 400, 5000, 2.5, 0.15, 0.12);
  // A non-integer ratio of 1.41 gives inharmonic sidebands; the tone enters 0.2 s into the rising
  // whoosh.
  Mix(out, Fm(0.8, 1500, 1480, 1.41, 3.0, 0.3, 0.002, 0.3), 0.2, 0.7);
  return out;
}

Buf Bomb() {
  // The longest blast: a bright burst, a thump from 75 to 28 Hz, and a low rumble from 0.2 s.
  Buf out = Burst(1401, 1.6, 8000, 200, 0.002, 0.5);
  Mix(out, Thump(1.0, 75, 28, 0.35), 0, 1.0);
  Mix(out, Burst(1402, 1.2, 1200, 80, 0.05, 0.5, 0.6), 0.2, 0.8);
  return out;
}

Buf BoostFull() {
  Buf out = Fm(0.5, 1319, 1319, 3.5, 2.0, 0.2, 0.002, 0.15);
  // The second, higher bell starts 90 ms after the first.
  Mix(out, Fm(0.45, 1976, 1976, 3.5, 2.0, 0.2, 0.002, 0.15), 0.09, 1.0);
  return out;
}

Buf BoostStart() {
  Buf out(static_cast<size_t>(Frames(0.9)));
  double phase = 0;
  Svf f;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // Pitch rises from 110 to 880 Hz and cutoff from 500 to 6000 Hz over the first 0.5 s; both
    // then hold because Glide clamps its time.
    phase += Glide(110, 880, t / 0.5) / kSampleRate;
    f.Run(Saw(phase), Glide(500, 6000, t / 0.5), 1.5);
    // Level ramps from 0.3 to 1.0 over that rise and then decays with a 0.12 s time constant; both
    // pieces give 1.0 at 0.5 s, so there is no step.
    out[i] = static_cast<float>(f.low * (t < 0.5 ? 0.3 + 0.7 * t / 0.5 : std::exp(-(t - 0.5) / 0.12)));
  }
  Mix(out, Whoosh(1601, 0.8, 300, 4000, 1.2, 0.3, 0.2), 0, 0.7);
  return out;
}

Buf BossShot() {
  Buf out = Thump(0.4, 150, 45, 0.12);
  Mix(out, Burst(1701, 0.3, 2500, 400, 0.002, 0.08), 0, 0.7);
  Mix(out, Tone(true, 0.15, 600, 200, 2000, 0.002, 0.05), 0, 0.35);
  return out;
}

// A narrow band (q 4) sweeping down from 5000 to 600 Hz.
Buf RobeSword() { return Whoosh(1801, 0.45, 5000, 600, 4.0, 0.03, 0.15); }

Buf RobeShot() { return Fm(0.3, 1200, 300, 2.5, 4.0, 0.0, 0.002, 0.1); }

Buf RobeLaser() {
  Buf out = Fm(0.45, 300, 1200, 1.0, 0.5, 2.0, 0.3, 0.3);
  Buf beam(static_cast<size_t>(Frames(0.9)));
  double p1 = 0, p2 = 0;
  Svf f;
  Noise noise(1901);
  for (size_t i = 0; i < beam.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    p1 += 110.0 / kSampleRate;
    p2 += 111.3 / kSampleRate;
    // Two detuned saws plus a little noise, through a resonant filter whose cutoff wobbles at 9
    // cycles per second.
    f.Run(0.5 * (Saw(p1) + Saw(p2)) + 0.2 * noise.Next(), 2000 + 800 * Sine(t * 9), 2.0);
    // A 20 ms rise, full level until 0.6 s, then an exponential fade with a 0.1 s time constant.
    double env = std::min(1.0, t / 0.02) * (t < 0.6 ? 1.0 : std::exp(-(t - 0.6) / 0.1));
    beam[i] = static_cast<float>((f.low + f.band) * env);
  }
  // The beam enters at 0.4 s, as the 0.45 s FM rise ends.
  Mix(out, beam, 0.4, 0.8);
  return out;
}

Buf RobeOpenWing() {
  Buf out(static_cast<size_t>(Frames(1.5)));
  Noise noise(2001);
  Svf f;
  double phases[3] = {0, 0, 0};
  const double freqs[3] = {880, 1109, 1319};
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // The centre rises from 300 to 3000 Hz over 0.6 s, then falls to 800 Hz over the remaining 0.9
    // s; both glides give 3000 at 0.6 s, so the sweep is continuous.
    double centre = t < 0.6 ? Glide(300, 3000, t / 0.6) : Glide(3000, 800, (t - 0.6) / 0.9);
    f.Run(noise.Next(), centre, 1.5);
    double whoosh = f.band * Env(t, 0.4, 0.4);
    double chord = 0;
    for (int k = 0; k < 3; ++k) {
      phases[k] += freqs[k] / kSampleRate;
      // Each chord voice has its own tremolo rate of 5, 6 or 7 cycles per second, so the three
      // drift in and out of step.
      chord += Sine(phases[k]) * (0.8 + 0.2 * Sine(t * (5 + k)));
    }
    out[i] = static_cast<float>(whoosh + 0.15 * chord * Env(t, 0.3, 0.45));
  }
  return out;
}

// Five FM notes of 60 ms each, 70 ms apart, so they never overlap.
Buf RobeOpt() { return Notes({2637, 3136, 2349, 3520, 2794}, 0.07, 0.06, true, 0.025); }

// ---------------------------------------------------------------- mastering

// What the player hears of an effect the game replays every `period` frames (60 per
// second) for a second: the mixer's three voices of one sound, a fourth play restarting the
// oldest.
Buf Repeated(const Buf& mono, int period) {
  // Period is in 60ths of a second; period 3 gives a 0.05 s step and plays at 0, 0.05, ... 0.95 s,
  // 20 in all.
  const size_t step = static_cast<size_t>(Frames(period / 60.0));
  // Extra room lets the last play ring out past the one-second span; the buffer starts zeroed.
  Buf out(static_cast<size_t>(Frames(1.0)) + mono.size(), 0.0f);
  for (size_t at = 0; at < static_cast<size_t>(Frames(1.0)); at += step) {
    // A copy longer than three steps is cut there, where a fourth play would restart its voice;
    // for period 3 that is 0.15 s.
    size_t length = std::min(mono.size(), 3 * step);
    for (size_t i = 0; i < length; ++i) out[at + i] += mono[i];
  }
  return out;
}

// Soft saturation, peak kept: rounds off the transients of the big explosions so they
// carry their loudness at a lower peak.
void Drive(Buf& mono, double drive) {
  double peak = 0;
  for (float x : mono) peak = std::max(peak, static_cast<double>(std::fabs(x)));
  // Silence or zero drive leaves the buffer unchanged; the peak check also keeps the division
  // below away from zero.
  if (drive <= 0 || peak <= 0) return;
  double norm = std::tanh(drive);
  // Dividing by the peak before tanh and by tanh(drive) after maps the peak back onto itself while
  // lifting quieter samples: with drive 1.5, a sample at half the peak comes out at about 0.70 of
  // it.
  for (float& x : mono) x = static_cast<float>(std::tanh(drive * x / peak) / norm * peak);
}

// The effects are mono, played on both channels.
Buf Stereo(const Buf& mono, double gain) {
  // Interleaved left then right, with both channels given the same scaled sample.
  Buf stereo(mono.size() * 2);
  for (size_t i = 0; i < mono.size(); ++i) {
    float x = static_cast<float>(mono[i] * gain);
    stereo[2 * i] = x;
    stereo[2 * i + 1] = x;
  }
  return stereo;
}

// The loudest momentary window; a short sound counts the silence after it.
double MomentaryMax(const Buf& mono) {
  // LoudestMomentary takes interleaved stereo, so the mono effect is duplicated first; both
  // channels count, as they do in playback.
  Buf stereo = Stereo(mono, 1.0);
  return LoudestMomentary(stereo.data(), mono.size(), kSampleRate);
}

}  // namespace

std::vector<Effect> AllEffects() {
  // Loudness targets against music mastered at -16 LUFS: what the player must notice (own
  // death, bomb, a boss going down) a little above it, big events near it, everyday events
  // well below, and the sounds repeated all through play (shots, hits, pick-ups; `period`
  // is their spacing in frames) measured as the stream they make, far below the music.
  struct Recipe {
    const char* name;
    Buf (*make)();
    double lufs;
    int period;    // frames between plays when the effect repeats; 0 when it stands alone
    double drive;  // soft saturation before levelling; 0 none
  };
  // Period is nonzero only for the score pick-up and the four shot and laser effects, and drive
  // only for mycrash, crash_big, crash_boss and bomb.
  const Recipe recipes[] = {
      {"activate", Activate, -18, 0, 0},      {"mycrash", MyCrash, -14, 0, 1.5},
      {"crash", Crash, -21, 0, 0},            {"crash_big", CrashBig, -16, 0, 1.5},
      {"crash_boss", CrashBoss, -14, 0, 1.5}, {"score_item", ScoreItem, -24, 2, 0},
      {"power_item", PowerItem, -20, 0, 0},   {"extend_item", ExtendItem, -17, 0, 0},
      {"shot", Shot, -27, 3, 0},              {"shot_bomb", ShotBomb, -26, 2, 0},
      {"laser", Laser, -27, 6, 0},            {"laser_bomb", LaserBomb, -26, 2, 0},
      {"bomb_start", BombStart, -18, 0, 0},   {"bomb", Bomb, -14, 0, 1.5},
      {"boost_full", BoostFull, -20, 0, 0},   {"boost_start", BoostStart, -18, 0, 0},
      {"boss_shot", BossShot, -21, 0, 0},     {"robe_sword", RobeSword, -21, 0, 0},
      {"robe_shot", RobeShot, -21, 0, 0},     {"robe_laser", RobeLaser, -18, 0, 0},
      {"robe_openwing", RobeOpenWing, -18, 0, 0}, {"robe_opt", RobeOpt, -20, 0, 0},
  };
  std::vector<Effect> effects;
  for (const Recipe& recipe : recipes) {
    Buf mono = recipe.make();
    // A short fade so no effect ends on a step.
    size_t fade = std::min<size_t>(mono.size(), static_cast<size_t>(Frames(0.005)));
    for (size_t i = 0; i < fade; ++i) {
      // Sample i from the end is scaled by i / fade, so the very last sample becomes zero and full
      // level returns 5 ms from the end.
      mono[mono.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(fade));
    }
    // Saturation comes before measuring, so the gain is worked out on the sound that is written.
    Drive(mono, recipe.drive);
    // Frequent effects are measured as the stream Repeated builds, but the stored effect stays a
    // single play.
    double loudness = MomentaryMax(recipe.period > 0 ? Repeated(mono, recipe.period) : mono);
    Buf unscaled = Stereo(mono, 1.0);
    // True peak is measured on the single unscaled play, including for repeated effects.
    double peakDb = TruePeakDb(unscaled.data(), mono.size());
    // Gain is the smaller of what the target asks and what the peak cap allows: loudness -25
    // against a -18 target asks +7 dB, but a -10 dB peak against the -6 cap allows only +4, giving
    // -21 LUFS. A silent effect, whose peak sits at the silence floor, gets no gain.
    double gainDb = peakDb > kSilentLufs ? std::min(recipe.lufs - loudness, kEffectTruePeakDb - peakDb) : 0.0;
    Effect effect;
    effect.name = recipe.name;
    effect.targetLufs = recipe.lufs;
    // Scaling moves loudness and true peak by the same number of decibels, so both results are
    // shifted rather than measured again.
    effect.lufs = loudness + gainDb;
    effect.truePeakDb = peakDb + gainDb;
    // Decibels back to a linear factor; -6 dB gives about 0.50.
    effect.stereo = Stereo(mono, std::pow(10.0, gainDb / 20.0));
    effects.push_back(std::move(effect));
  }
  return effects;
}

std::string MasteringProblem(const Effect& effect) {
  // Reaching within 1 LU of the target, e.g. -18.8 against -18, counts as success and returns an
  // empty string.
  if (effect.lufs >= effect.targetLufs - 1.0) return "";
  // snprintf cuts the message short if a long name would overflow the 160 bytes.
  char text[160];
  std::snprintf(text, sizeof text,
                "effect %s reaches %.1f LUFS of its %.1f: its true peak cap holds it",
                effect.name.c_str(), effect.lufs, effect.targetLufs);
  return text;
}

}  // namespace gen
