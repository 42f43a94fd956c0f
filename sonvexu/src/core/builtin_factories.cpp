#include "core/builtin_factories.h"

#include <initializer_list>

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

}  // namespace

void RegisterBuiltInFactories(Registry& registry)
{
    for (SourceFactoryMaker make : kSourceFactories)
        registry.AddSource(make());
    for (DeviceFactoryMaker make : kDeviceFactories)
        registry.AddDevice(make());
}

}  // namespace Sonvex
