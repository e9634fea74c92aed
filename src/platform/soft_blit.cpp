// The software renderer's blitters: row kernels for the three blends, plain and
// transformed copies and fills, all clipped so no draw reads or writes outside its buffers.
#include "platform/soft_blit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "platform/soft_blit_detail.h"

// OSTREL_SOFT_BLIT_SCALAR forces the plain loops, to time them against the vector ones.
#if defined(__SSE2__) && !defined(OSTREL_SOFT_BLIT_SCALAR)
#include <emmintrin.h>
#define SOFT_BLIT_SSE2 1
#endif

namespace soft {

namespace {

constexpr uint32_t kAlphaMask = 0xFF000000u;

// x / 255 rounded, exact for every x up to 255 * 255.
inline uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

inline uint32_t Channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFFu; }

// A canvas the draws can trust: pixels, a positive size and rows at least as long as wide.
inline bool Usable(const Canvas& c) {
  return c.pixels != nullptr && c.width > 0 && c.height > 0 && c.pitch >= c.width;
}

inline uint32_t* PixelAt(const Canvas& c, int64_t x, int64_t y) {
  return c.pixels + y * c.pitch + x;
}

// ---------------------------------------------------------------------------------------
// Plain row kernels, one pixel at a time: the reference, the fallback and the row tails.

void CopyRowScalar(uint32_t* dst, const uint32_t* src, int n, const Paint& p) {
  for (int i = 0; i < n; ++i) {
    const uint32_t s = src[i];
    dst[i] = kAlphaMask | Div255(Channel(s, 16) * p.r) << 16 | Div255(Channel(s, 8) * p.g) << 8 |
             Div255(Channel(s, 0) * p.b);
  }
}

void AlphaRowScalar(uint32_t* dst, const uint32_t* src, int n, const Paint& p) {
  for (int i = 0; i < n; ++i) {
    const uint32_t s = src[i];
    const uint32_t a = Div255(Channel(s, 24) * p.alpha);
    if (a == 0) continue;
    const uint32_t d = dst[i];
    const uint32_t ia = 255 - a;
    const uint32_t r = Div255(Div255(Channel(s, 16) * p.r) * a + Channel(d, 16) * ia);
    const uint32_t g = Div255(Div255(Channel(s, 8) * p.g) * a + Channel(d, 8) * ia);
    const uint32_t b = Div255(Div255(Channel(s, 0) * p.b) * a + Channel(d, 0) * ia);
    dst[i] = (d & kAlphaMask) | r << 16 | g << 8 | b;
  }
}

void AddRowScalar(uint32_t* dst, const uint32_t* src, int n, const Paint& p) {
  for (int i = 0; i < n; ++i) {
    const uint32_t s = src[i];
    const uint32_t a = Div255(Channel(s, 24) * p.alpha);
    if (a == 0) continue;
    const uint32_t d = dst[i];
    const uint32_t r = std::min(255u, Channel(d, 16) + Div255(Div255(Channel(s, 16) * p.r) * a));
    const uint32_t g = std::min(255u, Channel(d, 8) + Div255(Div255(Channel(s, 8) * p.g) * a));
    const uint32_t b = std::min(255u, Channel(d, 0) + Div255(Div255(Channel(s, 0) * p.b) * a));
    dst[i] = (d & kAlphaMask) | r << 16 | g << 8 | b;
  }
}

void NothingRow(uint32_t*, const uint32_t*, int, const Paint&) {}

void FillCopyScalar(uint32_t* dst, int n, const Paint& p) {
  const uint32_t v = kAlphaMask | uint32_t{p.r} << 16 | uint32_t{p.g} << 8 | p.b;
  for (int i = 0; i < n; ++i) dst[i] = v;
}

void FillAlphaScalar(uint32_t* dst, int n, const Paint& p) {
  const uint32_t a = p.alpha;
  const uint32_t ia = 255 - a;
  const uint32_t r = p.r * a;
  const uint32_t g = p.g * a;
  const uint32_t b = p.b * a;
  for (int i = 0; i < n; ++i) {
    const uint32_t d = dst[i];
    dst[i] = (d & kAlphaMask) | Div255(r + Channel(d, 16) * ia) << 16 |
             Div255(g + Channel(d, 8) * ia) << 8 | Div255(b + Channel(d, 0) * ia);
  }
}

void FillAddScalar(uint32_t* dst, int n, const Paint& p) {
  const uint32_t r = Div255(p.r * uint32_t{p.alpha});
  const uint32_t g = Div255(p.g * uint32_t{p.alpha});
  const uint32_t b = Div255(p.b * uint32_t{p.alpha});
  for (int i = 0; i < n; ++i) {
    const uint32_t d = dst[i];
    dst[i] = (d & kAlphaMask) | std::min(255u, Channel(d, 16) + r) << 16 |
             std::min(255u, Channel(d, 8) + g) << 8 | std::min(255u, Channel(d, 0) + b);
  }
}

void NothingFill(uint32_t*, int, const Paint&) {}

#if defined(SOFT_BLIT_SSE2)
// ---------------------------------------------------------------------------------------
// SSE2 kernels, four pixels at a time, the rest of a row by the plain loops. Channels are
// widened to 16 bits (B, G, R, A of two pixels per register); every product fits, and
// div255 is one multiply: (t * 257) >> 16 == (t + (t >> 8)) >> 8 for t = x + 128.

inline bool PaintIsWhite(const Paint& paint) {
  return paint.r == 255 && paint.g == 255 && paint.b == 255;
}

inline __m128i Div255x8(__m128i x) {
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Alpha lane of each pixel copied to all four of its lanes.
inline __m128i SpreadAlpha(__m128i x) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xFF), 0xFF);
}

// The paint as per-lane factors: colour in B, G, R and the paint's alpha in A.
inline __m128i PaintLanes(const Paint& p) {
  return _mm_setr_epi16(p.b, p.g, p.r, p.alpha, p.b, p.g, p.r, p.alpha);
}

