// The 22 sound effects.
#pragma once

#include <string>
#include <vector>

namespace gen {

struct Effect {
  std::string name;          // file stem
  std::vector<float> stereo; // interleaved, 44100 Hz
};

std::vector<Effect> AllEffects();

}  // namespace gen
