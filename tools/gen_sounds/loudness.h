// The meters every generated sound is checked with, music and effects alike: loudness after
// ITU-R BS.1770-4 (K-weighting, 400 ms blocks, gated), true peak (4x oversampled), channel
// correlation, the loudness lost when folding to mono, and the share of energy above a
// frequency. All take interleaved stereo floats.
#pragma once

#include <cstddef>
#include <vector>

namespace gen {

constexpr double kSilentLufs = -200.0;  // what the meters return for silence, in LUFS or dB

// A linear amplitude in dB (kSilentLufs for 0).
double Db(double linear);

// Gated integrated loudness in LUFS.
double IntegratedLoudness(const float* stereo, size_t frames, int rate);

// Ungated loudness of each window of `windowSeconds`, one every `hopSeconds` (the
// momentary meter at 0.4 s, the short-term one at 3 s). A window that would run past the
// end is not measured.
std::vector<double> WindowLoudness(const float* stereo, size_t frames, int rate, double windowSeconds,
                                   double hopSeconds);

// The loudest momentary window (400 ms, one every 10 ms) in LUFS. Windows run past the end
// into silence, so a sound shorter than a window is measured with the quiet after it.
double LoudestMomentary(const float* stereo, size_t frames, int rate);

// Loudness of the whole stretch as one window (no gate), e.g. the first seconds of a file.
double PlainLoudness(const float* stereo, size_t frames, int rate);

// Highest absolute value of the signal 4x oversampled, in dBTP.
double TruePeakDb(const float* stereo, size_t frames);

// The true peak at each frame: the largest of the frame and the three points between it
// and the next, over both channels (linear, not dB). Frames outside count as silence, so a
// caller that needs the neighbours of a loop pads the stretch with them. A frame whose
// neighbourhood cannot reach above `floor` gets only its own sample peak (then at most
// `floor` too), which spares the filtering where only higher peaks matter.
std::vector<float> TruePeakEnvelope(const float* stereo, size_t frames, double floor = 0);

// Frames either side of a point that the oversampling filter reads.
constexpr int kTruePeakReach = 6;

// Pearson correlation of left and right, -1..1 (1 for silence).
double Correlation(const float* stereo, size_t frames);

// Integrated loudness of the stereo signal minus that of its mono fold-down ((L+R)/2 on
// both sides), in LU: 0 for a centred signal, about 3 for unrelated channels.
double MonoLoss(const float* stereo, size_t frames, int rate);

// Share of the signal's energy above `hz` (second-order high-pass), 0..1.
double EnergyAbove(const float* stereo, size_t frames, int rate, double hz);

// Correlation of the two channels below `hz` (second-order low-pass): the bass's place.
double CorrelationBelow(const float* stereo, size_t frames, int rate, double hz);

}  // namespace gen
