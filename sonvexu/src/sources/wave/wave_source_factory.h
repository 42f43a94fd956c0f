// The decoder of RIFF WAVE files.
#pragma once

#include "sonvexu/audio_source_factory.h"

namespace Sonvex {

class WaveSourceFactory final : public AudioSourceFactory {
public:
    const wchar_t* GetVersion() override { return L"1.0.0 [internal]"; }
    const wchar_t* GetName() override { return L"RIFF Wave File"; }
    const wchar_t* GetExtensions() override { return L"wav\0wave\0"; }
    // "RIFF" and "WAVE" in the first 12 bytes; the stream is left after them.
    bool CanOpen(const Ptr<InFileStream>& stream) override;
    int GetTypeId() override { return 1; }
    // Parses from the stream's current position; null when the file is not usable.
    AudioSource* Open(const Ptr<InFileStream>& stream) override;
};

AudioSourceFactory* MakeWaveSourceFactory();

}  // namespace Sonvex
