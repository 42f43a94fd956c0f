/*
 * Conversion happens in two stages. Fill reads up to kStagingFrames source frames and turns them
 * into 16-bit target-channel frames. Read then takes those frames one at a time and writes each as
 * often as the accumulator allows. The accumulator gains Step() per frame taken and pays the
 * source rate per frame written.
 */
#include "sources/convert_source.h"

#include <algorithm>
#include <cmath>

#include "core/sample_size.h"

namespace Sonvex {
namespace {

// Keeps the accumulator far from overflow; a tiny or non-positive pitch then holds each frame for a long time.
constexpr double kMaxStep = 1 << 30;

}  // namespace

ConvertSource::ConvertSource(AudioSource* source, int targetRate, bool stereo)
    : m_source(source)
    , m_targetRate(std::clamp(targetRate, kMinRate, kMaxRate))
    , m_targetChannels(stereo ? 2 : 1)
{
    m_source->GetFormat(m_sourceChannels, m_sourceRate, m_sourceFormat);
    m_sourceRate = std::clamp(m_sourceRate, kMinRate, kMaxRate);
    // Frames with more than two channels contribute their first two; a size that overflows reads nothing.
    if (auto bytes = BlockBytes(kStagingFrames, m_sourceChannels, m_sourceFormat)) {
        m_sourceFrameBytes = m_sourceChannels * BytesPerSample(m_sourceFormat);
        m_scratch.resize(*bytes);
    }
    Fill();
}

void ConvertSource::GetFormat(int& channels, int& rate, SampleFormat& format)
{
    channels = m_targetChannels;
    rate = m_targetRate;
    format = SampleFormat::Bits16;
}

std::int16_t ConvertSource::SourceSample(const std::uint8_t* frame, int channel) const
{
    const std::uint8_t* sample = frame + channel * BytesPerSample(m_sourceFormat);
    switch (m_sourceFormat) {
    // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512.
    case SampleFormat::Bits8: return static_cast<std::int16_t>((sample[0] - 128) * 256);
    case SampleFormat::Bits16: return static_cast<std::int16_t>(sample[0] | (sample[1] << 8));
    case SampleFormat::Bits32:
        // The upper half of a little-endian 32-bit sample.
        return static_cast<std::int16_t>(sample[2] | (sample[3] << 8));
    }
    return 0;
}

void ConvertSource::Fill()
{
    m_next = 0;
    m_available = 0;
    if (m_sourceFrameBytes <= 0)
        return;
    const int got = m_source->Read(m_scratch.data(), kStagingFrames);
    if (got <= 0)
        return;
    const bool sourceStereo = m_sourceChannels >= 2;
    std::int16_t* out = m_staging.data();
    for (int i = 0; i < got; ++i) {
        const std::uint8_t* frame = m_scratch.data() + static_cast<std::size_t>(i) * m_sourceFrameBytes;
        const std::int16_t left = SourceSample(frame, 0);
        const std::int16_t right = sourceStereo ? SourceSample(frame, 1) : left;
        if (m_targetChannels == 2) {
            *out++ = left;
            *out++ = right;
        } else {
            *out++ = sourceStereo ? static_cast<std::int16_t>((left + right) >> 1) : left;
        }
    }
    m_available = got;
}

std::uint32_t ConvertSource::Step() const
{
    double step = kMaxStep;
    if (m_pitch > 0.0f)
        step = std::trunc(static_cast<double>(m_targetRate) / m_pitch + 0.5);
    if (!(step < kMaxStep))
        step = kMaxStep;
    // Enough that an output frame is due after at most kMaxFramesPerOutput source frames.
    const double least = std::ceil(static_cast<double>(m_sourceRate) / kMaxFramesPerOutput);
    return static_cast<std::uint32_t>(std::max(step, least));
}

int ConvertSource::Read(void* destination, int frames)
{
    if (!destination || frames <= 0)
        return 0;
    auto* out = static_cast<std::int16_t*>(destination);
    const bool stereo = m_targetChannels == 2;
    const bool sameRate = m_targetRate == m_sourceRate;
    const auto sourceRate = static_cast<std::uint32_t>(m_sourceRate);
    int remaining = frames;
    auto writeHeld = [&] {
        *out++ = m_heldLeft;
        if (stereo)
            *out++ = m_heldRight;
        --remaining;
    };
    auto drainAccumulator = [&] {
        // The test is strictly greater than. Take a 22050 source, target 44100 and pitch 1: the
        // first frame brings 44100 and writes once, leaving 22050. Each later frame brings 66150
        // and writes twice, ending at 22050 again.
        while (m_accumulator > sourceRate && remaining > 0) {
            m_accumulator -= sourceRate;
            writeHeld();
        }
    };

    // Frames still owed from the previous call's held frame are written before a new frame is
    // taken.
    if (!stereo || !sameRate)
        drainAccumulator();
    while (remaining > 0) {
        if (m_available == 0) {
            Fill();
            // A source that has run dry gives a short count, and the accumulator keeps whatever
            // was owed.
            if (m_available == 0)
                return frames - remaining;
        }
        const std::int16_t* staged = m_staging.data() + m_next * m_targetChannels;
        m_heldLeft = staged[0];
        m_heldRight = stereo ? staged[1] : staged[0];
        ++m_next;
        --m_available;
        // Stereo at the source's rate copies each frame once and skips Step, so pitch has no
        // effect there.
        if (stereo && sameRate) {
            writeHeld();
        } else {
            m_accumulator += Step();
            drainAccumulator();
        }
    }
    return frames;
}

void ConvertSource::Restart()
{
    // This refills from the source's new position and drops any frames still owed from before.
    Fill();
    m_accumulator = 0;
    m_heldLeft = 0;
    m_heldRight = 0;
}

void ConvertSource::Rewind()
{
    m_source->Rewind();
    Restart();
}

bool ConvertSource::Seek(int frame)
{
    const bool ok = m_source->Seek(frame);
    if (ok)
        Restart();
    return ok;
}

int ConvertSource::Tell()
{
    // Staged frames not yet taken have already been read from the source. After a looping source
    // wraps, the difference can go negative, so it is moved up by the length.
    int position = m_source->Tell() - m_available;
    const int length = m_source->GetLength();
    while (position < 0 && length > 0)
        position += length;
    return position;
}

}  // namespace Sonvex
