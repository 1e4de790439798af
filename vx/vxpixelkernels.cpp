// The blend modes as a table: a format for each depth, a small struct for
// each mode, and one walker that runs any mode over a rectangle of any
// format, keyed or not.
//
// The modes, for each channel c of a source pixel s and destination pixel d:
//
//   HalfBlend            floor(s_c / 2) + floor(d_c / 2)
//   Mix                  floor((w s_c + (256 - w) d_c) / 256), w (0 to 255)
//                        the source's weight: one for the whole rectangle
//                        (the alpha blend, w = 256 - alpha) or the map byte
//                        of each pixel (the alpha map)
//   SourceChannels       s_c (the alpha blend at alpha 0, where w would be 256)
//   Shade                (f d_c) >> 8, f from 0 to 255
//   DestinationChannels  d_c (the shade at 256)
//   HalfShade            floor(d_c / 2)
//
// Each mode gives its formula twice: Pixel, for one pixel, and Lanes, for
// the 16 bytes of a vector. The pixel form is the whole loop in a build
// without SSE2 and finishes each row in the others; both give the same
// pixels. The bits of a pixel that are not channels are the format's: a
// 15-bit pixel's bit 15 is written 0, a 32-bit pixel's byte 3 keeps the
// destination's value.
#include "vx/vxpixelkernels.h"

#include <array>
#include <bit>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/system/pixelvectors.h"

namespace vx {
namespace {

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using u64 = std::uint64_t;

#if VANTORRA_SSE2_PIXELS
using namespace plat::pixelvectors;

// ---- Weights in lanes ---------------------------------------------------------

// A Mix's source weights as the 15- and 16-bit lanes use them: one a pixel,
// and the same shifted left by 7 for a signed high product (w is at most
// 255, so w << 7 fits a signed lane).
struct PixelWeights {
    Lanes16 w, w7;
};
inline PixelWeights PixelWeightsOf(Lanes16 w) { return {w, w << 7}; }

// A Mix's weights as the lanes of channel bytes use them: for the low and
// the high byte of each lane, the source's weight and the destination's
// (256 less it).
struct ByteWeights {
    Lanes16 low, lowInverse, high, highInverse;
};
inline ByteWeights ByteWeightsOf(Lanes16 low, Lanes16 high) { return {low, 256 - low, high, 256 - high}; }

// What a mode without a weight gets in its place.
struct Unweighted {};

// ---- Keys in lanes ----------------------------------------------------------

// The key pixels of a group of one vector, all ones in their lanes. Such a
// group is always drawn, and then its key pixels' lanes are taken back from
// the destination, whatever it holds.
struct KeyMask {
    Lanes16 mask;
    static constexpr bool None() { return false; }
    static constexpr bool All() { return false; }
    std::array<Lanes16, 1> Masks() const { return {mask}; }
};

// The key pixels of a group of three vectors (sixteen 3-byte pixels), from
// the compares of its bytes with the key's byte at their place: `equal`, all
// ones in each equal byte, and `bits`, one bit a byte. A pixel is the key
// when its three bytes are equal. Most groups decide from the bits alone:
// none equal, all equal, or equal bytes in whole pixels only, where the
// compares are the byte masks as they stand. Only a group in which some
// pixel has one or two bytes equal to the key's has its masks made anew.
struct KeyBits {
    std::array<Lanes16, 3> equal;
    u64 bits;
    // No byte equals the key's, so no pixel is the key.
    bool None() const { return bits == 0; }
    bool All() const { return bits == (u64{1} << 48) - 1; }
    std::array<Lanes16, 3> Masks() const {
        // The bits of the first two bytes of every pixel, each compared
        // with the bit of the byte after it.
        constexpr u64 kFirstTwo = 0x6DB6DB6DB6DB;
        if (((bits ^ (bits >> 1)) & kFirstTwo) == 0) return equal;
        constexpr u64 kFirst = 0x249249249249;                             // bits 0, 3, ..., 45
        const u64 keys = (bits & (bits >> 1) & (bits >> 2) & kFirst) * 7;  // each with its other two bytes
        return {As<Lanes16>(BytesOfBits(keys & 0xFFFF)), As<Lanes16>(BytesOfBits((keys >> 16) & 0xFFFF)),
                As<Lanes16>(BytesOfBits(keys >> 32))};
    }
};
#endif

// ---- Formats --------------------------------------------------------------------
//
// A format is a depth's layout: its bytes per pixel, the masks of its red,
// green and blue channels in the pixel value, and the bits of the
// destination it keeps. Everything else follows from those: the scalar
// channel split, the half masks, and, in the vector code, how a group of
// vectors holds the pixels.
//
// Vectors hold pixels in one of two ways. At 15 and 16 bits each 16-bit
// lane is one pixel, eight a vector. At 24 and 32 bits each lane is two
// channel bytes, its low and its high byte worked on apart: four 32-bit
// pixels a vector, or sixteen 3-byte pixels in a group of three vectors.

template <int Bytes, u32 Red, u32 Green, u32 Blue, u32 Kept>
struct Format {
    static constexpr int kBytes = Bytes;
    using Pixel = std::conditional_t<Bytes == 2, u16, u32>;
    static constexpr u32 kRed = Red, kGreen = Green, kBlue = Blue;
    static constexpr u32 kChannels = Red | Green | Blue;
    // Bits of the destination that every mode leaves as they were.
    static constexpr u32 kKept = Kept;
    // The bits the key test compares: the 16-bit pixel, or the low 24 bits.
    static constexpr u32 kKeyBits = Bytes == 2 ? 0xFFFFu : 0xFFFFFFu;
    // After a shift right by one, floor(c / 2) of every channel c lies in
    // the channel's own bits less its top one.
    static constexpr u32 kHalf = ((Red >> 1) & Red) | ((Green >> 1) & Green) | ((Blue >> 1) & Blue);

