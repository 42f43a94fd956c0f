#include "sources/decode_whole.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <new>
#include <stdexcept>

#include "core/sample_size.h"

namespace Sonvex {
namespace {

// Frames read per step.
constexpr int kChunkFrames = 65536;

// Turns the loop flag off for the decoding and back afterwards, so a looping source is read once.
class LoopOff {
public:
    explicit LoopOff(AudioSource& source)
        : m_source(source)
        , m_loop(source.GetLoop())
    {
        if (m_loop)
            m_source.SetLoop(false);
    }
    ~LoopOff()
    {
        if (m_loop)
            m_source.SetLoop(true);
    }
    LoopOff(const LoopOff&) = delete;
    LoopOff& operator=(const LoopOff&) = delete;

private:
    AudioSource& m_source;
    bool m_loop;
};

}  // namespace

std::optional<DecodedSamples> DecodeWhole(AudioSource& source)
{
    if (!source.IsSeekable())
        return std::nullopt;
    DecodedSamples out;
    const int length = source.GetLength();
    source.GetFormat(out.channels, out.rate, out.format);
    auto frameBytes = BlockBytes(1, out.channels, out.format);
    if (length < 1 || out.channels < 1 || !frameBytes || *frameBytes == 0
        || !BlockBytes(length, out.channels, out.format))
        return std::nullopt;

    LoopOff once(source);
    source.Seek(0);
    try {
        // Pieces of the frames that actually come, so an overstated length costs nothing; then one block of
        // exactly their size.
        std::list<SampleBytes> pieces;
        while (out.frames < length) {
            const int want = std::min(kChunkFrames, length - out.frames);
            SampleBytes& piece = pieces.emplace_back(static_cast<std::size_t>(want) * *frameBytes);
            const int got = std::min(source.Read(piece.data(), want), want);
            if (got <= 0) {
                pieces.pop_back();
                break;
            }
            piece.resize(static_cast<std::size_t>(got) * *frameBytes);
            out.frames += got;
        }
        if (out.frames < 1)
            return std::nullopt;
        out.samples.resize(static_cast<std::size_t>(out.frames) * *frameBytes);
        std::uint8_t* at = out.samples.data();
        for (const auto& piece : pieces) {
            std::memcpy(at, piece.data(), piece.size());
            at += piece.size();
        }
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    } catch (const std::length_error&) {
        return std::nullopt;
    }
    return out;
}

}  // namespace Sonvex
