/*
 * Reads the frame timer's total time: Elapsed counts from the last Start, and Stop only records a
 * mark and clears the running flag.
 */
#include "app/stopwatch.h"

#include "app/frame_timer.h"

namespace {
double Now() { return FrameTimer::Instance().GetTime(); }
}  // namespace

cStopwatch::cStopwatch()
    : m_start(Now())
    , m_mark(m_start)
    , m_running(false)
{
}

void cStopwatch::Start()
{
    m_start = Now();
    m_mark = m_start;
    m_running = true;
}

void cStopwatch::Stop()
{
    m_mark = Now();
    m_running = false;
}

void cStopwatch::Restart()
{
    Stop();
    Start();
}

double cStopwatch::Elapsed() const { return Now() - m_start; }
