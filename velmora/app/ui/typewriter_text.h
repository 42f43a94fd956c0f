// A text typed out one character at a time with a blinking "_" cursor, held once complete and then
// faded out. Its time is the frame timer's step, smoothed over the last 8 frames.
#pragma once

#include <array>
#include <string>

class iFont;

class TypewriterText {
public:
    // A null text shows "N/A". The intervals and the hold time are in milliseconds.
    TypewriterText(const wchar_t* text, iFont* font, int blinkMs, int characterMs, int holdMs);

    // Moves on by one smoothed frame step; false once faded out.
    bool Update();
    // At (150, screen height - 200) in red 255, green 255, blue 125 at the current alpha, blend mode 9.
    void Draw();

    // The characters shown so far, with the cursor when it is on.
    std::wstring VisibleText() const;
    int Alpha() const { return static_cast<int>(m_alpha); }
    bool IsFinished() const { return m_finished; }

private:
    // The mean of the last 8 frame steps, each held within 0.01..0.1 s.
    float SmoothedStep();

    std::wstring m_text;
    iFont* m_font;
    float m_blinkInterval;
    float m_characterInterval;
    float m_holdTime;
    std::array<float, 8> m_steps;
    std::size_t m_nextStep = 0;
    double m_lastTime;
    float m_typingTime = 0.0f;
    float m_blinkTime = 0.0f;
    float m_heldTime = 0.0f;
    std::size_t m_shown = 0;
    bool m_cursorOn = true;
    float m_alpha = 255.0f;
    bool m_finished = false;
};
