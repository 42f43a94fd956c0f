/*
 * Serves a file's audio as 16-bit frames in one format for all streams, chosen at construction.
 * Read fills a buffer from the selected stream, looping when asked and zero-filling what is left;
 * Seek, Rewind and SelectStream move the decoder and reset the frame count Tell reports.
 */
#include "app/audio/avi_source.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "media/audio_decoder.h"
#include "plat/paths.h"

AviSource::AviSource(const std::string& path)
{
    const std::string name = plat::NormalizeSeparators(path);
    // Separators are normalized and the name resolved without regard to case, falling back to the
    // name as given.
    m_file = media::AudioDecoder::Open(plat::ResolveCaseInsensitive(name).value_or(name));
    if (!m_file || m_file->Streams().empty())
        return;
    int channels = 0, rate = 0;
    for (const media::AudioStreamInfo& stream : m_file->Streams()) {
        channels = std::max(channels, stream.channels);
        rate = std::max(rate, stream.rate);
    }
    // Streams of mono 22050 Hz and stereo 48000 Hz give stereo at 44100 Hz.
    m_channels = std::clamp(channels, 1, 2);
    m_rate = std::clamp(rate, 11025, 44100);
    SelectStream(0);
}

AviSource::~AviSource() = default;

int AviSource::GetStreamCount() const { return m_file ? static_cast<int>(m_file->Streams().size()) : 0; }

bool AviSource::SelectStream(int index)
{
    // On failure the current stream and count stay as they were; a failed first select leaves
    // m_current at -1, so Read gives silence.
    if (!m_file || !m_file->Select(index, m_channels, m_rate))
        return false;
    m_current = index;
    m_delivered = 0;
    return true;
}

void AviSource::GetFormat(int& channels, int& rate, Sonvex::SampleFormat& format)
{
    channels = m_channels;
    rate = m_rate;
    format = Sonvex::SampleFormat::Bits16;
}

int AviSource::GetLength()
{
    if (m_current < 0)
        return 0;
    const double seconds = m_file->Streams()[static_cast<std::size_t>(m_current)].seconds;
    // 2.5 seconds at 22050 Hz give 55125 frames.
    return static_cast<int>(std::lround(seconds * m_rate));
}

int AviSource::Read(void* destination, int frames)
{
    if (!destination || frames <= 0)
        return 0;
    auto* out = static_cast<std::int16_t*>(destination);
    int got = 0;
    if (m_current >= 0) {
        bool rewound = false;
        while (got < frames) {
            const int read = m_file->Read(out + static_cast<std::ptrdiff_t>(got) * m_channels, frames - got);
            got += read;
            m_delivered += read;
            // A looping empty stream reads 0, rewinds once, reads 0 again and stops, so the loop
            // cannot spin.
            if (got == frames || !m_loop || (read == 0 && rewound))
                break;
            // A short read of a looping source: on from the start (once in a row, so an empty stream ends).
            rewound = read == 0;
            Rewind();
        }
    }
    // Frames not read are zeroed, so the buffer always holds the asked length.
    std::memset(out + static_cast<std::ptrdiff_t>(got) * m_channels, 0,
        static_cast<std::size_t>(frames - got) * static_cast<std::size_t>(m_channels) * sizeof(std::int16_t));
    return got;
}

void AviSource::Rewind()
{
    if (m_current >= 0)
        m_file->Seek(0.0);
    m_delivered = 0;
}

bool AviSource::Seek(int frame)
{
    if (m_current < 0 || frame < 0 || !m_file->Seek(static_cast<double>(frame) / m_rate))
        return false;
    m_delivered = frame;
    return true;
}
