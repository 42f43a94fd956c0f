// The game's own mouse cursor: its images in the atlas "data/gui/cursor", its position, and an
// animation that shows each frame at least 0.05 s and advances at most one frame per drawn frame.
#pragma once

#include <cstdint>
#include <string>

#include <loki/Singleton.h>

#include "app/stopwatch.h"
#include "app/ui/page_manager.h"
#include "vantoru/draw_types.h"

class CursorManager {
public:
    // While the lock code is this, the screens' mouse-in-rectangle test reports no hit.
    static constexpr std::uint16_t NoHitLockCode = 122;

    static CursorManager& Instance();

    CursorManager();
    CursorManager(const CursorManager&) = delete;
    CursorManager& operator=(const CursorManager&) = delete;

    // Loads the atlas with no colour key; false when it cannot be loaded.
    bool LoadCursors();
    void Clear();
    // The animation goes on from the current frame number.
    void SetCursor(const std::wstring& name, int number);
    void SetPosition(int x, int y);
    // Takes the engine mouse's position and marks the next frame due once 0.05 s have passed.
    void UpdateFromMouse();
    // Draws the current frame; the alpha is (level / 16) x 255, so 16 is opaque and 15 invisible.
    void Draw(int level);
    // The direction marker "raum_51", "raum_53", "raum_57" or "raum_59" of direction 1, 3, 7 or 9 at
    // (x + 40, y), alpha as in Draw; each call moves the marker pulse one step between 0 and 150.
    // Nothing is drawn for another direction.
    void DrawDirectionMarker(int direction, int x, int y, int level);
    int GetMarkerPulse() const { return m_markerPulse; }
    void SetLockCode(std::uint16_t code) { m_lockCode = code; }
    void SetMode(int mode) { m_mode = mode; }
    // The frame timer's total time, copied in by the cursor-sync process.
    void SetClock(double seconds) { m_clock = seconds; }

    std::uint16_t GetLockCode() const { return m_lockCode; }
    const std::wstring& GetCursorName() const { return m_cursorName; }
    int GetCursorNumber() const { return m_cursorNumber; }
    int GetFrame() const { return m_frame; }
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    double GetClock() const { return m_clock; }
    int GetMode() const { return m_mode; }
    CPageManager& Atlas() { return m_atlas; }

private:
    std::uint16_t m_lockCode = 0;
    std::wstring m_cursorName;
    CPageManager m_atlas;
    ArgbColour m_colour = 0xFFFFFFFF;
    int m_frame = 0;
    int m_cursorNumber = 0;
    int m_x = 0;
    int m_y = 0;
    cStopwatch m_frameStopwatch;
    bool m_advance = true;
    double m_clock = 0.0;
    int m_mode = 0;
    int m_markerPulse = 0;
    int m_markerPulseStep = 1;
};

using CursorManagerSingleton = Loki::SingletonHolder<CursorManager, Loki::CreateUsingNew, Loki::DefaultLifetime>;