inline __m128i Load4(const uint32_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store4(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Wholly clear groups of four need nothing from Alpha or Add.
inline bool AllClear(__m128i sourceAlpha) {
  return _mm_movemask_epi8(_mm_cmpeq_epi32(sourceAlpha, _mm_setzero_si128())) == 0xFFFF;
}
inline bool AllOpaque(__m128i sourceAlpha, __m128i alphaMask) {
  return _mm_movemask_epi8(_mm_cmpeq_epi32(sourceAlpha, alphaMask)) == 0xFFFF;
}

// All ones in the first `count` (0 to 4) lanes.
inline __m128i FirstLanes(int count) {
  return _mm_cmpgt_epi32(_mm_set1_epi32(count), _mm_setr_epi32(0, 1, 2, 3));
}

// cs in B, G, R and a in A, for two pixels widened to 16 bits. Untinted, both are the
// source's own: div255(c * 255) == c.
template <bool kTint>
inline __m128i TintedLanes(__m128i s16, [[maybe_unused]] __m128i paint) {
  if constexpr (kTint) {
    return Div255x8(_mm_mullo_epi16(s16, paint));
  } else {
    return s16;
  }
}

// The constants every blend op uses, set up once per draw.
struct OpLanes {
  __m128i alphaMask, paint, zero;
  explicit OpLanes(const Paint& p)
      : alphaMask(_mm_set1_epi32(static_cast<int>(kAlphaMask))),
        paint(PaintLanes(p)),
        zero(_mm_setzero_si128()) {}
};

// One blend on groups of four pixels.
template <bool kTint>
struct CopyOp : OpLanes {
  static constexpr bool kSkipsClear = false;
  using OpLanes::OpLanes;
  void Apply4(uint32_t* d, __m128i s) const {
    if constexpr (kTint) {
      const __m128i lo = TintedLanes<true>(_mm_unpacklo_epi8(s, zero), paint);
      const __m128i hi = TintedLanes<true>(_mm_unpackhi_epi8(s, zero), paint);
      s = _mm_packus_epi16(lo, hi);
    }
    Store4(d, _mm_or_si128(s, alphaMask));
  }
  // The first lanes only, where `keep` is set; the rest of the target stays as it was.
  void Apply4Partial(uint32_t* d, __m128i s, __m128i keep) const {
    const __m128i before = Load4(d);
    Apply4(d, s);
    Store4(d, _mm_or_si128(_mm_and_si128(keep, Load4(d)), _mm_andnot_si128(keep, before)));
  }
  static void Tail(uint32_t* d, const uint32_t* s, int n, const Paint& p) {
    CopyRowScalar(d, s, n, p);
  }
};

// div255(cs * a + d * (255 - a)) for two pixels; the A lanes come out meaningless.
template <bool kTint>
inline __m128i AlphaLanes(__m128i s16, __m128i d16, __m128i paint) {
  const __m128i cs = TintedLanes<kTint>(s16, paint);
  const __m128i a = SpreadAlpha(cs);
  const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return Div255x8(_mm_add_epi16(_mm_mullo_epi16(cs, a), _mm_mullo_epi16(d16, ia)));
}

template <bool kTint>
struct AlphaOp : OpLanes {
  static constexpr bool kSkipsClear = true;
  using OpLanes::OpLanes;
  // Wholly clear groups are skipped and, untinted, wholly opaque ones copied: pictures
  // are mostly one or the other, in runs.
  void Apply4(uint32_t* dst, __m128i s) const {
    const __m128i sa = _mm_and_si128(s, alphaMask);
    if (AllClear(sa)) return;
    const __m128i d = Load4(dst);
    const __m128i keepAlpha = _mm_and_si128(d, alphaMask);
    if (!kTint && AllOpaque(sa, alphaMask)) {
      Store4(dst, _mm_or_si128(keepAlpha, _mm_andnot_si128(alphaMask, s)));
      return;
    }
    const __m128i lo =
        AlphaLanes<kTint>(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), paint);
    const __m128i hi =
        AlphaLanes<kTint>(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), paint);
    Store4(dst, _mm_or_si128(keepAlpha, _mm_andnot_si128(alphaMask, _mm_packus_epi16(lo, hi))));
  }
  // The first lanes only: the others hold clear pixels, which leave the target as it was.
  void Apply4Partial(uint32_t* d, __m128i s, __m128i) const { Apply4(d, s); }
  static void Tail(uint32_t* d, const uint32_t* s, int n, const Paint& p) {
    AlphaRowScalar(d, s, n, p);
  }
};

// A white paint at part strength p: over opaque source pixels the blend is a plain mix,
// div255(s * p + d * (255 - p)), the general one's result without its per-pixel tint and
// alpha. Whole field layers laid over the play at a constant strength are all such pixels.
struct FadeOp : AlphaOp<true> {
  __m128i strength, rest;
  explicit FadeOp(const Paint& p)
      : AlphaOp<true>(p), strength(_mm_set1_epi16(p.alpha)), rest(_mm_set1_epi16(255 - p.alpha)) {}
  void Apply4(uint32_t* dst, __m128i s) const {
    if (!AllOpaque(_mm_and_si128(s, alphaMask), alphaMask)) {
      AlphaOp<true>::Apply4(dst, s);
      return;
    }
    const __m128i d = Load4(dst);
    const __m128i lo = Div255x8(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), strength),
                                              _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), rest)));
    const __m128i hi = Div255x8(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), strength),
                                              _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), rest)));
    Store4(dst, _mm_or_si128(_mm_and_si128(d, alphaMask),
                             _mm_andnot_si128(alphaMask, _mm_packus_epi16(lo, hi))));
  }
  void Apply4Partial(uint32_t* d, __m128i s, __m128i) const { Apply4(d, s); }
};

// div255(cs * a) for two pixels; the A lanes come out meaningless.
template <bool kTint>
inline __m128i AddLanes(__m128i s16, __m128i paint) {
  const __m128i cs = TintedLanes<kTint>(s16, paint);
  return Div255x8(_mm_mullo_epi16(cs, SpreadAlpha(cs)));
}

