// The frame pacer on a settable clock: what it asks to sleep, not how long sleeping takes.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "app/loop/frame_pacer.h"
#include "frame_driven_app.h"
#include "plat/clock.h"

namespace {

// A pacer whose sleeps are recorded and move the settable clock on.
struct PacedClock {
    plat::ScopedManualClock clock;
    std::vector<std::uint64_t> sleeps;
    FramePacer Pacer(unsigned rate)
    {
        FramePacer pacer([this](std::uint64_t micros) {
            sleeps.push_back(micros);
            clock->AdvanceMicros(micros);
        });
        pacer.SetRate(rate);
        return pacer;
    }
};

TEST(FramePacer, SleepsEachFrameToItsDeadlineOnAFixedGrid)
{
    struct Case {
        const char* what;
        unsigned rate;
        std::vector<std::uint64_t> frameMicros;  // how long each frame works before it ends
        std::vector<std::uint64_t> sleeps;
    };
    const Case cases[] = {
        {"early frames sleep the rest of their 4 ms", 250, {1000, 1000, 3000, 500}, {3000, 1000, 3500}},
        {"a late frame does not sleep and the grid starts anew after it", 250, {0, 6000, 1000, 1000}, {3000, 3000}},
        {"a frame that ends on its deadline does not sleep", 250, {0, 4000, 1000}, {3000}},
        {"no rate, no pacing", 0, {0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        PacedClock paced;
        FramePacer pacer = paced.Pacer(c.rate);
        for (std::uint64_t work : c.frameMicros) {
            paced.clock->AdvanceMicros(work);
            pacer.FrameEnded();
        }
        EXPECT_EQ(paced.sleeps, c.sleeps) << c.what;
    }
}

TEST(FramePacer, HoldsThePaceOnAverageAndNeverRunsAhead)
{
    PacedClock paced;
    FramePacer pacer = paced.Pacer(333);
    pacer.FrameEnded();
    const std::uint64_t start = plat::NowMicros();
    for (int frame = 0; frame < 333; ++frame) {
        paced.clock->AdvanceMicros(frame % 3 == 0 ? 2500 : 100);
        pacer.FrameEnded();
    }
    // 333 frames of 3003 us each (the budget rounds down to whole microseconds): one second.
    EXPECT_EQ(plat::NowMicros() - start, 333u * 3003u);
}

// The run loop ends each frame through its pacer: frames that take no time sleep a whole budget apart.
class PacedApp : public FrameDrivenApp<PacedApp> { };

TEST(FramePacer, TheRunLoopPacesItsFrames)
{
    plat::ClearMessageQueue();
    PacedClock paced;
    PacedApp app;
    app.frames.assign(4, [](PacedApp&) {});
    app.GetFramePacer() = paced.Pacer(500);
    ASSERT_TRUE(app.Run());
    EXPECT_EQ(app.framesRun, 4);
    EXPECT_EQ(paced.sleeps, (std::vector<std::uint64_t> {2000, 2000, 2000}));
}

}  // namespace
