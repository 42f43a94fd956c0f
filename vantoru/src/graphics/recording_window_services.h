// Window services without a window: rectangles and a style set by the caller, and a record of the
// placements, close requests, message boxes and waits the device logic asked for.
#pragma once

#include <vector>

#include "graphics/window_services.h"

namespace graphics {

class RecordingWindowServices : public WindowServices {
public:
    struct Box {
        std::wstring caption;
        std::wstring text;
        plat::MessageBoxIcon icon;
    };

    // The window every query answers for; the active window when a caller passes none.
    HWND window = reinterpret_cast<HWND>(0x1);
    DWORD style = 0x80800000u;  // popup with a border
    RECT windowRect {100, 50, 900, 650};
    RECT clientRect {0, 0, 800, 600};

    std::vector<std::pair<HWND, RECT>> placements;
    std::vector<HWND> closes;
    std::vector<Box> boxes;
    std::vector<DWORD> sleeps;

    HWND ActiveWindow() override { return window; }
    DWORD WindowStyle(HWND) override { return style; }
    RECT WindowRect(HWND w) override { return w ? windowRect : RECT {}; }
    RECT ClientRect(HWND w) override { return w ? clientRect : RECT {}; }
    RECT AdjustWindowRect(const RECT& client, DWORD) override { return client; }
    void PlaceWindow(HWND w, const RECT& rect) override { placements.emplace_back(w, rect); }
    void SendClose(HWND w) override { closes.push_back(w); }
    void ShowMessageBox(const std::wstring& caption, const std::wstring& text, plat::MessageBoxIcon icon) override
    {
        boxes.push_back(Box {caption, text, icon});
    }
    void Sleep(DWORD milliseconds) override { sleeps.push_back(milliseconds); }
};

}  // namespace graphics
