// The row kernels behind soft_blit.h, open to the tests: the plain loops are the reference
// the vector ones must match byte for byte.
#pragma once

#include <cstdint>

#include "platform/soft_blit.h"

namespace soft::detail {

// Blends n source pixels onto n target pixels with the paint's blend, colour and alpha.
using BlendRowFn = void (*)(uint32_t* dst, const uint32_t* src, int n, const Paint& paint);
// Fills n target pixels with the paint's colour at its alpha.
using FillRowFn = void (*)(uint32_t* dst, int n, const Paint& paint);

void BlendRowScalar(uint32_t* dst, const uint32_t* src, int n, const Paint& paint);
void FillRowScalar(uint32_t* dst, int n, const Paint& paint);

// The row kernels for this paint (vector ones where the CPU has them): fills run these;
// copies inline the same per-group code.
BlendRowFn PickBlendRow(const Paint& paint);
FillRowFn PickFillRow(const Paint& paint);

}  // namespace soft::detail
