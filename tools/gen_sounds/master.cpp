#include "master.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <stdexcept>

#include "loudness.h"
#include "sample_rate.h"

namespace gen {
namespace {

constexpr long long kHold = kSampleRate / 100;  // 10 ms: the limiter's attack, and its release again
constexpr long long kPad = 3 * kHold + kTruePeakReach + 2;

// Limiter gain for `length` frames; `source(j)` gives frame j of the stretch (j may lie up
// to kPad outside it) or -1 for silence. The gain at a frame is the lowest the true peak
// asks for within 2 * kHold, averaged over kHold either side: a peak's neighbourhood, as
// far as the oversampling filter reaches, is scaled by exactly the gain it needs.
template <typename Source>
std::vector<float> LimiterGains(const std::vector<float>& pcm, long long length, Source source, double gain,
                                double ceiling) {
  const long long extended = length + 2 * kPad;
  std::vector<float> ext(static_cast<size_t>(2 * extended), 0.0f);
  for (long long j = 0; j < extended; ++j) {
    long long m = source(j - kPad);
    if (m < 0) continue;
    ext[static_cast<size_t>(2 * j)] = static_cast<float>(pcm[static_cast<size_t>(2 * m)] * gain);
    ext[static_cast<size_t>(2 * j + 1)] = static_cast<float>(pcm[static_cast<size_t>(2 * m + 1)] * gain);
  }
  std::vector<float> need = TruePeakEnvelope(ext.data(), static_cast<size_t>(extended), ceiling);
  for (float& v : need) v = v > ceiling ? static_cast<float>(ceiling / v) : 1.0f;
  // Sliding minimum over +-2 * kHold.
  std::vector<double> lowest(static_cast<size_t>(extended), 1.0);
  std::deque<long long> window;
  const long long reach = 2 * kHold;
  for (long long i = 0; i < extended + reach; ++i) {
    if (i < extended) {
      while (!window.empty() && need[static_cast<size_t>(window.back())] >= need[static_cast<size_t>(i)]) {
        window.pop_back();
      }
      window.push_back(i);
    }
    long long centre = i - reach;
    while (!window.empty() && window.front() < centre - reach) window.pop_front();
    if (centre >= 0) lowest[static_cast<size_t>(centre)] = need[static_cast<size_t>(window.front())];
  }
  std::vector<double> sums(static_cast<size_t>(extended + 1), 0.0);
  for (long long i = 0; i < extended; ++i) {
    sums[static_cast<size_t>(i + 1)] = sums[static_cast<size_t>(i)] + lowest[static_cast<size_t>(i)];
  }
  std::vector<float> gains(static_cast<size_t>(length));
  for (long long j = 0; j < length; ++j) {
    long long c = j + kPad;
    double mean = (sums[static_cast<size_t>(c + kHold + 1)] - sums[static_cast<size_t>(c - kHold)]) /
                  static_cast<double>(2 * kHold + 1);
    gains[static_cast<size_t>(j)] = static_cast<float>(mean);
  }
  return gains;
}

}  // namespace

std::vector<float> MasterTrack(std::vector<float>& pcm, long long loopStart, double gain, double ceilingDb) {
  const long long frames = static_cast<long long>(pcm.size() / 2);
  const long long body = frames - loopStart;
  if (loopStart < 0 || body <= 0) throw std::invalid_argument("the loop has no frames to master");
  const double ceiling = std::pow(10.0, ceilingDb / 20.0);
  // The loop as a circle: before its start lies its end, after its end its start.
  auto loopFrame = [&](long long j) { return loopStart + ((j % body) + body) % body; };
  std::vector<float> loopGains = LimiterGains(pcm, body, loopFrame, gain, ceiling);
  // The bars before the loop, as the first play hears them: silence, then the loop.
  std::vector<float> introGains;
  if (loopStart > 0) {
    auto introFrame = [&](long long j) { return j < 0 ? -1 : j < frames ? j : loopFrame(j - loopStart); };
    introGains = LimiterGains(pcm, loopStart, introFrame, gain, ceiling);
  }
  std::vector<float> applied(static_cast<size_t>(frames));
  for (long long i = 0; i < frames; ++i) {
    double limit = i < loopStart ? introGains[static_cast<size_t>(i)] : loopGains[static_cast<size_t>(i - loopStart)];
    double g = gain * limit;
    pcm[static_cast<size_t>(2 * i)] = static_cast<float>(pcm[static_cast<size_t>(2 * i)] * g);
    pcm[static_cast<size_t>(2 * i + 1)] = static_cast<float>(pcm[static_cast<size_t>(2 * i + 1)] * g);
    applied[static_cast<size_t>(i)] = static_cast<float>(g);
  }
  return applied;
}

}  // namespace gen
