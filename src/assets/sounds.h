// Music and sound-effect handles, their loading and the two volume controls.
// Every handle is a platform sound handle, -1 when not loaded (playing, stopping or
// querying -1 does nothing).
#pragma once

struct SoundTables {
  // Effects (sound/SE/<stem>.ogg), in loading order.
  int activate = -1;
  int mycrash = -1;
  int crash = -1;
  int crash_big = -1;
  int crash_boss = -1;
  int score_item = -1;
  int power_item = -1;
  int extend_item = -1;
  int shot = -1;
  int shot_bomb = -1;
  int laser = -1;
  int laser_bomb = -1;
  int bomb_start = -1;
  int bomb = -1;
  int boost_full = -1;
  int boost_start = -1;
  int boss_shot = -1;
  int robe_sword = -1;
  int robe_shot = -1;
  int robe_laser = -1;
  int robe_openwing = -1;
  int robe_opt = -1;

  // Musics (sound/BGM_ogg/). The first two load at start-up; the stage musics stay -1
  // until LoadStageMusic loads them.
  int bgm_deru_dazav = -1;
  int bgm_summerspectrum_short = -1;
  int bgm_nuclearnexus = -1;
  int bgm_guardian = -1;
  int bgm_omnidirectional = -1;
  int bgm_voruver = -1;
  int bgm_vaduvera = -1;
};

extern SoundTables snd;

constexpr int kEffectCount = 22;
constexpr int kSoundBuffers = 3;  // overlapping plays of one sound

// Stage musics, numbered as the session's "paused music" value.
constexpr int kMusicNone = 0;
constexpr int kMusicNuclearnexus = 1;     // stages 1 and 2, first boss
constexpr int kMusicOmnidirectional = 2;  // stage 3 (loop start 25263 ms)
constexpr int kMusicGuardian = 3;         // second boss (loop start 52105 ms)
constexpr int kMusicVoruver = 4;          // third boss
constexpr int kMusicVaduvera = 5;         // extra boss (loop start 25030 ms)

// Title music "Deru-dazav.ogg" and ending music "SummerSpectrum(short).ogg" (loop start
// 25263 ms), load mode 3.
void LoadStartupMusic();
// The 22 effects, 3 buffers each, in table order.
void LoadSoundEffects();

// Loads stage music `which` (kMusicNuclearnexus..kMusicVaduvera) with load mode 3 and
// 3 buffers, sets its volume to program.musicVolume and its loop start, stores the handle
// in its snd member and returns it (-1 for a missing file or an unknown number). A handle
// the member held before is deleted first, so reloading never leaks. Does not play it.
int LoadStageMusic(int which);
// The handle of stage music `which` (-1 when not loaded or unknown).
int StageMusicHandle(int which);
// Stops every stage music that plays (the title and ending musics are left alone).
void StopStageMusics();
// Plays a music looped from its start at program.musicVolume: every music start goes
// through here, so none plays at a volume the player did not choose.
void PlayMusic(int handle);

// program.musicVolume := VolumeCurve(setting). Playing musics are not touched.
void SetMusicVolume(int setting);
// Every effect's volume := VolumeCurve(setting), in table order.
void SetEffectVolume(int setting);
