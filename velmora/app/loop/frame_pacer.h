// Keeps the main loop from running more frames a second than its pace: at the end of each frame it
// sleeps until the frame's share of the second has passed. The deadlines lie on a fixed grid, so the
// pace holds on average; a frame that ends after its deadline starts the grid anew rather than being
// made up by short ones. Time is the platform clock's (settable in tests).
#pragma once

#include <cstdint>
#include <functional>

class FramePacer {
public:
    using SleepFunction = std::function<void(std::uint64_t micros)>;

    // Sleeps the calling thread; tests pass their own.
    explicit FramePacer(SleepFunction sleep = nullptr);

    // Frames per second; 0 turns pacing off (the default).
    void SetRate(unsigned framesPerSecond);
    unsigned Rate() const { return m_rate; }
    // The end of a frame: sleeps to its deadline when it ended early.
    void FrameEnded();

private:
    SleepFunction m_sleep;
    unsigned m_rate = 0;
    std::uint64_t m_budget = 0;  // microseconds per frame
    std::uint64_t m_deadline = 0;
    bool m_started = false;
};
