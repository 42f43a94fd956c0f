#include "core/builtin_factories.h"

#include <initializer_list>

#include "core/registry.h"
#include "devices/null/null_device_factory.h"
#include "sources/flac/flac_source_factory.h"
#include "sources/wave/wave_source_factory.h"

namespace Sonvex {
namespace {

using SourceFactoryMaker = AudioSourceFactory* (*)();
using DeviceFactoryMaker = AudioDeviceFactory* (*)();

// Decoders in registration order: FLAC, Ogg Vorbis, WAVE.
const std::initializer_list<SourceFactoryMaker> kSourceFactories = {
    &MakeFlacSourceFactory,
    &MakeWaveSourceFactory,
};

// Drivers in registration order: "directsound" goes before "null" and "winmm" after it.
const std::initializer_list<DeviceFactoryMaker> kDeviceFactories = {
    &MakeNullDeviceFactory,
};

}  // namespace

void RegisterBuiltInFactories(Registry& registry)
{
    for (SourceFactoryMaker make : kSourceFactories)
        registry.AddSource(make());
    for (DeviceFactoryMaker make : kDeviceFactories)
        registry.AddDevice(make());
}

}  // namespace Sonvex
