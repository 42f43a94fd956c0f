// The buffers under the DirectSound driver: locked regions, and what the mixer plays while a region is locked.
#include <gtest/gtest.h>

#include "device_fixtures.h"
#include "dsound/buffer_mixer.h"

namespace {

using Sonvex::BufferMixer;
using Sonvex::LockedRegions;
using Sonvex::PcmFormat;
using Sonvex::SampleFormat;

TEST(BufferMixer, LockHandsOutRegionsThatWrapRoundTheEnd)
{
    Sonvex::ManualOutputSystem system;
    auto mixer = BufferMixer::Open(system, "");
    ASSERT_TRUE(mixer);
    auto buffer = mixer->CreateBuffer(PcmFormat {1, 44100, SampleFormat::Bits16}, 20);  // 10 frames
    ASSERT_TRUE(buffer);
    LockedRegions regions;
    ASSERT_TRUE(buffer->Lock(16, 8, false, regions));
    EXPECT_EQ(regions.firstBytes, 4);
    EXPECT_EQ(regions.secondBytes, 4);
    EXPECT_FALSE(buffer->Lock(0, 2, false, regions));  // one lock at a time
    buffer->Unlock();
    const struct {
        int offset;
        int bytes;
    } refused[] = {{-2, 2}, {20, 2}, {0, 0}, {0, 22}};
    for (const auto& r : refused)
        EXPECT_FALSE(buffer->Lock(r.offset, r.bytes, false, regions)) << r.offset << " " << r.bytes;
    ASSERT_TRUE(buffer->Lock(0, 0, true, regions));
    EXPECT_EQ(regions.firstBytes, 20);
    EXPECT_EQ(regions.second, nullptr);
    buffer->Unlock();

    // Shared samples are never written.
    const std::int16_t samples[4] = {1, 2, 3, 4};
    auto shared = mixer->CreateSharedBuffer(PcmFormat {1, 44100, SampleFormat::Bits16}, samples, 4, nullptr);
    ASSERT_TRUE(shared);
    EXPECT_FALSE(shared->Lock(0, 0, true, regions));
    // Formats and sizes the mixer cannot play.
    EXPECT_FALSE(mixer->CreateBuffer(PcmFormat {1, 44100, SampleFormat::Bits16}, 3));
    EXPECT_FALSE(mixer->CreateBuffer(PcmFormat {1, 99, SampleFormat::Bits16}, 4));
    EXPECT_FALSE(mixer->CreateBuffer(PcmFormat {0, 44100, SampleFormat::Bits16}, 4));
}

TEST(BufferMixer, LockedFramesPlayAsSilenceUntilUnlocked)
{
    Sonvex::ManualOutputSystem system;
    auto mixer = BufferMixer::Open(system, "");
    auto buffer = mixer->CreateBuffer(PcmFormat {1, 44100, SampleFormat::Bits16}, 16);  // 8 frames
    LockedRegions regions;
    ASSERT_TRUE(buffer->Lock(0, 0, true, regions));
    auto* samples = reinterpret_cast<std::int16_t*>(regions.first);
    for (int i = 0; i < 8; ++i)
        samples[i] = static_cast<std::int16_t>(100 + i);
    buffer->Unlock();

    // A late writer holds frames 2 to 4 (and a wrapped lock frames 7 and 0) while the cursor passes them.
    buffer->Play(true);
    ASSERT_TRUE(buffer->Lock(4, 6, false, regions));
    EXPECT_EQ(audiotest::Channel(system.Output()->Pull(8), 0),
        (std::vector<std::int16_t> {100, 101, 0, 0, 0, 105, 106, 107}));
    buffer->Unlock();
    ASSERT_TRUE(buffer->Lock(14, 4, false, regions));
    EXPECT_EQ(audiotest::Channel(system.Output()->Pull(9), 0),
        (std::vector<std::int16_t> {0, 101, 102, 103, 104, 105, 106, 0, 0}));
    buffer->Unlock();
    EXPECT_EQ(audiotest::Channel(system.Output()->Pull(2), 0), (std::vector<std::int16_t> {101, 102}));
}

}  // namespace
