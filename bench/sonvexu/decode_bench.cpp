// A generated minute of stereo music decoded through the audio library (open, then reads of 4096 frames, as a
// streamed sound does) and through the codec library's own loop over the same bytes, in one run. Prints how fast
// the library is against the raw loop (the goal is at least 0.9).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <FLAC/stream_decoder.h>
#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include "plat/memory.h"
#include "sonvexu/functions.h"
#include "sound_writer.h"

namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 60;
constexpr int kReadFrames = 4096;

// A chord that drifts, so neither encoder meets silence.
std::vector<std::int16_t> Music()
{
    std::vector<std::int16_t> samples;
    samples.reserve(static_cast<std::size_t>(kRate) * kSeconds * 2);
    for (int i = 0; i < kRate * kSeconds; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double left = std::sin(2 * M_PI * 220 * t) + 0.5 * std::sin(2 * M_PI * 277.2 * t + std::sin(t));
        const double right = std::sin(2 * M_PI * 329.6 * t) + 0.5 * std::sin(2 * M_PI * 440 * t * (1 + 0.001 * t));
        samples.push_back(static_cast<std::int16_t>(9000 * left));
        samples.push_back(static_cast<std::int16_t>(9000 * right));
    }
    return samples;
}

const tools::Bytes& OggFile()
{
    // Encoded on the first call and kept for the rest of the program, so every iteration and both
    // Ogg benchmarks decode the very same bytes.
    static const tools::Bytes file = tools::EncodeOggVorbis(Music(), 2, kRate, 0.4f);
    return file;
}

const tools::Bytes& FlacFile()
{
    // The FLAC encoder takes 32-bit samples, so the 16-bit music is widened element by element;
    // the lambda runs once, on the first call.
    static const tools::Bytes file = [] {
        const std::vector<std::int16_t> music = Music();
        return tools::EncodeFlac(std::vector<std::int32_t>(music.begin(), music.end()), 2, kRate, 16);
    }();
    return file;
}

// Each iteration opens a new stream and source over the shared bytes, so the cost of opening
// counts in the time, as it does in both raw loops. Reading stops at the first Read that returns 0
// or less. The frame count is reset per iteration, so the counter reports one whole decode rather
// than a sum over iterations.
void ThroughLibrary(benchmark::State& state, const tools::Bytes& file)
{
    // Room for 4096 stereo frames, that is 8192 interleaved samples.
    std::vector<std::int16_t> block(static_cast<std::size_t>(kReadFrames) * 2);
    long long frames = 0;
    for (auto _ : state) {
        Sonvex::Ptr<Sonvex::InFileStream> stream = svOpenMemoryFile(file.data(), static_cast<int>(file.size()));
        // Detect makes the library find the format from the bytes themselves, so the same function
        // serves both files.
        Sonvex::Ptr<Sonvex::AudioSource> source = svOpenAudioSourceFrom(stream.Get(), Sonvex::AudioType::Detect);
        if (!source) {
            state.SkipWithError("the library did not open the file");
            // Leaving the function is needed after SkipWithError, because the benchmark loop must
            // not continue.
            return;
        }
        frames = 0;
        for (int got; (got = source->Read(block.data(), kReadFrames)) > 0;)
            frames += got;
        // Keeps the compiler from treating the decoded samples as unused and dropping the work.
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["frames"] = static_cast<double>(frames);
}

void OggThroughLibrary(benchmark::State& state) { ThroughLibrary(state, OggFile()); }
void FlacThroughLibrary(benchmark::State& state) { ThroughLibrary(state, FlacFile()); }

// A read cursor over bytes that OggFile owns; a new one per iteration starts at offset 0.
struct MemoryFile {
    const tools::Bytes* bytes;
    std::size_t at = 0;
};

// Copies size*count bytes, or fewer at the end of the data; for example, with 100 bytes left and
// 4096 asked for, it copies 100. Once the cursor reaches the end it returns 0, which vorbisfile
// takes as the end of the data.
size_t MemoryRead(void* out, size_t size, size_t count, void* source)
{
    auto& file = *static_cast<MemoryFile*>(source);
    const std::size_t n = std::min(size * count, file.bytes->size() - file.at);
    std::memcpy(out, file.bytes->data() + file.at, n);
    file.at += n;
    return n;
}

// With 1000 bytes and SEEK_END at offset -200, the cursor moves to 800. Targets below 0 or past
// the end return -1 and leave the cursor where it was. Supplying a seek function lets vorbisfile
// treat the data as seekable.
int MemorySeek(void* source, ogg_int64_t offset, int whence)
{
    auto& file = *static_cast<MemoryFile*>(source);
    const long long base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file.at : file.bytes->size();
    if (base + offset < 0 || base + offset > static_cast<long long>(file.bytes->size()))
        return -1;
    file.at = static_cast<std::size_t>(base + offset);
    return 0;
}

long MemoryTell(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->at); }

