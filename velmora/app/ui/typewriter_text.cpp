/*
 * Types a line of text one character at a time with a blinking underscore cursor, holds it for a
 * set time, then fades it out, all timed by a smoothed frame step. Update has to be called once a
 * frame to advance these phases in order and returns false once the text has faded out. Draw
 * renders the current state in a yellowish white at a fixed spot above the bottom of the screen.
 */
#include "app/ui/typewriter_text.h"

#include <algorithm>
#include <numeric>

#include "app/engine_pointers.h"
#include "app/frame_timer.h"
#include "app/settings/game_config.h"
#include "app/ui/page_manager.h"
#include "vantoru/render.h"

namespace {

constexpr float MinStep = 0.01f, MaxStep = 0.1f, FirstStep = 0.02f;
// Alpha lost per second of fading.
constexpr float FadePerSecond = 128.0f;

}  // namespace

// A null text shows "N/A", and each millisecond argument is converted to seconds.
TypewriterText::TypewriterText(const wchar_t* text, iFont* font, int blinkMs, int characterMs, int holdMs)
    : m_text(text ? text : L"N/A")
    , m_font(font)
    , m_blinkInterval(static_cast<float>(blinkMs) * 0.001f)
    , m_characterInterval(static_cast<float>(characterMs) * 0.001f)
    , m_holdTime(static_cast<float>(holdMs) * 0.001f)
    , m_lastTime(FrameTimer::Instance().GetTime())
{
    // Filling every slot with 0.02 s keeps the first averages from starting at zero.
    m_steps.fill(FirstStep);
}

float TypewriterText::SmoothedStep()
{
    const double now = FrameTimer::Instance().GetTime();
    // Each frame's time is clamped to 0.01–0.1 s, so a 2-second stall counts as 0.1 s, and it is
    // stored over the oldest slot of the ring.
    m_steps[m_nextStep] = std::clamp(static_cast<float>(now - m_lastTime), MinStep, MaxStep);
    m_nextStep = (m_nextStep + 1) % m_steps.size();
    m_lastTime = now;
    // The mean over the whole ring smooths out single slow or fast frames.
    return std::accumulate(m_steps.begin(), m_steps.end(), 0.0f) / static_cast<float>(m_steps.size());
}

bool TypewriterText::Update()
{
    if (m_finished)
        return false;
    const float step = SmoothedStep();
    // A blink interval of 0 leaves the cursor on.
    if (m_blinkInterval > 0.0f) {
        m_blinkTime += step;
        // The loop handles a step longer than the interval, so the cursor may toggle more than
        // once in a frame.
        while (m_blinkTime >= m_blinkInterval) {
            m_blinkTime -= m_blinkInterval;
            m_cursorOn = !m_cursorOn;
        }
    }
    if (m_shown < m_text.size()) {
        m_typingTime += step;
        // A character interval of 0 shows the whole text at once.
        m_shown = m_characterInterval > 0.0f
            ? std::min(m_text.size(), static_cast<std::size_t>(m_typingTime / m_characterInterval))
            : m_text.size();
        return true;
    }
    if (m_heldTime < m_holdTime) {
        m_heldTime += step;
        return true;
    }
    // Alpha drops by 128 per second of step, for example 2.56 for a 0.02 s step, and stops at 0.
    m_alpha = std::max(0.0f, m_alpha - FadePerSecond * step);
    m_finished = m_alpha <= 0.0f;
    return !m_finished;
}

std::wstring TypewriterText::VisibleText() const
{
    std::wstring out = m_text.substr(0, m_shown);
    if (m_cursorOn)
        out += L'_';
    return out;
}

void TypewriterText::Draw()
{
    if (!g_render || !m_font)
        return;
    // The fading alpha is truncated to an int for the packed colour.
    g_render->SetColour(CPageManager::MakeARGB(static_cast<int>(m_alpha), 255, 255, 125));
    g_render->SetBlendMode(BlendMode::AlphaTinted);
    g_render->DrawText(m_font, 150, GameConfig::Instance().GetHeight() - 200, VisibleText().c_str(), 1.0f, 0);
}
