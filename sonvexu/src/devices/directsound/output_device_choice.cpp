/*
 * Resolves which output device the options select, trying a UUID first and then a description. The
 * list it searches puts the default device first, with no UUID and an empty name, then each named
 * device with a UUID derived from its name. Description matches compare only the first 127 bytes,
 * lower-cased in ASCII.
 */
#include "devices/directsound/output_device_choice.h"

#include "plat/text.h"

namespace Sonvex {
namespace {

// Descriptions are compared on at most this many bytes of their 8-bit form.
constexpr std::size_t kCompareBytes = 127;

// Two descriptions that differ only in ASCII case or after byte 127 compare equal.
std::string Comparable(const std::string& text) { return plat::ToLowerAscii(text.substr(0, kCompareBytes)); }

}  // namespace

std::vector<OutputDeviceEntry> EnumerateOutputDevices(AudioOutputSystem& system)
{
    std::vector<OutputDeviceEntry> entries;
    entries.push_back({"Primary Sound Driver", std::nullopt, ""});
    for (std::string& name : system.DeviceNames()) {
        const Uuid guid = UuidFromName(name);
        // Braced initialisers run left to right, so the description copies the name before the
        // device field takes it by move.
        entries.push_back({name, guid, std::move(name)});
    }
    return entries;
}

std::optional<std::string> ChooseOutputDevice(const DeviceOptions& options, AudioOutputSystem& system)
{
    if (auto guid = ParseUuid(options.GetText(L"device_guid", L""))) {
        // The nil UUID selects the default device at once, without enumerating.
        if (guid->IsNil())
            return std::string();
        for (const OutputDeviceEntry& entry : EnumerateOutputDevices(system)) {
            if (entry.guid == guid)
                return entry.device;
        }
        // A parsed UUID that matches no device gives nullopt, with no fallback to device_id or the
        // default.
        return std::nullopt;
    }
    const std::wstring id = options.GetText(L"device_id", L"");
    if (!id.empty()) {
        const std::string wanted = Comparable(plat::WideToUtf8(id));
        for (const OutputDeviceEntry& entry : EnumerateOutputDevices(system)) {
            if (Comparable(entry.description) == wanted)
                return entry.device;
        }
    }
    return std::string();
}

}  // namespace Sonvex
