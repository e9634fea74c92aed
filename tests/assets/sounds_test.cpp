/*
 * Checks the sound tables against a game folder built per test: which files start-up loads, that
 * the effect volume reaches every effect, how stage music loads and replaces its handle, and the
 * volume each music starts at. SetUp encodes one test sound and copies it under every effect and
 * music name. SetUp and TearDown both reset audio, tables and program state.
 */
#include "assets/sounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "menus/title_scene.h"
#include "platform/audio_backend.h"
#include "platform/audio_test_ogg.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "session/controller.h"
#include "session/world.h"
#include "shell/input.h"
#include "shell/program_state.h"
#include "support/headless_env.h"

namespace {

// Index i here and in kEffectMembers names the same effect, so the two lists must keep one order;
// each stem is also the file name under sound/SE.
const char* const kEffectStems[kEffectCount] = {
    "activate",   "mycrash",   "crash",      "crash_big",   "crash_boss", "score_item",
    "power_item", "extend_item", "shot",     "shot_bomb",   "laser",      "laser_bomb",
    "bomb_start", "bomb",      "boost_full", "boost_start", "boss_shot",  "robe_sword",
    "robe_shot",  "robe_laser", "robe_openwing", "robe_opt"};

// Pointers to members let a test read effect i from snd as snd.*kEffectMembers[i].
int SoundTables::*const kEffectMembers[kEffectCount] = {
    &SoundTables::activate,    &SoundTables::mycrash,     &SoundTables::crash,
    &SoundTables::crash_big,   &SoundTables::crash_boss,  &SoundTables::score_item,
    &SoundTables::power_item,  &SoundTables::extend_item, &SoundTables::shot,
    &SoundTables::shot_bomb,   &SoundTables::laser,       &SoundTables::laser_bomb,
    &SoundTables::bomb_start,  &SoundTables::bomb,        &SoundTables::boost_full,
    &SoundTables::boost_start, &SoundTables::boss_shot,   &SoundTables::robe_sword,
    &SoundTables::robe_shot,   &SoundTables::robe_laser,  &SoundTables::robe_openwing,
    &SoundTables::robe_opt};

// A game folder with every sound file the tables name, all holding one short test sound.
class SoundTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    AudioInit(false);
    snd = SoundTables{};
    program.Reset();
    if (audio_test::FindEncoder() == nullptr) GTEST_SKIP() << "libvorbisenc is not installed";
    std::filesystem::create_directories("sound/SE");
    std::filesystem::create_directories("sound/BGM_ogg");
    ASSERT_TRUE(audio_test::WriteOgg("sound/SE/activate.ogg", audio_test::TestSignal(22050, 0.5)));
    for (const char* stem : kEffectStems) {
      if (std::string(stem) == "activate") continue;
      std::filesystem::copy_file("sound/SE/activate.ogg", std::string("sound/SE/") + stem + ".ogg");
    }
    for (const char* music : {"Deru-dazav", "SummerSpectrum(short)", "nuclearnexus", "Guardian",
                              "Omnidirectional", "Voruver", "Vaduvera"}) {
      std::filesystem::copy_file("sound/SE/activate.ogg",
                                 std::string("sound/BGM_ogg/") + music + ".ogg");
    }
  }
  void TearDown() override {
    AudioInit(false);
    snd = SoundTables{};
    program.Reset();
  }

  static bool Silent(size_t frames) {
    std::vector<int16_t> out(2 * frames);
    // The buffer holds two samples per frame; a single nonzero sample among them means something
    // was heard.
    MixAudio(out.data(), frames);
    for (int16_t s : out) {
      if (s != 0) return false;
    }
    return true;
  }

  TempWorkDir dir_;
};

TEST_F(SoundTablesTest, StartUpLoadsBothMusicsAndEveryEffectAMissingFileStaysInvalid) {
  // Only the laser file is missing, so only snd.laser should stay -1 while start-up goes on
  // loading the rest.
  std::filesystem::remove("sound/SE/laser.ogg");
  LoadStartupMusic();
  LoadSoundEffects();
  EXPECT_NE(snd.bgm_deru_dazav, -1);
  EXPECT_NE(snd.bgm_summerspectrum_short, -1);
  EXPECT_EQ(snd.bgm_guardian, -1) << "stage musics wait for the session";
  // Collects every handle seen so far, to check that each effect got its own handle, distinct from
  // the two musics.
  std::vector<int> seen = {snd.bgm_deru_dazav, snd.bgm_summerspectrum_short};
  for (int i = 0; i < kEffectCount; ++i) {
    SCOPED_TRACE(kEffectStems[i]);
    int handle = snd.*kEffectMembers[i];
    if (std::string(kEffectStems[i]) == "laser") {
      EXPECT_EQ(handle, -1);
      EXPECT_EQ(PlaySound(handle, kPlayOnce, true), -1);
      continue;
    }
    EXPECT_NE(handle, -1);
    for (int other : seen) EXPECT_NE(handle, other);
    seen.push_back(handle);
  }
}

