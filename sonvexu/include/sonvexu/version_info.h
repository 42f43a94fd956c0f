// The library's version record, filled by svGetVersionInfo.
#pragma once

#include <cstdint>

namespace Sonvex {

struct VersionInfo {
    const wchar_t* text;  // owned by the library
    std::int32_t major;
    std::int32_t minor;
    std::int32_t revision;
    std::int32_t build;
};

}  // namespace Sonvex
