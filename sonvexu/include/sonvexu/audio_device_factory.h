// An output driver as the registry sees it. Not reference counted: once registered, the registry owns it.
#pragma once

#include "sonvexu/audio_device.h"

namespace Sonvex {

class AudioDeviceFactory {
public:
    virtual ~AudioDeviceFactory() = default;
    virtual const wchar_t* GetVersion() = 0;
    virtual const wchar_t* GetDescription() = 0;
    // The name svOpenDevice matches.
    virtual const wchar_t* GetName() = 0;
    // A new driver device (count 0) configured by the option text, or null.
    virtual AudioDevice* Open(const wchar_t* options) = 0;
};

}  // namespace Sonvex
