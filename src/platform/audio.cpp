// The sound back end: one software mixer fed by one SDL audio callback (or by MixAudio
// when there is no device). Short sounds are decoded whole at load; long ones (music)
// are streamed with libvorbisfile inside the mixer and looped with ov_pcm_seek, so a
// loop lands on its exact sample. Voices are summed in floating point and limited softly
// (audio_limiter.h) on the way to 16 bits, so a loud moment never saturates.
#ifdef OSTREL_WEB
#include <emscripten.h>

#include "platform/web/vorbis_file.h"
#else
#include <SDL.h>
#include <dlfcn.h>
#include <vorbis/vorbisfile.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio_backend.h"
#include "platform/audio_limiter.h"
#include "platform/headless.h"
#include "platform/platform.h"
#ifndef OSTREL_WEB
#include "platform/platform_internal.h"
#endif

namespace {

constexpr int kOutputRate = 44100;
constexpr int kMaxVoices = 8;
// Longer sounds (music) are streamed instead of decoded whole; effects are far shorter.
constexpr int64_t kDecodeWholeFrames = int64_t{kOutputRate} * 10;
constexpr int kStreamChunkFrames = 1024;
constexpr int kMixChunkFrames = 512;
constexpr uint64_t kOne = uint64_t{1} << 32;  // one source frame in the 32.32 position
// A voice cut off by a new play fades out over this many frames instead of clicking.
constexpr int kReleaseFrames = 64;

struct Voice {
  bool active = false;   // holds a position: playing, or stopped part-way
  bool playing = false;
  bool loop = false;
  bool primed = false;   // cur/nxt hold the first frames
  bool hasNext = false;
  bool ending = false;   // the last frame went out
  uint64_t order = 0;    // start order, so a full set restarts its oldest voice
  uint64_t frac = 0;     // position between cur and nxt, 32.32
  float cur[2] = {0, 0};
  float nxt[2] = {0, 0};
  int64_t pos = 0;       // decoded sounds: next source frame to fetch
};

struct Stream {
  OggVorbis_File vf{};
  float buf[kStreamChunkFrames * 2] = {};
  int len = 0;
  int at = 0;
};

struct Sound {
  bool streamed = false;
  long rate = kOutputRate;
  uint64_t step = kOne;           // source frames per output frame, 32.32
  std::vector<float> pcm;         // decoded: interleaved stereo
  int64_t frames = 0;             // decoded: frame count
  std::unique_ptr<Stream> stream; // streamed
  int64_t loopStart = 0;          // source frame a loop returns to
  int volume = 255;
  int voiceCount = 1;
  Voice voices[kMaxVoices];
  Voice release;        // decoded sounds: the voice a restart cut off, fading out
  int releaseLeft = 0;  // frames of that fade still to go

