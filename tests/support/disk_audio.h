// What SDL's disk audio driver writes, for the tests that play through a real SDL audio device: a known
// tone to play and the written file's samples to find it in.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace testsupport {

// The frames of Tone().
constexpr int kToneFrames = 11025;

// A stereo tone that never repeats within its length: a sawtooth on the left, its mirror on the right.
inline std::vector<std::int16_t> Tone()
{
    std::vector<std::int16_t> samples;
    for (int i = 0; i < kToneFrames; ++i) {
        samples.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(i * 7 + 3)));
        samples.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(-(i * 5 + 1))));
    }
    return samples;
}

// The 16-bit samples of a raw file as the driver writes them; none when the file is missing.
inline std::vector<std::int16_t> ReadSamples(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// The index of the first sample that is not silent; the size when all are.
inline std::size_t FirstSound(const std::vector<std::int16_t>& samples)
{
    std::size_t start = 0;
    while (start < samples.size() && samples[start] == 0)
        ++start;
    return start;
}

// Whether the samples hold, from their first sound, the tone's count of samples and a little more: the
// output runs behind the mixing, and a file that holds more has its write buffer flushed past the tone.
inline bool HoldsToneAndMore(const std::vector<std::int16_t>& samples, std::size_t toneSamples)
{
    const std::size_t start = FirstSound(samples);
    return start < samples.size() && samples.size() >= start + toneSamples + 16384;
}

// Whether the written samples hold the tone sample for sample from their first sound, which starts a frame.
inline ::testing::AssertionResult HoldsTone(
    const std::vector<std::int16_t>& written, const std::vector<std::int16_t>& tone)
{
    const std::size_t start = FirstSound(written);
    if (start % 2 != 0)
        return ::testing::AssertionFailure() << "the first sound is the right channel's, at sample " << start;
    if (written.size() < start + tone.size())
        return ::testing::AssertionFailure()
            << (written.size() - start) << " samples from the first sound, of the tone's " << tone.size();
    if (!std::equal(tone.begin(), tone.end(), written.begin() + static_cast<std::ptrdiff_t>(start)))
        return ::testing::AssertionFailure() << "the samples from " << start << " are not the tone";
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
