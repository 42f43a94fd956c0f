// The engine's keyboard: the 256-key state read from its channel at each update, and a scan
// over the keys that are down.
#pragma once

#include <array>
#include <memory>

#include "input/device_handle.h"
#include "vantoru/input.h"

namespace input {

class Keyboard final : public iKeyboard, public iInputDevice {
public:
    explicit Keyboard(SharedInput& shared)
        : m_handle(shared, DeviceKind::Keyboard)
    {
    }

    bool TakeReference() { return m_handle.TakeReference(); }
    void GiveReferenceBack() { m_handle.GiveReferenceBack(); }

    bool IsReady() override;
    bool Create(HWND window) override;
    void Destroy() override;
    bool Acquire() override { return m_handle.Acquire(); }
    void Unacquire() override { m_handle.Unacquire(); }
    bool Update() override;
    bool IsKeyDown(int key) override;
    char GetKeyChar(int key) override;
    int GetNextKeyDown() override;
    char GetNextKeyChar() override;
    void ClearState() override;

private:
    using KeyState = std::array<BYTE, 256>;

    DeviceHandle m_handle;
    std::unique_ptr<KeyState> m_state;  // made with the device
    int m_scan = 0;
};

}  // namespace input
