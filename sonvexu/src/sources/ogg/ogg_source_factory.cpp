/*
 * Recognises Ogg Vorbis by opening vorbisfile on the stream and checking that the current chained
 * stream has one or two channels, then builds an OggSource from byte 0.
 */
#include "sources/ogg/ogg_source_factory.h"

#include <memory>
#include <new>

#include "sources/ogg/ogg_source.h"

namespace Sonvex {

bool OggSourceFactory::CanOpen(const Ptr<InFileStream>& stream)
{
    // The probe handle is freed on return; the stream stays wherever vorbisfile left it.
    OggFileHandle probe = OpenOggFile(stream);
    if (!probe)
        return false;
    const int channels = OggChannels(*probe);
    return channels == 1 || channels == 2;
}

AudioSource* OggSourceFactory::Open(const Ptr<InFileStream>& stream)
{
    if (!CanOpen(stream))
        return nullptr;
    // The probe moved the stream, so the source is opened from byte 0.
    stream->Seek(0, SeekOrigin::Begin);
    std::unique_ptr<OggSource> source(new (std::nothrow) OggSource(stream));
    if (!source || !source->IsOpen())
        return nullptr;
    return source.release();
}

AudioSourceFactory* MakeOggSourceFactory() { return new OggSourceFactory; }

}  // namespace Sonvex
