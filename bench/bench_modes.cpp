// The software blit modes of vx/vxpixelkernels.h over a whole 640 x 480
// picture at each depth the kernels draw at, against SDL_BlitSurface on the
// same pixels: SDL's surfaces wrap the very source and destination memory
// that our kernels draw. SDL's formats are XRGB1555 at 15 bits, RGB565 at
// 16, BGR24 at 24 (masks that read the 3-byte pixel as 0xRRGGBB, byte 0 blue
// as ours; the run stops if SDL lays any depth out otherwise) and XRGB8888 at
// 32.
//   - constant alpha (1) and keyed (101): AlphaBlendPixels with the
//     destination weight 96, against a blended source of alpha mod 160 (the
//     source's weight, 256 - 96), keyed with colour key 0.
//   - half blend (2) and keyed (102): HalfBlendPixels against alpha mod 128.
//   - shade (4) and keyed (104): ShadePixels with 160 against colour mod 160
//     on an unblended source.
//   - half shade (5) and keyed (105): HalfShadePixels against colour mod 128.
//   - alpha map (120): AlphaMapPixels, unkeyed, with a map of bytes 0..255,
//     against an ARGB8888 source of the same colours whose alpha is the map,
//     blended onto the destination.
//   - alpha map keyed (120), as the game draws it: AlphaMapPixels with the
//     key 0, against an ARGB8888 copy whose key pixels are black with alpha
//     255, 0xFF000000, which is that surface's colour key. SDL matched this
//     key on the colour alone (keys 0 and 0x80000000 skipped the same
//     pixels); no picture pixel is black, so either way only the key pixels
//     are skipped, and a key SDL missed would show as black copied.
// Before timing, each side's blit must change the destination and, keyed,
// leave it as it was under every key pixel.
// Where the work differs:
//   - At 15 bits SDL behaves as at 16: each pair takes about as long, and
//     the unkeyed constant alpha and alpha map keep five bits of the weight
//     and of the alpha there too. At 24 bits no mode has a path of its own:
//     each pair, keyed or not, takes about as long as the keyed pairs at the
//     other depths, and the constant alpha, half blend and shades give the
//     very pixels of SDL's keyed blits at 32.
//   - SDL's unkeyed constant alpha gives our very pixels at 15, 16 and 32
//     bits (at 15 and 16 it keeps five bits of the weight, and 160 needs no
//     more). Keyed, and at 24 bits, it goes through a general per-pixel path
//     that takes many times as long, and whose channels come out equal to
//     ours or one step above.
//   - SDL's unkeyed half blend at 15, 16 and 32 bits keeps the carry of the
//     low bits, floor((s + d) / 2) per channel, where ours drops it (ours is
//     one lower where both channels are odd). Keyed, and at 24 bits, it takes
//     the general path, whose channels come out equal to ours or one above.
//   - Colour mod gives floor(s f / 255) per source channel (at 15 and 16
//     bits, of the channel widened to 8 bits), pixels that do not depend on
//     the destination; ours reads the destination, scales it by f / 256 and
//     writes it back, and reads the source only for the key. By the times,
//     SDL has a colour-mod path of its own only for XRGB8888 unkeyed; at 15,
//     16 and 24 bits, and keyed at 32, it takes its general per-pixel path.
//   - SDL's per-pixel alpha reads a four-byte ARGB pixel where ours reads a
//     pixel and a map byte, converts it to the destination's format as it
//     blends, and rounds its own way (a step or two off ours). The
//     destination stays as it was where the alpha is 0 and takes the source
//     where it is 255. Unkeyed at 15 and 16 bits it keeps five bits of the
//     alpha, so there map bytes 0-7 leave the destination and 248-255 copy
//     the source, 16 of the 256 values. At 24 bits it takes several times as
//     long as at 32. Keyed, it takes about as long as the other keyed pairs
//     at every depth, and the alpha's low three bits change its pixels at 15
//     and 16 bits too.
// The source is tiled with 40 x 40 sprites, each a disc of noise colours
// (never the key) that fills its tile, with a round window of radius 4
// through it, on the key colour 0: about a quarter of the source is the key,
// the share the run reports as "source key share". The destination is a
// gradient. Each run starts from that destination and does not restore it
// between blits (shades darken it, blends pull it towards the source):
// neither side's work depends on the destination's values.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "vx/vxpixelkernels.h"

