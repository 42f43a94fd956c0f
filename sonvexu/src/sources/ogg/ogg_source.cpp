/*
 * Plays Ogg Vorbis through vorbisfile, whose callbacks here read, seek and tell on the
 * InFileStream passed as the data pointer. The constructor opens the file and, when the stream is
 * seekable, scans the length with ScanOggLength; it then takes channels and rate from the current
 * chained stream. ReadRaw asks ov_read for 16-bit little-endian signed interleaved samples and
 * stops once a chained stream's format differs from the opened one. Seek, Rewind and Tell map to
 * vorbisfile's PCM seek and tell and work only on a seekable stream.
 */
#include "sources/ogg/ogg_source.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>

#include <vorbis/vorbisfile.h>

#include "sources/ogg/ogg_length_scan.h"

namespace Sonvex {
namespace {

// Holes and damaged pages skipped in a row before the stream counts as ended.
constexpr int kErrorsInARow = 32;

InFileStream& StreamOf(void* source) { return *static_cast<InFileStream*>(source); }

size_t ReadBytes(void* destination, size_t size, size_t count, void* source)
{
    // vorbisfile asks for count items of size bytes. A zero size, or a total above the largest
    // int, reads nothing, and a failed read counts as 0 bytes.
    if (size == 0 || count > static_cast<size_t>(std::numeric_limits<int>::max()) / size)
        return 0;
    const int got = StreamOf(source).Read(destination, static_cast<int>(size * count));
    return got > 0 ? static_cast<size_t>(got) : 0;
}

int SeekBytes(void* source, ogg_int64_t offset, int whence)
{
    SeekOrigin origin = SeekOrigin::Begin;
    switch (whence) {
    case SEEK_SET: origin = SeekOrigin::Begin; break;
    case SEEK_CUR: origin = SeekOrigin::Current; break;
    case SEEK_END: origin = SeekOrigin::End; break;
    // Only the three stdio origins are mapped; any other value fails.
    default: return -1;
    }
    // Offsets outside int cannot reach the stream and fail.
    if (offset < std::numeric_limits<int>::min() || offset > std::numeric_limits<int>::max())
        return -1;
    return StreamOf(source).Seek(static_cast<int>(offset), origin) ? 0 : -1;
}

// The source's Ptr owns the stream; vorbisfile closes nothing.
int CloseNothing(void*) { return 0; }

long TellBytes(void* source) { return StreamOf(source).Tell(); }

}  // namespace

void OggFileDelete::operator()(OggVorbis_File* file) const
{
    // With CloseNothing as the close callback, ov_clear frees the decoder state but leaves the
    // stream open.
    ov_clear(file);
    delete file;
}

OggFileHandle OpenOggFile(const Ptr<InFileStream>& stream)
{
    if (!stream)
        return nullptr;
    auto* file = new (std::nothrow) OggVorbis_File;
    if (!file)
        return nullptr;
    // The raw stream pointer is the data handed to every callback; the caller's Ptr keeps the
    // stream alive.
    const ov_callbacks callbacks {&ReadBytes, &SeekBytes, &CloseNothing, &TellBytes};
    if (ov_open_callbacks(stream.Get(), file, nullptr, 0, callbacks) != 0) {
        // vorbisfile has cleared what it set up.
        delete file;
        return nullptr;
    }
    return OggFileHandle(file);
}

int OggChannels(OggVorbis_File& file)
{
    // -1 asks for the chained stream currently being read.
    const vorbis_info* info = ov_info(&file, -1);
    return info ? info->channels : 0;
}

OggSource::OggSource(const Ptr<InFileStream>& stream)
    : m_stream(stream)
{
    m_file = OpenOggFile(m_stream);
    if (!m_file) {
        m_stream.Reset();
        return;
    }
    m_seekable = ov_seekable(m_file.get()) != 0;
    if (m_seekable) {
        // ScanOggLength puts the stream position back, so vorbisfile's view of the stream is
        // undisturbed.
        m_length = ScanOggLength(*m_stream);
        // vorbisfile leaves a chained file at the start of its last stream; reading begins at frame 0.
        if (ov_streams(m_file.get()) > 1)
            ov_pcm_seek(m_file.get(), 0);
    }
    const vorbis_info* info = ov_info(m_file.get(), -1);
    // vorbis_info's rate is a long; rates that do not fit an int are refused, as are empty
    // channels.
    if (!info || info->channels < 1 || info->rate < 1 || info->rate > std::numeric_limits<int>::max()) {
        m_file.reset();
        m_stream.Reset();
        return;
    }
    m_channels = info->channels;
    m_rate = static_cast<int>(info->rate);
}

OggSource::~OggSource()
{
    // The decoder state goes before the stream it reads.
    m_file.reset();
}

void OggSource::GetFormat(int& channels, int& rate, SampleFormat& format)
{
    channels = m_channels;
    rate = m_rate;
    format = SampleFormat::Bits16;
}

bool OggSource::SameFormat(int link)
{
    const vorbis_info* info = ov_info(m_file.get(), link);
    // A link whose info cannot be found counts as the same format, so reading goes on.
    return !info || (info->channels == m_channels && info->rate == m_rate);
}

int OggSource::ReadRaw(void* destination, int frames)
{
    if (!m_file || !destination || frames <= 0)
        return 0;
    const int frameBytes = 2 * m_channels;
    // Keeps the byte count within an int: stereo is capped at 536,870,911 frames.
    frames = std::min(frames, std::numeric_limits<int>::max() / frameBytes);
    auto* out = static_cast<char*>(destination);
    int delivered = 0;
    int errors = 0;
    // Checked before each call, so a read that begins in a chained stream of another format
    // returns nothing.
    while (delivered < frames && SameFormat(-1)) {
        int link = 0;
        // The arguments ask for little-endian (0), 2-byte (2), signed (1) samples; link receives
        // the chained stream the bytes came from.
        const long got = ov_read(m_file.get(), out, (frames - delivered) * frameBytes, 0, 2, 1, &link);
        // Negative results are holes or damaged data, skipped up to kErrorsInARow times in a row;
        // any successful read resets the count.
        if (got < 0) {
            if (++errors >= kErrorsInARow)
                break;
            continue;
        }
        // A chained stream of another format ends the reading; what it decoded is dropped.
        if (got == 0 || !SameFormat(link))
            break;
        errors = 0;
        // Bytes to frames: 4096 bytes of stereo are 1024 frames.
        const int count = static_cast<int>(got) / frameBytes;
        out += static_cast<std::ptrdiff_t>(count) * frameBytes;
        delivered += count;
    }
    return delivered;
}

void OggSource::Rewind()
{
    // A stream that cannot seek cannot go back, so nothing happens.
    if (m_file && m_seekable)
        ov_pcm_seek(m_file.get(), 0);
}

bool OggSource::Seek(int frame)
{
    if (!m_file || !m_seekable || frame < 0 || (m_length > 0 && frame > m_length))
        return false;
    // ov_pcm_seek returns 0 on success.
    return ov_pcm_seek(m_file.get(), frame) == 0;
}

int OggSource::Tell()
{
    // A stream that cannot seek reports frame 0.
    if (!m_file || !m_seekable)
        return 0;
    const ogg_int64_t position = ov_pcm_tell(m_file.get());
    return static_cast<int>(std::clamp<ogg_int64_t>(position, 0, std::numeric_limits<int>::max()));
}

}  // namespace Sonvex