template <bool kTint>
struct AddOp : OpLanes {
  static constexpr bool kSkipsClear = true;
  using OpLanes::OpLanes;
  void Apply4(uint32_t* dst, __m128i s) const {
    const __m128i sa = _mm_and_si128(s, alphaMask);
    if (AllClear(sa)) return;
    __m128i add = s;
    if (kTint || !AllOpaque(sa, alphaMask)) {
      add = _mm_packus_epi16(AddLanes<kTint>(_mm_unpacklo_epi8(s, zero), paint),
                             AddLanes<kTint>(_mm_unpackhi_epi8(s, zero), paint));
    }
    // Saturating bytes are min(255, d + x); the target's alpha gets nothing added.
    Store4(dst, _mm_adds_epu8(Load4(dst), _mm_andnot_si128(alphaMask, add)));
  }
  // The first lanes only: the others hold clear pixels, which leave the target as it was.
  void Apply4Partial(uint32_t* d, __m128i s, __m128i) const { Apply4(d, s); }
  static void Tail(uint32_t* d, const uint32_t* s, int n, const Paint& p) {
    AddRowScalar(d, s, n, p);
  }
};

template <class Op>
inline void RowWith(const Op& op, uint32_t* dst, const uint32_t* src, int n, const Paint& p) {
  int i = 0;
  if constexpr (Op::kSkipsClear) {
    // Pictures have wide clear stretches: look at eight pixels at a time first.
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(kAlphaMask));
    for (; i + 8 <= n; i += 8) {
      const __m128i s0 = Load4(src + i);
      const __m128i s1 = Load4(src + i + 4);
      if (AllClear(_mm_and_si128(_mm_or_si128(s0, s1), alphaMask))) continue;
      op.Apply4(dst + i, s0);
      op.Apply4(dst + i + 4, s1);
    }
  }
  for (; i + 4 <= n; i += 4) op.Apply4(dst + i, Load4(src + i));
  Op::Tail(dst + i, src + i, n - i, p);
}

template <class Op>
void RowSse(uint32_t* dst, const uint32_t* src, int n, const Paint& p) {
  RowWith(Op(p), dst, src, n, p);
}

// Calls f.template operator()<Op>() with the op of the paint's blend, so a whole draw is
// one instantiation with the op's constants made once.
template <class F>
void WithOp(const Paint& paint, F&& f) {
  const bool white = PaintIsWhite(paint);
  const bool tint = !white || paint.alpha != 255;
  switch (paint.blend) {
    case Blend::Copy:
      return white ? f.template operator()<CopyOp<false>>() : f.template operator()<CopyOp<true>>();
    case Blend::Alpha:
      if (!tint) return f.template operator()<AlphaOp<false>>();
      return white ? f.template operator()<FadeOp>() : f.template operator()<AlphaOp<true>>();
    case Blend::Add:
      return tint ? f.template operator()<AddOp<true>>() : f.template operator()<AddOp<false>>();
  }
}

void FillCopySse(uint32_t* dst, int n, const Paint& p) {
  const uint32_t v = kAlphaMask | uint32_t{p.r} << 16 | uint32_t{p.g} << 8 | p.b;
  const __m128i v4 = _mm_set1_epi32(static_cast<int>(v));
  int i = 0;
  for (; i + 4 <= n; i += 4) Store4(dst + i, v4);
  for (; i < n; ++i) dst[i] = v;
}

// Alpha 255: the colour replaces the target's, its alpha stays.
void FillCopyKeepAlpha(uint32_t* dst, int n, const Paint& p) {
  const uint32_t v = uint32_t{p.r} << 16 | uint32_t{p.g} << 8 | p.b;
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(kAlphaMask));
  const __m128i v4 = _mm_set1_epi32(static_cast<int>(v));
  int i = 0;
  for (; i + 4 <= n; i += 4)
    Store4(dst + i, _mm_or_si128(_mm_and_si128(Load4(dst + i), alphaMask), v4));
  for (; i < n; ++i) dst[i] = (dst[i] & kAlphaMask) | v;
}

void FillAlphaSse(uint32_t* dst, int n, const Paint& p) {
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(kAlphaMask));
  const __m128i zero = _mm_setzero_si128();
  const int a = p.alpha;
  const __m128i ca =
      _mm_setr_epi16(static_cast<int16_t>(p.b * a), static_cast<int16_t>(p.g * a),
                     static_cast<int16_t>(p.r * a), 0, static_cast<int16_t>(p.b * a),
                     static_cast<int16_t>(p.g * a), static_cast<int16_t>(p.r * a), 0);
  const __m128i ia = _mm_set1_epi16(static_cast<int16_t>(255 - a));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i d = Load4(dst + i);
    const __m128i lo = Div255x8(_mm_add_epi16(ca, _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), ia)));
    const __m128i hi = Div255x8(_mm_add_epi16(ca, _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ia)));
    Store4(dst + i, _mm_or_si128(_mm_and_si128(d, alphaMask),
                                 _mm_andnot_si128(alphaMask, _mm_packus_epi16(lo, hi))));
  }
  FillAlphaScalar(dst + i, n - i, p);
}

void FillAddSse(uint32_t* dst, int n, const Paint& p) {
  const uint32_t a = p.alpha;
  const uint32_t add = Div255(p.r * a) << 16 | Div255(p.g * a) << 8 | Div255(p.b * a);
  const __m128i add4 = _mm_set1_epi32(static_cast<int>(add));
  int i = 0;
  for (; i + 4 <= n; i += 4) Store4(dst + i, _mm_adds_epu8(Load4(dst + i), add4));
  FillAddScalar(dst + i, n - i, p);
}
#endif  // SOFT_BLIT_SSE2

// ---------------------------------------------------------------------------------------
// Transformed copies.

// Coordinates beyond this many pixels draw nothing: no real draw comes near, and below it
// the doubles keep far more precision than the pixel grid needs.
constexpr double kHuge = 16777216.0;  // 2^24
// A rectangle shrinking its picture more than this many times per pixel draws nothing.
constexpr double kMaxShrink = 1048576.0;  // 2^20
// Sources wider or taller than this are never turned: it keeps the fixed-point steps far
// from overflow.
constexpr int kMaxSourceSide = 1 << 26;
constexpr double kFixedOne = 4294967296.0;  // 32.32 fixed point
// Bound on |coordinate| handed to the fixed-point conversion; in-span values are far
// smaller, this only keeps the conversion defined.
constexpr double kFixedClamp = 1073741824.0;  // 2^30
// The longest stretch of a row, in source pixels travelled, one span may cover.
constexpr double kSpanTravel = 268435456.0;  // 2^28
// Rows gathered for the plain loops go through a buffer of this many pixels at a time.
constexpr int kRowChunk = 4096;

