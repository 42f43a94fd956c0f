// A start/elapsed timer on the frame timer's total time.
#pragma once

class cStopwatch {
public:
    cStopwatch();

    void Start();
    void Stop();
    void Restart();
    // Moves the start later by seconds: that stretch no longer counts as elapsed.
    void Postpone(double seconds) { m_start += seconds; }
    // Seconds since the last start, whether or not it is running.
    double Elapsed() const;
    bool IsRunning() const { return m_running; }

private:
    double m_start;
    double m_mark;
    bool m_running;
};
