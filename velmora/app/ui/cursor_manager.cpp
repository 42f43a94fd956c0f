/*
 * Draws the animated cursor and the direction markers from the cursor atlas. UpdateFromMouse
 * copies the mouse position and, once more than 0.05 seconds have passed, raises a flag that the
 * next Draw spends on one frame step, so frames advance at most once per interval however often
 * Draw runs. Draw wraps to frame 0 when the current frame is missing.
 */
#include "app/ui/cursor_manager.h"

#include <algorithm>
#include <cwchar>

#include "app/engine_pointers.h"
#include "vantoru/input.h"
#include "vantoru/render.h"

namespace {

constexpr wchar_t CursorAtlas[] = L"data/gui/cursor";
constexpr wchar_t FallbackImage[] = L"standard0000.tga";
constexpr double FrameSeconds = 0.05;
constexpr BlendMode CursorBlendMode = BlendMode::AlphaTinted;  // mode 9

// The cursor name with the frame number in four digits: "Click0002".
std::wstring FrameName(const std::wstring& cursor, int frame)
{
    wchar_t digits[16];
    std::swprintf(digits, sizeof digits / sizeof digits[0], L"%04d", frame);
    return cursor + digits;
}

// Draw levels are sixteenths (integer division); levels above 31 would give an alpha past 255, which does
// not fit the colour's alpha byte.
int AlphaOfLevel(int level) { return std::clamp(level / 16 * 255, 0, 255); }

}  // namespace

CursorManager& CursorManager::Instance() { return CursorManagerSingleton::Instance(); }

CursorManager::CursorManager() { m_frameStopwatch.Start(); }

bool CursorManager::LoadCursors()
{
    if (g_render)
        g_render->SetColour(0);
    const bool loaded = m_atlas.Load(CursorAtlas);
    if (g_render)
        g_render->SetColour(0xFFFFFFFF);
    return loaded;
}

void CursorManager::Clear() { m_atlas.Clear(); }

void CursorManager::SetCursor(const std::wstring& name, int number)
{
    m_cursorName = name;
    m_cursorNumber = number;
}

void CursorManager::SetPosition(int x, int y)
{
    m_x = x;
    m_y = y;
}

void CursorManager::UpdateFromMouse()
{
    if (g_mouse) {
        m_x = g_mouse->GetX();
        m_y = g_mouse->GetY();
    }
    // The stopwatch restarts only after Draw has spent the previous flag, so advances never pile
    // up.
    if (!m_advance && m_frameStopwatch.Elapsed() > FrameSeconds) {
        m_frameStopwatch.Restart();
        m_advance = true;
    }
}

void CursorManager::Draw(int level)
{
    std::wstring name = FrameName(m_cursorName, m_frame);
    if (m_atlas.HasImage(name.c_str())) {
        if (m_advance) {
            ++m_frame;
            m_advance = false;
        }
    } else {
        // Past the last frame, or a switch to a shorter animation: back to the first frame.
        m_frame = 0;
        name = FrameName(m_cursorName, 0);
        if (m_atlas.HasImage(name.c_str())) {
            // Frame 0 is drawn now; a pending advance makes the next Draw look for frame 1.
            if (m_advance)
                ++m_frame;
            m_advance = false;
        } else {
            // With no frame 0 either, the standard image is drawn and m_frame stays 0.
            name = FallbackImage;
        }
    }
    if (!g_render)
        return;
    g_render->SetBlendMode(CursorBlendMode);
    m_atlas.Draw(name.c_str(), m_x, m_y, 0, 0, 255, 255, 255, AlphaOfLevel(level));
}

void CursorManager::DrawDirectionMarker(int direction, int x, int y, int level)
{
    constexpr int kPulseTop = 150;
    constexpr int kMarkerShade = 250;
    // Directions other than 1, 3, 7 and 9 return before the pulse moves.
    if (direction != 1 && direction != 3 && direction != 7 && direction != 9)
        return;
    // The pulse reverses its step at 150 or 0: a step of 10 reaching 150 becomes -10.
    m_markerPulse += m_markerPulseStep;
    if (m_markerPulse >= kPulseTop || m_markerPulse <= 0)
        m_markerPulseStep = -m_markerPulseStep;
    if (!g_render)
        return;
    // Direction 3 draws the image "raum_53", 40 pixels right of x.
    const std::wstring name = L"raum_5" + std::to_wstring(direction);
    g_render->SetBlendMode(CursorBlendMode);
    m_atlas.Draw(name.c_str(), x + 40, y, 0, 0, kMarkerShade, kMarkerShade, kMarkerShade, AlphaOfLevel(level));
}