// floor(v) for |v| < 2^62.
inline int64_t FloorToInt(double v) {
  const auto t = static_cast<int64_t>(v);
  return t - (static_cast<double>(t) > v ? 1 : 0);
}

inline int64_t ToFixed(double v) {
  return FloorToInt(std::min(std::max(v, -kFixedClamp), kFixedClamp) * kFixedOne);
}

// Cosine and sine of a clockwise turn; whole quarter turns are exact, so a turn of 360
// degrees is no turn at all and a quarter turn lands on the pixel grid. Consecutive draws
// often share a turn (a volley, a picture drawn in pieces), so the last one is kept.
void TurnOf(double degrees, double* c, double* s) {
  struct Memo {
    double degrees = 0, c = 1, s = 0;
  };
  thread_local Memo memo;
  if (degrees == memo.degrees) {
    *c = memo.c;
    *s = memo.s;
    return;
  }
  double r = degrees >= 0 && degrees < 360.0 ? degrees : std::fmod(degrees, 360.0);
  if (r < 0) r += 360.0;
  constexpr double kSnap = 1e-9;
  const double quarters[5][3] = {{0, 1, 0}, {90, 0, 1}, {180, -1, 0}, {270, 0, -1}, {360, 1, 0}};
  bool snapped = false;
  for (const auto& q : quarters) {
    if (std::fabs(r - q[0]) < kSnap) {
      *c = q[1];
      *s = q[2];
      snapped = true;
      break;
    }
  }
  if (!snapped) {
    const double rad = r * (M_PI / 180.0);
    *c = std::cos(rad);
    *s = std::sin(rad);
  }
  memo = {degrees, *c, *s};
}

// Where along a target row the samples of one source axis stay in [lo, hi): that axis is
// base(y) + x * step, so the ends are straight lines in y, first(y) = a + y * slope and
// last(y) = b + y * slope. Along a row that keeps the axis constant (step 0) the rows
// themselves are cut instead. In doubles; the caller settles the ends in fixed point.
struct Bounds {
  double first = -1, last = 0, slope = 0;
};

// Sets *bounds for one axis, or narrows the rows [*y0, *y1] when the axis does not move
// along a row.
void PlanAxis(double lo, double hi, double base, double stepX, double stepY, double width,
              Bounds* bounds, double* y0, double* y1) {
  constexpr double kHair = 1e-6;
  if (stepX != 0) {
    const double inverse = 1.0 / stepX;
    double a = (lo - base) * inverse;
    double b = (hi - base) * inverse;
    if (inverse < 0) std::swap(a, b);
    *bounds = {a, b, -stepY * inverse};
    return;
  }
  *bounds = {-1, width, 0};
  if (stepY == 0) {
    if (!(base >= lo - kHair && base < hi + kHair)) *y1 = *y0 - 1;
    return;
  }
  double a = (lo - base) / stepY;
  double b = (hi - base) / stepY;
  if (a > b) std::swap(a, b);
  *y0 = std::max(*y0, std::ceil(std::max(a, -1.0) - kHair));
  *y1 = std::min(*y1, std::floor(std::min(b, *y1 + 1) + kHair));
}

}  // namespace

namespace detail {

void BlendRowScalar(uint32_t* dst, const uint32_t* src, int n, const Paint& paint) {
  switch (paint.blend) {
    case Blend::Copy:
      CopyRowScalar(dst, src, n, paint);
      break;
    case Blend::Alpha:
      AlphaRowScalar(dst, src, n, paint);
      break;
    case Blend::Add:
      AddRowScalar(dst, src, n, paint);
      break;
  }
}

void FillRowScalar(uint32_t* dst, int n, const Paint& paint) {
  switch (paint.blend) {
    case Blend::Copy:
      FillCopyScalar(dst, n, paint);
      break;
    case Blend::Alpha:
      FillAlphaScalar(dst, n, paint);
      break;
    case Blend::Add:
      FillAddScalar(dst, n, paint);
      break;
  }
}

BlendRowFn PickBlendRow(const Paint& paint) {
  if (paint.blend != Blend::Copy && paint.alpha == 0) return NothingRow;
#if defined(SOFT_BLIT_SSE2)
  const bool white = PaintIsWhite(paint);
  const bool tint = !white || paint.alpha != 255;
  switch (paint.blend) {
    case Blend::Copy:
      return white ? RowSse<CopyOp<false>> : RowSse<CopyOp<true>>;
    case Blend::Alpha:
      if (!tint) return RowSse<AlphaOp<false>>;
      return white ? RowSse<FadeOp> : RowSse<AlphaOp<true>>;
    case Blend::Add:
      return tint ? RowSse<AddOp<true>> : RowSse<AddOp<false>>;
  }
#else
  switch (paint.blend) {
    case Blend::Copy:
      return CopyRowScalar;
    case Blend::Alpha:
      return AlphaRowScalar;
    case Blend::Add:
      return AddRowScalar;
  }
#endif
  return NothingRow;
}

FillRowFn PickFillRow(const Paint& paint) {
  if (paint.blend != Blend::Copy && paint.alpha == 0) return NothingFill;
#if defined(SOFT_BLIT_SSE2)
  switch (paint.blend) {
    case Blend::Copy:
      return FillCopySse;
    case Blend::Alpha:
      return paint.alpha == 255 ? FillCopyKeepAlpha : FillAlphaSse;
    case Blend::Add:
      return FillAddSse;
  }
#else
  switch (paint.blend) {
    case Blend::Copy:
      return FillCopyScalar;
    case Blend::Alpha:
      return FillAlphaScalar;
    case Blend::Add:
      return FillAddScalar;
  }
#endif
  return NothingFill;
}

}  // namespace detail

