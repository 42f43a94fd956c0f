#include "devices/winmm/win_mm_device.h"

#include <new>

#include "core/clock.h"

namespace Sonvex {

WinMMDevice::WinMMDevice(int rate, int channels)
    : MixerDevice(rate, channels)
{
}

WinMMDevice* WinMMDevice::Open(AudioOutputSystem& system, int rate, int channels, WaveOut::Delivery delivery)
{
    if (rate <= 0 || (channels != 1 && channels != 2))
        return nullptr;
    auto* device = new (std::nothrow) WinMMDevice(rate, channels);
    if (!device)
        return nullptr;
    device->m_waveOut = WaveOut::Open(
        system, rate, channels, [device](WaveHeader&) { device->BlockDone(); }, delivery);
    if (!device->m_waveOut) {
        delete device;
        return nullptr;
    }
    for (int i = 0; i < kBlocks; ++i)
        device->Requeue(i);
    return device;
}

WinMMDevice::~WinMMDevice()
{
    if (m_waveOut) {
        m_waveOut->Reset();
        m_waveOut.reset();
    }
    for (WaveHeader& header : m_headers)
        header.prepared = false;
}

void WinMMDevice::Update() { SleepMillis(kStepMillis); }

void WinMMDevice::Requeue(int index)
{
    WaveHeader& header = m_headers[static_cast<std::size_t>(index)];
    auto& block = m_blocks[static_cast<std::size_t>(index)];
    header.data = reinterpret_cast<std::uint8_t*>(block.data());
    header.bytes = kBlockFrames * Channels() * static_cast<int>(sizeof(std::int16_t));
    Mix(block.data(), kBlockFrames);
    m_waveOut->Prepare(header);
    m_waveOut->Write(header);
}

void WinMMDevice::BlockDone()
{
    // Blocks come back in the order they were written, so the index names the block just returned.
    m_waveOut->Unprepare(m_headers[static_cast<std::size_t>(m_next)]);
    Requeue(m_next);
    m_next = (m_next + 1) % kBlocks;
}

}  // namespace Sonvex
