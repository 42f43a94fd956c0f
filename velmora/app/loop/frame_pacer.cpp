#include "app/loop/frame_pacer.h"

#include <chrono>
#include <thread>

#include "plat/clock.h"

FramePacer::FramePacer(SleepFunction sleep)
    : m_sleep(std::move(sleep))
{
    if (!m_sleep)
        m_sleep = [](std::uint64_t micros) { std::this_thread::sleep_for(std::chrono::microseconds(micros)); };
}

void FramePacer::SetRate(unsigned framesPerSecond)
{
    m_rate = framesPerSecond;
    m_budget = framesPerSecond ? 1000000u / framesPerSecond : 0;
    m_started = false;
}

void FramePacer::FrameEnded()
{
    if (!m_budget)
        return;
    const std::uint64_t now = plat::NowMicros();
    if (!m_started || now >= m_deadline) {
        // The first frame, or a late one: the next frame is due a whole budget from now.
        m_started = true;
        m_deadline = now + m_budget;
        return;
    }
    m_sleep(m_deadline - now);
    m_deadline += m_budget;
}