  ~Sound() {
    if (stream) ov_clear(&stream->vf);
  }
};

struct Slot {
  std::unique_ptr<Sound> sound;
  int generation = 1;
};

// Handles carry the slot's generation so a handle of a deleted sound stays invalid
// after its slot is reused.
constexpr int kSlotBits = 16;
constexpr int kSlotMask = (1 << kSlotBits) - 1;
constexpr int kMaxGeneration = 0x7FFF;

struct Mixer {
  std::vector<Slot> slots;
  uint64_t playCounter = 0;
#ifdef OSTREL_WEB
  bool device = false;  // the page's audio output pulls the mix
#else
  SDL_AudioDeviceID device = 0;
  bool sdlAudio = false;  // the SDL audio subsystem was started here
#endif
  int loadMode = 0;
  SoftLimiter limiter;
};

Mixer mixer;

// Opening the output device can take a tenth of a second (longer where there is none to
// find), so it happens on this thread while start-up shows its loading picture; anything
// that touches the mixer waits for it first.
#ifdef OSTREL_WEB
// One thread: the page's audio callback never runs in the middle of the game's code.
struct Lock {
  Lock() {}
  ~Lock() {}
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
};
#else
std::thread deviceOpener;

void WaitForDevice() {
  if (deviceOpener.joinable()) deviceOpener.join();
}

struct Lock {
  Lock() {
    WaitForDevice();
    if (mixer.device != 0) SDL_LockAudioDevice(mixer.device);
  }
  ~Lock() {
    if (mixer.device != 0) SDL_UnlockAudioDevice(mixer.device);
  }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
};
#endif

Sound* Find(int handle) {
  if (handle < 0) return nullptr;
  size_t index = static_cast<size_t>(handle & kSlotMask);
  int generation = handle >> kSlotBits;
  if (index >= mixer.slots.size()) return nullptr;
  Slot& slot = mixer.slots[index];
  if (!slot.sound || slot.generation != generation) return nullptr;
  return slot.sound.get();
}

// ---------------------------------------------------------------- reading Ogg files

size_t ReadCallback(void* ptr, size_t size, size_t count, void* source) {
  return std::fread(ptr, size, count, static_cast<std::FILE*>(source));
}
int SeekCallback(void* source, ogg_int64_t offset, int whence) {
  return std::fseek(static_cast<std::FILE*>(source), static_cast<long>(offset), whence);
}
int CloseCallback(void* source) { return std::fclose(static_cast<std::FILE*>(source)); }
long TellCallback(void* source) { return std::ftell(static_cast<std::FILE*>(source)); }

const ov_callbacks kFileCallbacks = {ReadCallback, SeekCallback, CloseCallback, TellCallback};

// Opens the file into vf; on success vf owns the file.
bool OpenOgg(const char* path, OggVorbis_File* vf) {
  std::FILE* file = std::fopen(DataPath(path).c_str(), "rb");
  if (file == nullptr) return false;
  if (ov_open_callbacks(file, vf, nullptr, 0, kFileCallbacks) != 0) {
    std::fclose(file);
    return false;
  }
  return true;
}

// Reads the next packet of stereo frames into dst (capacity kStreamChunkFrames); the
// count, 0 at the end, or -1 on a damaged stream.
int ReadStereo(OggVorbis_File* vf, float* dst) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    float** pcm = nullptr;
    int bitstream = 0;
    long n = ov_read_float(vf, &pcm, kStreamChunkFrames, &bitstream);
    if (n == OV_HOLE) continue;  // a gap in the data: skip it
    if (n < 0) return -1;
    if (n == 0) return 0;
    vorbis_info* info = ov_info(vf, -1);
    int channels = info != nullptr ? info->channels : 1;
    if (channels < 1) return -1;
    const float* left = pcm[0];
    const float* right = channels >= 2 ? pcm[1] : pcm[0];
    for (long i = 0; i < n; ++i) {
      dst[2 * i] = left[i];
      dst[2 * i + 1] = right[i];
    }
    return static_cast<int>(n);
  }
  return -1;
}

bool Decode(OggVorbis_File* vf, Sound* sound, int64_t expected) {
  sound->pcm.reserve(static_cast<size_t>(std::max<int64_t>(expected, 0) * 2));
  float chunk[kStreamChunkFrames * 2];
  for (;;) {
    int n = ReadStereo(vf, chunk);
    if (n <= 0) break;  // a damaged tail keeps what came before it
    sound->pcm.insert(sound->pcm.end(), chunk, chunk + 2 * n);
    if (static_cast<int64_t>(sound->pcm.size() / 2) >= kDecodeWholeFrames * 2) break;
  }
  sound->frames = static_cast<int64_t>(sound->pcm.size() / 2);
  return sound->frames > 0;
}

// ---------------------------------------------------------------- voices

// The next source frame of a voice, or false at the end of a one-shot play.
bool PullDecoded(Sound& sound, Voice& voice, float out[2]) {
  if (voice.pos >= sound.frames) {
    if (!voice.loop || sound.frames == 0) return false;
    voice.pos = sound.loopStart < sound.frames ? sound.loopStart : 0;
  }
  out[0] = sound.pcm[static_cast<size_t>(2 * voice.pos)];
  out[1] = sound.pcm[static_cast<size_t>(2 * voice.pos + 1)];
  ++voice.pos;
  return true;
}

bool RefillStream(Sound& sound, const Voice& voice) {
  Stream& s = *sound.stream;
  s.at = 0;
  s.len = 0;
  int n = ReadStereo(&s.vf, s.buf);
  if (n > 0) {
    s.len = n;
    return true;
  }
  if (!voice.loop) return false;
  // End of the file (or a damaged part): back to the loop start, or to the start when the
  // loop start yields nothing; give up when neither does, so a broken file cannot spin
  // the mixer.
  for (int64_t target : {sound.loopStart, int64_t{0}}) {
    if (ov_pcm_seek(&s.vf, target) != 0) continue;
    n = ReadStereo(&s.vf, s.buf);
    if (n > 0) {
      s.len = n;
      return true;
    }
  }
  return false;
}

