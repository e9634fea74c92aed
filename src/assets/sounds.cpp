/*
 * Loads and controls the game's music and sound effects through the global snd table of platform
 * sound handles. Two tables of pointers to members drive it: kEffects pairs each effect's handle
 * field with its file, for loading and for volume, and kStageMusics maps a stage-music number to
 * its field, file and loop start. The music volume is kept in program.musicVolume and applied when
 * a track loads or starts playing, while the effect volume is applied at once to every effect in
 * kEffects.
 */
#include "assets/sounds.h"

#include "platform/platform.h"
#include "shell/program_state.h"
#include "shell/settings.h"

SoundTables snd;

namespace {

constexpr int kLoadModeStream = 3;

struct EffectEntry {
  int SoundTables::*handle;
  const char* path;
};

// Loading order; SetEffectVolume walks it in the same order.
constexpr EffectEntry kEffects[kEffectCount] = {
    {&SoundTables::activate, "sound\\SE\\activate.ogg"},
    {&SoundTables::mycrash, "sound\\SE\\mycrash.ogg"},
    {&SoundTables::crash, "sound\\SE\\crash.ogg"},
    {&SoundTables::crash_big, "sound\\SE\\crash_big.ogg"},
    {&SoundTables::crash_boss, "sound\\SE\\crash_boss.ogg"},
    {&SoundTables::score_item, "sound\\SE\\score_item.ogg"},
    {&SoundTables::power_item, "sound\\SE\\power_item.ogg"},
    {&SoundTables::extend_item, "sound\\SE\\extend_item.ogg"},
    {&SoundTables::shot, "sound\\SE\\shot.ogg"},
    {&SoundTables::shot_bomb, "sound\\SE\\shot_bomb.ogg"},
    {&SoundTables::laser, "sound\\SE\\laser.ogg"},
    {&SoundTables::laser_bomb, "sound\\SE\\laser_bomb.ogg"},
    {&SoundTables::bomb_start, "sound\\SE\\bomb_start.ogg"},
    {&SoundTables::bomb, "sound\\SE\\bomb.ogg"},
    {&SoundTables::boost_full, "sound\\SE\\boost_full.ogg"},
    {&SoundTables::boost_start, "sound\\SE\\boost_start.ogg"},
    {&SoundTables::boss_shot, "sound\\SE\\boss_shot.ogg"},
    {&SoundTables::robe_sword, "sound\\SE\\robe_sword.ogg"},
    {&SoundTables::robe_shot, "sound\\SE\\robe_shot.ogg"},
    {&SoundTables::robe_laser, "sound\\SE\\robe_laser.ogg"},
    {&SoundTables::robe_openwing, "sound\\SE\\robe_openwing.ogg"},
    {&SoundTables::robe_opt, "sound\\SE\\robe_opt.ogg"},
};

struct StageMusicEntry {
  int SoundTables::*handle;
  const char* path;
  // Passed to SetSoundLoopStart when zero or more; -1 skips that call.
  int loopStartMs;  // -1: loops from the start
};

// Indexed by kMusicNuclearnexus - 1 .. kMusicVaduvera - 1.
constexpr StageMusicEntry kStageMusics[] = {
    {&SoundTables::bgm_nuclearnexus, "sound\\BGM_ogg\\nuclearnexus.ogg", -1},
    {&SoundTables::bgm_omnidirectional, "sound\\BGM_ogg\\Omnidirectional.ogg", 25263},
    {&SoundTables::bgm_guardian, "sound\\BGM_ogg\\Guardian.ogg", 52105},
    {&SoundTables::bgm_voruver, "sound\\BGM_ogg\\Voruver.ogg", -1},
    {&SoundTables::bgm_vaduvera, "sound\\BGM_ogg\\Vaduvera.ogg", 25030},
};
constexpr int kStageMusicCount = static_cast<int>(sizeof(kStageMusics) / sizeof(kStageMusics[0]));

// Checks the range kMusicNuclearnexus to kStageMusicCount, then indexes by which - 1: which 3
// gives kStageMusics[2], the Guardian entry, and any value above 5 gives nullptr.
const StageMusicEntry* StageMusic(int which) {
  if (which < kMusicNuclearnexus || which > kStageMusicCount) return nullptr;
  return &kStageMusics[which - 1];
}

}  // namespace

// Sets stream mode before loading both tracks; only the short SummerSpectrum track gets a loop
// start, and Deru-dazav gets no SetSoundLoopStart call.
void LoadStartupMusic() {
  SetSoundLoadMode(kLoadModeStream);
  snd.bgm_deru_dazav = LoadSound("sound\\BGM_ogg\\Deru-dazav.ogg", kSoundBuffers);
  snd.bgm_summerspectrum_short =
      LoadSound("sound\\BGM_ogg\\SummerSpectrum(short).ogg", kSoundBuffers);
  SetSoundLoopStart(25263, snd.bgm_summerspectrum_short);
}

void LoadSoundEffects() {
  for (const EffectEntry& effect : kEffects) {
    snd.*effect.handle = LoadSound(effect.path, kSoundBuffers);
  }
}

// Deletes any earlier handle first, so reloading a stage track keeps one handle per track. It then
// loads in stream mode, applies the stored music volume and sets the loop start when one is given.
// Returns the new handle, or -1 for an out-of-range which without touching snd.
int LoadStageMusic(int which) {
  const StageMusicEntry* music = StageMusic(which);
  if (music == nullptr) return -1;
  int& handle = snd.*music->handle;
  if (handle != -1) DeleteSound(handle);
  SetSoundLoadMode(kLoadModeStream);
  handle = LoadSound(music->path, kSoundBuffers);
  SetSoundVolume(program.musicVolume, handle);
  if (music->loopStartMs >= 0) SetSoundLoopStart(music->loopStartMs, handle);
  return handle;
}

// Returns the stored handle without loading anything; -1 when which is out of range.
int StageMusicHandle(int which) {
  const StageMusicEntry* music = StageMusic(which);
  return music == nullptr ? -1 : snd.*music->handle;
}

// Checks every stage track and stops only those currently playing; the startup music and the
// effects are left alone.
void StopStageMusics() {
  for (const StageMusicEntry& music : kStageMusics) {
    int handle = snd.*music.handle;
    if (IsSoundPlaying(handle) != 0) StopSound(handle);
  }
}

// Volume is reapplied on each play, so a change made through SetMusicVolume takes effect the next
// time a track starts.
void PlayMusic(int handle) {
  SetSoundVolume(program.musicVolume, handle);
  PlaySound(handle, kPlayLoop, true);
}

// Only stores the curved value; sounds already playing keep their volume until PlayMusic or
// LoadStageMusic applies it.
void SetMusicVolume(int setting) { program.musicVolume = VolumeCurve(setting); }

// Computes the curve once and sets that volume on every effect in kEffects right away; unlike
// music, nothing is stored for later loads.
void SetEffectVolume(int setting) {
  int volume = VolumeCurve(setting);
  for (const EffectEntry& effect : kEffects) SetSoundVolume(volume, snd.*effect.handle);
}
