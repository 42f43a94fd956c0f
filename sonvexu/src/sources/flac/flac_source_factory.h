// The decoder of FLAC files.
#pragma once

#include "sonvexu/audio_source_factory.h"

namespace Sonvex {

class FlacSourceFactory final : public AudioSourceFactory {
public:
    const wchar_t* GetVersion() override { return L"1.0.0 [internal]"; }
    const wchar_t* GetName() override { return L"FLAC 1.1.0"; }
    const wchar_t* GetExtensions() override { return L"fla\0flac\0"; }
    // Opens a decoder on the stream for a moment; the stream is left wherever the decoder left it.
    bool CanOpen(const Ptr<InFileStream>& stream) override;
    int GetTypeId() override { return 2; }
    // A source decoding from the stream's position, or null when it is not a usable FLAC stream.
    AudioSource* Open(const Ptr<InFileStream>& stream) override;
};

AudioSourceFactory* MakeFlacSourceFactory();

}  // namespace Sonvex
