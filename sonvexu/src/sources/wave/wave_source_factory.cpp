/*
 * Recognises RIFF WAVE streams by their first twelve bytes and wraps them in a WaveSource, which
 * is handed out only when its header parsed; MakeWaveSourceFactory creates the factory itself.
 */
#include "sources/wave/wave_source_factory.h"

#include <cstdint>
#include <memory>
#include <new>

#include "plat/byte_order.h"
#include "sources/wave/wave_source.h"

namespace Sonvex {

bool WaveSourceFactory::CanOpen(const Ptr<InFileStream>& stream)
{
    if (!stream)
        return false;
    std::uint8_t head[12];
    // Bytes 0 to 3 must read "RIFF" and bytes 8 to 11 "WAVE"; bytes 4 to 7 are skipped unchecked.
    return stream->Read(head, 12) == 12 && plat::ReadLe32(head) == kRiffId && plat::ReadLe32(head + 8) == kWaveId;
}

AudioSource* WaveSourceFactory::Open(const Ptr<InFileStream>& stream)
{
    if (!stream)
        return nullptr;
    std::unique_ptr<WaveSource> source(new (std::nothrow) WaveSource(stream));
    // A failed allocation and an unusable header both give null, and the unique_ptr deletes the
    // rejected source.
    if (!source || !source->IsValid())
        return nullptr;
    return source.release();
}

AudioSourceFactory* MakeWaveSourceFactory() { return new WaveSourceFactory; }

}  // namespace Sonvex
