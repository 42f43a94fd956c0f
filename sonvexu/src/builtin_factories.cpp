// The decoders and drivers built into the library, and the process-wide registry made with them. It
// sits beside the library's entry file, above the folders it registers.
#include <initializer_list>
#include <mutex>

#include <loki/Singleton.h>

#include "core/registry.h"
#include "devices/directsound/direct_sound_device_factory.h"
#include "devices/null/null_device_factory.h"
#include "devices/winmm/win_mm_device_factory.h"
#include "sources/flac/flac_source_factory.h"
#include "sources/ogg/ogg_source_factory.h"
#include "sources/wave/wave_source_factory.h"

namespace Sonvex {
namespace {

using SourceFactoryMaker = AudioSourceFactory* (*)();
using DeviceFactoryMaker = AudioDeviceFactory* (*)();

// Decoders in registration order: FLAC, Ogg Vorbis, WAVE.
const std::initializer_list<SourceFactoryMaker> kSourceFactories = {
    &MakeFlacSourceFactory,
    &MakeOggSourceFactory,
    &MakeWaveSourceFactory,
};

// Drivers in registration order. The walk of svOpenDevice skips "null" and falls back to it last, so a device is
// chosen in the order "directsound", "winmm", "null".
const std::initializer_list<DeviceFactoryMaker> kDeviceFactories = {
    &MakeDirectSoundDeviceFactory,
    &MakeNullDeviceFactory,
    &MakeWinMMDeviceFactory,
};

// Registers the built-in factories in their fixed order.
void RegisterBuiltInFactories(Registry& registry)
{
    for (SourceFactoryMaker make : kSourceFactories)
        registry.AddSource(make());
    for (DeviceFactoryMaker make : kDeviceFactories)
        registry.AddDevice(make());
}

// The registry as the library is loaded: the built-in table registered in its order.
class LoadedRegistry : public Registry {
public:
    LoadedRegistry() { RegisterBuiltInFactories(*this); }
};

using RegistryHolder = Loki::SingletonHolder<LoadedRegistry, Loki::CreateStatic, Loki::DefaultLifetime>;

}  // namespace

Registry& TheRegistry()
{
    // The holder creates without a lock: the first creation runs once, and every later call happens after it.
    static std::once_flag created;
    std::call_once(created, [] { RegistryHolder::Instance(); });
    return RegistryHolder::Instance();
}

}  // namespace Sonvex
