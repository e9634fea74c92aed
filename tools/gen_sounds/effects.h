// The 22 sound effects, each levelled to a loudness target with its true peak capped.
#pragma once

#include <string>
#include <vector>

namespace gen {

// No effect's true peak goes above this, whatever its loudness target asks.
constexpr double kEffectTruePeakDb = -6.0;

struct Effect {
  std::string name;          // file stem
  std::vector<float> stereo; // interleaved, at kSampleRate
  double targetLufs = 0;     // momentary maximum (of the repeated stream for frequent effects)
  double lufs = 0;           // what it reached; below the target when the peak cap held it
  double truePeakDb = 0;
};

std::vector<Effect> AllEffects();

// Empty when the effect reached its loudness target within 1 LU; else what went wrong (a
// recipe whose peaks grew so that the cap holds it back).
std::string MasteringProblem(const Effect& effect);

}  // namespace gen
