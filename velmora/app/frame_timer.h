// The one frame clock: advances once at the end of each frame, so every read within a frame
// sees the same time; also the average frame time over blocks of 50 frames.
#pragma once

class FrameTimer {
public:
    static FrameTimer& Instance();

    void Init();
    void Update();
    double GetTime() const { return m_total; }
    double GetAverage() const { return m_average; }
    // Frames counted since Init.
    int GetFrameCount() const { return m_frames; }

private:
    FrameTimer() = default;

    double m_total = 0.0;
    double m_average = 0.0;
    double m_scale = 0.0;
    double m_last = 0.0;
    int m_frames = 0;
    unsigned m_framesSinceAverage = 0;
    double m_sumSinceAverage = 0.0;
};

extern FrameTimer* g_frameTimer;
