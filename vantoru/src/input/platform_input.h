// The input system on the platform's window and event pump: it listens to the pump's raw events
// for its whole life, and scales motion by the back buffer the graphics device presents.
#pragma once

#include <functional>

#include "input/input_system.h"

namespace input {

class PlatformInputSystem final : public InputSystem {
public:
    // Gives the back buffer's size; false while there is none.
    using ContentSize = std::function<bool(int& width, int& height)>;

    explicit PlatformInputSystem(ContentSize contentSize);
    ~PlatformInputSystem() override;

protected:
    bool AcceptsWindow(HWND window) override;
    bool HasFocus(HWND window) override;
    void SetRelativeMouse(HWND window, bool on) override;
    bool GetGeometry(HWND window, Geometry& geometry) override;

private:
    ContentSize m_contentSize;
    int m_listener = 0;
};

}  // namespace input
