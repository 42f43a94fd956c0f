// Sound files from hostile bytes through the three decoders: opening, reading, seeking, rewinding, looping and
// decoding into a buffer, plus the Ogg page walk on its own.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "sonvexu/functions.h"
#include "sources/flac/flac_source_factory.h"
#include "sources/ogg/ogg_length_scan.h"
#include "sources/ogg/ogg_source_factory.h"
#include "sources/wave/wave_source_factory.h"

namespace {

// Very long decodes only slow the search; their limits have unit tests.
constexpr int kMaxFrames = 1 << 20;
constexpr int kStep = 4096;

int ReadUpTo(Sonvex::AudioSource& source, std::vector<std::uint8_t>& block, int frames)
{
    int total = 0;
    while (total < frames) {
        const int got = source.Read(block.data(), std::min(kStep, frames - total));
        if (got <= 0)
            break;
        total += got;
    }
    return total;
}

void Exercise(Sonvex::AudioSourceFactory& factory, const std::uint8_t* data, std::size_t size)
{
    Sonvex::Ptr<Sonvex::InFileStream> stream = svOpenMemoryFile(data, static_cast<int>(size));
    if (!stream)
        return;
    Sonvex::Ptr<Sonvex::AudioSource> source = factory.Open(stream);
    if (!source)
        return;
    int channels = 0;
    int rate = 0;
    Sonvex::SampleFormat format = Sonvex::SampleFormat::Bits16;
    source->GetFormat(channels, rate, format);
    if (channels < 1 || channels > 2 || rate < 1)
        __builtin_trap();
    std::vector<std::uint8_t> block(static_cast<std::size_t>(kStep) * channels * 2);

    // The length is what the header claims; the data may hold more or less.
    const int length = source->GetLength();
    ReadUpTo(*source, block, kMaxFrames);
    if (source->IsSeekable() && length > 0) {
        source->Seek(length / 2);
        ReadUpTo(*source, block, kStep);
        source->Seek(length);
        ReadUpTo(*source, block, kStep);
        if (length < std::numeric_limits<int>::max())
            source->Seek(length + 1);
        source->Seek(-1);
    }
    source->Rewind();
    ReadUpTo(*source, block, kStep);
    source->SetLoop(true);
    ReadUpTo(*source, block, 3 * kStep);
    source->SetLoop(false);
    if (length > 0 && length <= kMaxFrames) {
        Sonvex::Ptr<Sonvex::AudioBuffer> buffer = svCreateAudioBufferFrom(source.Get());
        if (buffer && buffer->GetLength() > length)
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return 0;
    Sonvex::WaveSourceFactory wave;
    Sonvex::FlacSourceFactory flac;
    Sonvex::OggSourceFactory ogg;
    Exercise(wave, data, size);
    Exercise(flac, data, size);
    Exercise(ogg, data, size);

    Sonvex::Ptr<Sonvex::InFileStream> stream = svOpenMemoryFile(data, static_cast<int>(size));
    if (stream && Sonvex::ScanOggLength(*stream) < 0)
        __builtin_trap();
    return 0;
}
