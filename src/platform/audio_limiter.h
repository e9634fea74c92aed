// The last stage of the mixer: the floating-point sum of every voice becomes 16-bit output
// without ever saturating. A gain rides the louder channel's peak down to kThreshold (fast
// attack, slow release, both channels alike so the stereo image holds), and a soft knee
// rounds off what the attack lets through, below kCeiling. Below the threshold, with the
// gain at rest, samples pass unchanged. No look-ahead, so no added latency; no allocation.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

class SoftLimiter {
 public:
  // -1.5 dBFS: music mastered below it alone never moves the gain.
  static constexpr float kThreshold = 0.84f;
  static constexpr float kKnee = 0.9f;
  static constexpr float kCeiling = 0.985f;  // about -0.13 dBFS; 32276 at most
  // One-pole steps per frame at 44100 Hz: 1 ms to pull the gain down, 150 ms to let it go.
  static constexpr float kAttack = 0.02242f;
  static constexpr float kRelease = 0.000151f;

  // Converts `frames` interleaved stereo frames.
  void Run(const float* in, int16_t* out, size_t frames) {
    for (size_t i = 0; i < frames; ++i) {
      float l = in[2 * i];
      float r = in[2 * i + 1];
      float peak = std::fmax(std::fabs(l), std::fabs(r));
      if (!(peak < 1e4f)) {  // NaN, infinity or garbage from a damaged stream
        l = r = peak = 0.0f;
      }
      if (peak > kThreshold || cut_ > 0.0f) {
        // The state is the cut (1 - gain), not the gain: near 1 a float gain could no
        // longer take the release's small steps and would stick just below it.
        float target = peak > kThreshold ? 1.0f - kThreshold / peak : 0.0f;
        cut_ += (target - cut_) * (target > cut_ ? kAttack : kRelease);
        if (cut_ < 1e-5f) cut_ = 0.0f;  // a third of the last bit at full scale
        deepest_ = std::fmax(deepest_, cut_);
        l *= 1.0f - cut_;
        r *= 1.0f - cut_;
      }
      out[2 * i] = ToPcm(Knee(l));
      out[2 * i + 1] = ToPcm(Knee(r));
    }
  }

  float gain() const { return 1.0f - cut_; }
  // The lowest gain since the last call (1: the limiter never acted).
  float TakeLowestGain() {
    float deepest = deepest_;
    deepest_ = cut_;
    return 1.0f - deepest;
  }
  void Reset() { cut_ = deepest_ = 0.0f; }

  // Identity up to kKnee, then bends with slope 1 towards kCeiling, never reaching it.
  static float Knee(float x) {
    float a = std::fabs(x);
    if (a <= kKnee) return x;
    float u = (a - kKnee) / (kCeiling - kKnee);
    return std::copysign(kKnee + (kCeiling - kKnee) * u / (1.0f + u), x);
  }

 private:
  static int16_t ToPcm(float x) { return static_cast<int16_t>(std::lrint(x * 32768.0f)); }

  float cut_ = 0.0f;
  float deepest_ = 0.0f;
};