TEST_F(SoundTablesTest, EffectVolumeSettingReachesEveryEffect) {
  LoadSoundEffects();
  struct Case {
    int setting;
    bool silent;
  };
  // Setting 0 maps to volume 0 and must be silent. Setting 5 maps to 2 through VolumeCurve's
  // special case rather than 25*255/10000 = 0, so it must still be heard. Setting 100 maps to 255.
  for (const Case& c : {Case{0, true}, Case{5, false}, Case{100, false}}) {
    SCOPED_TRACE(c.setting);
    SetEffectVolume(c.setting);
    for (int i = 0; i < kEffectCount; ++i) {
      int handle = snd.*kEffectMembers[i];
      PlaySound(handle, kPlayOnce, true);
      EXPECT_EQ(Silent(200), c.silent) << kEffectStems[i];
      // Stopped before the next effect, so each effect's silence check hears only that effect.
      StopSound(handle);
    }
  }
}

TEST_F(SoundTablesTest, StageMusicLoadsAtTheMusicVolumeAndReplacesItsOldHandle) {
  // Both kMusicNone and one past the last music are rejected with -1.
  EXPECT_EQ(LoadStageMusic(kMusicNone), -1);
  EXPECT_EQ(LoadStageMusic(kMusicVaduvera + 1), -1);

  SetMusicVolume(0);
  int first = LoadStageMusic(kMusicGuardian);
  ASSERT_NE(first, -1);
  EXPECT_EQ(snd.bgm_guardian, first);
  EXPECT_EQ(StageMusicHandle(kMusicGuardian), first);
  PlaySound(first, kPlayLoop, true);
  // Music setting 0 gives a VolumeCurve of 0, so even a playing loop mixes to nothing.
  EXPECT_TRUE(Silent(500)) << "volume 0 from the music setting";

  SetMusicVolume(100);
  int second = LoadStageMusic(kMusicGuardian);
  ASSERT_NE(second, -1);
  EXPECT_EQ(snd.bgm_guardian, second);
  EXPECT_EQ(IsSoundPlaying(first), 0);
  // Loading the same music again frees the first handle, which then neither plays nor accepts
  // being played.
  EXPECT_EQ(PlaySound(first, kPlayLoop, true), -1) << "the old handle was released";

  LoadStartupMusic();
  PlaySound(second, kPlayLoop, true);
  PlaySound(snd.bgm_deru_dazav, kPlayLoop, true);
  EXPECT_FALSE(Silent(500));
  StopStageMusics();
  EXPECT_EQ(IsSoundPlaying(second), 0);
  EXPECT_EQ(IsSoundPlaying(snd.bgm_deru_dazav), 1) << "the title music is not a stage music";

  std::filesystem::remove("sound/BGM_ogg/Vaduvera.ogg");
  // A missing stage-music file gives -1 and leaves its table entry at -1.
  EXPECT_EQ(LoadStageMusic(kMusicVaduvera), -1);
  EXPECT_EQ(snd.bgm_vaduvera, -1);
}

// Every music plays at the music volume from its first note: the title music on a first
// run (no settings file) as on every later one, and the ending music whatever the setting.
TEST_F(SoundTablesTest, EveryMusicStartsAtTheMusicVolume) {
  struct Case {
    bool ending;  // else the title music
    int setting;  // the settings file's music byte; -1: no settings file
    int volume;
  };
  // Volumes follow VolumeCurve: with no file the setting is 50, and 50*50*255/10000 = 63; 100
  // gives 255; 20 gives 400*255/10000 = 10 after integer division.
  const Case cases[] = {{false, -1, 63}, {false, 0, 0},  {false, 100, 255},
                        {true, -1, 63},  {true, 0, 0},   {true, 20, 10}};
  LoadStartupMusic();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.ending ? "ending" : "title") << " setting " << c.setting);
    StopSound(snd.bgm_deru_dazav);
    StopSound(snd.bgm_summerspectrum_short);
    std::filesystem::remove("qmk.txt");
    // The file's bytes are the window mode 'w', five pad letters, the music setting and an effect
    // setting of 50, in the order ApplySettings reads them.
    if (c.setting >= 0) WriteBytes("qmk.txt", std::string("wabcys") + char(c.setting) + char(50));
    ResetKeyConfiguration();
    scTitle title;
    title.init();
    title.start();
    int music = snd.bgm_deru_dazav;
    if (c.ending) {
      StopSound(snd.bgm_deru_dazav);  // a game starts
      // Puts the session at a finished tally heading for ending 1, so one controller step with
      // Shot pressed moves it on to the ending and its music.
      world.Reset();
      world.session.gameMode = kModeTally;
      world.session.tallyStarted = 1;
      world.session.tallyDone = 1;
      world.session.endingIndex = 1;
      headless::ReleaseAllKeys();
      PollInput();
      headless::SetKey(0x2C, true);  // Shot closes the tally, on to the ending
      PollInput();
      RunController();
      headless::ReleaseAllKeys();
      ASSERT_EQ(world.session.gameMode, kModeEnding);
      music = snd.bgm_summerspectrum_short;
    }
    EXPECT_EQ(IsSoundPlaying(music), 1);
    EXPECT_EQ(headless::SoundVolume(music), c.volume);
  }
  world.Reset();
}

}  // namespace
