// Mastering a rendered track: one gain to the loudness target, then a look-ahead limiter
// that holds the true peak under a ceiling. The loop is treated as a circle (its end runs
// into its start), so limiting cannot open a seam.
#pragma once

#include <vector>

namespace gen {

// Scales interleaved stereo `pcm` by `gain` and limits it to `ceilingDb` dBTP. Frames from
// `loopStart` to the end are the loop, which must hold at least one frame (else
// std::invalid_argument). Returns the gain applied to each frame.
std::vector<float> MasterTrack(std::vector<float>& pcm, long long loopStart, double gain, double ceilingDb);

}  // namespace gen
