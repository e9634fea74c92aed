/*
 * Encodes interleaved stereo floats as Ogg Vorbis in memory, then writes the bytes atomically.
 * EncodeOgg sets up the Vorbis encoder and an Ogg stream, puts the three header packets on their
 * own pages, then feeds audio in 1024-frame chunks and drains blocks into packets and pages until
 * an end-of-stream page comes out. WriteAtomic writes to a ".part" file beside the target and
 * renames it over the target only after a complete write.
 */
#include "ogg_out.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "sample_rate.h"

namespace gen {
namespace {

// Copies the page's header bytes, then its body, into one continuous byte stream.
void Append(std::vector<unsigned char>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<unsigned char> EncodeOgg(const std::vector<float>& stereo, float quality, int serial,
                                     long long loopStart) {
  std::vector<unsigned char> out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  // A failed VBR setup returns an empty vector, so callers get no bytes rather than a partial
  // stream.
  if (vorbis_encode_init_vbr(&vi, 2, kSampleRate, quality) != 0) {
    vorbis_info_clear(&vi);
    return out;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  if (loopStart >= 0) {
    std::string tag = std::to_string(loopStart);
    vorbis_comment_add_tag(&vc, "LOOPSTART", tag.c_str());
  }
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);

  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&os, &page) != 0) Append(out, page);

  // Integer division drops an odd trailing sample.
  const long frames = static_cast<long>(stereo.size() / 2);
  const long chunk = 1024;
  long done = 0;
  bool finished = false;
  bool eos = false;
  while (!eos) {
    // For 2500 frames, n runs 1024, 1024, 452, then 0.
    long n = std::min(chunk, frames - done);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (long i = 0; i < n; ++i) {
        buffer[0][i] = stereo[static_cast<size_t>(2 * (done + i))];
        buffer[1][i] = stereo[static_cast<size_t>(2 * (done + i) + 1)];
      }
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      done += n;
    } else if (!finished) {
      // Zero frames tells the encoder the input is over; `finished` makes this happen only once.
      vorbis_analysis_wrote(&vd, 0);
      finished = true;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page) != 0) {
          Append(out, page);
          if (ogg_page_eos(&page) != 0) eos = true;
        }
      }
    }
    // Forces out any pages still held once input has ended, which also ends the loop.
    if (finished && !eos) {
      while (ogg_stream_flush(&os, &page) != 0) Append(out, page);
      eos = true;
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

bool WriteAtomic(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::string temp = path + ".part";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose can fail while writing buffered data, so its result counts too.
  ok = std::fclose(file) == 0 && ok;
  std::error_code error;
  if (ok) std::filesystem::rename(temp, path, error);
  // On any failure the temporary file is removed and the target is left untouched.
  if (!ok || error) {
    std::filesystem::remove(temp, error);
    return false;
  }
  return true;
}

}  // namespace gen
