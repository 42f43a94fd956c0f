// The 48 shipped levels, by campaign and number, with their names in test output and their scripts as
// the repository holds them.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/story.h"
#include "plat/text.h"

namespace testsupport {

struct Level {
    int modus;  // 1 carrier, 2 mission
    int level;
};

inline std::string Name(const Level& l) { return (l.modus == 1 ? "carrier" : "mission") + std::to_string(l.level); }

inline std::vector<Level> AllLevels()
{
    std::vector<Level> levels;
    for (int modus : {1, 2})
        for (int level = 1; level <= 24; ++level)
            levels.push_back({modus, level});
    return levels;
}

// The level's own seed of the game's random generator, so that its cars come in the same order on
// every run; offset tries another sequence.
inline std::uint32_t LevelSeed(const Level& l, int offset = 0)
{
    return static_cast<std::uint32_t>(l.modus * 100 + l.level + offset);
}

// The level's script from the repository's data folder.
inline std::string ShippedScript(const Level& l)
{
    const std::string path = plat::WideToUtf8(Story::LevelScriptPath(l.modus, l.level));
    std::ifstream file(std::string(VELMORA_SOURCE_ROOT) + "/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace testsupport
