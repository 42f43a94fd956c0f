// Uncompressed PCM from a RIFF WAVE stream: 8- or 16-bit samples, one or two channels.
#pragma once

#include <cstdint>

#include "sonvexu/file_stream.h"
#include "sources/audio_source_base.h"

namespace Sonvex {

// The four-character chunk identifiers as little-endian 32-bit values of their bytes in file order.
constexpr std::uint32_t FourCc(const char (&id)[5])
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(id[0]))
        | (static_cast<std::uint32_t>(static_cast<unsigned char>(id[1])) << 8)
        | (static_cast<std::uint32_t>(static_cast<unsigned char>(id[2])) << 16)
        | (static_cast<std::uint32_t>(static_cast<unsigned char>(id[3])) << 24);
}
inline constexpr std::uint32_t kRiffId = FourCc("RIFF");
inline constexpr std::uint32_t kWaveId = FourCc("WAVE");
inline constexpr std::uint32_t kFmtId = FourCc("fmt ");
inline constexpr std::uint32_t kDataId = FourCc("data");

class WaveSource final : public AudioSourceBase {
public:
    // Parses the header from the stream's current position; check IsValid before use.
    explicit WaveSource(const Ptr<InFileStream>& stream);

    // The RIFF header, a usable "fmt " chunk and a "data" chunk with at least one frame were read.
    bool IsValid() const { return m_valid; }

    void GetFormat(int& channels, int& rate, SampleFormat& format) override;
    int GetLength() override { return m_total; }
    int ReadRaw(void* destination, int frames) override;
    void Rewind() override;
    bool IsSeekable() override { return true; }
    // Frames 0 to the length (the end itself included).
    bool Seek(int frame) override;
    int Tell() override { return m_total - m_remaining; }

private:
    bool Parse();
    // Finds the chunk from the position on and returns its body size, the position at the body.
    bool FindChunk(std::uint32_t id, std::uint32_t& size);
    int FrameBytes() const;

    Ptr<InFileStream> m_stream;
    bool m_valid = false;
    SampleFormat m_format = SampleFormat::Bits16;
    int m_channels = 0;
    int m_rate = 0;
    int m_dataStart = 0;
    int m_total = 0;
    int m_remaining = 0;
};

}  // namespace Sonvex