namespace {

using bench::SdlSurface;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr std::uint32_t kKey = 0;
// Our constant alpha is the destination's weight; SDL's alpha mod is the
// source's, so it gets the rest of 256.
constexpr unsigned kAlpha = 96;
constexpr int kAlphaMod = 256 - static_cast<int>(kAlpha);
constexpr unsigned kShade = 160;
constexpr int kHalf = 128;

void Require(bool ok, const std::string& what) {
    if (ok) return;
    std::fprintf(stderr, "%s failed: %s\n", what.c_str(), SDL_GetError());
    std::abort();
}

// A small deterministic generator, so that every run draws the same picture.
class Noise {
public:
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    int Between(int low, int high) {
        return low + static_cast<int>(Next() % static_cast<std::uint32_t>(high - low + 1));
    }

private:
    std::uint32_t state_ = 0x9E3779B9u;
};

struct Depth {
    int code;  // the kernels' depth code
    Uint32 sdl;
    int bytes;
};
// SDL_PIXELFORMAT_BGR24's masks put red in bits 16-23 of the pixel value, as
// ours do; CheckLayout makes sure that SDL reads those bytes as we store them.
constexpr Depth kDepths[] = {{15, SDL_PIXELFORMAT_RGB555, 2},
                             {16, SDL_PIXELFORMAT_RGB565, 2},
                             {24, SDL_PIXELFORMAT_BGR24, 3},
                             {32, SDL_PIXELFORMAT_RGB888, 4}};

// A colour of 8-bit channels as a pixel of the depth: 5-5-5 at 15 bits,
// 5-6-5 at 16, red in bits 16-23 at 24 and 32.
std::uint32_t Pack(int depth, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    if (depth == 15) return (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
    if (depth == 16) return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
    return r << 16 | g << 8 | b;
}

// Stops the run unless the depth's SDL format has our channels where we put
// them: its masks are those of Pack, and a red, a green and a blue pixel
// stored by vx::StorePixel come out of SDL, copied to ARGB8888, in that
// channel alone.
void CheckLayout(Depth depth) {
    int bits = 0;
    Uint32 masks[4] = {};
    Require(SDL_PixelFormatEnumToMasks(depth.sdl, &bits, &masks[0], &masks[1], &masks[2], &masks[3]) == SDL_TRUE,
            "SDL_PixelFormatEnumToMasks");
    bool same = bits == depth.code && masks[0] == Pack(depth.code, 255, 0, 0) &&
                masks[1] == Pack(depth.code, 0, 255, 0) && masks[2] == Pack(depth.code, 0, 0, 255);
    const std::uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF};
    for (std::uint32_t colour : colours) {
        std::uint8_t pixel[4] = {};
        vx::StorePixel(depth.code, pixel, Pack(depth.code, colour >> 16, (colour >> 8) & 0xFF, colour & 0xFF));
        std::uint32_t argb = 0;
        SdlSurface from = bench::WrapPixels(pixel, 1, 1, 4, depth.sdl);
        SdlSurface to = bench::WrapPixels(&argb, 1, 1, 4, SDL_PIXELFORMAT_ARGB8888);
        Require(SDL_SetSurfaceBlendMode(from.get(), SDL_BLENDMODE_NONE) == 0, "SDL_SetSurfaceBlendMode");
        Require(SDL_BlitSurface(from.get(), nullptr, to.get(), nullptr) == 0, "SDL_BlitSurface");
        // The channel comes out full or nearly (SDL may widen a 6-bit 63
        // to 0xFE), the other two 0.
        same = same && (argb & ~colour & 0xFFFFFFu) == 0 && (argb & colour & 0x808080u) == (colour & 0x808080u);
    }
    if (same) return;
    std::fprintf(stderr, "%s does not lay out the channels of our %d-bit pixels (red in bits %08X here)\n",
                 SDL_GetPixelFormatName(depth.sdl), depth.code, masks[0]);
    std::abort();
}

// The source is tiled with sprites of kTile x kTile pixels: a disc that
// fills the tile, with a round window of radius kWindow through it, on the
// key colour.
constexpr int kTile = 40;
constexpr int kWindow = 4;
static_assert(kWidth % kTile == 0 && kHeight % kTile == 0);
// For the keyed alpha map SDL's source is ARGB8888, where the key pixels are
// black with this alpha: one ARGB value, which is SDL's colour key there.
constexpr std::uint32_t kKeyAlpha = 0xFF;
constexpr std::uint32_t kArgbKey = kKeyAlpha << 24;

// One depth's pixels: the source, the destination and the picture it starts
// from, the alpha map, and for SDL the source's colours with the map as
// their alpha, once with the map over the key pixels too and once with
// kKeyAlpha there.
struct Pixels {
    explicit Pixels(Depth depth) : depth(depth), pitch(kWidth * depth.bytes) {
        const std::size_t bytes = static_cast<std::size_t>(pitch) * kHeight;
        const std::size_t count = static_cast<std::size_t>(kWidth) * kHeight;
        source.resize(bytes);
        start.resize(bytes);
        destination.resize(bytes);
        map.resize(count);
        keyPixel.resize(count);
        argb.resize(count);
        argbKeyed.resize(count);
        SdlSurface view = bench::WrapPixels(source.data(), kWidth, kHeight, pitch, depth.sdl);
        Noise noise;
        // Each sprite's window centre, in the upper middle of its disc.
        std::vector<int> windowX, windowY;
        for (int t = 0; t < (kWidth / kTile) * (kHeight / kTile); ++t) {
            windowX.push_back(noise.Between(kTile / 2 - 8, kTile / 2 + 8));
            windowY.push_back(noise.Between(kTile / 2 - 10, kTile / 2 - 4));
        }
        int keys = 0;
        bool keyApart = true;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const int tile = (y / kTile) * (kWidth / kTile) + x / kTile;
                // Twice the offsets from the disc's centre and from the
                // window's, measured at the pixel's centre.
                const int dx = 2 * (x % kTile) + 1 - kTile, dy = 2 * (y % kTile) + 1 - kTile;
                const int wx = 2 * (x % kTile) + 1 - 2 * windowX[tile], wy = 2 * (y % kTile) + 1 - 2 * windowY[tile];
                const bool picture = dx * dx + dy * dy < kTile * kTile && wx * wx + wy * wy >= 4 * kWindow * kWindow;
                const std::uint32_t colour = noise.Next() & 0xFFFFFFu;
                std::uint32_t pixel = kKey;
                if (picture) {
                    pixel = Pack(depth.code, colour >> 16, (colour >> 8) & 0xFF, colour & 0xFF);
                    if (pixel == kKey) pixel = Pack(depth.code, 8, 8, 8);
                } else {
                    ++keys;
                }
                const std::size_t at = static_cast<std::size_t>(y) * kWidth + x;
                Store(source, at, pixel);
                Store(start, at, Pack(depth.code, x * 255 / kWidth, y * 255 / kHeight, (x ^ y) & 0xFF));
                map[at] = static_cast<std::uint8_t>(x + 2 * y + ((x * y) >> 7));
                keyPixel[at] = !picture;
                Uint8 r, g, b;
                SDL_GetRGB(pixel, view->format, &r, &g, &b);
                const std::uint32_t rgb = std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
                argb[at] = std::uint32_t{map[at]} << 24 | rgb;
                argbKeyed[at] = picture ? argb[at] : kKeyAlpha << 24 | rgb;
                // A picture pixel is never black, so never the ARGB key.
                keyApart = keyApart && picture == (argbKeyed[at] != kArgbKey);
            }
        }
        Require(keyApart, "the ARGB key on key pixels only");
        keyShare = static_cast<double>(keys) / static_cast<double>(count);
        Require(keyShare > 0.18 && keyShare < 0.32, "a quarter of the source as key");
        Reset();
    }

    void Store(std::vector<std::uint8_t>& to, std::size_t at, std::uint32_t pixel) const {
        vx::StorePixel(depth.code, to.data() + at * static_cast<std::size_t>(depth.bytes), pixel);
    }

    void Reset() { std::copy(start.begin(), start.end(), destination.begin()); }
    bool Changed() const { return destination != start; }
    // Whether every destination pixel under a key pixel of the source is
    // still the starting picture's.
    bool KeyKept() const {
        const auto n = static_cast<std::size_t>(depth.bytes);
        for (std::size_t at = 0; at < keyPixel.size(); ++at) {
            if (keyPixel[at] &&
                !std::equal(start.begin() + at * n, start.begin() + (at + 1) * n, destination.begin() + at * n))
                return false;
        }
        return true;
    }
    std::string Subject(const char* mode) const {
        return std::string(mode) + " " + std::to_string(depth.code) + " bits " + std::to_string(kWidth) + "x" +
               std::to_string(kHeight);
    }

    Depth depth;
    int pitch;
    double keyShare = 0;
    std::vector<std::uint8_t> source, start, destination, map;
    std::vector<bool> keyPixel;  // whether each source pixel is the key
    std::vector<std::uint32_t> argb, argbKeyed;
};

