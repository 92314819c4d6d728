#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/DamageRegions.h"
#include "engine/render/PixelSpans.h"

namespace Engine {

// A texture copied turned (by other than quarter turns), maybe scaled and mirrored, with linear
// filtering: the very pixels SDL's software renderer gives, which scales the texels to the
// target's size (bilinear, 7-bit weights), turns that about its centre (bilinear, 16-bit
// weights, the last texel row and column never sampled) and draws it over the target. Here the
// turn is drawn straight into the target, a span per row: only pixels inside the clip and the
// turned picture are worked on, and the scaled texels are kept for the next frames while the
// same texture is drawn at the same size.
class TurnedCopy {
public:
    struct Source {
        const std::uint32_t* Texels = nullptr; // red in the low byte
        int Pitch = 0;                         // texels per row
        int Width = 0;                         // the whole texture
        int Height = 0;
        std::uint64_t Id = 0; // what the scaled texels are kept by
        std::uint64_t Version = 0;
    };
    // What SDL is given: the texels, the target rectangle in whole pixels, the clockwise angle in
    // degrees (not a multiple of 90) about the rectangle's centre and the mirrorings.
    struct Placement {
        PixelRect Texels;
        PixelRect Target;
        double Angle = 0.0;
        bool FlipHorizontal = false;
        bool FlipVertical = false;
    };

    // False (nothing drawn) for what SDL must draw itself: quarter turns, texel rectangles of
    // fewer than 2 x 2 or larger than 65535, empty targets.
    bool Draw(const PixelTarget& target, const PixelRect& clip, const Source& source,
              const Placement& placement, PixelSpans::Tint tint);
    // Called once per drawn frame: forgets scaled texels not used in the last frames (a picture
    // that turns is drawn at every frame; one that also grows needs new ones anyway).
    void EndFrame();

private:
    struct Scaled {
        std::vector<std::uint32_t> Pixels; // red in the low byte, like the texture
        std::uint64_t Version = 0;
        std::uint64_t LastUsed = 0;
    };
    static constexpr std::size_t MAXIMUM_KEPT_TEXELS = 1u << 22;
    static constexpr std::uint64_t KEPT_FRAMES = 2;

    const std::uint32_t* ScaledTexels(const Source& source, const PixelRect& texels, int width, int height);

    std::unordered_map<std::uint64_t, Scaled> kept;
    std::size_t keptTexels = 0;
    std::uint64_t frame = 0;
    std::vector<std::uint32_t> row;
};

// Scales `width` x `height` texels (rows `pitch` apart) to `outWidth` x `outHeight` as SDL's
// linear stretch does on SSE2 machines (and the scalar path reproduces everywhere).
void StretchLinear(const std::uint32_t* texels, int width, int height, int pitch, std::uint32_t* out,
                   int outWidth, int outHeight);

} // namespace Engine
