// The game's one source of random numbers. A fixed generator (MT19937, whose output the C++ standard
// defines) gives the same sequence for the same seed on every platform, unlike the C library's rand.
// Tests seed it, or replace its output with their own numbers.
#pragma once

#include <cstdint>
#include <random>

// Where the draws come from when a test replaces the generator.
class iRandomSource {
public:
    virtual ~iRandomSource() = default;
    // A number 0..cRandom::kMax.
    virtual int Next() = 0;
};

class cRandom {
public:
    static constexpr int kMax = 0x7FFFFFFF;

    // Seeded from the system's entropy source, so each run of the game differs.
    cRandom();

    void Seed(std::uint32_t seed);
    // A number 0..kMax.
    int Next();
    // Next() modulo bound, the way the game draws everything; 0 when bound is 0 or below.
    int Below(int bound);

    // Draws come from the given source instead of the generator; null restores the generator.
    void SetSource(iRandomSource* source) { m_source = source; }

private:
    std::mt19937 m_engine;
    iRandomSource* m_source = nullptr;
};

// The one random source of the program.
cRandom& GameRandom();
