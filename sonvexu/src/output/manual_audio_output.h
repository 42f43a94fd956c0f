// The output for tests and headless runs: no thread and no sound card; the caller pulls a number of frames and
// gets exactly what the owner mixed.
#pragma once

#include <string>
#include <vector>

#include "output/audio_output.h"

namespace Sonvex {

class ManualOutputSystem;

class ManualAudioOutput final : public AudioOutput {
public:
    ManualAudioOutput(int rate, int channels, PullFunction pull);
    ~ManualAudioOutput() override;

    void Start() override { m_started = true; }
    int Rate() const override { return m_rate; }
    int Channels() const override { return m_channels; }

    bool Started() const { return m_started; }
    // The next frames interleaved frames; silence until started, as a paused device plays.
    std::vector<std::int16_t> Pull(int frames);

private:
    friend class ManualOutputSystem;

    int m_rate;
    int m_channels;
    PullFunction m_pull;
    bool m_started = false;
    ManualOutputSystem* m_system = nullptr;
};

// Opens manual outputs and keeps track of the newest one still open. The device list is whatever the test sets.
class ManualOutputSystem final : public AudioOutputSystem {
public:
    std::vector<std::string> DeviceNames() override { return names; }
    // Refuses when refuseOpen is set or the device is neither empty nor listed.
    std::unique_ptr<AudioOutput> Open(const std::string& device, int rate, int channels, PullFunction pull) override;

    // The newest open output, or null.
    ManualAudioOutput* Output() const { return m_output; }
    // The device name of the last successful open.
    const std::string& OpenedDevice() const { return m_openedDevice; }

    std::vector<std::string> names;
    bool refuseOpen = false;

private:
    friend class ManualAudioOutput;

    ManualAudioOutput* m_output = nullptr;
    std::string m_openedDevice;
};

}  // namespace Sonvex
