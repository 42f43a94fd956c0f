// A graphics device on the recording back end and recording window services, for the device
// logic's tests.
#pragma once

#include "d3d/device_base.h"
#include "d3d/recording_driver.h"
#include "graphics/graphics_device.h"
#include "graphics/recording_window_services.h"
#include "graphics/renderer.h"

namespace vantoru_test {

struct RecordingRig {
    d3d::RecordingDriver driver;
    graphics::RecordingWindowServices windows;
    graphics::GraphicsDevice graphics {driver.Factory(), &windows};
    graphics::Renderer render {&graphics};

    // One adapter with the usual 32- and 16-bit modes from 640x480 to 1280x1024.
    RecordingRig()
    {
        for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5})
            driver.AddModes(0, format, {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}});
    }
    ~RecordingRig() { graphics.Cleanup(); }

    const graphics::DeviceInfo& CurrentDevice() const
    {
        const graphics::AdapterInfo& adapter = graphics.Adapter(graphics.CurrentAdapter());
        return adapter.Devices[adapter.CurrentDevice];
    }
    const graphics::ModeInfo& CurrentMode() const { return CurrentDevice().Modes[CurrentDevice().CurrentMode]; }
};

}  // namespace vantoru_test
