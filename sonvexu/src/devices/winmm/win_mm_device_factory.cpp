/*
 * Reads the "rate" and "stereo" options and opens a winmm device with them, on the factory's
 * output system and delivery mode.
 */
#include "devices/winmm/win_mm_device_factory.h"

#include "devices/device_options.h"
#include "devices/winmm/win_mm_device.h"

namespace Sonvex {

AudioDevice* WinMMDeviceFactory::Open(const wchar_t* optionText)
{
    const DeviceOptions options(optionText);
    const int rate = options.GetInt(L"rate", 44100);
    const int channels = options.GetBool(L"stereo", true) ? 2 : 1;
    return WinMMDevice::Open(m_system, rate, channels, m_delivery);
}

AudioDeviceFactory* MakeWinMMDeviceFactory() { return new WinMMDeviceFactory; }

}  // namespace Sonvex
