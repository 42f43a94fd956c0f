// Registration and enumeration of decoders and drivers.
#include "core/no_memory_guard.h"
#include "core/registry.h"
#include "sonvexu/functions.h"

using namespace Sonvex;

// False for null and for duplicates; by then a duplicate of another registered factory has been
// deleted.
bool svRegisterAudioSource(AudioSourceFactory* factory)
{
    return FailOnNoMemory(false, [factory] { return TheRegistry().AddSource(factory); });
}

bool svRegisterAudioDevice(AudioDeviceFactory* factory)
{
    return FailOnNoMemory(false, [factory] { return TheRegistry().AddDevice(factory); });
}

bool svEnumAudioSources(svEnumAudioSourcesCallback callback, void* user)
{
    // A null callback fails at once, before the registry is touched.
    if (!callback)
        return false;
    return FailOnNoMemory(false, [&] {
        for (const auto& factory : TheRegistry().Sources()) {
            // A callback returning false stops the walk early, yet the call still reports true.
            if (!callback(user, factory->GetName(), factory->GetVersion(), factory->GetExtensions()))
                break;
        }
        return true;
    });
}

bool svEnumAudioDevices(svEnumAudioDevicesCallback callback, void* user)
{
    if (!callback)
        return false;
    return FailOnNoMemory(false, [&] {
        // The arguments go name, description, version, unlike the sources' name, version,
        // extensions.
        for (const auto& factory : TheRegistry().Devices()) {
            if (!callback(user, factory->GetName(), factory->GetDescription(), factory->GetVersion()))
                break;
        }
        return true;
    });
}
