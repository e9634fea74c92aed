// The sound generator's meters and limiter against signals whose readings are known from the
// loudness standard's own test material.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "loudness.h"
#include "master.h"
#include "sample_rate.h"

namespace {

using gen::kSampleRate;
constexpr double kPi = 3.14159265358979323846;
constexpr double kOff = -1000;  // a channel left silent

struct Tone {
  double seconds;
  double leftDb, rightDb;  // sine amplitude in dBFS
  double hz = 997;
};

std::vector<float> Tones(const std::vector<Tone>& tones, double phase = 0) {
  std::vector<float> out;
  for (const Tone& t : tones) {
    const long frames = std::lround(t.seconds * kSampleRate);
    double left = std::pow(10.0, t.leftDb / 20.0), right = std::pow(10.0, t.rightDb / 20.0);
    for (long i = 0; i < frames; ++i) {
      double s = std::sin(2 * kPi * t.hz * static_cast<double>(i) / kSampleRate + phase);
      out.push_back(static_cast<float>(left * s));
      out.push_back(static_cast<float>(right * s));
    }
  }
  return out;
}

struct LoudnessCase {
  const char* what;
  std::vector<Tone> tones;
  double lufs;
};

void PrintTo(const LoudnessCase& c, std::ostream* os) { *os << c.what; }

class IntegratedLoudnessTest : public ::testing::TestWithParam<LoudnessCase> {};

TEST_P(IntegratedLoudnessTest, ReadsTheKnownLevel) {
  const LoudnessCase& c = GetParam();
  std::vector<float> pcm = Tones(c.tones);
  EXPECT_NEAR(gen::IntegratedLoudness(pcm.data(), pcm.size() / 2, kSampleRate), c.lufs, 0.1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    KnownSignals, IntegratedLoudnessTest,
    ::testing::Values(
        LoudnessCase{"full-scale 1 kHz sine in one channel", {{10, 0, kOff, 1000}}, -3.01},
        LoudnessCase{"stereo sine at -23 dBFS", {{10, -23, -23}}, -23.0},
        // The relative gate leaves out the quieter parts.
        LoudnessCase{"quiet parts around a -23 dBFS stretch", {{5, -36, -36}, {20, -23, -23}, {5, -36, -36}},
                     -23.0},
        // The absolute gate leaves out the near-silence before the relative gate is taken.
        LoudnessCase{"near-silence and quiet parts",
                     {{5, -72, -72}, {5, -36, -36}, {20, -23, -23}, {5, -36, -36}, {5, -72, -72}},
                     -23.0},
        LoudnessCase{"silence", {{5, kOff, kOff}}, gen::kSilentLufs}));

TEST(LoudestMomentaryTest, ReadsTheLoudestWindowCountingTheSilenceAfter) {
  struct Case {
    const char* what;
    std::vector<Tone> tones;
    double lufs;
  };
  const Case cases[] = {
      {"steady -23 dBFS", {{3, -23, -23}}, -23.0},
      {"a -23 dBFS stretch among quiet parts", {{2, -40, -40}, {1, -23, -23}, {2, -40, -40}}, -23.0},
      // A quarter of a window: a quarter of the power.
      {"0.1 s at -23 dBFS alone", {{0.1, -23, -23}}, -23.0 - 6.02},
      {"silence", {{1, kOff, kOff}}, gen::kSilentLufs},
  };
  for (const Case& c : cases) {
    std::vector<float> pcm = Tones(c.tones);
    EXPECT_NEAR(gen::LoudestMomentary(pcm.data(), pcm.size() / 2, kSampleRate), c.lufs, 0.1) << c.what;
  }
}

TEST(TruePeakTest, FindsThePeakBetweenSamples) {
  // A quarter-rate sine sampled 45 degrees off its crests: every sample is at -3 dBFS,
  // the wave between them reaches full scale.
  std::vector<float> between = Tones({{1, 0, 0, kSampleRate / 4.0}}, kPi / 4);
  EXPECT_NEAR(gen::TruePeakDb(between.data(), between.size() / 2), 0.0, 0.2);
  std::vector<float> plain = Tones({{1, -6, kOff}});
  EXPECT_NEAR(gen::TruePeakDb(plain.data(), plain.size() / 2), -6.0, 0.1);
}

TEST(StereoImageTest, CorrelationAndMonoFoldDown) {
  struct Case {
    const char* what;
    double rightScale;  // right channel as a multiple of the left
    double correlation, monoLoss;
  };
  const Case cases[] = {
      {"centred", 1.0, 1.0, 0.0},
      {"left only", 0.0, 0.0, 3.01},
      {"anti-phase", -1.0, -1.0, 100.0},  // the fold-down cancels: loss beyond any limit
  };
  for (const Case& c : cases) {
    std::vector<float> pcm = Tones({{5, -20, -20}});
    for (size_t i = 1; i < pcm.size(); i += 2) pcm[i] = static_cast<float>(pcm[i - 1] * c.rightScale);
    const size_t frames = pcm.size() / 2;
    EXPECT_NEAR(gen::Correlation(pcm.data(), frames), c.correlation, 1e-3) << c.what;
    if (c.monoLoss >= 100) {
      EXPECT_GE(gen::MonoLoss(pcm.data(), frames, kSampleRate), c.monoLoss) << c.what;
    } else {
      EXPECT_NEAR(gen::MonoLoss(pcm.data(), frames, kSampleRate), c.monoLoss, 0.05) << c.what;
    }
  }
}

TEST(BandShareTest, SplitsAroundTheCorner) {
  std::vector<float> low = Tones({{2, -10, -10, 400}});
  std::vector<float> high = Tones({{2, -10, -10, 8000}});
  EXPECT_LT(gen::EnergyAbove(low.data(), low.size() / 2, kSampleRate, 2000), 0.01);
  EXPECT_GT(gen::EnergyAbove(high.data(), high.size() / 2, kSampleRate, 2000), 0.9);
}

TEST(MasterTrackTest, HoldsTheTruePeakUnderTheCeilingAcrossTheLoop) {
  // Bars before the loop, then a loop whose end runs hot into its start.
  std::vector<float> pcm = Tones({{0.5, -12, -12}, {1.5, -12, -12}, {0.2, -2, -2}});
  const long long loopStart = kSampleRate / 2;
  std::vector<float> gains = gen::MasterTrack(pcm, loopStart, 2.0, -3.0);
  ASSERT_EQ(gains.size(), pcm.size() / 2);
  // Played as the listener hears it: the loop twice, so its seam is measured too.
  std::vector<float> played(pcm.begin(), pcm.end());
  played.insert(played.end(), pcm.begin() + 2 * loopStart, pcm.end());
  EXPECT_LE(gen::TruePeakDb(played.data(), played.size() / 2), -3.0 + 0.1);
  EXPECT_NEAR(gains[static_cast<size_t>(kSampleRate / 4)], 2.0, 1e-6);  // the quiet head keeps the gain
}

TEST(MasterTrackTest, AnEmptyLoopIsAnError) {
  std::vector<float> pcm = Tones({{0.5, -12, -12}});
  for (long long loopStart : {static_cast<long long>(pcm.size() / 2), static_cast<long long>(pcm.size()), -1LL}) {
    EXPECT_THROW(gen::MasterTrack(pcm, loopStart, 1.0, -1.0), std::invalid_argument) << loopStart;
  }
}

}  // namespace