bool PullStreamed(Sound& sound, Voice& voice, float out[2]) {
  Stream& s = *sound.stream;
  if (s.at >= s.len && !RefillStream(sound, voice)) return false;
  out[0] = s.buf[2 * s.at];
  out[1] = s.buf[2 * s.at + 1];
  ++s.at;
  return true;
}

bool Pull(Sound& sound, Voice& voice, float out[2]) {
  return sound.streamed ? PullStreamed(sound, voice, out) : PullDecoded(sound, voice, out);
}

// One output frame; false when the voice has ended. Linear interpolation between source
// frames; at the output rate the position never has a fraction, so samples pass exactly.
bool NextFrame(Sound& sound, Voice& voice, float out[2]) {
  if (voice.ending) return false;
  if (!voice.primed) {
    if (!Pull(sound, voice, voice.cur)) return false;
    voice.hasNext = Pull(sound, voice, voice.nxt);
    voice.frac = 0;
    voice.primed = true;
  }
  if (voice.frac == 0 || !voice.hasNext) {
    out[0] = voice.cur[0];
    out[1] = voice.cur[1];
  } else {
    float t = static_cast<float>(static_cast<double>(voice.frac) / static_cast<double>(kOne));
    out[0] = voice.cur[0] + (voice.nxt[0] - voice.cur[0]) * t;
    out[1] = voice.cur[1] + (voice.nxt[1] - voice.cur[1]) * t;
  }
  voice.frac += sound.step;
  while (voice.frac >= kOne) {
    voice.frac -= kOne;
    if (!voice.hasNext) {
      voice.ending = true;
      return true;
    }
    voice.cur[0] = voice.nxt[0];
    voice.cur[1] = voice.nxt[1];
    voice.hasNext = Pull(sound, voice, voice.nxt);
  }
  return true;
}

void ResetVoice(Voice& voice) {
  voice.active = false;
  voice.playing = false;
  voice.primed = false;
  voice.hasNext = false;
  voice.ending = false;
  voice.frac = 0;
  voice.pos = 0;
}

bool RewindStream(Sound& sound) {
  Stream& s = *sound.stream;
  s.at = 0;
  s.len = 0;
  return ov_pcm_seek(&s.vf, 0) == 0;
}

void StopVoice(Sound& sound, Voice& voice) {
  ResetVoice(voice);
  if (sound.streamed) {
    sound.stream->at = 0;
    sound.stream->len = 0;
  }
}

// ---------------------------------------------------------------- mixing

void MixSound(Sound& sound, float* acc, size_t frames) {
  float gain = static_cast<float>(sound.volume) / 255.0f;
  for (int v = 0; v < sound.voiceCount; ++v) {
    Voice& voice = sound.voices[v];
    if (!voice.playing) continue;
    for (size_t i = 0; i < frames; ++i) {
      float frame[2];
      if (!NextFrame(sound, voice, frame)) {
        StopVoice(sound, voice);
        break;
      }
      if (gain > 0.0f) {
        acc[2 * i] += frame[0] * gain;
        acc[2 * i + 1] += frame[1] * gain;
      }
    }
  }
  for (size_t i = 0; i < frames && sound.releaseLeft > 0; ++i) {
    float frame[2];
    if (!NextFrame(sound, sound.release, frame)) {
      sound.releaseLeft = 0;
      break;
    }
    float fade = gain * static_cast<float>(sound.releaseLeft) / static_cast<float>(kReleaseFrames + 1);
    acc[2 * i] += frame[0] * fade;
    acc[2 * i + 1] += frame[1] * fade;
    --sound.releaseLeft;
  }
}

void MixLocked(int16_t* out, size_t frames) {
  float acc[kMixChunkFrames * 2];
  while (frames > 0) {
    size_t n = std::min<size_t>(frames, kMixChunkFrames);
    std::fill(acc, acc + 2 * n, 0.0f);
    for (Slot& slot : mixer.slots) {
      if (slot.sound) MixSound(*slot.sound, acc, n);
    }
    mixer.limiter.Run(acc, out, n);
    out += 2 * n;
    frames -= n;
  }
}

#ifndef OSTREL_WEB
void AudioCallback(void*, Uint8* stream, int bytes) {
  // SDL holds the device lock while it calls us.
  MixLocked(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / 4);
}
#endif

