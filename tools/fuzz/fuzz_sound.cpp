// An Ogg Vorbis file loaded and played through the mixer.
#include "fuzz_common.h"
#include "platform/audio_backend.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  FuzzWriteFile("fuzz.ogg", data, size);
  const int sound = LoadSound("fuzz.ogg", 3);
  if (sound != -1) {
    SetSoundLoopStart(10, sound);
    PlaySound(sound, kPlayLoop, true);
    int16_t out[2 * 2048];
    MixAudio(out, 2048);
    StopSound(sound);
    DeleteSound(sound);
  }
  return 0;
}
