// The sound manager's own random source: the MT19937 generator with its state filled by the 69069
// method and a seed taken from the calendar time and the process clock, so its draws differ per run.
#pragma once

#include <array>
#include <cstdint>

class MersenneTwister {
public:
    static constexpr int kStateWords = 624;

    // Seeded from the time of day, the process clock and a per-process counter.
    MersenneTwister();
    explicit MersenneTwister(std::uint32_t seed) { Seed(seed); }

    // Fills the state from seed by the 69069 method; the next draw regenerates it.
    void Seed(std::uint32_t seed);
    // The next tempered 32-bit output.
    std::uint32_t Next();
    // A uniform integer in 0..n (0 when n is 0 or below).
    int RandInt(int n);

    // The seed the default constructor would use for these readings of the two clocks and the counter.
    static std::uint32_t SeedFrom(std::uint32_t time, std::uint32_t clock, std::uint32_t counter);

private:
    void Regenerate();

    std::array<std::uint32_t, kStateWords> m_state {};
    int m_index = kStateWords;
};