enum class Mode { Alpha, HalfBlend, Shade, HalfShade, AlphaMap };

// A mode as the game names it, and the SDL settings nearest to it: the
// source's alpha mod or colour mod (0 for none), or a per-pixel alpha source.
struct Case {
    const char* name;
    Mode mode;
    bool keyed;
    int alphaMod;
    int colourMod;
};
constexpr Case kCases[] = {
    {"constant alpha (1)", Mode::Alpha, false, kAlphaMod, 0},
    {"constant alpha keyed (101)", Mode::Alpha, true, kAlphaMod, 0},
    {"half blend (2)", Mode::HalfBlend, false, kHalf, 0},
    {"half blend keyed (102)", Mode::HalfBlend, true, kHalf, 0},
    {"shade (4)", Mode::Shade, false, 0, static_cast<int>(kShade)},
    {"shade keyed (104)", Mode::Shade, true, 0, static_cast<int>(kShade)},
    {"half shade (5)", Mode::HalfShade, false, 0, kHalf},
    {"half shade keyed (105)", Mode::HalfShade, true, 0, kHalf},
    {"alpha map (120)", Mode::AlphaMap, false, 0, 0},
    {"alpha map keyed (120)", Mode::AlphaMap, true, 0, 0},
};

std::string SdlName(const Case& c) {
    std::string name = "SDL_BlitSurface ";
    if (c.keyed) name += "keyed ";
    if (c.mode == Mode::AlphaMap) return name + "ARGB8888 per-pixel alpha";
    if (c.alphaMod) return name + "alpha-mod " + std::to_string(c.alphaMod);
    return name + "colour-mod " + std::to_string(c.colourMod);
}

