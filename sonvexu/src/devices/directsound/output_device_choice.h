// Which output device the "device_guid" and "device_id" options name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/uuid_text.h"
#include "devices/device_options.h"
#include "output/audio_output.h"

namespace Sonvex {

struct OutputDeviceEntry {
    std::string description;
    // None for the first entry, which stands for the default device.
    std::optional<Uuid> guid;
    // The output system's name of the device; empty for the default device.
    std::string device;
};

// "Primary Sound Driver" (the default device), then every device of the system by name, each with a UUID made
// from its name.
std::vector<OutputDeviceEntry> EnumerateOutputDevices(AudioOutputSystem& system);

// A "device_guid" that parses names the device with that UUID (the nil UUID: the default device) and nullopt when
// no device has it; else a "device_id" names the first device whose description matches without regard to case
// (none: the default device); else the default device (an empty name).
std::optional<std::string> ChooseOutputDevice(const DeviceOptions& options, AudioOutputSystem& system);

}  // namespace Sonvex
