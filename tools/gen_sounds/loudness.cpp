/*
 * Measures loudness and peaks of interleaved stereo float buffers, two floats per frame. Every
 * loudness figure passes each channel through a fresh two-stage K-weighting filter and then
 * averages power in one of three ways: in 100 ms steps for sliding windows and gated integrated
 * loudness, through running prefix sums for the loudest momentary window, or over the whole
 * buffer. True peak interpolates between samples with a windowed sinc but only near samples loud
 * enough to matter. The remaining helpers compare channels (correlation, mono fold-down loss,
 * low-band correlation) or report the share of energy above a frequency. Each call builds its own
 * filter state, so calls do not affect each other.
 */
#include "loudness.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Direct form I biquad, run in double so a long track does not drift.
struct Biquad {
  // Coefficients are stored already divided by a0, and the defaults pass input straight through.
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double Run(double x) {
    // Direct form I: the last two inputs and outputs shift along after each sample.
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// The two K-weighting stages (a high shelf of about +4 dB and a high-pass near 38 Hz),
// designed for any sample rate from their analogue corner, gain and Q.
struct KWeighting {
  Biquad shelf, highPass;
  explicit KWeighting(int rate) {
    // Bilinear design: k is the prewarped tangent of the corner frequency, so the digital response
    // matches the analogue corner at any rate.
    double k = std::tan(kPi * 1681.974450955533 / rate);
    double q = 0.7071752369554196;
    double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    shelf.b0 = (vh + vb * k / q + k * k) / a0;
    shelf.b1 = 2.0 * (k * k - vh) / a0;
    shelf.b2 = (vh - vb * k / q + k * k) / a0;
    shelf.a1 = 2.0 * (k * k - 1.0) / a0;
    shelf.a2 = (1.0 - k / q + k * k) / a0;
    k = std::tan(kPi * 38.13547087602444 / rate);
    q = 0.5003270373238773;
    a0 = 1.0 + k / q + k * k;
    highPass.b0 = 1.0;
    highPass.b1 = -2.0;
    highPass.b2 = 1.0;
    highPass.a1 = 2.0 * (k * k - 1.0) / a0;
    highPass.a2 = (1.0 - k / q + k * k) / a0;
  }
  // Shelf first, then high-pass; each channel needs its own KWeighting because both filters carry
  // state.
  double Run(double x) { return highPass.Run(shelf.Run(x)); }
};

// Second-order Butterworth sections for the band measurements.
Biquad Butterworth(int rate, double hz, bool high) {
  double w = 2.0 * kPi * hz / rate;
  // Q of sqrt(0.5) gives the flat Butterworth response.
  double alpha = std::sin(w) / (2.0 * std::sqrt(0.5));
  double c = std::cos(w);
  double a0 = 1.0 + alpha;
  Biquad f;
  if (high) {
    f.b0 = (1.0 + c) / 2.0 / a0;
    f.b1 = -(1.0 + c) / a0;
  } else {
    f.b0 = (1.0 - c) / 2.0 / a0;
    f.b1 = (1.0 - c) / a0;
  }
  f.b2 = f.b0;
  f.a1 = -2.0 * c / a0;
  f.a2 = (1.0 - alpha) / a0;
  return f;
}

// K-weighted power (left + right mean squares summed) of each 100 ms step.
std::vector<double> StepPowers(const float* stereo, size_t frames, int rate, size_t step) {
  KWeighting left(rate), right(rate);
  std::vector<double> powers;
  powers.reserve(frames / step + 1);
  double sum = 0;
  size_t in = 0;
  for (size_t i = 0; i < frames; ++i) {
    double l = left.Run(stereo[2 * i]);
    double r = right.Run(stereo[2 * i + 1]);
    sum += l * l + r * r;
    if (++in == step) {
      // Mean of left² + right² per frame over the step; a trailing partial step is dropped. At
      // rate 48000 a step is 4800 frames.
      powers.push_back(sum / static_cast<double>(step));
      sum = 0;
      in = 0;
    }
  }
  return powers;
}

// The -0.691 offset turns K-weighted power into LUFS; zero power maps to the silence floor instead
// of minus infinity.
double Lufs(double power) { return power > 0 ? -0.691 + 10.0 * std::log10(power) : kSilentLufs; }

// Integer division, so a rate not divisible by 10 gives slightly short steps.
size_t StepFrames(int rate) { return static_cast<size_t>(rate / 10); }

}  // namespace

double Db(double linear) { return linear > 0 ? 20.0 * std::log10(linear) : kSilentLufs; }

std::vector<double> WindowLoudness(const float* stereo, size_t frames, int rate, double windowSeconds,
                                   double hopSeconds) {
  const size_t step = StepFrames(rate);
  std::vector<double> powers = StepPowers(stereo, frames, rate, step);
  // Seconds become counts of 100 ms steps, at least one each: a 3 s window with a 1 s hop is 30
  // steps moved 10 at a time. Only whole windows are measured, so input shorter than the window
  // gives an empty result.
  const size_t window = std::max<size_t>(1, static_cast<size_t>(std::lround(windowSeconds * 10)));
  const size_t hop = std::max<size_t>(1, static_cast<size_t>(std::lround(hopSeconds * 10)));
  std::vector<double> out;
  for (size_t first = 0; first + window <= powers.size(); first += hop) {
    double sum = 0;
    for (size_t i = first; i < first + window; ++i) sum += powers[i];
    out.push_back(Lufs(sum / static_cast<double>(window)));
  }
  return out;
}

double IntegratedLoudness(const float* stereo, size_t frames, int rate) {
  const size_t step = StepFrames(rate);
  std::vector<double> powers = StepPowers(stereo, frames, rate, step);
  std::vector<double> blocks;
  // 400 ms blocks of four steps start at every step, so neighbouring blocks overlap by 75%.
  for (size_t first = 0; first + 4 <= powers.size(); ++first) {
    blocks.push_back((powers[first] + powers[first + 1] + powers[first + 2] + powers[first + 3]) / 4.0);
  }
  auto gatedMean = [&](double gate) {
    double sum = 0;
    size_t n = 0;
    for (double p : blocks) {
      // Gating compares each block's loudness, but the mean is taken over powers, not LUFS values.
      if (Lufs(p) > gate) {
        sum += p;
        ++n;
      }
    }
    return n > 0 ? sum / static_cast<double>(n) : 0.0;
  };
  // First an absolute gate at -70 LUFS; with no block above it the result is the silence floor.
  double absolute = gatedMean(-70.0);
  if (absolute <= 0) return kSilentLufs;
  // Then a relative gate 10 LU below the loudness of the blocks that passed the first gate.
  return Lufs(gatedMean(Lufs(absolute) - 10.0));
}

double LoudestMomentary(const float* stereo, size_t frames, int rate) {
  KWeighting left(rate), right(rate);
  // Prefix sums of K-weighted power make each window a single subtraction.
  std::vector<double> sum(frames + 1, 0.0);
  for (size_t i = 0; i < frames; ++i) {
    double l = left.Run(stereo[2 * i]);
    double r = right.Run(stereo[2 * i + 1]);
    sum[i + 1] = sum[i] + (l * l + r * r);
  }
  // A 400 ms window moved 10 ms at a time.
  const size_t window = static_cast<size_t>(rate) * 4 / 10, hop = static_cast<size_t>(rate) / 100;
  double best = 0;
  for (size_t at = 0; at < frames; at += hop) {
    size_t to = std::min(frames, at + window);
    // A window running past the end is clipped but still divided by the full window length, so a
    // 100 ms sound of steady power scores a quarter of it, about 6 dB down. With no frames, or
    // only silence, best stays 0 and the silence floor is returned.
    best = std::max(best, (sum[to] - sum[at]) / static_cast<double>(window));
  }
  return Lufs(best);
}

double PlainLoudness(const float* stereo, size_t frames, int rate) {
  KWeighting left(rate), right(rate);
  double sum = 0;
  for (size_t i = 0; i < frames; ++i) {
    double l = left.Run(stereo[2 * i]);
    double r = right.Run(stereo[2 * i + 1]);
    sum += l * l + r * r;
  }
  return frames > 0 ? Lufs(sum / static_cast<double>(frames)) : kSilentLufs;
}

std::vector<float> TruePeakEnvelope(const float* stereo, size_t frames, double floor) {
  // Windowed-sinc interpolation at the three quarter points (48 taps in all at 4x).
  constexpr int kTaps = 2 * kTruePeakReach;
  static const auto kPhases = [] {
    std::array<std::array<double, kTaps>, 3> phases{};
    for (int p = 0; p < 3; ++p) {
      double frac = (p + 1) / 4.0;
      for (int j = 0; j < kTaps; ++j) {
        // Tap j reads frame i + j - kTruePeakReach + 1, and frac is never whole, so t is never
        // zero and the sinc never divides by zero.
        double t = frac - (j - kTruePeakReach + 1);  // distance from tap frame to the point
        double sinc = std::sin(kPi * t) / (kPi * t);
        // A raised-cosine window tapers the sinc toward the ends of its span.
        double window = 0.5 + 0.5 * std::cos(kPi * t / (kTruePeakReach + 0.5));
        phases[static_cast<size_t>(p)][static_cast<size_t>(j)] = sinc * window;
      }
    }
    return phases;
  }();
  static const double kGainBound = [] {
    double most = 0;
    for (const auto& phase : kPhases) {
      double sum = 0;
      for (double h : phase) sum += std::fabs(h);
      // The largest sum of absolute taps bounds how far any phase can raise a signal limited to 1.
      most = std::max(most, sum);
    }
    return most;
  }();
  // The largest sample of each run of 16 frames bounds what the filter can make of them.
  constexpr size_t kRun = 16;
  // Sized frames / 16 + 2 so every frame's run index fits.
  std::vector<float> runPeak(frames / kRun + 2, 0.0f);
  for (size_t i = 0; i < frames; ++i) {
    float& peak = runPeak[i / kRun];
    peak = std::max({peak, std::fabs(stereo[2 * i]), std::fabs(stereo[2 * i + 1])});
  }
  std::vector<float> envelope(frames);
  const long long n = static_cast<long long>(frames);
  for (long long i = 0; i < n; ++i) {
    double peak = std::max(std::fabs(stereo[2 * i]), std::fabs(stereo[2 * i + 1]));
    size_t firstRun = static_cast<size_t>(std::max<long long>(0, i - kTruePeakReach + 1)) / kRun;
    size_t lastRun = static_cast<size_t>(std::min<long long>(n - 1, i + kTruePeakReach)) / kRun;
    // The bound uses the runs holding the first and the last frame the taps read.
    double bound = kGainBound * std::max(runPeak[firstRun], runPeak[lastRun]);
    // Interpolation runs only where the bound could pass floor; with TruePeakDb passing the sample
    // peak as floor, skipped frames cannot change the maximum.
    if (bound > floor) {
      for (int c = 0; c < 2; ++c) {
        for (const auto& phase : kPhases) {
          double y = 0;
          for (int j = 0; j < kTaps; ++j) {
            long long at = i + j - kTruePeakReach + 1;
            // Taps that fall outside the buffer count as zero.
            if (at >= 0 && at < n) y += phase[static_cast<size_t>(j)] * stereo[2 * at + c];
          }
          peak = std::max(peak, std::fabs(y));
        }
      }
    }
    envelope[static_cast<size_t>(i)] = static_cast<float>(peak);
  }
  return envelope;
}

double TruePeakDb(const float* stereo, size_t frames) {
  float samplePeak = 0;
  for (size_t i = 0; i < 2 * frames; ++i) samplePeak = std::max(samplePeak, std::fabs(stereo[i]));
  std::vector<float> envelope = TruePeakEnvelope(stereo, frames, samplePeak);
  // With no frames the peak is 0, which Db turns into the silence floor.
  double peak = envelope.empty() ? 0.0 : *std::max_element(envelope.begin(), envelope.end());
  return Db(peak);
}

double Correlation(const float* stereo, size_t frames) {
  double ll = 0, rr = 0, lr = 0;
  for (size_t i = 0; i < frames; ++i) {
    double l = stereo[2 * i], r = stereo[2 * i + 1];
    ll += l * l;
    rr += r * r;
    lr += l * r;
  }
  // Two silent channels count as fully correlated and one silent channel as uncorrelated;
  // otherwise the result is the normalised cross product, from -1 to 1.
  if (ll <= 0 && rr <= 0) return 1.0;
  if (ll <= 0 || rr <= 0) return 0.0;
  return lr / std::sqrt(ll * rr);
}

double MonoLoss(const float* stereo, size_t frames, int rate) {
  std::vector<float> mono(2 * frames);
  for (size_t i = 0; i < frames; ++i) {
    // Fold-down to (L + R) / 2 on both channels: identical channels lose nothing, while opposite
    // channels fold to silence and give a very large loss.
    float m = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
    mono[2 * i] = m;
    mono[2 * i + 1] = m;
  }
  double folded = IntegratedLoudness(mono.data(), frames, rate);
  return IntegratedLoudness(stereo, frames, rate) - folded;
}

double EnergyAbove(const float* stereo, size_t frames, int rate, double hz) {
  Biquad left = Butterworth(rate, hz, true), right = Butterworth(rate, hz, true);
  double all = 0, high = 0;
  for (size_t i = 0; i < frames; ++i) {
    double l = stereo[2 * i], r = stereo[2 * i + 1];
    all += l * l + r * r;
    double hl = left.Run(l), hr = right.Run(r);
    high += hl * hl + hr * hr;
  }
  // Share of total energy above hz, from 0 to about 1; silence gives 0.
  return all > 0 ? high / all : 0.0;
}

double CorrelationBelow(const float* stereo, size_t frames, int rate, double hz) {
  Biquad left = Butterworth(rate, hz, false), right = Butterworth(rate, hz, false);
  std::vector<float> low(2 * frames);
  for (size_t i = 0; i < frames; ++i) {
    low[2 * i] = static_cast<float>(left.Run(stereo[2 * i]));
    low[2 * i + 1] = static_cast<float>(right.Run(stereo[2 * i + 1]));
  }
  return Correlation(low.data(), frames);
}

}  // namespace gen
