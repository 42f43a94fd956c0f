// The edge between the library's software layers and whatever plays their samples: an output system that lists
// and opens output devices, and an open output that pulls signed 16-bit interleaved frames from its owner.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Sonvex {

// Fills frames interleaved frames; called on the output's own thread, which must never be made to wait long.
using PullFunction = std::function<void(std::int16_t* out, int frames)>;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts pulling; until then the output plays silence.
    virtual void Start() = 0;
    // Frames per second and channels actually pulled.
    virtual int Rate() const = 0;
    virtual int Channels() const = 0;
};

class AudioOutputSystem {
public:
    virtual ~AudioOutputSystem() = default;
    // The names of the output devices, in the system's order (empty when there are none or no audio at all).
    virtual std::vector<std::string> DeviceNames() = 0;
    // Opens the named device (empty: the default one) for rate and channels; null when it cannot be opened. The
    // output calls pull from its own thread after Start and never after it is destroyed.
    virtual std::unique_ptr<AudioOutput> Open(const std::string& device, int rate, int channels, PullFunction pull) = 0;
};

// The sound card through SDL2 audio, shared by the whole process.
AudioOutputSystem& SdlOutputSystem();

}  // namespace Sonvex
