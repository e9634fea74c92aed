// The mix at its loudest: music 100 and effects 100 through the real mixer, the busiest
// moment of a boss fight, must neither reach full scale nor flatten into hard clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio_backend.h"
#include "platform/audio_limiter.h"
#include "platform/audio_test_ogg.h"
#include "platform/platform.h"
#include "support/headless_env.h"

namespace {

constexpr int kFrameSamples = audio_test::kRate / 60;  // one game frame of output
constexpr int kSceneFrames = 240;

// When each effect is played, in game frames: the heroine's shots, hits and laser hits,
// pick-ups, enemies and the boss's options going down, the boss shooting, a bomb, the
// heroine hit, and the four big explosions and the crash of a boss's end, all at once.
struct Cue {
  const char* effect;
  int first;
  int every;  // 0: once
};
const Cue kBusiest[] = {
    {"shot", 0, 3},        {"shot_bomb", 1, 2},    {"laser_bomb", 0, 2},  {"score_item", 30, 2},
    {"crash", 3, 10},      {"boss_shot", 0, 15},   {"robe_opt", 5, 0},    {"power_item", 40, 0},
    {"bomb_start", 10, 0}, {"bomb", 30, 0},        {"mycrash", 50, 0},    {"crash_big", 0, 20},
    {"crash_boss", 80, 0}, {"extend_item", 100, 0}, {"activate", 20, 0},
};

bool Due(const Cue& cue, int frame) {
  if (frame < cue.first) return false;
  if (cue.every == 0) return frame == cue.first;
  return (frame - cue.first) % cue.every == 0;
}

std::string GameSound(const std::string& relative) {
  return std::string(OSTREL_GAME_DIR) + "/sound/" + relative;
}

class MixHeadroomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    AudioInit(false);
    if (audio_test::FindEncoder() == nullptr) GTEST_SKIP() << "libvorbisenc is not installed";
    std::filesystem::create_directories("sound/SE");
  }
  void TearDown() override { AudioInit(false); }

  TempWorkDir dir_;
};

// Two seconds of a boss track around its loudest sample, so its peak returns every loop.
std::vector<float> LoudestStretch(const std::string& path) {
  std::vector<int16_t> track = audio_test::DecodeS16(path);
  const size_t frames = track.size() / 2;
  const size_t length = 2 * audio_test::kRate;
  if (frames < length) return {};
  size_t loudest = 0;
  for (size_t i = 0; i < track.size(); ++i) {
    if (std::abs(track[i]) > std::abs(track[loudest])) loudest = i;
  }
  size_t from = std::min(frames - length, std::max<size_t>(loudest / 2, length / 2) - length / 2);
  std::vector<float> stretch(2 * length);
  for (size_t i = 0; i < stretch.size(); ++i) stretch[i] = track[2 * from + i] / 32768.0f;
  return stretch;
}

