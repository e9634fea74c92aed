/*
 * Checks the sound mixer by writing Ogg Vorbis test tones, decoding the same files directly, and
 * comparing what MixAudio produces frame by frame. Each test starts the headless platform and
 * calls AudioInit(false), then skips if the encoder cannot be loaded. Files are written under
 * sound/, while LoadSound is given the backslash form of the path. Output is produced only through
 * Pull, so each sample's position in the sound is known exactly. The tests cover looping from a
 * set start, stop and resume, overlapping plays, volume, bad handles, damaged files and running
 * without a device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio_backend.h"
#include "platform/audio_test_ogg.h"
#include "platform/platform.h"
#include "support/headless_env.h"

namespace {

using audio_test::DecodeS16;
using audio_test::TestSignal;
using audio_test::WriteOgg;

// Sounds of these lengths take the two load paths: decoded whole, and streamed.
constexpr double kEffectSeconds = 1.5;
constexpr double kMusicSeconds = 11.0;

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    AudioInit(false);
    if (audio_test::FindEncoder() == nullptr) GTEST_SKIP() << "libvorbisenc is not installed";
    std::filesystem::create_directory("sound");
  }
  // AudioInit(false) runs here as well, so the test that calls AudioInit(true) is followed by
  // AudioInit(false) whether it passes or fails.
  void TearDown() override { AudioInit(false); }

  // Writes sound/<name> and returns the path in the game's backslash form.
  std::string Make(const std::string& name, double seconds, double amplitude = 0.5) {
    std::string path = "sound/" + name;
    // Frames = round(seconds × 44100), so 1.5 s gives 66,150. The path is returned even if the
    // write failed, and EXPECT_TRUE reports that failure.
    EXPECT_TRUE(WriteOgg(path, TestSignal(std::lround(seconds * audio_test::kRate), amplitude)));
    return "sound\\" + name;
  }

  // Pulls frames in uneven pieces, as a device would.
  static std::vector<int16_t> Pull(size_t frames) {
    // Two int16 samples per frame, left then right.
    std::vector<int16_t> out(2 * frames);
    size_t done = 0;
    while (done < frames) {
      // Pieces are at most 777 frames, so a pull of 5000 frames arrives as six 777s and a 338 and
      // buffer edges fall at uneven points.
      size_t n = std::min<size_t>(777, frames - done);
      MixAudio(out.data() + 2 * done, n);
      done += n;
    }
    return out;
  }

  TempWorkDir dir_;
};

// Index of the first interleaved sample where `got` differs from `want` by more than
// `tolerance`, or -1.
long FirstMismatch(const std::vector<int16_t>& got, size_t gotAt, const std::vector<int16_t>& want,
                   size_t wantAt, size_t frames, int tolerance = 1) {
  // gotAt and wantAt are frame offsets, doubled to sample indexes, and the result counts samples
  // from the start of the compared range. Both int16 values are promoted to int before
  // subtracting, so the difference cannot overflow.
  for (size_t i = 0; i < 2 * frames; ++i) {
    if (std::abs(got[2 * gotAt + i] - want[2 * wantAt + i]) > tolerance) return static_cast<long>(i);
  }
  return -1;
}

bool AllZero(const std::vector<int16_t>& samples) {
  for (int16_t s : samples) {
    if (s != 0) return false;
  }
  return true;
}

TEST_F(AudioTest, LoopedPlayRunsOnFromTheLoopStartSampleAfterTheEnd) {
  struct Case {
    const char* name;
    double seconds;
    int loopMs;
  };
  const Case cases[] = {{"effect.ogg", kEffectSeconds, 500}, {"music.ogg", kMusicSeconds, 2500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = Make(c.name, c.seconds);
    std::vector<int16_t> direct = DecodeS16(std::string("sound/") + c.name);
    const size_t frames = direct.size() / 2;
    // The loop start in frames is 44.1 frames per millisecond, so 500 ms is 22,050 and 2,500 ms is
    // 110,250.
    const size_t loop = static_cast<size_t>(std::lround(c.loopMs * 44.1));
    ASSERT_GT(frames, loop);

    int sound = LoadSound(path.c_str(), 3);
    ASSERT_NE(sound, -1);
    ASSERT_EQ(SetSoundLoopStart(c.loopMs, sound), 0);
    // With true the play starts from the beginning, as the resume test below shows.
    ASSERT_EQ(PlaySound(sound, kPlayLoop, true), 0);
    const size_t body = frames - loop;
    // This pulls one full pass, then two repeats of the part from the loop start. A 66,150-frame
    // file with the loop at 22,050 gives a body of 44,100 and 154,350 frames pulled.
    std::vector<int16_t> out = Pull(frames + 2 * body);
    EXPECT_EQ(FirstMismatch(out, 0, direct, 0, frames), -1) << "first pass";
    EXPECT_EQ(FirstMismatch(out, frames, direct, loop, body), -1) << "second pass";
    EXPECT_EQ(FirstMismatch(out, frames + body, direct, loop, body), -1) << "third pass";
    EXPECT_EQ(IsSoundPlaying(sound), 1);
    DeleteSound(sound);
  }
}

TEST_F(AudioTest, StoppedSoundResumesWhereItStoppedAndRestartsFromTheStart) {
  for (double seconds : {kEffectSeconds, kMusicSeconds}) {
    SCOPED_TRACE(seconds);
    std::string path = Make("resume.ogg", seconds);
    std::vector<int16_t> direct = DecodeS16("sound/resume.ogg");
    int sound = LoadSound(path.c_str(), 3);
    ASSERT_NE(sound, -1);

    ASSERT_EQ(PlaySound(sound, kPlayLoop, true), 0);
    Pull(5000);
    ASSERT_EQ(StopSound(sound), 0);
    EXPECT_EQ(IsSoundPlaying(sound), 0);
    // A stopped sound adds nothing to the mix.
    EXPECT_TRUE(AllZero(Pull(2000)));

    // With false the play resumes, so output continues at frame 5000 of the file, while true below
    // starts again at frame 0.
    ASSERT_EQ(PlaySound(sound, kPlayLoop, false), 0);
    EXPECT_EQ(IsSoundPlaying(sound), 1);
    EXPECT_EQ(FirstMismatch(Pull(3000), 0, direct, 5000, 3000), -1) << "resume";

    StopSound(sound);
    ASSERT_EQ(PlaySound(sound, kPlayLoop, true), 0);
    EXPECT_EQ(FirstMismatch(Pull(3000), 0, direct, 0, 3000), -1) << "restart";
    DeleteSound(sound);
  }
}

TEST_F(AudioTest, ThreePlaysOverlapAndAFourthRestartsTheOldest) {
  // Amplitude 0.2 bounds each voice at 0.2 of full scale, since the signal's swell and sine sum
  // never exceed 1, so four summed voices stay within 0.8.
  std::string path = Make("crash.ogg", 1.0, 0.2);
  std::vector<int16_t> d = DecodeS16("sound/crash.ogg");
  const size_t frames = d.size() / 2;
  int sound = LoadSound(path.c_str(), 3);
  ASSERT_NE(sound, -1);

  PlaySound(sound, kPlayOnce, true);
  Pull(100);
  PlaySound(sound, kPlayOnce, true);
  Pull(100);
  PlaySound(sound, kPlayOnce, true);
  // Voices at 200, 100 and 0.
  std::vector<int16_t> three = Pull(100);
  PlaySound(sound, kPlayOnce, true);
  // The first voice starts over: 0, 200 and 100 (ignoring the play would leave 300, 200
  // and 100; restarting the newest 300, 200 and 0; a fourth voice would add a term). The
  // cut-off voice fades out over its first 64 frames.
  std::vector<int16_t> four = Pull(100);
  for (size_t i = 0; i < 200; ++i) {
    // d is interleaved, so d[400 + i] is the voice at frame 200, d[200 + i] at frame 100 and d[i]
    // at frame 0. i covers 200 samples, the 100 frames just pulled.
    ASSERT_NEAR(three[i], d[400 + i] + d[200 + i] + d[i], 3) << i;
    // The first 128 samples are the 64 fade frames, where the cut-off voice still adds to the mix.
    if (i >= 2 * 64) {
      ASSERT_NEAR(four[i], d[i] + d[400 + i] + d[200 + i], 3) << i;
    }
  }
  // No step where the fade begins: the first frame still carries most of the old voice.
  EXPECT_NEAR(four[0], d[0] + d[400] + d[200] + d[600], 60);

  // Pulling a whole file length lets every once-play run out.
  Pull(frames);
  EXPECT_EQ(IsSoundPlaying(sound), 0) << "a play once ends with the sound";
  EXPECT_TRUE(AllZero(Pull(500)));
}

TEST_F(AudioTest, VolumeIsMonotonicAndZeroIsExactSilence) {
  std::string path = Make("boost_full.ogg", 1.0);
  std::vector<int16_t> direct = DecodeS16("sound/boost_full.ogg");
  int sound = LoadSound(path.c_str(), 3);
  ASSERT_NE(sound, -1);
  double previous = -1;
  // Energy is the sum of |s| over 4,410 frames (0.1 s) and must grow with each step up in volume.
  // Volume 0 gives energy 0, which the step to 2 must beat.
  for (int volume : {0, 2, 63, 128, 255}) {
    SCOPED_TRACE(volume);
    ASSERT_EQ(SetSoundVolume(volume, sound), 0);
    ASSERT_EQ(PlaySound(sound, kPlayOnce, true), 0);
    std::vector<int16_t> out = Pull(4410);
    StopSound(sound);
    double energy = 0;
    for (int16_t s : out) energy += std::abs(s);
    if (volume == 0) {
      EXPECT_TRUE(AllZero(out));
      EXPECT_EQ(IsSoundPlaying(sound), 0);
    } else {
      EXPECT_GT(energy, previous);
    }
    if (volume == 255) {
      // At 255 the output matches the direct decode within 1, so full volume leaves the samples
      // unchanged.
      EXPECT_EQ(FirstMismatch(out, 0, direct, 0, 4410), -1);
    }
    previous = energy;
  }
  // A change reaches a sound that is already playing (the stage music fades this way).
  SetSoundVolume(255, sound);
  PlaySound(sound, kPlayLoop, true);
  Pull(1000);
  // Setting volume 0 during a play silences the output, yet the sound still counts as playing.
  SetSoundVolume(0, sound);
  EXPECT_TRUE(AllZero(Pull(1000)));
  EXPECT_EQ(IsSoundPlaying(sound), 1);
}

TEST_F(AudioTest, MissingFilesAndStaleHandlesDoNothing) {
  EXPECT_EQ(LoadSound("sound\\SE\\missing.ogg", 3), -1);
  EXPECT_EQ(LoadSound(nullptr, 3), -1);

  std::string path = Make("once.ogg", 0.5);
  int deleted = LoadSound(path.c_str(), 3);
  ASSERT_NE(deleted, -1);
  ASSERT_EQ(DeleteSound(deleted), 0);
  // The reload returns a handle different from the deleted one, so the stale handle cannot reach
  // the new sound.
  int reused = LoadSound(path.c_str(), 3);  // takes the freed slot
  ASSERT_NE(reused, -1);
  EXPECT_NE(reused, deleted);

  // The handles tried are negative, deleted, and two never issued. Every call rejects them with
  // -1, and IsSoundPlaying reports 0.
  for (int handle : {-1, deleted, 12345, 1 << 20}) {
    SCOPED_TRACE(handle);
    EXPECT_EQ(PlaySound(handle, kPlayLoop, true), -1);
    EXPECT_EQ(IsSoundPlaying(handle), 0);
    EXPECT_EQ(StopSound(handle), -1);
    EXPECT_EQ(SetSoundVolume(100, handle), -1);
    EXPECT_EQ(SetSoundLoopStart(100, handle), -1);
    EXPECT_EQ(DeleteSound(handle), -1);
  }
  // None of those calls started the reused sound, so it is idle and the mix is silent.
  EXPECT_EQ(IsSoundPlaying(reused), 0);
  EXPECT_TRUE(AllZero(Pull(1000)));
}

TEST_F(AudioTest, CorruptFilesAreRefusedAndDamagedAudioNeverHangsTheMixer) {
  Make("good.ogg", 2.0);
  const std::string good = ReadBytes("sound/good.ogg");
  // The file must reach past the 3000-byte cut and the 4500 offset used below.
  ASSERT_GT(good.size(), 8000u);
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Each of these is refused at load: an empty file, non-Ogg text, the capture pattern with no
  // valid page after it, a first page cut short, and headers with no audio.
  const Case refused[] = {
      {"empty", ""},
      {"text", "this is not an ogg file at all"},
      {"capture pattern only", "OggS" + std::string(200, '\x01')},
      {"cut in the first page", good.substr(0, 60)},
      {"headers without audio", good.substr(0, 3000)},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    WriteBytes("sound/bad.ogg", c.bytes);
    EXPECT_EQ(LoadSound("sound\\bad.ogg", 3), -1);
  }

  // Audio pages overwritten with noise: loading may succeed, playing must end normally.
  std::string damaged = good;
  uint32_t state = 7;
  // From byte 4500 on, every third byte is replaced by the high byte of a fixed-seed linear
  // congruential sequence, so the damage is the same on every run.
  for (size_t i = 4500; i < damaged.size(); i += 3) {
    state = state * 1103515245u + 12345u;
    damaged[i] = static_cast<char>(state >> 24);
  }
  // The second input is the good file cut in half.
  for (const std::string& bytes : {damaged, good.substr(0, good.size() / 2)}) {
    WriteBytes("sound/damaged.ogg", bytes);
    int sound = LoadSound("sound\\damaged.ogg", 3);
    // Either input may fail to load, and then there is nothing to play.
    if (sound == -1) continue;
    PlaySound(sound, kPlayLoop, true);
    // Three seconds of a two-second file: the loop must keep going and the once-play must end,
    // with Pull returning each time.
    Pull(3 * audio_test::kRate);
    StopSound(sound);
    PlaySound(sound, kPlayOnce, true);
    Pull(3 * audio_test::kRate);
    EXPECT_EQ(IsSoundPlaying(sound), 0);
    DeleteSound(sound);
  }
}

TEST_F(AudioTest, WithoutASoundDeviceOneLineSaysSoAndSoundsStillRun) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = before != nullptr ? before : "";
  // An unknown driver name makes SDL fail to open a device.
  setenv("SDL_AUDIODRIVER", "nonexistent", 1);
  testing::internal::CaptureStderr();
  AudioInit(true);
  std::string path = Make("silent.ogg", 0.5);
  int sound = LoadSound(path.c_str(), 3);  // waits for the device's thread
  const std::string said = testing::internal::GetCapturedStderr();
  // The variable is restored before any assertion runs, so a failing check cannot leave it set for
  // later tests.
  if (before != nullptr) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  EXPECT_EQ(said.rfind("ostrel: no sound device (", 0), 0u) << said;
  EXPECT_NE(said.find("); playing without sound\n"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  ASSERT_NE(sound, -1);
  ASSERT_EQ(PlaySound(sound, kPlayOnce, true), 0);
  // Without a device, Pull still mixes the sound, so the output is not silent.
  EXPECT_FALSE(AllZero(Pull(1000)));
}

}  // namespace
