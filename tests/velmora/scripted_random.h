// Replaces the game's random numbers with a fixed list for the lifetime of the object (repeating the
// list when it runs out) and counts the draws.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "app/random.h"

class ScopedRandomSequence : public iRandomSource {
public:
    explicit ScopedRandomSequence(std::vector<int> values)
        : m_values(std::move(values))
    {
        GameRandom().SetSource(this);
    }
    ~ScopedRandomSequence() override { GameRandom().SetSource(nullptr); }
    ScopedRandomSequence(const ScopedRandomSequence&) = delete;
    ScopedRandomSequence& operator=(const ScopedRandomSequence&) = delete;

    int Next() override
    {
        int value = m_values.empty() ? 0 : m_values[m_draws % m_values.size()];
        ++m_draws;
        return value;
    }
    std::size_t Draws() const { return m_draws; }

private:
    std::vector<int> m_values;
    std::size_t m_draws = 0;
};
