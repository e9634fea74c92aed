// The few libvorbisfile calls the mixer makes, on stb_vorbis: the browser build decodes
// Ogg Vorbis with stb (a file read through stdio, packets handed out in the caller's
// chunk sizes, sample-exact seeks).
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/web/stb.h"

using ogg_int64_t = int64_t;

constexpr int OV_HOLE = -3;
constexpr int kOggChunkFrames = 1024;

struct vorbis_info {
  int channels = 0;
  long rate = 0;
};

struct ov_callbacks {
  size_t (*read)(void*, size_t, size_t, void*);
  int (*seek)(void*, ogg_int64_t, int);
  int (*close)(void*);
  long (*tell)(void*);
};

struct OggVorbis_File {
  stb_vorbis* v = nullptr;
  std::FILE* file = nullptr;
  int (*close)(void*) = nullptr;
  vorbis_info info;
  float buffer[2][kOggChunkFrames] = {};
  float* view[2] = {buffer[0], buffer[1]};
};

// Takes the file on success, as libvorbisfile does; on failure the caller keeps it.
inline int ov_open_callbacks(void* source, OggVorbis_File* vf, const char*, long,
                             ov_callbacks callbacks) {
  auto* file = static_cast<std::FILE*>(source);
  int error = 0;
  stb_vorbis* v = stb_vorbis_open_file(file, 0, &error, nullptr);
  if (v == nullptr) return -1;
  vf->v = v;
  vf->file = file;
  vf->close = callbacks.close;
  const stb_vorbis_info info = stb_vorbis_get_info(v);
  vf->info.channels = info.channels;
  vf->info.rate = static_cast<long>(info.sample_rate);
  return 0;
}

inline vorbis_info* ov_info(OggVorbis_File* vf, int) { return vf->v != nullptr ? &vf->info : nullptr; }

inline ogg_int64_t ov_pcm_total(OggVorbis_File* vf, int) {
  if (vf->v == nullptr) return -1;
  const unsigned int n = stb_vorbis_stream_length_in_samples(vf->v);
  return n == 0 ? -1 : static_cast<ogg_int64_t>(n);
}

inline long ov_read_float(OggVorbis_File* vf, float*** pcm, int frames, int*) {
  if (vf->v == nullptr) return -1;
  const int channels = vf->info.channels < 2 ? 1 : 2;  // the mixer plays the first two
  if (frames > kOggChunkFrames) frames = kOggChunkFrames;
  // Counts what a seek left of its packet too, which a packet-at-a-time read would drop.
  const int n = stb_vorbis_get_samples_float(vf->v, channels, vf->view, frames);
  *pcm = vf->view;
  return n;  // 0 at the end (stb reports a damaged tail the same way)
}

inline int ov_pcm_seek(OggVorbis_File* vf, ogg_int64_t frame) {
  if (vf->v == nullptr || frame < 0) return -1;
  return stb_vorbis_seek(vf->v, static_cast<unsigned int>(frame)) != 0 ? 0 : -1;
}

inline int ov_clear(OggVorbis_File* vf) {
  if (vf->v != nullptr) stb_vorbis_close(vf->v);
  if (vf->file != nullptr && vf->close != nullptr) vf->close(vf->file);
  vf->v = nullptr;
  vf->file = nullptr;
  return 0;
}