Rect CopyPlain(const Canvas& target, const Canvas& src, Rect part, int dx, int dy,
               const Paint& paint) {
  if (!Usable(target) || !Usable(src)) return {};
  if ((paint.blend != Blend::Copy) && paint.alpha == 0) return {};
  // In 64 bits: positions and sizes near the int limits must not overflow.
  int64_t sx = part.x, sy = part.y, w = part.w, h = part.h, x = dx, y = dy;
  if (w <= 0 || h <= 0) return {};
  // The part within the source, moving the target position along with its corner.
  if (sx < 0) {
    w += sx;
    x -= sx;
    sx = 0;
  }
  if (sy < 0) {
    h += sy;
    y -= sy;
    sy = 0;
  }
  w = std::min(w, int64_t{src.width} - sx);
  h = std::min(h, int64_t{src.height} - sy);
  // Then within the target.
  if (x < 0) {
    w += x;
    sx -= x;
    x = 0;
  }
  if (y < 0) {
    h += y;
    sy -= y;
    y = 0;
  }
  w = std::min(w, int64_t{target.width} - x);
  h = std::min(h, int64_t{target.height} - y);
  if (w <= 0 || h <= 0) return {};

  const int n = static_cast<int>(w);
  uint32_t* out = PixelAt(target, x, y);
  const uint32_t* in = PixelAt(src, sx, sy);
#if defined(SOFT_BLIT_SSE2)
  WithOp(paint, [&]<class Op>() {
    const Op op(paint);
    for (int64_t j = 0; j < h; ++j, out += target.pitch, in += src.pitch) {
      RowWith(op, out, in, n, paint);
    }
  });
#else
  const detail::BlendRowFn row = detail::PickBlendRow(paint);
  for (int64_t j = 0; j < h; ++j, out += target.pitch, in += src.pitch) row(out, in, n, paint);
#endif
  return Rect{static_cast<int>(x), static_cast<int>(y), n, static_cast<int>(h)};
}

void FillRect(const Canvas& target, Rect rect, const Paint& paint) {
  if (!Usable(target)) return;
  if ((paint.blend != Blend::Copy) && paint.alpha == 0) return;
  const int64_t x0 = std::max<int64_t>(rect.x, 0);
  const int64_t y0 = std::max<int64_t>(rect.y, 0);
  const int64_t x1 = std::min<int64_t>(int64_t{rect.x} + rect.w, target.width);
  const int64_t y1 = std::min<int64_t>(int64_t{rect.y} + rect.h, target.height);
  if (x1 <= x0 || y1 <= y0 || rect.w <= 0 || rect.h <= 0) return;
  const detail::FillRowFn row = detail::PickFillRow(paint);
  const int n = static_cast<int>(x1 - x0);
  for (int64_t y = y0; y < y1; ++y) row(PixelAt(target, x0, y), n, paint);
}

namespace {

// A transformed copy reduced to its rows: for each target row, the source coordinates
// under the pixel centres are linear in x, u = u0 + x * dux, likewise v.
struct Sweep {  // no initialisers: a draw fills every field, and zeroing it costs
  int64_t rowFirst, rowLast;
  double u00, duy, dux;  // u = u00 + x * dux + y * duy
  double v00, dvy, dvx;
  Bounds uBounds, vBounds;
  int64_t fdu, fdv;  // the steps along a row in 32.32 fixed point
  uint64_t fulo, fvlo, fuspan, fvspan;
  int64_t maxSpan;
  bool straight;  // unscaled and unturned along the row
  bool small;     // source coordinates and pitch fit in 15 bits

