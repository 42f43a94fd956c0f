// An Ogg Vorbis stream as a 16-bit audio source, decoded by vorbisfile over an InFileStream.
#pragma once

#include <memory>

#include "sonvexu/file_stream.h"
#include "sources/audio_source_base.h"

struct OggVorbis_File;

namespace Sonvex {

// vorbisfile's decoder state, cleared and freed with its handle.
struct OggFileDelete {
    void operator()(OggVorbis_File* file) const;
};
using OggFileHandle = std::unique_ptr<OggVorbis_File, OggFileDelete>;

// Opens vorbisfile over the stream from its position; null when it is not an Ogg Vorbis stream.
OggFileHandle OpenOggFile(const Ptr<InFileStream>& stream);
// Channels of the current chained stream, 0 when there is none.
int OggChannels(OggVorbis_File& file);

class OggSource final : public AudioSourceBase {
public:
    // Opens the stream from its position and scans its length; check IsOpen before use.
    explicit OggSource(const Ptr<InFileStream>& stream);
    ~OggSource() override;

    bool IsOpen() const { return static_cast<bool>(m_file); }

    void GetFormat(int& channels, int& rate, SampleFormat& format) override;
    int GetLength() override { return m_length; }
    // Stops at the end, at a chained stream of another format, or after a run of undecodable data.
    int ReadRaw(void* destination, int frames) override;
    void Rewind() override;
    bool IsSeekable() override { return m_seekable; }
    // Frames 0 to the length (the end itself included).
    bool Seek(int frame) override;
    int Tell() override;

private:
    // True while the chained stream the decoder stands in has the format the source was opened with.
    bool SameFormat(int link);

    Ptr<InFileStream> m_stream;
    OggFileHandle m_file;
    int m_channels = 0;
    int m_rate = 0;
    int m_length = 0;
    bool m_seekable = false;
};

}  // namespace Sonvex