bool DrawOurs(Pixels& p, const Case& c) {
    const int depth = p.depth.code;
    const vx::SourceKey key = c.keyed ? vx::BlendKey(depth, kKey) : vx::SourceKey{};
    const vx::ConstPixelRows src{p.source.data(), p.pitch};
    const vx::PixelRows dst{p.destination.data(), p.pitch};
    switch (c.mode) {
        case Mode::Alpha: return vx::AlphaBlendPixels(depth, src, dst, kWidth, kHeight, kAlpha, key);
        case Mode::HalfBlend: return vx::HalfBlendPixels(depth, src, dst, kWidth, kHeight, key);
        case Mode::Shade: return vx::ShadePixels(depth, src, dst, kWidth, kHeight, kShade, key);
        case Mode::HalfShade: return vx::HalfShadePixels(depth, src, dst, kWidth, kHeight, key);
        case Mode::AlphaMap: return vx::AlphaMapPixels(depth, src, dst, p.map.data(), kWidth, kWidth, kHeight, key);
    }
    return false;
}

// The SDL source of a case, over the same source pixels (or, for the alpha
// map, over an ARGB copy of them).
SdlSurface SdlSource(Pixels& p, const Case& c) {
    if (c.mode == Mode::AlphaMap) {
        std::uint32_t* argb = c.keyed ? p.argbKeyed.data() : p.argb.data();
        SdlSurface s = bench::WrapPixels(argb, kWidth, kHeight, kWidth * 4, SDL_PIXELFORMAT_ARGB8888);
        Require(SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND) == 0, "SDL_SetSurfaceBlendMode");
        if (c.keyed) Require(SDL_SetColorKey(s.get(), SDL_TRUE, kArgbKey) == 0, "SDL_SetColorKey");
        return s;
    }
    SdlSurface s = bench::WrapPixels(p.source.data(), kWidth, kHeight, p.pitch, p.depth.sdl);
    const SDL_BlendMode blend = c.alphaMod ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    Require(SDL_SetSurfaceBlendMode(s.get(), blend) == 0, "SDL_SetSurfaceBlendMode");
    if (c.alphaMod)
        Require(SDL_SetSurfaceAlphaMod(s.get(), static_cast<Uint8>(c.alphaMod)) == 0, "SDL_SetSurfaceAlphaMod");
    if (c.colourMod) {
        const auto f = static_cast<Uint8>(c.colourMod);
        Require(SDL_SetSurfaceColorMod(s.get(), f, f, f) == 0, "SDL_SetSurfaceColorMod");
    }
    if (c.keyed) Require(SDL_SetColorKey(s.get(), SDL_TRUE, kKey) == 0, "SDL_SetColorKey");
    return s;
}

