// The factory of the silent driver "null".
#pragma once

#include "sonvexu/audio_device_factory.h"

namespace Sonvex {

class NullDeviceFactory final : public AudioDeviceFactory {
public:
    const wchar_t* GetVersion() override { return L"1.0.0 [internal]"; }
    const wchar_t* GetDescription() override { return L"Null Device"; }
    const wchar_t* GetName() override { return L"null"; }
    // The silent driver takes no options.
    AudioDevice* Open(const wchar_t* options) override;
};

AudioDeviceFactory* MakeNullDeviceFactory();

}  // namespace Sonvex
