// Ogg Vorbis encoding and atomic file output.
#pragma once

#include <string>
#include <vector>

namespace gen {

// Encodes interleaved stereo floats at kSampleRate. `serial` fixes the stream serial so the
// bytes are the same every run. `loopStart` >= 0 adds a LOOPSTART comment.
std::vector<unsigned char> EncodeOgg(const std::vector<float>& stereo, float quality, int serial,
                                     long long loopStart);

// Writes through a temporary file beside the target and a rename. false on failure.
bool WriteAtomic(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace gen
