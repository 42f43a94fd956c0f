#include "devices/winmm/win_mm_device.h"

#include <new>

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
        system, rate, channels, [device](WaveHeader& header) { device->BlockDone(header); }, delivery);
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
        // The notification thread refills blocks through m_waveOut: it ends first, before the blocks are taken back
        // and the pointer is cleared.
        m_waveOut->Close();
        m_waveOut->Reset();
        m_waveOut.reset();
    }
    for (WaveHeader& header : m_headers)
        header.prepared = false;
}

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

void WinMMDevice::BlockDone(WaveHeader& header)
{
    // The block handed back is refilled by its own index: blocks mixed by the first notifications while the opening
    // thread still queues the rest come back out of the order of their indices.
    const auto index = static_cast<int>(&header - m_headers.data());
    if (index < 0 || index >= kBlocks)
        return;
    m_waveOut->Unprepare(header);
    Requeue(index);
}

}  // namespace Sonvex
