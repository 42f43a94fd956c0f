// The decoder of Ogg Vorbis files.
#pragma once

#include "sonvexu/audio_source_factory.h"

namespace Sonvex {

class OggSourceFactory final : public AudioSourceFactory {
public:
    const wchar_t* GetVersion() override { return L"1.0.2 [internal]"; }
    const wchar_t* GetName() override { return L"OGG/Vorbis 1.0"; }
    const wchar_t* GetExtensions() override { return L"ogg\0"; }
    // vorbisfile opens the stream and its first chained stream has one or two channels.
    bool CanOpen(const Ptr<InFileStream>& stream) override;
    int GetTypeId() override { return 3; }
    // A source over the stream from byte 0, or null.
    AudioSource* Open(const Ptr<InFileStream>& stream) override;
};

AudioSourceFactory* MakeOggSourceFactory();

}  // namespace Sonvex
