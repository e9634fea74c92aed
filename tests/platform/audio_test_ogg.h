// Test helpers for the sound back end: writes small Ogg Vorbis files and decodes them
// directly, so the mixer's output can be compared with the file's own samples.
// The test binary links the decoder only; the encoder's one entry point is looked up at
// run time from libvorbisenc (installed with libvorbis).
#pragma once

#include <dlfcn.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace audio_test {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// A signal whose every sample differs from its neighbours: a few unrelated sines under a
// slow swell, so a misplaced read shows up as a mismatch.
inline std::vector<float> TestSignal(long frames, double amplitude) {
  std::vector<float> pcm(static_cast<size_t>(2 * frames));
  for (long i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / kRate;
    double swell = 0.6 + 0.4 * std::sin(2 * kPi * 0.37 * t);
    double l = std::sin(2 * kPi * 220 * t) + 0.5 * std::sin(2 * kPi * 331 * t + 1.0);
    double r = std::sin(2 * kPi * 277 * t) + 0.5 * std::sin(2 * kPi * 415 * t + 2.0);
    pcm[static_cast<size_t>(2 * i)] = static_cast<float>(amplitude * swell * l / 1.5);
    pcm[static_cast<size_t>(2 * i + 1)] = static_cast<float>(amplitude * swell * r / 1.5);
  }
  return pcm;
}

using EncodeInitVbr = int (*)(vorbis_info*, long, long, float);

inline EncodeInitVbr FindEncoder() {
  static void* library = dlopen("libvorbisenc.so.2", RTLD_NOW);
  if (library == nullptr) return nullptr;
  return reinterpret_cast<EncodeInitVbr>(dlsym(library, "vorbis_encode_init_vbr"));
}

// Encodes interleaved stereo at 44100 Hz into `path`. false when the encoder is missing.
inline bool WriteOgg(const std::string& path, const std::vector<float>& stereo) {
  EncodeInitVbr initVbr = FindEncoder();
  if (initVbr == nullptr) return false;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (initVbr(&vi, 2, kRate, 0.2f) != 0) return false;
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1234);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  auto put = [&](const ogg_page& page) {
    std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file);
    std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file);
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&os, &page) != 0) put(page);
  const long frames = static_cast<long>(stereo.size() / 2);
  long done = 0;
  bool eos = false;
  while (!eos) {
    long n = std::min<long>(1024, frames - done);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (long i = 0; i < n; ++i) {
        buffer[0][i] = stereo[static_cast<size_t>(2 * (done + i))];
        buffer[1][i] = stereo[static_cast<size_t>(2 * (done + i) + 1)];
      }
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      done += n;
    } else {
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page) != 0) {
          put(page);
          if (ogg_page_eos(&page) != 0) eos = true;
        }
      }
    }
    if (n <= 0 && !eos) {
      while (ogg_stream_flush(&os, &page) != 0) put(page);
      eos = true;
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return std::fclose(file) == 0;
}

inline int16_t ToS16(float x) {
  float v = x * 32768.0f;
  if (v >= 32767.0f) return 32767;
  if (v <= -32768.0f) return -32768;
  return static_cast<int16_t>(std::lrint(v));
}

// The file's samples as the mixer outputs them at full volume (interleaved S16).
inline std::vector<int16_t> DecodeS16(const std::string& path) {
  std::vector<int16_t> out;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return out;
  for (;;) {
    float** pcm = nullptr;
    int bitstream = 0;
    long n = ov_read_float(&vf, &pcm, 4096, &bitstream);
    if (n <= 0) break;
    for (long i = 0; i < n; ++i) {
      out.push_back(ToS16(pcm[0][i]));
      out.push_back(ToS16(pcm[1][i]));
    }
  }
  ov_clear(&vf);
  return out;
}

}  // namespace audio_test
