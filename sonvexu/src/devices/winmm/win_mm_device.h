// The "winmm" driver: a software mixer feeding 16 wave-out blocks of 1024 frames, each mixed again as the
// output hands it back.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "devices/mixer/mixer_device.h"
#include "waveout/wave_out.h"

namespace Sonvex {

class WinMMDevice final : public MixerDevice {
public:
    static constexpr int kBlocks = 16;
    static constexpr int kBlockFrames = 1024;
    // Pause of the service step: the mixing happens as blocks come back, so the update thread only waits.
    static constexpr unsigned kStepMillis = 5000;

    // Opens the output at rate with one or two channels and queues all 16 blocks, mixed; null when it cannot open.
    static WinMMDevice* Open(AudioOutputSystem& system, int rate, int channels, WaveOut::Delivery delivery);
    // Stops the output, takes every block back and closes it.
    ~WinMMDevice() override;

    // Nothing to do but wait for the next step.
    unsigned Service() override { return kStepMillis; }
    const wchar_t* GetName() override { return L"winmm"; }

    // The wave-out queue (tests deliver its notifications themselves).
    WaveOut& Output() { return *m_waveOut; }

private:
    WinMMDevice(int rate, int channels);
    // Mixes a block handed back by the output again and writes it.
    void BlockDone(WaveHeader& header);
    void Requeue(int index);

    std::unique_ptr<WaveOut> m_waveOut;
    std::array<WaveHeader, kBlocks> m_headers {};
    std::array<std::array<std::int16_t, kBlockFrames * 2>, kBlocks> m_blocks {};
};

}  // namespace Sonvex
