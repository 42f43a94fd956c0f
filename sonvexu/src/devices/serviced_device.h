// A driver whose service step and the pause after it are apart, so that the thread running it can cut the pause
// short when the device is released.
#pragma once

#include "core/clock.h"
#include "sonvexu/audio_device.h"

namespace Sonvex {

class ServicedDevice : public AudioDevice {
public:
    // One service step without its pause; returns the pause, in milliseconds, that should follow it.
    virtual unsigned Service() = 0;
    // The step and then its pause, for a caller that runs the driver itself.
    void Update() final { SleepMillis(Service()); }
};

}  // namespace Sonvex
