// Writes seed sound files for fuzz_audio_decoders: small WAVE files of each format (one with extra chunks), FLAC
// files of 8 and 16 bits with and without their length, and Ogg Vorbis files, one of them chained.
// Usage: fuzz_audio_decoders_seeds <folder>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "sound_writer.h"
#include "wave_file.h"

namespace {

// Opens the file in binary mode so the bytes land unchanged, and returns the stream state after
// the write, so a file that cannot be created or a short write gives false.
bool Save(const std::string& path, const tools::Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

// Exits with 2 on a wrong argument count, 1 if a file could not be written and 0 otherwise.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    std::vector<std::int16_t> tone;
    // One sine period spans about 126 samples (2π / 0.05), and the amplitude 9000 keeps every
    // sample well inside the 16-bit range.
    for (int i = 0; i < 2000; ++i)
        tone.push_back(static_cast<std::int16_t>(9000 * std::sin(i * 0.05)));
    const std::vector<std::int32_t> wide(tone.begin(), tone.end());
    std::vector<std::int32_t> narrow;
    // Dividing by 256 shrinks the tone to about −35..35 so it fits the 8-bit FLAC file; the
    // division truncates toward zero.
    for (std::int16_t s : tone)
        narrow.push_back(s / 256);
    std::vector<std::uint8_t> bytes8;
    // The same scaling shifted by 128 gives unsigned bytes centred on 128: 9000 becomes 35 + 128 =
    // 163 and −9000 becomes 93.
    for (std::int16_t s : tone)
        bytes8.push_back(static_cast<std::uint8_t>(s / 256 + 128));

    // The first 400 bytes of the tone, 200 samples in host byte order, become the data chunk of
    // chunks.wav.
    const std::vector<std::uint8_t> pcm(
        reinterpret_cast<const std::uint8_t*>(tone.data()), reinterpret_cast<const std::uint8_t*>(tone.data()) + 400);
    tools::Bytes chained = tools::EncodeOggVorbis(tone, 1, 22050, 0.1f, 1);
    const tools::Bytes second = tools::EncodeOggVorbis(tone, 2, 22050, 0.1f, 2);
    // Appending a second, separately encoded stream byte for byte makes the chained file.
    chained.insert(chained.end(), second.begin(), second.end());

    // The && chain stops at the first failed Save, leaving the later files unwritten.
    bool ok = Save(folder + "/mono16.wav", testsupport::Pcm16Wave(tone, 1, 22050))
        && Save(folder + "/stereo8.wav", testsupport::Pcm8Wave(bytes8, 2, 11025))
        && Save(folder + "/chunks.wav",
            testsupport::WaveBuilder()
                .Chunk("JUNK", {1, 2, 3})
                .Fmt(2, 44100, 16, 1, 2)
                .Chunk("LIST", {4, 5})
                .Data(pcm)
                .Bytes())
        && Save(folder + "/stereo16.flac", tools::EncodeFlac(wide, 2, 44100, 16, {.blockSize = 256}))
        && Save(folder + "/mono8.flac", tools::EncodeFlac(narrow, 1, 8000, 8, {.blockSize = 192}))
        && Save(folder + "/nolength.flac", tools::EncodeFlac(wide, 1, 22050, 16, {.totalSamples = false}))
        && Save(folder + "/mono.ogg", tools::EncodeOggVorbis(tone, 1, 22050, 0.1f))
        && Save(folder + "/chained.ogg", chained);
    return ok ? 0 : 1;
}