    static Pixel Load(const u8* at) {
        if constexpr (Bytes == 3) {
            return at[0] | (u32{at[1]} << 8) | (u32{at[2]} << 16);
        } else {
            Pixel v;
            std::memcpy(&v, at, sizeof v);
            return v;
        }
    }
    static void Store(u8* at, Pixel v) {
        if constexpr (Bytes == 3) {
            at[0] = static_cast<u8>(v);
            at[1] = static_cast<u8>(v >> 8);
            at[2] = static_cast<u8>(v >> 16);
        } else {
            std::memcpy(at, &v, sizeof v);
        }
    }
    // v, whose kept bits are 0, with those of d.
    static Pixel Keep(Pixel d, u32 v) { return static_cast<Pixel>((d & Kept) | v); }
    // fn(s_c, d_c) for each channel, as small values, put back in place.
    template <class Fn>
    static Pixel Channels(Pixel s, Pixel d, Fn fn) {
        auto one = [&](u32 mask) {
            const int shift = std::countr_zero(mask);
            return u32{fn(static_cast<u16>((s & mask) >> shift), static_cast<u16>((d & mask) >> shift))} << shift;
        };
        return Keep(d, one(Red) | one(Green) | one(Blue));
    }

#if VANTORRA_SSE2_PIXELS
    static constexpr int kVectors = Bytes == 3 ? 3 : 1;
    static constexpr int kGroupPixels = 16 * kVectors / Bytes;
    using Group = std::array<Lanes16, kVectors>;
    using Weights = std::conditional_t<Bytes == 2, PixelWeights, ByteWeights>;

