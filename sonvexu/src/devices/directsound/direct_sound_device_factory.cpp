/*
 * Builds a directsound device from option text. Positive buflen and min_buflen replace the default
 * ring length and smallest static buffer, and global is read as a flag. The mixer of the chosen
 * output device is handed to the new device.
 */
#include "devices/directsound/direct_sound_device_factory.h"

#include <new>

#include "devices/device_options.h"
#include "devices/directsound/direct_sound_device.h"
#include "devices/directsound/output_device_choice.h"

namespace Sonvex {

AudioDevice* DirectSoundDeviceFactory::Open(const wchar_t* optionText)
{
    const DeviceOptions options(optionText);
    DirectSoundDevice::Settings settings;
    // Zero or negative values keep the default, so "buflen=abc", read as 0, leaves the ring at
    // 500.
    if (const int ring = options.GetInt(L"buflen", settings.ringMillis); ring > 0)
        settings.ringMillis = ring;
    if (const int smallest = options.GetInt(L"min_buflen", settings.minStaticFrames); smallest > 0)
        settings.minStaticFrames = smallest;
    settings.global = options.GetBool(L"global", settings.global);

    const std::optional<std::string> device = ChooseOutputDevice(options, m_system);
    if (!device)
        return nullptr;
    std::unique_ptr<BufferMixer> mixer = BufferMixer::Open(m_system, *device);
    if (!mixer)
        return nullptr;
    return new (std::nothrow) DirectSoundDevice(std::move(mixer), settings);
}

AudioDeviceFactory* MakeDirectSoundDeviceFactory() { return new DirectSoundDeviceFactory; }

}  // namespace Sonvex
