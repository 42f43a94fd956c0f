/*
 * Next uses the test source when one is set, else the engine; Below reduces it modulo bound.
 */
#include "app/random.h"

cRandom::cRandom() { Seed(std::random_device {}()); }

void cRandom::Seed(std::uint32_t seed) { m_engine.seed(seed); }

int cRandom::Next()
{
    if (m_source)
        return m_source->Next();
    // Dropping one bit keeps the 32-bit draw within 0..kMax.
    return static_cast<int>(m_engine() >> 1);
}

int cRandom::Below(int bound)
{
    if (bound <= 0)
        return 0;
    return Next() % bound;
}

cRandom& GameRandom()
{
    static cRandom random;
    return random;
}
