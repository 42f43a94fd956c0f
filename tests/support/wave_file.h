// RIFF WAVE files built in memory for tests: well-formed ones and damaged ones.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace testsupport {

class WaveBuilder {
public:
    // A chunk with its body; declaredSize replaces the size written in its header, pad adds the byte that
    // follows an odd-sized body.
    WaveBuilder& Chunk(std::string_view id, const std::vector<std::uint8_t>& body,
        std::optional<std::uint32_t> declaredSize = std::nullopt, bool pad = true)
    {
        Append(id);
        Append32(declaredSize ? *declaredSize : static_cast<std::uint32_t>(body.size()));
        m_chunks.insert(m_chunks.end(), body.begin(), body.end());
        if (pad && body.size() % 2 == 1)
            m_chunks.push_back(0);
        return *this;
    }
    // A "fmt " chunk; extra bytes follow the 16 the format needs.
    WaveBuilder& Fmt(int channels, int rate, int bits, int tag = 1, int extra = 0)
    {
        std::vector<std::uint8_t> body;
        const int block = channels * bits / 8;
        Put16(body, tag);
        Put16(body, channels);
        Put32(body, static_cast<std::uint32_t>(rate));
        Put32(body, static_cast<std::uint32_t>(rate * block));
        Put16(body, block);
        Put16(body, bits);
        body.resize(body.size() + static_cast<std::size_t>(extra), 0);
        return Chunk("fmt ", body);
    }
    WaveBuilder& Data(const std::vector<std::uint8_t>& bytes, std::optional<std::uint32_t> declaredSize = std::nullopt)
    {
        return Chunk("data", bytes, declaredSize);
    }
    // The whole file: the RIFF header, then the chunks in the order they were added.
    std::vector<std::uint8_t> Bytes() const
    {
        std::vector<std::uint8_t> file;
        for (char c : std::string_view("RIFF"))
            file.push_back(static_cast<std::uint8_t>(c));
        Put32(file, static_cast<std::uint32_t>(4 + m_chunks.size()));
        for (char c : std::string_view("WAVE"))
            file.push_back(static_cast<std::uint8_t>(c));
        file.insert(file.end(), m_chunks.begin(), m_chunks.end());
        return file;
    }

    static void Put16(std::vector<std::uint8_t>& out, int v)
    {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    static void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }

private:
    void Append(std::string_view id)
    {
        for (char c : id)
            m_chunks.push_back(static_cast<std::uint8_t>(c));
    }
    void Append32(std::uint32_t v) { Put32(m_chunks, v); }

    std::vector<std::uint8_t> m_chunks;
};

// Little-endian bytes of 16-bit samples.
inline std::vector<std::uint8_t> Pcm16Bytes(const std::vector<std::int16_t>& samples)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(samples.size() * 2);
    for (std::int16_t s : samples)
        WaveBuilder::Put16(bytes, s);
    return bytes;
}

// A plain PCM file of 16-bit samples (interleaved when stereo).
inline std::vector<std::uint8_t> Pcm16Wave(const std::vector<std::int16_t>& samples, int channels, int rate)
{
    return WaveBuilder().Fmt(channels, rate, 16).Data(Pcm16Bytes(samples)).Bytes();
}

// A plain PCM file of unsigned 8-bit samples.
inline std::vector<std::uint8_t> Pcm8Wave(const std::vector<std::uint8_t>& samples, int channels, int rate)
{
    return WaveBuilder().Fmt(channels, rate, 8).Data(samples).Bytes();
}

}  // namespace testsupport
