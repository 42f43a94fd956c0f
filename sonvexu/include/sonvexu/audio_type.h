// Which decoder opens a file; Detect lets the library choose by extension and by probing.
#pragma once

#include <cstdint>

namespace Sonvex {

enum class AudioType : std::int32_t {
    Detect = 0,
    Wave = 1,
    Flac = 2,
    Ogg = 3,
};

}  // namespace Sonvex
