/*
 * Manual outputs and the system that opens them. Open checks its arguments and the device list,
 * then links the new output back to the system and records it as the newest. Pull runs the owner's
 * pull function only once Start has been called.
 */
#include "output/manual_audio_output.h"

#include <algorithm>

namespace Sonvex {

ManualAudioOutput::ManualAudioOutput(int rate, int channels, PullFunction pull)
    : m_rate(rate)
    , m_channels(channels)
    , m_pull(std::move(pull))
{
}

ManualAudioOutput::~ManualAudioOutput()
{
    // This clears the system's pointer only while this output is still the newest one, so closing
    // an older output leaves a newer one recorded.
    if (m_system && m_system->m_output == this)
        m_system->m_output = nullptr;
}

std::vector<std::int16_t> ManualAudioOutput::Pull(int frames)
{
    std::vector<std::int16_t> out(static_cast<std::size_t>(std::max(frames, 0)) * m_channels, 0);
    if (m_started && frames > 0)
        m_pull(out.data(), frames);
    return out;
}

std::unique_ptr<AudioOutput> ManualOutputSystem::Open(
    const std::string& device, int rate, int channels, PullFunction pull)
{
    if (refuseOpen || rate <= 0 || channels < 1 || channels > 2 || !pull)
        return nullptr;
    if (!device.empty() && std::find(names.begin(), names.end(), device) == names.end())
        return nullptr;
    auto output = std::make_unique<ManualAudioOutput>(rate, channels, std::move(pull));
    output->m_system = this;
    m_output = output.get();
    m_openedDevice = device;
    return output;
}

}  // namespace Sonvex