void OggRawLoop(benchmark::State& state)
{
    const tools::Bytes& file = OggFile();
    std::vector<char> block(static_cast<std::size_t>(kReadFrames) * 4);
    long long frames = 0;
    for (auto _ : state) {
        MemoryFile memory {&file};
        OggVorbis_File vf;
        // The fields follow the ov_callbacks order read, seek, close, tell. No close function is
        // given because the bytes belong to OggFile and outlive the decoder.
        const ov_callbacks callbacks {&MemoryRead, &MemorySeek, nullptr, &MemoryTell};
        if (ov_open_callbacks(&memory, &vf, nullptr, 0, callbacks) != 0) {
            state.SkipWithError("vorbisfile did not open the file");
            return;
        }
        frames = 0;
        int link = 0;
        // ov_read is asked for little-endian (0), 16-bit (2), signed (1) samples and returns a
        // count of bytes. Only 0, the end, stops the loop; negative returns are not counted. Four
        // bytes make one stereo frame, so a full block of 16384 bytes counts 4096 frames.
        for (long got; (got = ov_read(&vf, block.data(), static_cast<int>(block.size()), 0, 2, 1, &link)) != 0;) {
            if (got > 0)
                frames += got / 4;
        }
        // Frees the decoder's state; the null close callback leaves the bytes alone.
        ov_clear(&vf);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["frames"] = static_cast<double>(frames);
}

// Holds the read cursor, the last decoded block as interleaved samples, and the running count of
// frames.
struct FlacMemory {
    const tools::Bytes* bytes;
    std::size_t at = 0;
    std::vector<std::int16_t> out;
    long long frames = 0;
};

// A read request is trimmed to the bytes that remain, and a read of zero bytes reports the end of
// the stream.
FLAC__StreamDecoderReadStatus FlacRead(const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes, void* client)
{
    auto& memory = *static_cast<FlacMemory*>(client);
    *bytes = std::min(*bytes, memory.bytes->size() - memory.at);
    std::memcpy(buffer, memory.bytes->data() + memory.at, *bytes);
    memory.at += *bytes;
    return *bytes > 0 ? FLAC__STREAM_DECODER_READ_STATUS_CONTINUE : FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
}

// Copies each block out as interleaved 16-bit samples, the least any player does.
FLAC__StreamDecoderWriteStatus FlacWrite(
    const FLAC__StreamDecoder*, const FLAC__Frame* frame, const FLAC__int32* const buffer[], void* client)
{
    // The output is resized for each block, so it holds only the latest block. Channels 0 and 1
    // are interleaved into it, which takes two channels as given.
    auto& memory = *static_cast<FlacMemory*>(client);
    const unsigned samples = frame->header.blocksize;
    memory.out.resize(static_cast<std::size_t>(samples) * 2);
    for (unsigned i = 0; i < samples; ++i) {
        memory.out[2 * i] = static_cast<std::int16_t>(buffer[0][i]);
        memory.out[2 * i + 1] = static_cast<std::int16_t>(buffer[1][i]);
    }
    memory.frames += samples;
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

// Does nothing, but libFLAC needs a non-null error callback to initialise a stream decoder.
void FlacError(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) { }

void FlacRawLoop(benchmark::State& state)
{
    long long frames = 0;
    for (auto _ : state) {
        // The benchmark opens a new decoder for every iteration, matching how the library opens a
        // new source each time. Seek, tell, length, eof and metadata callbacks are not given, so
        // the decoder reads the data straight through.
        FlacMemory memory {&FlacFile(), 0, {}, 0};
        FLAC__StreamDecoder* decoder = FLAC__stream_decoder_new();
        FLAC__stream_decoder_init_stream(
            decoder, &FlacRead, nullptr, nullptr, nullptr, nullptr, &FlacWrite, nullptr, &FlacError, &memory);
        FLAC__stream_decoder_process_until_end_of_stream(decoder);
        // Finish releases the decoding state, and delete then frees the decoder object, so they
        // run in that order.
        FLAC__stream_decoder_finish(decoder);
        FLAC__stream_decoder_delete(decoder);
        frames = memory.frames;
        benchmark::DoNotOptimize(memory.out.data());
    }
    state.counters["frames"] = static_cast<double>(frames);
}

BENCHMARK(OggThroughLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(OggRawLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(FlacThroughLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(FlacRawLoop)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's processor time per iteration (steadier than wall time on a busy machine) for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Records only plain iteration runs that had no error, skipping aggregates such as repetition
    // means. The time is processor time per iteration in the benchmark's unit. The runs are then
    // passed on, so the console output stays the same.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

// Divides the raw loop's time by the library's, so higher is better; with the raw loop at 90 ms
// and the library at 100 ms it prints 0.900, which just meets the goal. If either run is missing,
// for example because it was skipped with an error, or the library's time is not positive, nothing
// is printed.
void PrintRatio(const RatioReporter& reporter, const char* what, const std::string& library, const std::string& raw)
{
    auto a = reporter.times.find(library);
    auto b = reporter.times.find(raw);
    if (a == reporter.times.end() || b == reporter.times.end() || a->second <= 0)
        return;
    std::printf(
        "%s: the library decodes at %.3f of the raw loop's speed (goal: at least 0.9)\n", what, b->second / a->second);
}

}  // namespace

int main(int argc, char** argv)
{
    plat::GiveLargeBlocksTheirOwnMappings();  // the heap as the game sets it up
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Encodes both files before any timing starts, so the encoding is not counted against
    // whichever benchmark runs first.
    OggFile();
    FlacFile();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must match the registered function names, since BENCHMARK uses a function's name
    // as its benchmark name.
    PrintRatio(reporter, "Ogg Vorbis", "OggThroughLibrary", "OggRawLoop");
    PrintRatio(reporter, "FLAC", "FlacThroughLibrary", "FlacRawLoop");
    benchmark::Shutdown();
    return 0;
}
