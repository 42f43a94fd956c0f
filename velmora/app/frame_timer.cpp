/*
 * Update reads the millisecond clock, converts it to seconds and adds the step since the previous
 * call to the running total.
 */
#include "app/frame_timer.h"

#include "plat/clock.h"

namespace {
constexpr unsigned kAverageBlock = 50;
double Ticks() { return static_cast<double>(plat::NowMillis()); }
}  // namespace

FrameTimer& FrameTimer::Instance()
{
    static FrameTimer timer;
    return timer;
}

FrameTimer* g_frameTimer = &FrameTimer::Instance();

void FrameTimer::Init()
{
    m_scale = 0.001;
    m_last = Ticks() * m_scale;
    m_total = 0.0;
    m_average = 0.02;
    m_frames = 0;
    m_framesSinceAverage = 0;
    m_sumSinceAverage = 0.0;
}

void FrameTimer::Update()
{
    m_scale = 0.001;
    double now = Ticks() * m_scale;
    double step = now - m_last;
    m_last = now;
    m_total += step;
    ++m_frames;
    ++m_framesSinceAverage;
    m_sumSinceAverage += step;
    // Every 50 frames the average becomes that block's mean, so until the first block completes it
    // stays at Init's 0.02 seconds.
    if (m_framesSinceAverage >= kAverageBlock) {
        m_average = m_sumSinceAverage / kAverageBlock;
        m_sumSinceAverage = 0.0;
        m_framesSinceAverage = 0;
    }
}