void Ours(benchmark::State& state, Pixels* p, const Case* c) {
    p->Reset();
    Require(DrawOurs(*p, *c) && p->Changed() && (!c->keyed || p->KeyKept()), p->Subject(c->name) + " by our kernel");
    p->Reset();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DrawOurs(*p, *c));
        benchmark::ClobberMemory();
    }
}

void Sdl(benchmark::State& state, Pixels* p, const Case* c) {
    SdlSurface source = SdlSource(*p, *c);
    SdlSurface destination = bench::WrapPixels(p->destination.data(), kWidth, kHeight, p->pitch, p->depth.sdl);
    p->Reset();
    Require(SDL_BlitSurface(source.get(), nullptr, destination.get(), nullptr) == 0 && p->Changed() &&
                (!c->keyed || p->KeyKept()),
            p->Subject(c->name) + " by SDL_BlitSurface");
    p->Reset();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SDL_BlitSurface(source.get(), nullptr, destination.get(), nullptr));
        benchmark::ClobberMemory();
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::unique_ptr<Pixels>> depths;
    for (Depth depth : kDepths) {
        CheckLayout(depth);
        Pixels* p = depths.emplace_back(std::make_unique<Pixels>(depth)).get();
        for (const Case& c : kCases) {
            bench::Add(p->Subject(c.name), "ours", Ours, p, &c);
            bench::Add(p->Subject(c.name), SdlName(c), Sdl, p, &c);
        }
    }
    // The sprites lie alike at every depth, so the share is one figure.
    char share[16];
    std::snprintf(share, sizeof share, "%.1f%%", 100 * depths.front()->keyShare);
    benchmark::AddCustomContext("source key share", share);
    return bench::RunBenchmarks(argc, argv);
}