    // A constant of one pixel in the place of every pixel of a vector. At
    // 24 bits pixels start at every byte, so only a constant whose three
    // bytes are equal has one.
    template <u32 V>
    static Lanes16 Spread() {
        if constexpr (Bytes == 4) {
            return As<Lanes16>(Lanes32{} + V);
        } else {
            static_assert(Bytes == 2 || (V & 0xFFFF) == (V >> 8), "a 3-byte constant needs three equal bytes");
            return Lanes16{} + static_cast<u16>(V);
        }
    }
    static Lanes16 Keep(Lanes16 d, Lanes16 v) {
        if constexpr (Kept != 0)
            return v | (d & Spread<Kept>());
        else
            return v;
    }
    // The lanes' channels as the multiplies take them one at a time: each
    // channel of a 16-bit pixel, or the low and the high channel bytes. The
    // bottom one starts at bit 0 of its lane, the upper ones above it.
    static Lanes16 BottomChannel() {
        if constexpr (Bytes == 2)
            return Spread<Blue>();
        else
            return (Lanes16{} + 0x00FF) & ~Spread<Kept>();
    }
    static auto UpperChannels() {
        if constexpr (Bytes == 2)
            return std::array{Spread<Red>(), Spread<Green>()};
        else
            return std::array{(Lanes16{} + 0xFF00) & ~Spread<Kept>()};
    }
    // The lanes whose high byte is a channel, all ones, and 0 in those whose
    // high byte is kept.
    static Lanes16 HighChannelLanes() {
        const Lanes16 kept = Spread<Kept>();
        return ~(kept | (kept >> 8));
    }
    // A Mix's weight w for every pixel (a kept byte is weighted 0, so that
    // it stays), and the weights of the map bytes of a group's pixels.
    static Weights ConstantWeights(u16 w) {
        const Lanes16 all = Lanes16{} + w;
        if constexpr (Bytes == 2)
            return PixelWeightsOf(all);
        else
            return ByteWeightsOf(all, all & HighChannelLanes());
    }
    static std::array<Weights, kVectors> MapWeights(const u8* map) {
        if constexpr (Bytes == 2) {
            return {PixelWeightsOf(WidenBytes<8>(map))};
        } else if constexpr (Bytes == 4) {
            // Each of four map bytes in both lanes of its pixel.
            const Lanes16 four = WidenBytes<4>(map);
            const Lanes16 both = As<Lanes16>(_mm_unpacklo_epi16(As<__m128i>(four), As<__m128i>(four)));
            return {ByteWeightsOf(both, both & HighChannelLanes())};
        } else {
            // Byte b of the group belongs to pixel b / 3: the low byte of
            // lane l of vector v is byte 16 v + 2 l, the high byte the next.
            // Three loads of eight map bytes, from pixels 0, 4 and 8, give
            // each vector the pixels its bytes belong to.
            const Lanes16 m0 = WidenBytes<8>(map), m4 = WidenBytes<8>(map + 4), m8 = WidenBytes<8>(map + 8);
            return {ByteWeightsOf(PickWords<0, 0, 1, 2, 2, 3, 4, 4>(m0), PickWords<0, 1, 1, 2, 3, 3, 4, 5>(m0)),
                    ByteWeightsOf(PickWords<1, 2, 2, 3, 4, 4, 5, 6>(m4), PickWords<1, 2, 3, 3, 4, 5, 5, 6>(m4)),
                    ByteWeightsOf(PickWords<2, 3, 4, 4, 5, 6, 6, 7>(m8), PickWords<3, 3, 4, 5, 5, 6, 7, 7>(m8))};
        }
    }

