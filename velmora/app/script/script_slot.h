// One entry of the script repository: the script text and how it is run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScriptSlot {
    // Run as a sized buffer (loaded from a file); clear: run as a NUL-terminated string.
    static constexpr std::uint16_t kSized = 1 << 0;
    static constexpr std::uint16_t kInUse = 1 << 1;

    std::vector<char> Buffer;  // capacity only grows; kept for the next load when the slot is freed
    std::uint16_t Flags = 0;   // 0: free
    int Length = 0;            // bytes of script text
    std::string ChunkName;     // a sized script's name in Lua's messages: "@" and its file's name
};
