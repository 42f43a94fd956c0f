/*
 * Picks an output driver from the registry by name, without regard to case, and keeps the "null"
 * driver back as a last resort. Whatever opens is wrapped in a ThreadedAudioDevice, which services
 * it on its own thread.
 */
#include "devices/open_device.h"

#include <cwchar>
#include <new>
#include <string>

#include "core/no_memory_guard.h"
#include "devices/threaded_audio_device.h"
#include "plat/text.h"
#include "sonvexu/functions.h"

namespace Sonvex {
namespace {

// Both the wanted name and each factory name go through this, so a null name compares like an
// empty one.
std::string ComparableName(const wchar_t* name) { return plat::ToLowerAscii(plat::WideToUtf8(name ? name : L"")); }

bool IsFallback(const wchar_t* name) { return name && std::wcscmp(name, L"null") == 0; }

}  // namespace

AudioDevice* OpenDriver(const Registry& registry, const wchar_t* name, const wchar_t* options)
{
    const bool anyName = !name || !*name;
    const std::string wanted = ComparableName(name);
    AudioDeviceFactory* fallback = nullptr;
    for (const auto& factory : registry.Devices()) {
        if (IsFallback(factory->GetName())) {
            fallback = factory.get();
            continue;
        }
        // With a name given, only factories whose lowered name equals it are tried, and a failed
        // open moves on to the next match.
        if (!anyName && ComparableName(factory->GetName()) != wanted)
            continue;
        if (AudioDevice* driver = factory->Open(options))
            return driver;
    }
    return fallback ? fallback->Open(nullptr) : nullptr;
}

}  // namespace Sonvex

Sonvex::AudioDevice* svOpenDevice(const wchar_t* name, const wchar_t* options)
{
    return Sonvex::FailOnNoMemory<Sonvex::AudioDevice*>(nullptr, [&]() -> Sonvex::AudioDevice* {
        Sonvex::Ptr<Sonvex::AudioDevice> driver = Sonvex::OpenDriver(Sonvex::TheRegistry(), name, options);
        if (!driver)
            return nullptr;
        return new Sonvex::ThreadedAudioDevice(driver.Get());
    });
}
