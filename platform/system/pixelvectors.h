// The pixel loops' 16-byte vectors: whether they are built, and the small
// operations on them that the loops of the display surfaces, the picture
// loaders and the software blit modes share.
//
// Every x86-64 compiler offers SSE2, and the loops then move 16 bytes at a
// time. A build with VANTORRA_SCALAR_PIXELS defined (CMake's option of that
// name) leaves that code out, as a machine without SSE2 would: every loop
// then runs its plain per-pixel code, which otherwise only finishes the
// pixels the vector code leaves. CI builds the pixel tests that way as well,
// so that the plain loops are built and run whole.
//
// Vectors are GCC's vector types, so that lane arithmetic reads as
// arithmetic (a + b, v >> 1, v & mask), and SSE2 intrinsics where a single
// instruction does what plain operators cannot (high halves of products,
// byte compares to a bit mask, word shuffles). Loads and stores go through
// memcpy: no pointer needs any alignment.
#pragma once

#if defined(__SSE2__) && !defined(VANTORRA_SCALAR_PIXELS)
#define VANTORRA_SSE2_PIXELS 1
#else
#define VANTORRA_SSE2_PIXELS 0
#endif

#if VANTORRA_SSE2_PIXELS
#include <emmintrin.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace plat::pixelvectors {

// Sixteen bytes as eight 16-bit lanes, four 32-bit lanes or sixteen bytes.
using Lanes16 = std::uint16_t __attribute__((vector_size(16)));
using Lanes32 = std::uint32_t __attribute__((vector_size(16)));
using Lanes8 = std::uint8_t __attribute__((vector_size(16)));
using Signed16 = std::int16_t __attribute__((vector_size(16)));

template <class V>
[[gnu::always_inline]] inline V LoadLanes(const void* at) {
    V v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

template <class V>
[[gnu::always_inline]] inline void StoreLanes(void* at, V v) {
    std::memcpy(at, &v, sizeof v);
}

// The same sixteen bytes seen as other lanes.
template <class To, class From>
[[gnu::always_inline]] inline To As(From v) {
    static_assert(sizeof(To) == 16 && sizeof(From) == 16);
    return reinterpret_cast<To>(v);
}

// d where `keep` is set, v elsewhere, bit by bit.
template <class V>
[[gnu::always_inline]] inline V Select(V keep, V d, V v) {
    return v ^ ((v ^ d) & keep);
}

// The high 16 bits of each lane's product, unsigned and signed.
[[gnu::always_inline]] inline Lanes16 MulHigh(Lanes16 a, Lanes16 b) {
    return As<Lanes16>(_mm_mulhi_epu16(As<__m128i>(a), As<__m128i>(b)));
}
[[gnu::always_inline]] inline Lanes16 MulHighSigned(Lanes16 a, Lanes16 b) {
    return As<Lanes16>(_mm_mulhi_epi16(As<__m128i>(a), As<__m128i>(b)));
}

// Each lane taken as a signed value and shifted right by 8: floor(v / 256).
[[gnu::always_inline]] inline Lanes16 FloorBy256(Lanes16 v) { return As<Lanes16>(As<Signed16>(v) >> 8); }

// N bytes (4 or 8) from `at`, one a lane in the first N 16-bit lanes, the
// rest 0. Reads exactly N bytes.
template <int N>
[[gnu::always_inline]] inline Lanes16 WidenBytes(const std::uint8_t* at) {
    static_assert(N == 4 || N == 8);
    __m128i bytes;
    if constexpr (N == 8) {
        bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at));
    } else {
        std::int32_t four;
        std::memcpy(&four, at, 4);
        bytes = _mm_cvtsi32_si128(four);
    }
    return As<Lanes16>(_mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
}

// One bit a byte: bit k set when byte k of v has its top bit set (a compare
// result is all ones or all zeros).
[[gnu::always_inline]] inline unsigned TopBits(Lanes8 v) {
    return static_cast<unsigned>(_mm_movemask_epi8(As<__m128i>(v)));
}

// The reverse: byte k all ones when bit k of the 16 bits is set.
[[gnu::always_inline]] inline Lanes8 BytesOfBits(unsigned bits) {
    // Byte 0 of the 16 bits into bytes 0-7 and byte 1 into bytes 8-15, each
    // then tested against its own bit.
    __m128i v = _mm_cvtsi32_si128(static_cast<int>(bits));
    v = _mm_unpacklo_epi8(v, v);
    v = _mm_unpacklo_epi16(v, v);
    v = _mm_unpacklo_epi32(v, v);
    const Lanes8 bit = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
    return As<Lanes8>((As<Lanes8>(v) & bit) == bit);
}

namespace detail {

// How eight words are picked from a vector by a dword shuffle followed by a
// word shuffle of each half: each half's four words must lie in at most two
// of the source's four dwords.
struct WordPick {
    int dwords[4];        // the dwords the first shuffle puts in place
    int low[4], high[4];  // each half's words, within that half
    bool possible;
};

constexpr WordPick PlanWordPick(const std::array<int, 8> from) {
    WordPick p{};
    p.possible = true;
    for (int half = 0; half < 2; ++half) {
        int first = from[4 * half] / 2, second = first;
        for (int k = 0; k < 4; ++k) {
            const int dword = from[4 * half + k] / 2;
            if (dword != first) second = dword;
        }
        p.dwords[2 * half] = first;
        p.dwords[2 * half + 1] = second;
        for (int k = 0; k < 4; ++k) {
            const int word = from[4 * half + k];
            int within = -1;
            if (word / 2 == first)
                within = word % 2;
            else if (word / 2 == second)
                within = 2 + word % 2;
            if (within < 0 || word < 0 || word > 7) p.possible = false;
            (half == 0 ? p.low : p.high)[k] = within;
        }
    }
    return p;
}

constexpr int Order(int a, int b, int c, int d) { return a | b << 2 | c << 4 | d << 6; }

}  // namespace detail

// Lane k of the result is lane W_k of v: three shuffle instructions, where
// GCC's generic shuffles would take each lane apart. The picks must be ones
// those three can make; the compiler says so when they are not.
template <int W0, int W1, int W2, int W3, int W4, int W5, int W6, int W7>
[[gnu::always_inline]] inline Lanes16 PickWords(Lanes16 v) {
    constexpr detail::WordPick p = detail::PlanWordPick({W0, W1, W2, W3, W4, W5, W6, W7});
    static_assert(p.possible, "each half's words must come from two dwords");
    constexpr int kDwords = detail::Order(p.dwords[0], p.dwords[1], p.dwords[2], p.dwords[3]);
    constexpr int kLow = detail::Order(p.low[0], p.low[1], p.low[2], p.low[3]);
    constexpr int kHigh = detail::Order(p.high[0], p.high[1], p.high[2], p.high[3]);
    __m128i x = As<__m128i>(v);
    x = _mm_shuffle_epi32(x, kDwords);
    x = _mm_shufflelo_epi16(x, kLow);
    x = _mm_shufflehi_epi16(x, kHigh);
    return As<Lanes16>(x);
}

}  // namespace plat::pixelvectors
#endif
