// The one rate every sound is rendered, measured and encoded at.
#pragma once

namespace gen {

constexpr int kSampleRate = 44100;

}  // namespace gen