    // The key as the group's lanes hold it, and the key pixels of a group.
    using KeyLanes = std::conditional_t<Bytes == 3, std::array<Lanes8, 3>, Lanes16>;
    static KeyLanes KeyLanesOf(u32 key) {
        if constexpr (Bytes == 3) {
            // The key's three bytes in turn from the start of each vector:
            // 16 and 32 bytes in, the pattern is one and two bytes on.
            std::array<Lanes8, 3> k;
#pragma GCC unroll 3
            for (int v = 0; v < 3; ++v)
                for (int b = 0; b < 16; ++b) k[v][b] = static_cast<u8>(key >> (8 * ((16 * v + b) % 3)));
            return k;
        } else if constexpr (Bytes == 4) {
            return As<Lanes16>(Lanes32{} + key);
        } else {
            return Lanes16{} + static_cast<u16>(key);
        }
    }
    static auto FindKeys(const Group& s, const KeyLanes& key) {
        if constexpr (Bytes == 3) {
            KeyBits k;
            k.bits = 0;
#pragma GCC unroll 3
            for (int v = 0; v < 3; ++v) {
                k.equal[v] = As<Lanes16>(As<Lanes8>(s[v]) == key[v]);
                k.bits |= u64{TopBits(As<Lanes8>(k.equal[v]))} << (16 * v);
            }
            return k;
        } else {
            Lanes16 mask;
            if constexpr (Bytes == 4)
                mask = As<Lanes16>((As<Lanes32>(s[0]) & kKeyBits) == As<Lanes32>(key));
            else
                mask = As<Lanes16>(s[0] == key);
            return KeyMask{mask};
        }
    }
#endif
};

using Format15 = Format<2, 0x7C00, 0x03E0, 0x001F, 0>;
using Format16 = Format<2, 0xF800, 0x07E0, 0x001F, 0>;
using Format24 = Format<3, 0xFF0000, 0x00FF00, 0x0000FF, 0>;
using Format32 = Format<4, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000>;
static_assert(Format15::kHalf == 0x3DEF && Format16::kHalf == 0x7BEF && Format32::kHalf == 0x7F7F7F);

// ---- Modes ----------------------------------------------------------------------

struct HalfBlend {
    template <class Fmt>
    auto Pixel(typename Fmt::Pixel s, typename Fmt::Pixel d, auto) const {
        return Fmt::Keep(d, ((s >> 1) & Fmt::kHalf) + ((d >> 1) & Fmt::kHalf));
    }
#if VANTORRA_SSE2_PIXELS
    // No channel carries into the next: each sum is at most twice its half.
    template <class Fmt>
    Lanes16 Lanes(Lanes16 s, Lanes16 d, Unweighted) const {
        const Lanes16 half = Fmt::template Spread<Fmt::kHalf>();
        return Fmt::Keep(d, ((s >> 1) & half) + ((d >> 1) & half));
    }
#endif
};

struct HalfShade {
    template <class Fmt>
    auto Pixel(typename Fmt::Pixel, typename Fmt::Pixel d, auto) const {
        return Fmt::Keep(d, (d >> 1) & Fmt::kHalf);
    }
#if VANTORRA_SSE2_PIXELS
    template <class Fmt>
    Lanes16 Lanes(Lanes16, Lanes16 d, Unweighted) const {
        return Fmt::Keep(d, (d >> 1) & Fmt::template Spread<Fmt::kHalf>());
    }
#endif
};

struct Shade {
    u16 f;  // 0 to 255
    template <class Fmt>
    auto Pixel(typename Fmt::Pixel s, typename Fmt::Pixel d, auto) const {
        return Fmt::Channels(s, d, [f = f](u16, u16 dc) { return static_cast<u16>(static_cast<u16>(f * dc) >> 8); });
    }
#if VANTORRA_SSE2_PIXELS
    // A channel in place times f << 8, high half, is (f c) >> 8 in place
    // over bits of the fraction, which the channel's mask drops; at the
    // bottom of the lane there are none.
    template <class Fmt>
    Lanes16 Lanes(Lanes16, Lanes16 d, Unweighted) const {
        const Lanes16 f8 = Lanes16{} + static_cast<u16>(f << 8);
        const auto shade = [&](auto... channel) { return ((MulHigh(d & channel, f8) & channel) | ...); };
        const Lanes16 bottom = MulHigh(d & Fmt::BottomChannel(), f8);
        return Fmt::Keep(d, std::apply(shade, Fmt::UpperChannels()) | bottom);
    }
#endif
};

struct Mix {
    template <class Fmt>
    auto Pixel(typename Fmt::Pixel s, typename Fmt::Pixel d, u16 w) const {
        // In 16 bits: each product and their sum are at most 256 x 255.
        return Fmt::Channels(s, d, [w](u16 sc, u16 dc) {
            return static_cast<u16>(static_cast<u16>(static_cast<u16>(w * sc) + static_cast<u16>((256 - w) * dc)) >> 8);
        });
    }
#if VANTORRA_SSE2_PIXELS
    template <class Fmt>
    Lanes16 Lanes(Lanes16 s, Lanes16 d, const typename Fmt::Weights& weights) const {
        if constexpr (Fmt::kBytes == 2) {
            // As d + floor(w (s - d) / 256). Red and blue as small values:
            // the signed difference times w fits a lane (31 x 255). Green
            // stays in place: its doubled difference times w << 7, high
            // half, is floor(w (s - d) 32 / 256), whose multiple of 32 below
            // is the mixed green in place.
            constexpr int kRedShift = std::countr_zero(Fmt::kRed);
            auto red = [](Lanes16 v) {
                if constexpr (Fmt::kRed == 0xF800)
                    return Lanes16(v >> kRedShift);  // the top five bits: nothing above to mask
                else
                    return Lanes16((v >> kRedShift) & 31);
            };
            const Lanes16 dr = red(d);
            const Lanes16 r = dr + FloorBy256((red(s) - dr) * weights.w);
            constexpr u16 kGreen = Fmt::kGreen, kBlue = Fmt::kBlue;
            const Lanes16 dg = d & kGreen;
            const Lanes16 greenDifference = (s & kGreen) - dg;
            const Lanes16 g = dg + (MulHighSigned(greenDifference + greenDifference, weights.w7) & 0xFFE0);
            const Lanes16 db = d & kBlue;
            const Lanes16 b = db + FloorBy256(((s & kBlue) - db) * weights.w);
            return (r << kRedShift) | g | b;
        } else {
            // Each byte floor((w s + (256 - w) d) / 256): both products and
            // their sum fit a lane (256 x 255). The low bytes as values, the
            // high bytes as values times 256, whose sum's high byte is the
            // result in place.
            const Lanes16 low = ((s & 0xFF) * weights.low + (d & 0xFF) * weights.lowInverse) >> 8;
            const Lanes16 high = ((s >> 8) * weights.high + (d >> 8) * weights.highInverse) & 0xFF00;
            return low | high;
        }
    }
#endif
};

struct SourceChannels {
    template <class Fmt>
    auto Pixel(typename Fmt::Pixel s, typename Fmt::Pixel d, auto) const {
        return Fmt::Keep(d, s & Fmt::kChannels);
    }
#if VANTORRA_SSE2_PIXELS
    template <class Fmt>
    Lanes16 Lanes(Lanes16 s, Lanes16 d, Unweighted) const {
        return Fmt::Keep(d, s & Fmt::template Spread<Fmt::kChannels>());
    }
#endif
};

struct DestinationChannels {
    template <class Fmt>
    auto Pixel(typename Fmt::Pixel, typename Fmt::Pixel d, auto) const {
        return Fmt::Keep(d, d & Fmt::kChannels);
    }
#if VANTORRA_SSE2_PIXELS
    template <class Fmt>
    Lanes16 Lanes(Lanes16, Lanes16 d, Unweighted) const {
        return Fmt::Keep(d, d & Fmt::template Spread<Fmt::kChannels>());
    }
#endif
};

// ---- Weights ----------------------------------------------------------------------
//
// Where a mode's weight for pixel (i, j) of the rectangle comes from. Each
// source is made ready for a format once per call (For), and then gives the
// weight of one pixel (Pixel) and the weights of the group of pixels from j
// on (Lanes).

struct NoWeights {
    template <class Fmt>
    struct Ready {
        int Pixel(int, int) const { return 0; }
#if VANTORRA_SSE2_PIXELS
        std::array<Unweighted, Fmt::kVectors> Lanes(int, int) const { return {}; }
#endif
    };
    template <class Fmt>
    Ready<Fmt> For() const {
        return {};
    }
};

// One weight for the whole rectangle, put in lanes once.
struct OneWeight {
    u16 weight;
    template <class Fmt>
    struct Ready {
        u16 weight;
        u16 Pixel(int, int) const { return weight; }
#if VANTORRA_SSE2_PIXELS
        typename Fmt::Weights lanes;
        // The same weights for every vector of the group.
        struct EveryVector {
            const typename Fmt::Weights& weights;
            const typename Fmt::Weights& operator[](int) const { return weights; }
        };
        EveryVector Lanes(int, int) const { return {lanes}; }
#endif
    };
    template <class Fmt>
    Ready<Fmt> For() const {
#if VANTORRA_SSE2_PIXELS
        return {weight, Fmt::ConstantWeights(weight)};
#else
        return {weight};
#endif
    }
};

// A byte a pixel, in rows `pitch` bytes apart.
struct MapWeights {
    const u8* map;
    std::ptrdiff_t pitch;
    template <class Fmt>
    struct Ready {
        const u8* map;
        std::ptrdiff_t pitch;
        u16 Pixel(int i, int j) const { return map[i * pitch + j]; }
#if VANTORRA_SSE2_PIXELS
        auto Lanes(int i, int j) const { return Fmt::MapWeights(map + i * pitch + j); }
#endif
    };
    template <class Fmt>
    Ready<Fmt> For() const {
        return {map, pitch};
    }
};

// ---- The walk --------------------------------------------------------------------

#if VANTORRA_SSE2_PIXELS
template <class Fmt>
[[gnu::always_inline]] inline typename Fmt::Group LoadGroup(const u8* at) {
    typename Fmt::Group g;
#pragma GCC unroll 3
    for (int v = 0; v < Fmt::kVectors; ++v) g[v] = LoadLanes<Lanes16>(at + 16 * v);
    return g;
}

template <class Fmt>
[[gnu::always_inline]] inline void StoreGroup(u8* at, const typename Fmt::Group& g) {
#pragma GCC unroll 3
    for (int v = 0; v < Fmt::kVectors; ++v) StoreLanes(at + 16 * v, g[v]);
}

template <class Fmt, class Mode, class GroupWeights>
[[gnu::always_inline]] inline typename Fmt::Group DrawGroup(const Mode& mode, const GroupWeights& weights,
                                                            const typename Fmt::Group& s,
                                                            const typename Fmt::Group& d) {
    typename Fmt::Group r;
#pragma GCC unroll 3
    for (int v = 0; v < Fmt::kVectors; ++v) r[v] = mode.template Lanes<Fmt>(s[v], d[v], weights[v]);
    return r;
}
#endif

// Every pixel of the width x height rectangle, row by row. Where the vector
// code is built, a row goes a group of pixels at a time (8, 16 or 4), and
// its last pixels one at a time. A keyed walk leaves the destination where
// the source pixel is the key: a group is drawn and then has its key
// pixels' bytes taken back from the destination, except at 24 bits, where a
// group wholly of key pixels is skipped and one with none is drawn whole.
// The mode and the weights are copies of the walk's own: the stores through
// the byte pointer could alias a caller's object, which the compiler would
// then read again after every store.
template <class Fmt, bool Keyed, class Mode, class Weights>
void WalkRows(const Mode mode, const Weights weights, ConstPixelRows src, PixelRows dst, int width, int height,
              u32 key) {
#if VANTORRA_SSE2_PIXELS
    const typename Fmt::KeyLanes keyLanes = Fmt::KeyLanesOf(key);
#endif
    for (int i = 0; i < height; ++i) {
        const u8* __restrict s = src.first + i * src.pitch;
        u8* __restrict d = dst.first + i * dst.pitch;
        int j = 0;
#if VANTORRA_SSE2_PIXELS
#pragma GCC unroll 2
        for (; j + Fmt::kGroupPixels <= width; j += Fmt::kGroupPixels) {
            const u8* sj = s + j * Fmt::kBytes;
            u8* dj = d + j * Fmt::kBytes;
            const auto sv = LoadGroup<Fmt>(sj);
            if constexpr (Keyed) {
                const auto keys = Fmt::FindKeys(sv, keyLanes);
                if (keys.All()) continue;
                const auto dv = LoadGroup<Fmt>(dj);
                auto r = DrawGroup<Fmt>(mode, weights.Lanes(i, j), sv, dv);
                if (!keys.None()) {
                    const auto masks = keys.Masks();
#pragma GCC unroll 3
                    for (int v = 0; v < Fmt::kVectors; ++v) r[v] = Select(masks[v], dv[v], r[v]);
                }
                StoreGroup<Fmt>(dj, r);
            } else {
                StoreGroup<Fmt>(dj, DrawGroup<Fmt>(mode, weights.Lanes(i, j), sv, LoadGroup<Fmt>(dj)));
            }
        }
#endif
        for (; j < width; ++j) {
            const auto sv = Fmt::Load(s + j * Fmt::kBytes);
            if (Keyed && static_cast<decltype(sv)>(sv & Fmt::kKeyBits) == key) continue;
            const auto dv = Fmt::Load(d + j * Fmt::kBytes);
            Fmt::Store(d + j * Fmt::kBytes, mode.template Pixel<Fmt>(sv, dv, weights.Pixel(i, j)));
        }
    }
}

template <class Fmt, class Mode, class Weights>
void Walk(const Mode& mode, const Weights& weights, ConstPixelRows src, PixelRows dst, int width, int height,
          SourceKey key) {
    const auto ready = weights.template For<Fmt>();
    if (key.active)
        WalkRows<Fmt, true>(mode, ready, src, dst, width, height, key.value);
    else
        WalkRows<Fmt, false>(mode, ready, src, dst, width, height, 0);
}

// Whether the blend modes draw at a depth.
bool Blends(int depth) { return depth == 15 || depth == 16 || depth == 24 || depth == 32; }

// The format chosen once for the whole rectangle.
template <class Mode, class Weights = NoWeights>
bool Blend(int depth, ConstPixelRows src, PixelRows dst, int width, int height, SourceKey key, const Mode& mode,
           const Weights& weights = {}) {
    if (!Blends(depth)) return false;
    if (width <= 0 || height <= 0) return true;
    switch (depth) {
        case 15: Walk<Format15>(mode, weights, src, dst, width, height, key); break;
        case 16: Walk<Format16>(mode, weights, src, dst, width, height, key); break;
        case 24: Walk<Format24>(mode, weights, src, dst, width, height, key); break;
        default: Walk<Format32>(mode, weights, src, dst, width, height, key); break;
    }
    return true;
}

}  // namespace

int BytesPerPixelOf(int depth) {
    switch (depth) {
        case 8: return 1;
        case 15:
        case 16: return 2;
        case 24: return 3;
        case 32: return 4;
        default: return 0;
    }
}

SourceKey BlendKey(int depth, long long colorKey) {
    long long limit = 0;
    switch (depth) {
        case 15:
        case 16: limit = 0xFFFF; break;
        case 24:
        case 32: limit = 0xFFFFFF; break;
        default: return {};
    }
    if (colorKey < 0 || colorKey > limit) return {};
    return {true, static_cast<u32>(colorKey)};
}

bool HalfBlendPixels(int depth, ConstPixelRows src, PixelRows dst, int width, int height, SourceKey key) {
    return Blend(depth, src, dst, width, height, key, HalfBlend{});
}

bool AlphaBlendPixels(int depth, ConstPixelRows src, PixelRows dst, int width, int height, unsigned alpha,
                      SourceKey key) {
    // s + floor(a (d - s) / 256) is floor(((256 - a) s + a d) / 256): a Mix
    // with the source's weight 256 - a, which is 256 only at a = 0.
    const unsigned a = alpha > 256 ? 256u : alpha;
    if (a == 0) return Blend(depth, src, dst, width, height, key, SourceChannels{});
    return Blend(depth, src, dst, width, height, key, Mix{}, OneWeight{static_cast<u16>(256 - a)});
}

bool ShadePixels(int depth, ConstPixelRows src, PixelRows dst, int width, int height, unsigned shade, SourceKey key) {
    const unsigned f = shade > 256 ? 256u : shade;
    if (f < 256) return Blend(depth, src, dst, width, height, key, Shade{static_cast<u16>(f)});
    // At 256 every channel stays; only the 15-bit pixel's bit 15 changes.
    if (depth == 15) return Blend(depth, src, dst, width, height, key, DestinationChannels{});
    return Blends(depth);
}

bool HalfShadePixels(int depth, ConstPixelRows src, PixelRows dst, int width, int height, SourceKey key) {
    return Blend(depth, src, dst, width, height, key, HalfShade{});
}

bool AlphaMapPixels(int depth, ConstPixelRows src, PixelRows dst, const std::uint8_t* map, std::ptrdiff_t mapPitch,
                    int width, int height, SourceKey key) {
    // d + floor((s - d) a / 256) is floor((a s + (256 - a) d) / 256): a Mix
    // with the map byte a as the source's weight.
    if (map == nullptr) return false;
    return Blend(depth, src, dst, width, height, key, Mix{}, MapWeights{map, mapPitch});
}

// ---- Single pixels and runs -------------------------------------------------

bool StorePixel(int depth, std::uint8_t* at, std::uint32_t colour) {
    switch (depth) {
        case 8: *at = static_cast<u8>(colour); return true;
        case 15:
        case 16: {
            const u16 v = static_cast<u16>(colour);
            std::memcpy(at, &v, 2);
            return true;
        }
        case 24:
        case 32:
            at[0] = static_cast<u8>(colour);
            at[1] = static_cast<u8>(colour >> 8);
            at[2] = static_cast<u8>(colour >> 16);
            return true;
        default: return false;
    }
}

std::uint32_t LoadPixel(int depth, const std::uint8_t* at) {
    switch (depth) {
        case 8: return *at;
        case 15:
        case 16: {
            u16 v;
            std::memcpy(&v, at, 2);
            return v;
        }
        case 24: return at[0] | (u32{at[1]} << 8) | (u32{at[2]} << 16);
        case 32: {
            u32 v;
            std::memcpy(&v, at, 4);
            return v;
        }
        default: return 0;
    }
}

bool StoreRun(int depth, std::uint8_t* at, int count, std::uint32_t colour) {
    if (BytesPerPixelOf(depth) == 0) return false;
    if (count <= 0) return true;
    switch (depth) {
        case 8: std::memset(at, static_cast<u8>(colour), static_cast<std::size_t>(count)); return true;
        case 15:
        case 16: {
            // Two pixels per 32-bit word; the odd one first.
            const u16 v = static_cast<u16>(colour);
            int n = count;
            if (n & 1) {
                std::memcpy(at, &v, 2);
                at += 2;
                --n;
            }
            const u32 pair = u32{v} | (u32{v} << 16);
            for (int k = 0; k < n; k += 2, at += 4) std::memcpy(at, &pair, 4);
            return true;
        }
        case 24:
        case 32: {
            const int step = depth == 24 ? 3 : 4;
            const u8 b0 = static_cast<u8>(colour), b1 = static_cast<u8>(colour >> 8),
                     b2 = static_cast<u8>(colour >> 16);
            for (int k = 0; k < count; ++k, at += step) {
                at[0] = b0;
                at[1] = b1;
                at[2] = b2;
            }
            return true;
        }
        default: return false;
    }
}

bool MirrorPixels(int depth, ConstPixelRows src, PixelRows dst, int width, int height, bool leftRight, bool keyed,
                  long long key) {
    const int bpp = BytesPerPixelOf(depth);
    if (bpp == 0) return false;
    // The key as a pixel value: all 32 bits at 32, so that a key with bit 31
    // set (an int below 0) matches the pixel that has it. Below 32 the key
    // must fit the pixel's bits, and -1 (a surface created empty) or a
    // larger value matches none.
    const long long limit = depth == 32 ? 0xFFFFFFFFLL : (1LL << (8 * bpp)) - 1;
    const long long asPixel = depth == 32 ? static_cast<long long>(static_cast<u32>(key)) : key;
    const bool skipKey = keyed && asPixel >= 0 && asPixel <= limit;
    const u32 keyPixel = static_cast<u32>(asPixel);
    for (int i = 0; i < height; ++i) {
        const u8* s = src.first + i * src.pitch;
        u8* drow = dst.first + (leftRight ? i : height - 1 - i) * dst.pitch;
        for (int j = 0; j < width; ++j, s += bpp) {
            const u32 v = LoadPixel(depth, s);
            if (skipKey && v == keyPixel) continue;
            StorePixel(depth, drow + (leftRight ? width - 1 - j : j) * bpp, v);
        }
    }
    return true;
}

}  // namespace vx
