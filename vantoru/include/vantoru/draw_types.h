// The plain types of the renderer's drawing state and of the vertices callers pass in.
#pragma once

#include <cstdint>

// 32-bit colour: alpha in bits 24-31, red 16-23, green 8-15, blue 0-7.
using ArgbColour = std::uint32_t;

// Arguments are expected in 0..255 and are not masked.
constexpr ArgbColour MakeARGB(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// How texture and current colour combine and blend with the frame; one recorded state block each.
enum class BlendMode : std::int32_t {
    Solid = 0,
    SolidTinted = 1,
    Add = 2,
    AddTinted = 3,
    InvColour = 4,
    InvColourSubtract = 5,
    ColourFactor = 6,
    ColourFactorTinted = 7,
    Alpha = 8,
    AlphaTinted = 9,
    AlphaTest = 10,
    AlphaTestTinted = 11,
};
constexpr int BlendModeCount = 12;

// Texture sampling of stage 0; any value other than the three named ones means point sampling.
enum class TextureFilter : std::int32_t {
    Point = 0,
    Linear = 1,
    Cubic = 2,
    Anisotropic = 3,
};

struct FloatPoint {
    float x;
    float y;
};

struct Vertex2D {
    float x;
    float y;
};

struct ColouredVertex2D {
    float x;
    float y;
    ArgbColour colour;
};

struct TexturedVertex2D {
    float x;
    float y;
    float u;
    float v;
};

struct ColouredTexturedVertex2D {
    float x;
    float y;
    float u;
    float v;
    ArgbColour colour;
};
