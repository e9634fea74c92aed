// The sound back end behind platform.h's sound operations. The platform calls
// AudioInit from PlatformInit and AudioShutdown from PlatformEnd.
#pragma once

#include <cstddef>
#include <cstdint>

// withDevice true: the output device opens on a thread of its own, and every sound call
// waits for it. withDevice false: no audio device; sounds still load and play logically,
// and tests pull the mix with MixAudio.
bool AudioInit(bool withDevice);
void AudioShutdown();
// Holds the output device still (true) or lets it play on; the mixer's state is kept.
void AudioPause(bool paused);

// Mixes the next `frames` stereo frames (interleaved signed 16-bit, 44100 Hz) as the
// device callback would. For tests on a back end without a device.
void MixAudio(int16_t* out, size_t frames);

// The mix limiter's lowest gain since the last call (1: the mix never needed it). For tests
// and measurements.
float TakeLimiterLowestGain();
