// The engine's mouse: its own position inside caller-set bounds, moved by the buffered records
// of its channel, with button edges, double clicks, movement and wheel of the last update.
#pragma once

#include <array>
#include <climits>

#include "input/device_handle.h"
#include "vantoru/input.h"

namespace input {

class Mouse final : public iMouse, public iInputDevice {
public:
    explicit Mouse(SharedInput& shared)
        : m_handle(shared, DeviceKind::Mouse)
    {
    }

    // The input reference the device is made with; at most one is held.
    bool TakeReference() { return m_handle.TakeReference(); }
    void GiveReferenceBack() { m_handle.GiveReferenceBack(); }

    bool IsReady() override;
    bool Create(HWND window) override;
    void Destroy() override;
    bool Acquire() override { return m_handle.Acquire(); }
    void Unacquire() override { m_handle.Unacquire(); }
    bool Update() override;
    void SetBounds(const RECT* limits) override;
    void SetMoveMask(int flags) override;
    void SetPosition(int x, int y) override;
    void ResetButtons() override;
    int GetX() override { return m_x; }
    int GetY() override { return m_y; }
    int GetDeltaX() override { return m_dx; }
    int GetDeltaY() override { return m_dy; }
    int GetWheelDelta() override { return m_wheel; }
    bool IsButtonDown(MouseButton button) override;
    bool IsButtonReleased(MouseButton button) override;
    bool IsDoubleClick(MouseButton button) override;
    void SetDoubleClickTime(unsigned milliseconds) override;

    unsigned GetDoubleClickTime() const { return m_doubleClickTime; }

private:
    struct ButtonRecord {
        bool up = false;
        bool down = false;
        bool released = false;
        bool doubleClick = false;
        DWORD firstRelease = 0;
        int releaseCount = 0;
    };
    void TakeButton(ButtonRecord& button, const InputRecord& record);
    const ButtonRecord* Button(MouseButton button) const;

    DeviceHandle m_handle;
    std::array<InputRecord, RecordBufferSize> m_events {};
    std::array<ButtonRecord, MouseOffset::ButtonCount> m_buttons {};
    int m_moveMask = 0;
    int m_minX = INT_MIN;
    int m_minY = INT_MIN;
    int m_maxX = INT_MAX;
    int m_maxY = INT_MAX;
    int m_x = 0;
    int m_y = 0;
    int m_dx = 0;
    int m_dy = 0;
    int m_wheel = 0;
    unsigned m_doubleClickTime = 500;  // the desktop's usual setting
    bool m_stateValid = true;
};

}  // namespace input
