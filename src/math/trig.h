// The game's own sine, cosine and arc tangent. Replays are lists of inputs, so every machine
// must compute the same doubles; C libraries disagree in the last bit (and glibc picks its
// build by processor), so game state never calls them. These are plain double arithmetic:
// no library call, no fused multiply-add, no long double. Each result is within one unit in
// the last place of the true value, for every finite argument.
#pragma once

namespace gmath {

double Sin(double x);
double Cos(double x);
// Both from one argument reduction; the same bits as Cos(x) and Sin(x).
void SinCos(double x, double* cosine, double* sine);
// The angle of (x, y), in [-pi, pi], with the C library's rules for zeros, infinities and NaN.
double Atan2(double y, double x);

// The largest |x| reduced with the fast three-part pi/2; larger ones take the exact long
// reduction (the results are the same kind either way, only slower).
inline constexpr double kFastReductionLimit = 0x1.921fb5p+20;

}  // namespace gmath