  // Unsigned, so one compare checks both ends; spans keep every value far inside int64.
  bool Inside(uint64_t u, uint64_t v) const { return u - fulo < fuspan && v - fvlo < fvspan; }
};

// Sets up the sweep; false when nothing can be drawn.
bool PlanSweep(const Canvas& target, const Canvas& src, Rect part, double dx, double dy, double dw,
               double dh, double degrees, double cx, double cy, bool flipX, bool flipY,
               Sweep* sweep) {
  if (part.w <= 0 || part.h <= 0) return false;
  if (src.width > kMaxSourceSide || src.height > kMaxSourceSide) return false;
  for (const double v : {dx, dy, dw, dh, cx, cy}) {
    if (!std::isfinite(v) || std::fabs(v) > kHuge) return false;
  }
  if (!std::isfinite(degrees) || !(dw > 0) || !(dh > 0)) return false;
  const double kx = part.w / dw;
  const double ky = part.h / dh;
  if (kx > kMaxShrink || ky > kMaxShrink) return false;

  // Where a sample may land, in source pixels: the part, cut to the source.
  const int64_t ulo = std::max<int64_t>(part.x, 0);
  const int64_t uhi = std::min<int64_t>(int64_t{part.x} + part.w, src.width);
  const int64_t vlo = std::max<int64_t>(part.y, 0);
  const int64_t vhi = std::min<int64_t>(int64_t{part.y} + part.h, src.height);
  if (ulo >= uhi || vlo >= vhi) return false;

  double c = 1;
  double s = 0;
  TurnOf(degrees, &c, &s);
  const double ax = dx + cx;  // the turn's centre on the target
  const double ay = dy + cy;

  // Rows whose centres the turned rectangle spans, give or take a hair.
  double minY = ay + s * (0 - cx) + c * (0 - cy);
  double maxY = minY;
  for (const auto& q : {std::pair{dw, 0.0}, std::pair{0.0, dh}, std::pair{dw, dh}}) {
    const double ty = ay + s * (q.first - cx) + c * (q.second - cy);
    minY = std::min(minY, ty);
    maxY = std::max(maxY, ty);
  }
  constexpr double kHair = 1e-6;
  double rowFirst = std::max(std::ceil(minY - 0.5 - kHair), 0.0);
  double rowLast = std::min(std::floor(maxY - 0.5 + kHair), target.height - 1.0);

  // The source point under the centre of target pixel (x, y): relative to the turn's
  // centre, p = (x + 0.5 - ax, y + 0.5 - ay); undoing the turn gives the rectangle's own
  //   lx = cx + c * px + s * py,  ly = cy - s * px + c * py,
  // mirrored lx -> dw - lx, ly -> dh - ly; then u = part.x + lx * kx, v = part.y + ly * ky.
  const double mx = flipX ? -1.0 : 1.0;
  const double my = flipY ? -1.0 : 1.0;
  sweep->dux = mx * c * kx;
  sweep->duy = mx * s * kx;
  sweep->dvx = -my * s * ky;
  sweep->dvy = my * c * ky;
  const double px0 = 0.5 - ax;
  const double py0 = 0.5 - ay;
  const double lx0 = cx + c * px0 + s * py0;
  const double ly0 = cy - s * px0 + c * py0;
  sweep->u00 = part.x + (flipX ? dw - lx0 : lx0) * kx;
  sweep->v00 = part.y + (flipY ? dh - ly0 : ly0) * ky;
  const double width = target.width;
  PlanAxis(static_cast<double>(ulo), static_cast<double>(uhi), sweep->u00, sweep->dux, sweep->duy,
           width, &sweep->uBounds, &rowFirst, &rowLast);
  PlanAxis(static_cast<double>(vlo), static_cast<double>(vhi), sweep->v00, sweep->dvx, sweep->dvy,
           width, &sweep->vBounds, &rowFirst, &rowLast);
  if (!(rowFirst <= rowLast)) return false;
  sweep->rowFirst = static_cast<int64_t>(rowFirst);
  sweep->rowLast = static_cast<int64_t>(rowLast);

  sweep->fdu = ToFixed(sweep->dux);
  sweep->fdv = ToFixed(sweep->dvx);
  sweep->fulo = static_cast<uint64_t>(ulo) << 32;
  sweep->fvlo = static_cast<uint64_t>(vlo) << 32;
  sweep->fuspan = static_cast<uint64_t>(uhi - ulo) << 32;
  sweep->fvspan = static_cast<uint64_t>(vhi - vlo) << 32;
  // No span travels further than the part could need, so the fixed-point steps stay small.
  double maxTravel = target.width;
  if (sweep->dux != 0) maxTravel = std::min(maxTravel, kSpanTravel / std::fabs(sweep->dux) + 1);
  if (sweep->dvx != 0) maxTravel = std::min(maxTravel, kSpanTravel / std::fabs(sweep->dvx) + 1);
  sweep->maxSpan = static_cast<int64_t>(maxTravel);
  sweep->straight = sweep->fdv == 0 && sweep->fdu == (int64_t{1} << 32);
  sweep->small = src.pitch < 32768 && src.height < 32768;
  return true;
}

// Where the rows of a sweep go: gathered into a row buffer and blended by a row kernel
// (a template argument, so the kernel is inlined).
template <detail::BlendRowFn kRow>
struct BufferedSink {
  static constexpr bool kTurnsInRegisters = false;
  const Paint& paint;
  uint32_t buffer[kRowChunk];
  explicit BufferedSink(const Paint& p) : paint(p) {}
  void Run(uint32_t* out, const uint32_t* src, int64_t n) {
    kRow(out, src, static_cast<int>(n), paint);
  }
  // `next()` gives the row's source pixels in order.
  template <class Next>
  void Gather(uint32_t* out, int64_t n, Next next) {
    while (n > 0) {
      const int chunk = static_cast<int>(std::min<int64_t>(n, kRowChunk));
      for (int i = 0; i < chunk; ++i) buffer[i] = next();
      kRow(out, buffer, chunk, paint);
      out += chunk;
      n -= chunk;
    }
  }
};

#if defined(SOFT_BLIT_SSE2)
// Gathered four at a time straight into the blend's registers.
template <class Op>
struct FusedSink {
  static constexpr bool kTurnsInRegisters = true;
  const Paint& paint;
  const Op op;
  explicit FusedSink(const Paint& p) : paint(p), op(p) {}
  void Run(uint32_t* out, const uint32_t* src, int64_t n) {
    RowWith(op, out, src, static_cast<int>(n), paint);
  }
  template <class Next>
  void Gather(uint32_t* out, int64_t n, Next next) {
    int64_t i = 0;
    for (; i + 4 <= n; i += 4) {
      const uint32_t p0 = next();
      const uint32_t p1 = next();
      const uint32_t p2 = next();
      const uint32_t p3 = next();
      op.Apply4(out + i, _mm_setr_epi32(static_cast<int>(p0), static_cast<int>(p1),
                                        static_cast<int>(p2), static_cast<int>(p3)));
    }
    uint32_t rest[4];
    const int left = static_cast<int>(n - i);
    for (int k = 0; k < left; ++k) rest[k] = next();
    Op::Tail(out + i, rest, left, paint);
  }
  // A turned row from a source whose coordinates and pitch fit in 15 bits: the 32.32
  // steps run two to a register, and one multiply-add per four pixels makes their
  // offsets, v * pitch + u, from the whole parts.
  // `room` is how many target pixels there are from `out` to the end of its row.
  void GatherTurned(uint32_t* out, int64_t n, int64_t room, uint64_t fu, uint64_t fv, uint64_t fdu,
                    uint64_t fdv, const uint32_t* pixels, int pitch) {
    __m128i u01 = _mm_set_epi64x(static_cast<int64_t>(fu + fdu), static_cast<int64_t>(fu));
    __m128i v01 = _mm_set_epi64x(static_cast<int64_t>(fv + fdv), static_cast<int64_t>(fv));
    __m128i u23 = _mm_add_epi64(u01, _mm_set1_epi64x(static_cast<int64_t>(fdu * 2)));
    __m128i v23 = _mm_add_epi64(v01, _mm_set1_epi64x(static_cast<int64_t>(fdv * 2)));
    const __m128i du4 = _mm_set1_epi64x(static_cast<int64_t>(fdu * 4));
    const __m128i dv4 = _mm_set1_epi64x(static_cast<int64_t>(fdv * 4));
    const __m128i rowStep =
        _mm_set1_epi32(static_cast<int>(static_cast<uint32_t>(pitch) << 16 | 1u));
    int64_t i = 0;
    for (; i + 4 <= n; i += 4) {
      // The whole parts are the odd 32-bit lanes.
      const __m128i u = _mm_castps_si128(
          _mm_shuffle_ps(_mm_castsi128_ps(u01), _mm_castsi128_ps(u23), _MM_SHUFFLE(3, 1, 3, 1)));
      const __m128i v = _mm_castps_si128(
          _mm_shuffle_ps(_mm_castsi128_ps(v01), _mm_castsi128_ps(v23), _MM_SHUFFLE(3, 1, 3, 1)));
      const __m128i at = _mm_madd_epi16(_mm_or_si128(u, _mm_slli_epi32(v, 16)), rowStep);
      const __m128i p0 = _mm_cvtsi32_si128(static_cast<int>(pixels[_mm_cvtsi128_si32(at)]));
      const __m128i p1 =
          _mm_cvtsi32_si128(static_cast<int>(pixels[_mm_cvtsi128_si32(_mm_shuffle_epi32(at, 1))]));
      const __m128i p2 =
          _mm_cvtsi32_si128(static_cast<int>(pixels[_mm_cvtsi128_si32(_mm_shuffle_epi32(at, 2))]));
      const __m128i p3 =
          _mm_cvtsi32_si128(static_cast<int>(pixels[_mm_cvtsi128_si32(_mm_shuffle_epi32(at, 3))]));
      op.Apply4(out + i,
                _mm_unpacklo_epi64(_mm_unpacklo_epi32(p0, p1), _mm_unpacklo_epi32(p2, p3)));
      u01 = _mm_add_epi64(u01, du4);
      u23 = _mm_add_epi64(u23, du4);
      v01 = _mm_add_epi64(v01, dv4);
      v23 = _mm_add_epi64(v23, dv4);
    }
    const int left = static_cast<int>(n - i);
    if (left == 0) return;
    fu += fdu * static_cast<uint64_t>(i);
    fv += fdv * static_cast<uint64_t>(i);
    const auto at = [&](int k) {
      const uint64_t u = fu + fdu * static_cast<uint64_t>(k);
      const uint64_t v = fv + fdv * static_cast<uint64_t>(k);
      return pixels[static_cast<int64_t>(v >> 32) * pitch + static_cast<int64_t>(u >> 32)];
    };
    if (i + 4 <= room) {
      // Four lanes without a branch per pixel: lanes past the row repeat its last pixel
      // (always a valid read) and are then cleared.
      const int last = left - 1;
      const __m128i s =
          _mm_setr_epi32(static_cast<int>(at(0)), static_cast<int>(at(std::min(1, last))),
                         static_cast<int>(at(std::min(2, last))), static_cast<int>(at(last)));
      const __m128i keep = FirstLanes(left);
      op.Apply4Partial(out + i, _mm_and_si128(s, keep), keep);
      return;
    }
    uint32_t rest[3];
    for (int k = 0; k < left; ++k) rest[k] = at(k);
    Op::Tail(out + i, rest, left, paint);
  }
};
#endif

// The rows of a sweep, each found, sampled and handed to the sink. Rows go in batches:
// first every row's span by the doubles (no branches, so rows overlap in the pipeline),
// then the fixed-point ends and the pixels.
template <class Sink>
void DrawSweep(const Sweep& w, const Canvas& target, const Canvas& src, Sink& sink) {
  constexpr int kBatch = 32;
  struct Start {
    int64_t x, last;  // the span by the doubles; empty when last < x
    uint64_t fu, fv;  // the source point at x
  };
  Start starts[kBatch];
  const int64_t srcPitch = src.pitch;
  const double width = target.width;
  const int64_t lastX = int64_t{target.width} - 1;
  const auto fdu = static_cast<uint64_t>(w.fdu);
  const auto fdv = static_cast<uint64_t>(w.fdv);
  for (int64_t y0 = w.rowFirst; y0 <= w.rowLast; y0 += kBatch) {
    const int rows = static_cast<int>(std::min<int64_t>(kBatch, w.rowLast - y0 + 1));
    for (int j = 0; j < rows; ++j) {
      const double y = static_cast<double>(y0 + j);
      const double lo = std::max(
          {w.uBounds.first + y * w.uBounds.slope, w.vBounds.first + y * w.vBounds.slope, -1.0});
      const double hi = std::min(
          {w.uBounds.last + y * w.uBounds.slope, w.vBounds.last + y * w.vBounds.slope, width});
      // lo >= -1, so truncating lo + 1 is floor(lo) + 1: ceil(lo), or one past it when lo
      // is whole; the fixed point settles that pixel below.
      const int64_t x = static_cast<int64_t>(std::min(lo, width) + 1.0);
      int64_t last =
          std::min({static_cast<int64_t>(std::max(hi, -1.0) + 1.0) - 1, lastX, x + w.maxSpan - 1});
      last = std::max(last, x);  // nothing by the doubles; a sliver may hold one pixel
      if (!(lo <= hi) || x > lastX) last = x - 1;
      const double at = static_cast<double>(x);
      starts[j] = {x, last, static_cast<uint64_t>(ToFixed(w.u00 + y * w.duy + at * w.dux)),
                   static_cast<uint64_t>(ToFixed(w.v00 + y * w.dvy + at * w.dvx))};
    }
    for (int j = 0; j < rows; ++j) {
      int64_t x = starts[j].x;
      const int64_t last = starts[j].last;
      if (last < x) continue;
      uint64_t fu = starts[j].fu;
      uint64_t fv = starts[j].fv;
      // The doubles place the span's ends to a hair; the fixed-point steps that do the
      // sampling have the last word on the pixel at each end and the one beyond it.
      if (x > 0 && last - x + 1 < w.maxSpan && w.Inside(fu - fdu, fv - fdv)) {
        --x;
        fu -= fdu;
        fv -= fdv;
      }
      int64_t n = last - x + 1;
      if (last < lastX && n < w.maxSpan &&
          w.Inside(fu + fdu * static_cast<uint64_t>(n), fv + fdv * static_cast<uint64_t>(n))) {
        ++n;
      }
      while (n > 0 && !w.Inside(fu, fv)) {
        fu += fdu;
        fv += fdv;
        ++x;
        --n;
      }
      while (n > 0 && !w.Inside(fu + fdu * static_cast<uint64_t>(n - 1),
                                fv + fdv * static_cast<uint64_t>(n - 1))) {
        --n;
      }
      if (n <= 0) continue;
      uint32_t* out = PixelAt(target, x, y0 + j);
      const uint32_t* row = src.pixels + static_cast<int64_t>(fv >> 32) * srcPitch;
      if (w.straight) {
        sink.Run(out, row + (fu >> 32), n);
        continue;
      }
      if (fdv == 0) {
        sink.Gather(out, n, [&] {
          const uint32_t p = row[fu >> 32];
          fu += fdu;
          return p;
        });
        continue;
      }
      if constexpr (Sink::kTurnsInRegisters) {
        if (w.small) {
          sink.GatherTurned(out, n, int64_t{target.width} - x, fu, fv, fdu, fdv, src.pixels,
                            src.pitch);
          continue;
        }
      }
      sink.Gather(out, n, [&] {
        const uint32_t p =
            src.pixels[static_cast<int64_t>(fv >> 32) * srcPitch + static_cast<int64_t>(fu >> 32)];
        fu += fdu;
        fv += fdv;
        return p;
      });
    }
  }
}

template <class Sink>
void DrawSweepInto(const Sweep& w, const Canvas& target, const Canvas& src, const Paint& paint) {
  Sink sink(paint);
  DrawSweep(w, target, src, sink);
}

}  // namespace

