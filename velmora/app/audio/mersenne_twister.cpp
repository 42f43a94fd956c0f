#include "app/audio/mersenne_twister.h"

#include <atomic>
#include <cstring>
#include <ctime>

#include "plat/clock.h"

namespace {

constexpr int kShift = 397;
constexpr std::uint32_t kMatrix = 0x9908B0DFu;
constexpr std::uint32_t kUpperBit = 0x80000000u;
constexpr std::uint32_t kLowerBits = 0x7FFFFFFFu;

// Raised once per default-seeded generator, so two made in the same tick still differ.
std::atomic<std::uint32_t> g_seedCounter {0};

// The bytes of a value in memory order, folded as h := h * 257 + byte.
std::uint32_t Fold(std::uint32_t value)
{
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    std::uint32_t h = 0;
    for (unsigned char b : bytes)
        h = h * 257u + b;
    return h;
}

}  // namespace

MersenneTwister::MersenneTwister()
{
    // The process clock stands in for processor time: it only has to vary between runs.
    const auto time = static_cast<std::uint32_t>(std::time(nullptr));
    const auto clock = static_cast<std::uint32_t>(plat::NowMicros());
    Seed(SeedFrom(time, clock, g_seedCounter.fetch_add(1)));
}

std::uint32_t MersenneTwister::SeedFrom(std::uint32_t time, std::uint32_t clock, std::uint32_t counter)
{
    return (Fold(time) + counter) ^ Fold(clock);
}

void MersenneTwister::Seed(std::uint32_t seed)
{
    std::uint32_t x = seed;
    for (auto& word : m_state) {
        word = x & 0xFFFF0000u;
        x = 69069u * x;
        word |= x >> 16;
        x = 69069u * (x + 1u) + 1u;
    }
    m_index = kStateWords;
}

void MersenneTwister::Regenerate()
{
    for (int i = 0; i < kStateWords; ++i) {
        const std::uint32_t y = (m_state[i] & kUpperBit) | (m_state[(i + 1) % kStateWords] & kLowerBits);
        m_state[i] = m_state[(i + kShift) % kStateWords] ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
    }
    m_index = 0;
}

std::uint32_t MersenneTwister::Next()
{
    if (m_index >= kStateWords)
        Regenerate();
    std::uint32_t y = m_state[m_index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

int MersenneTwister::RandInt(int n)
{
    if (n <= 0)
        return 0;
    const auto limit = static_cast<std::uint32_t>(n);
    // The smallest 2^k - 1 at or above n.
    std::uint32_t mask = limit;
    mask |= mask >> 1;
    mask |= mask >> 2;
    mask |= mask >> 4;
    mask |= mask >> 8;
    mask |= mask >> 16;
    std::uint32_t draw = 0;
    do
        draw = Next() & mask;
    while (draw > limit);
    return static_cast<int>(draw);
}
