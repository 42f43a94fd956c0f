// The decoders and output drivers the library knows, each list in registration order.
#pragma once

#include <memory>
#include <vector>

#include "sonvexu/audio_device_factory.h"
#include "sonvexu/audio_source_factory.h"

namespace Sonvex {

class Registry {
public:
    Registry() = default;
    // Deletes every source factory, then every device factory.
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Takes ownership and appends. False for null, for an object already registered (it stays registered)
    // and for one with the name and version of a registered factory (it is deleted).
    bool AddSource(AudioSourceFactory* factory);
    // As AddSource; a duplicate is a factory with the name of a registered one, whatever its version.
    bool AddDevice(AudioDeviceFactory* factory);

    const std::vector<std::unique_ptr<AudioSourceFactory>>& Sources() const { return m_sources; }
    const std::vector<std::unique_ptr<AudioDeviceFactory>>& Devices() const { return m_devices; }

private:
    std::vector<std::unique_ptr<AudioSourceFactory>> m_sources;
    std::vector<std::unique_ptr<AudioDeviceFactory>> m_devices;
};

// The process-wide registry, made on first use with the built-in decoders and drivers (src/builtin_factories.cpp)
// and destroyed at exit.
// A use after its destruction throws std::logic_error("Dead Reference Detected").
Registry& TheRegistry();

}  // namespace Sonvex