void CopyTransformed(const Canvas& target, const Canvas& src, Rect part, double dx, double dy,
                     double dw, double dh, double degrees, double cx, double cy, bool flipX,
                     bool flipY, const Paint& paint) {
  if (!Usable(target) || !Usable(src)) return;
  if ((paint.blend != Blend::Copy) && paint.alpha == 0) return;
  Sweep sweep;
  if (!PlanSweep(target, src, part, dx, dy, dw, dh, degrees, cx, cy, flipX, flipY, &sweep)) {
    return;
  }
#if defined(SOFT_BLIT_SSE2)
  WithOp(paint, [&]<class Op>() { DrawSweepInto<FusedSink<Op>>(sweep, target, src, paint); });
#else
  switch (paint.blend) {
    case Blend::Copy:
      return DrawSweepInto<BufferedSink<CopyRowScalar>>(sweep, target, src, paint);
    case Blend::Alpha:
      return DrawSweepInto<BufferedSink<AlphaRowScalar>>(sweep, target, src, paint);
    case Blend::Add:
      return DrawSweepInto<BufferedSink<AddRowScalar>>(sweep, target, src, paint);
  }
#endif
}

#if defined(SOFT_BLIT_SSE2)
namespace {

bool OnSixteen(const void* p) { return (reinterpret_cast<uintptr_t>(p) & 15) == 0; }

// Stores a block of four pixels, past the cache when `stream`.
inline void Put(uint32_t* at, __m128i v, bool stream) {
  if (stream) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(at), v);
  } else {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), v);
  }
}

}  // namespace
#endif

