// The factory of the "winmm" driver.
#pragma once

#include "output/audio_output.h"
#include "sonvexu/audio_device_factory.h"
#include "waveout/wave_out.h"

namespace Sonvex {

class WinMMDeviceFactory final : public AudioDeviceFactory {
public:
    // Opens its devices on the given output system (the sound card by default), with block notifications
    // delivered as given (a thread of the device by default).
    explicit WinMMDeviceFactory(
        AudioOutputSystem& system = SdlOutputSystem(), WaveOut::Delivery delivery = WaveOut::Delivery::OwnThread)
        : m_system(system)
        , m_delivery(delivery)
    {
    }

    const wchar_t* GetVersion() override { return L"1.0.0 [internal]"; }
    const wchar_t* GetDescription() override { return L"Win32 Multi-Media System"; }
    const wchar_t* GetName() override { return L"winmm"; }
    // Options "rate" (default 44100) and "stereo" (default true). Null when the output cannot be opened.
    AudioDevice* Open(const wchar_t* options) override;

private:
    AudioOutputSystem& m_system;
    WaveOut::Delivery m_delivery;
};

AudioDeviceFactory* MakeWinMMDeviceFactory();

}  // namespace Sonvex
