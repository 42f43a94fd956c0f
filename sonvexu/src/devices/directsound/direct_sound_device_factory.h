// The factory of the "directsound" driver.
#pragma once

#include "output/audio_output.h"
#include "sonvexu/audio_device_factory.h"

namespace Sonvex {

class DirectSoundDeviceFactory final : public AudioDeviceFactory {
public:
    // Opens its devices on the given output system (the sound card by default).
    explicit DirectSoundDeviceFactory(AudioOutputSystem& system = SdlOutputSystem())
        : m_system(system)
    {
    }

    const wchar_t* GetVersion() override { return L"1.0.1 [internal]"; }
    const wchar_t* GetDescription() override { return L"DirectSound 8"; }
    const wchar_t* GetName() override { return L"directsound"; }
    // Options "buflen", "min_buflen", "global", "device_guid", "device_id". Null when the output cannot be opened.
    AudioDevice* Open(const wchar_t* options) override;

private:
    AudioOutputSystem& m_system;
};

AudioDeviceFactory* MakeDirectSoundDeviceFactory();

}  // namespace Sonvex