// The window's pixels are only read again by the display, so at 1x and 2x rows on 16-byte
// lines (a window's are) are written past the cache: no read of each destination line before
// its write, and the cache keeps what the next frame draws from. Measured in the game at 2x
// under Xvfb, the present's scaling took 0.47 ms a frame against 0.83 ms (perf samples).
void UpscaleWhole(const Canvas& target, const Canvas& src, int scale, int dx, int dy) {
  if (!Usable(target) || !Usable(src) || scale < 1 || dx < 0 || dy < 0) return;
  if (int64_t{src.width} * scale + dx > target.width ||
      int64_t{src.height} * scale + dy > target.height) {
    return;
  }
  const int64_t rowBytes = int64_t{src.width} * scale * 4;
  for (int y = 0; y < src.height; ++y) {
    const uint32_t* in = PixelAt(src, 0, y);
    uint32_t* out = PixelAt(target, dx, int64_t{dy} + int64_t{y} * scale);
    int x = 0;
#if defined(SOFT_BLIT_SSE2)
    if (scale == 1) {
      const bool stream = OnSixteen(out);
      for (; x + 4 <= src.width; x += 4) {
        Put(out + x, _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x)), stream);
      }
      for (; x < src.width; ++x) out[x] = in[x];
      continue;
    }
    // Twice, the usual case: four pixels in, each unpacked beside itself into eight, stored
    // to both lines at once.
    if (scale == 2) {
      uint32_t* below = out + target.pitch;
      const bool stream = OnSixteen(out) && OnSixteen(below);
      for (; x + 4 <= src.width; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        const __m128i lo = _mm_unpacklo_epi32(v, v);
        const __m128i hi = _mm_unpackhi_epi32(v, v);
        Put(out + 2 * x, lo, stream);
        Put(out + 2 * x + 4, hi, stream);
        Put(below + 2 * x, lo, stream);
        Put(below + 2 * x + 4, hi, stream);
      }
      for (; x < src.width; ++x) out[2 * x] = out[2 * x + 1] = below[2 * x] = below[2 * x + 1] = in[x];
      continue;
    }
#endif
    for (; x < src.width; ++x) std::fill_n(out + int64_t{x} * scale, scale, in[x]);
    // The row's other lines are copies of its first.
    for (int line = 1; line < scale; ++line) {
      std::memcpy(out + int64_t{line} * target.pitch, out, static_cast<size_t>(rowBytes));
    }
  }
#if defined(SOFT_BLIT_SSE2)
  _mm_sfence();  // the streamed rows are in memory before the display reads them
#endif
}

void FillOutline(const Canvas& target, Rect rect, const Paint& paint) {
  const int x1 = rect.x;
  const int y1 = rect.y;
  const int x2 = rect.x + rect.w;
  const int y2 = rect.y + rect.h;
  FillRect(target, Rect{x1, y1, x2 - x1, 1}, paint);
  if (y2 - y1 > 1) FillRect(target, Rect{x1, y2 - 1, x2 - x1, 1}, paint);
  if (y2 - y1 > 2) {
    FillRect(target, Rect{x1, y1 + 1, 1, y2 - y1 - 2}, paint);
    if (x2 - x1 > 1) FillRect(target, Rect{x2 - 1, y1 + 1, 1, y2 - y1 - 2}, paint);
  }
}

}  // namespace soft