TEST_F(MixHeadroomTest, BusiestBossMomentAtFullVolumeNeverClips) {
  const bool haveGameSounds = std::filesystem::exists(GameSound("BGM_ogg/nuclearnexus.ogg")) &&
                              std::filesystem::exists(GameSound("SE/crash_boss.ogg"));
  struct Case {
    const char* name;
    bool gameSounds;  // the generated files; else every sound a full-scale test signal
  };
  for (const Case& c : {Case{"generated sounds", true}, Case{"full-scale signals", false}}) {
    SCOPED_TRACE(c.name);
    if (c.gameSounds && !haveGameSounds) {
      std::printf("[ headroom ] %s: no generated sounds in %s\n", c.name, OSTREL_GAME_DIR);
      continue;
    }
    AudioInit(false);
    std::vector<float> music = c.gameSounds ? LoudestStretch(GameSound("BGM_ogg/nuclearnexus.ogg"))
                                            : audio_test::TestSignal(2 * audio_test::kRate, 1.0);
    ASSERT_FALSE(music.empty());
    ASSERT_TRUE(audio_test::WriteOgg("sound/music.ogg", music));
    if (!c.gameSounds) {
      const std::vector<float> full = audio_test::TestSignal(audio_test::kRate / 2, 1.0);
      ASSERT_TRUE(audio_test::WriteOgg("sound/full.ogg", full));
    }
    std::vector<int> handles;
    for (const Cue& cue : kBusiest) {
      std::string file = std::string("sound/SE/") + cue.effect + ".ogg";
      std::filesystem::copy_file(c.gameSounds ? GameSound(std::string("SE/") + cue.effect + ".ogg")
                                              : std::string("sound/full.ogg"),
                                 file, std::filesystem::copy_options::overwrite_existing);
      handles.push_back(LoadSound((std::string("sound\\SE\\") + cue.effect + ".ogg").c_str(), 3));
      ASSERT_NE(handles.back(), -1) << cue.effect;
      SetSoundVolume(255, handles.back());
    }
    const int musicHandle = LoadSound("sound\\music.ogg", 3);
    ASSERT_NE(musicHandle, -1);
    SetSoundVolume(255, musicHandle);
    PlaySound(musicHandle, kPlayLoop, true);

    TakeLimiterLowestGain();
    std::vector<int16_t> out(2 * kFrameSamples);
    int peak = 0;
    // Repeats of one value far from zero in a channel: a hard-clipped sum leaves long runs,
    // while a deep bass note's crest holds a value for two or three samples at most.
    int longestFlat = 0;
    int flat[2] = {0, 0};
    int16_t previous[2] = {0, 0};
    for (int frame = 0; frame < kSceneFrames; ++frame) {
      for (size_t k = 0; k < handles.size(); ++k) {
        if (Due(kBusiest[k], frame)) PlaySound(handles[k], kPlayOnce, true);
      }
      MixAudio(out.data(), kFrameSamples);
      for (size_t i = 0; i < out.size(); ++i) {
        const int16_t s = out[i];
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        const size_t channel = i % 2;
        const bool repeat = s == previous[channel] && std::abs(static_cast<int>(s)) > 16384;
        flat[channel] = repeat ? flat[channel] + 1 : 0;
        longestFlat = std::max(longestFlat, flat[channel]);
        previous[channel] = s;
      }
    }
    const float lowestGain = TakeLimiterLowestGain();
    std::printf("[ headroom ] %s: output peak %.2f dBFS, limiter lowest gain %.3f (%.1f dB), "
                "longest flat run %d\n",
                c.name, 20.0 * std::log10(peak / 32768.0), lowestGain,
                20.0 * std::log10(lowestGain),
                longestFlat);
    EXPECT_LT(peak, 32767) << "a sample reached full scale";
    EXPECT_LE(peak, std::lround(SoftLimiter::kCeiling * 32768.0));
    EXPECT_LE(longestFlat, 3) << "flat tops: the sum was clipped";
    if (!c.gameSounds) {
      EXPECT_LT(lowestGain, 0.5f) << "the overload did not reach the limiter";
    }
  }
}

// After an overload of any kind (a loud burst, or garbage from a damaged stream) the
// limiter lets go: within two seconds quiet samples pass bit for bit again, so one bomb
// cannot leave the whole mix quieter.
TEST(SoftLimiterTest, RecoversFromEveryOverloadToAnExactPassThrough) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    float value;
  };
  const Case cases[] = {{"burst at 4x full scale", 4.0f}, {"huge", 1e30f}, {"infinity", inf},
                        {"minus infinity", -inf}, {"not a number", std::nanf("")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoftLimiter limiter;
    const size_t burst = 4410, quiet = 2 * audio_test::kRate;
    std::vector<float> in(2 * (burst + quiet));
    for (size_t i = 0; i < in.size(); ++i) {
      const float wave = static_cast<float>(std::sin(static_cast<double>(i / 2) * 0.05));
      in[i] = i < 2 * burst ? c.value * wave : 0.5f * wave;
    }
    std::vector<int16_t> out(in.size());
    limiter.Run(in.data(), out.data(), in.size() / 2);
    int peak = 0;
    for (int16_t s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LE(peak, std::lround(SoftLimiter::kCeiling * 32768.0));
    EXPECT_EQ(limiter.gain(), 1.0f);
    for (size_t i = out.size() - 2000; i < out.size(); ++i) {
      ASSERT_EQ(out[i], std::lrint(in[i] * 32768.0f)) << i;
    }
  }
}

}  // namespace
