// The input system's twin without a window system: focus and sizes are set by the caller, and
// events are handed to Deliver with their own time stamps. Tests and headless runs use it.
#pragma once

#include "input/input_system.h"

namespace input {

class ManualInputSystem final : public InputSystem {
public:
    void SetFocus(bool focus) { m_focus = focus; }
    void SetGeometry(const Geometry& geometry) { m_geometry = geometry; }
    // Relative mode as the devices last asked for it.
    bool RelativeMouse() const { return m_relative; }

protected:
    bool AcceptsWindow(HWND) override { return true; }
    bool HasFocus(HWND) override { return m_focus; }
    void SetRelativeMouse(HWND, bool on) override { m_relative = on; }
    bool GetGeometry(HWND, Geometry& geometry) override
    {
        geometry = m_geometry;
        return m_geometry.contentWidth > 0;
    }

private:
    bool m_focus = true;
    bool m_relative = false;
    Geometry m_geometry;
};

}  // namespace input