int AddSound(std::unique_ptr<Sound> sound) {
  Lock lock;
  size_t index = 0;
  while (index < mixer.slots.size() && mixer.slots[index].sound) ++index;
  if (index > static_cast<size_t>(kSlotMask)) return -1;
  if (index == mixer.slots.size()) mixer.slots.emplace_back();
  Slot& slot = mixer.slots[index];
  slot.sound = std::move(sound);
  return (slot.generation << kSlotBits) | static_cast<int>(index);
}

// Every handle stops being valid; the limiter starts afresh.
void ForgetAllSounds() {
  for (Slot& slot : mixer.slots) {
    if (slot.sound) {
      slot.sound.reset();
      slot.generation = slot.generation >= kMaxGeneration ? 1 : slot.generation + 1;
    }
  }
  mixer.playCounter = 0;
  mixer.limiter.Reset();
}

}  // namespace

// ---------------------------------------------------------------- back end

#ifdef OSTREL_WEB

namespace {
int16_t pageBuffer[4096 * 2];
}

// The page's audio output asks for the next `frames` stereo frames (at most 4096) and reads
// them from the returned buffer.
extern "C" EMSCRIPTEN_KEEPALIVE int16_t* ostrel_mix(int frames) {
  const size_t n = static_cast<size_t>(std::clamp(frames, 0, 4096));
  if (mixer.device) MixLocked(pageBuffer, n);
  return pageBuffer;
}

EM_JS(void, ostrel_audio_pause, (int paused), { Module.ostrelAudioPause(paused); });

bool AudioInit(bool withDevice) {
  AudioShutdown();
  mixer.device = withDevice;
  return true;
}

void AudioShutdown() {
  mixer.device = false;
  ForgetAllSounds();
}

void AudioPause(bool paused) { ostrel_audio_pause(paused ? 1 : 0); }

#else

namespace {

// ALSA prints a screenful of configuration errors when there is no sound card; the one line
// NoDevice prints says what matters. SDL loads the same library later and finds the
// handler set.
void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);  // kept open for the handler
  if (alsa == nullptr) return;
  using SetHandler = int (*)(void (*)(const char*, int, const char*, int, const char*, ...));
  auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set != nullptr) set(QuietAlsaError);
}

void NoDevice() {
  std::fprintf(stderr, "ostrel: no sound device (%s); playing without sound\n", SDL_GetError());
}

void OpenDevice() {
  SilenceAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    NoDevice();
    return;
  }
  mixer.sdlAudio = true;
  SDL_AudioSpec want{};
  want.freq = kOutputRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = AudioCallback;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device wants.
  mixer.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (mixer.device == 0) {
    // Play on silently: the mixer state still runs, MixAudio can still pull it.
    NoDevice();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixer.sdlAudio = false;
    return;
  }
  SDL_PauseAudioDevice(mixer.device, 0);
}

}  // namespace

bool AudioInit(bool withDevice) {
  AudioShutdown();
  if (withDevice) {
    deviceOpener = std::thread([] {
      OpenDevice();
      SDL_TLSCleanup();  // not an SDL thread: SDL would not free its error text here
    });
  }
  return true;
}

void AudioShutdown() {
  WaitForDevice();
  if (mixer.device != 0) {
    SDL_CloseAudioDevice(mixer.device);
    mixer.device = 0;
  }
  if (mixer.sdlAudio) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixer.sdlAudio = false;
  }
  ForgetAllSounds();
}

void AudioPause(bool paused) {
  WaitForDevice();
  if (mixer.device != 0) SDL_PauseAudioDevice(mixer.device, paused ? 1 : 0);
}

#endif  // OSTREL_WEB

void MixAudio(int16_t* out, size_t frames) {
  Lock lock;
  MixLocked(out, frames);
}

float TakeLimiterLowestGain() {
  Lock lock;
  return mixer.limiter.TakeLowestGain();
}

// ---------------------------------------------------------------- sound operations

void SetSoundLoadMode(int mode) { mixer.loadMode = mode; }

