// Choosing and opening an output driver by name.
#pragma once

#include "core/registry.h"
#include "sonvexu/audio_device.h"

namespace Sonvex {

// The first registered driver whose name matches (without regard to case) and that opens; with no name, the
// first that opens. Drivers other than "null" are tried in registration order; "null" is the fallback, opened
// without options. Null only when nothing opens.
AudioDevice* OpenDriver(const Registry& registry, const wchar_t* name, const wchar_t* options);

}  // namespace Sonvex
