/*
 * Recognises FLAC by opening a throwaway decoder, then builds a FlacSource that opens the stream
 * again from the same byte.
 */
#include "sources/flac/flac_source_factory.h"

#include <memory>
#include <new>

#include "sources/flac/flac_decoder.h"
#include "sources/flac/flac_source.h"

namespace Sonvex {

bool FlacSourceFactory::CanOpen(const Ptr<InFileStream>& stream)
{
    FlacDecoder probe;
    return probe.Open(stream);
}

AudioSource* FlacSourceFactory::Open(const Ptr<InFileStream>& stream)
{
    if (!stream)
        return nullptr;
    // The probe moves the stream, so the start is saved and restored before the source opens it.
    const int start = stream->Tell();
    if (!CanOpen(stream))
        return nullptr;
    stream->Seek(start, SeekOrigin::Begin);
    // Allocation is nothrow; unique_ptr frees a source whose decoder failed to open.
    std::unique_ptr<FlacSource> source(new (std::nothrow) FlacSource(stream));
    if (!source || !source->IsOpen())
        return nullptr;
    return source.release();
}

AudioSourceFactory* MakeFlacSourceFactory() { return new FlacSourceFactory; }

}  // namespace Sonvex
