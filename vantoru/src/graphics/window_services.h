// The window-system calls of the device logic (the active window, its style and rectangles,
// placing it, closing it, the message box and the waits), behind a small interface so that the
// logic runs in tests without a window.
#pragma once

#include <string>

#include "plat/win_types.h"
#include "plat/window.h"

namespace graphics {

class WindowServices {
public:
    virtual ~WindowServices() = default;

    virtual HWND ActiveWindow() = 0;
    virtual DWORD WindowStyle(HWND window) = 0;
    // Window rectangle in desktop coordinates; empty for no window.
    virtual RECT WindowRect(HWND window) = 0;
    virtual RECT ClientRect(HWND window) = 0;
    // The window rectangle whose client area is the rectangle, for a style without a menu.
    virtual RECT AdjustWindowRect(const RECT& client, DWORD style) = 0;
    // Moves and sizes the window to the rectangle (not topmost) and shows it.
    virtual void PlaceWindow(HWND window, const RECT& windowRect) = 0;
    // Sends WM_CLOSE to the window's procedure at once.
    virtual void SendClose(HWND window) = 0;
    virtual void ShowMessageBox(const std::wstring& caption, const std::wstring& text, plat::MessageBoxIcon icon) = 0;
    virtual void Sleep(DWORD milliseconds) = 0;
};

// The platform layer's windows. Their window rectangle is the client area's place on the desktop
// (the window manager owns the frame), so adjusting a rectangle leaves it as it is.
class PlatformWindowServices : public WindowServices {
public:
    HWND ActiveWindow() override;
    DWORD WindowStyle(HWND window) override;
    RECT WindowRect(HWND window) override;
    RECT ClientRect(HWND window) override;
    RECT AdjustWindowRect(const RECT& client, DWORD style) override;
    void PlaceWindow(HWND window, const RECT& windowRect) override;
    void SendClose(HWND window) override;
    void ShowMessageBox(const std::wstring& caption, const std::wstring& text, plat::MessageBoxIcon icon) override;
    void Sleep(DWORD milliseconds) override;
};

}  // namespace graphics