int LoadSound(const char* path, int buffers) {
  if (path == nullptr) return -1;
#ifndef OSTREL_WEB
  plat::ServiceImageBatch();  // pictures decoded meanwhile become textures between sounds
#endif
  auto sound = std::make_unique<Sound>();
  auto stream = std::make_unique<Stream>();
  if (!OpenOgg(path, &stream->vf)) return -1;
  vorbis_info* info = ov_info(&stream->vf, -1);
  if (info == nullptr || info->channels < 1 || info->rate < 1000 || info->rate > 384000) {
    ov_clear(&stream->vf);
    return -1;
  }
  sound->rate = info->rate;
  sound->step = (static_cast<uint64_t>(info->rate) << 32) / kOutputRate;
  int64_t total = ov_pcm_total(&stream->vf, -1);
  if (total >= 0 && total <= kDecodeWholeFrames) {
    bool ok = Decode(&stream->vf, sound.get(), total);
    ov_clear(&stream->vf);
    if (!ok) return -1;
  } else {
    // Check that the first packet decodes, then rewind.
    int n = ReadStereo(&stream->vf, stream->buf);
    if (n <= 0 || ov_pcm_seek(&stream->vf, 0) != 0) {
      ov_clear(&stream->vf);
      return -1;
    }
    sound->streamed = true;
    sound->stream = std::move(stream);
    buffers = 1;  // one decoder, one position
  }
  sound->voiceCount = std::clamp(buffers, 1, kMaxVoices);
  return AddSound(std::move(sound));
}

int DeleteSound(int handle) {
  std::unique_ptr<Sound> removed;
  {
    Lock lock;
    if (Find(handle) == nullptr) return -1;
    Slot& slot = mixer.slots[static_cast<size_t>(handle & kSlotMask)];
    removed = std::move(slot.sound);
    slot.generation = slot.generation >= kMaxGeneration ? 1 : slot.generation + 1;
  }
  return 0;  // freed here, outside the lock
}

int PlaySound(int handle, int type, bool fromStart) {
  Lock lock;
  Sound* sound = Find(handle);
  if (sound == nullptr) return -1;
  bool loop = type == kPlayLoop;
  Voice* voice = nullptr;
  if (!fromStart) {
    // Resume a voice stopped part-way, or leave a playing one alone.
    for (int v = 0; v < sound->voiceCount && voice == nullptr; ++v) {
      Voice& candidate = sound->voices[v];
      if (candidate.playing) {
        candidate.loop = loop;
        return 0;
      }
      if (candidate.active) voice = &candidate;
    }
    if (voice != nullptr) {
      voice->playing = true;
      voice->loop = loop;
      return 0;
    }
  }
  // A new play: a free voice, or else the oldest one starts over.
  for (int v = 0; v < sound->voiceCount; ++v) {
    Voice& candidate = sound->voices[v];
    if (!candidate.playing) {
      voice = &candidate;
      break;
    }
    if (voice == nullptr || candidate.order < voice->order) voice = &candidate;
  }
  if (voice->playing && !sound->streamed) {
    sound->release = *voice;
    sound->releaseLeft = kReleaseFrames;
  }
  ResetVoice(*voice);
  if (sound->streamed && !RewindStream(*sound)) return -1;
  voice->active = true;
  voice->playing = true;
  voice->loop = loop;
  voice->order = ++mixer.playCounter;
  return 0;
}

int StopSound(int handle) {
  Lock lock;
  Sound* sound = Find(handle);
  if (sound == nullptr) return -1;
  // Voices keep their position so a later PlaySound(.., false) resumes them.
  for (int v = 0; v < sound->voiceCount; ++v) sound->voices[v].playing = false;
  sound->releaseLeft = 0;
  return 0;
}

int IsSoundPlaying(int handle) {
  Lock lock;
  Sound* sound = Find(handle);
  if (sound == nullptr) return 0;
  for (int v = 0; v < sound->voiceCount; ++v) {
    if (sound->voices[v].playing) return 1;
  }
  return 0;
}

int SetSoundVolume(int volume, int handle) {
  Lock lock;
  Sound* sound = Find(handle);
  if (sound == nullptr) return -1;
  sound->volume = std::clamp(volume, 0, 255);
  return 0;
}

int headless::SoundVolume(int handle) {
  Lock lock;
  Sound* sound = Find(handle);
  return sound == nullptr ? -1 : sound->volume;
}

int SetSoundLoopStart(int milliseconds, int handle) {
  Lock lock;
  Sound* sound = Find(handle);
  if (sound == nullptr) return -1;
  double frame = std::round(static_cast<double>(std::max(milliseconds, 0)) *
                            static_cast<double>(sound->rate) / 1000.0);
  sound->loopStart = static_cast<int64_t>(frame);
  return 0;
}
