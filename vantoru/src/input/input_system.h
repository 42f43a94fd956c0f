// The platform side of the input devices: the one object the library's devices are made from, and
// the device channels it hands out. Raw events of the platform's event pump come in through
// Deliver; the mouse channels turn them into buffered records while acquired, and the keyboard
// state follows every key event. What it needs of the window system is left to a subclass, so
// the devices are tested without a window.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "input/input_record.h"
#include "input/record_buffer.h"
#include "plat/window.h"

namespace input {

enum class DeviceKind { Mouse, Keyboard };

class InputSystem;

// One device made by the system.
class InputChannel {
public:
    ~InputChannel();
    InputChannel(const InputChannel&) = delete;
    InputChannel& operator=(const InputChannel&) = delete;

    // The mouse needs the window's focus and then holds the pointer in relative mode.
    HRESULT Acquire();
    HRESULT Unacquire();
    // Mouse: up to *count records, oldest first; *count becomes the number read. InputLost once
    // the window has lost the focus (the channel is then unacquired).
    HRESULT GetDeviceData(InputRecord* records, DWORD* count);
    // Keyboard: the 256-key state (bit 7 set while down).
    HRESULT GetDeviceState(BYTE* state, DWORD size);

private:
    friend class InputSystem;
    InputChannel(InputSystem& system, DeviceKind kind, HWND window);
    void TakeMotion(int dx, int dy, DWORD time);
    void Take(DWORD offset, DWORD data, DWORD time);

    InputSystem& m_system;
    DeviceKind m_kind;
    HWND m_window;
    bool m_acquired = false;
    RecordBuffer m_buffer;
    std::int64_t m_restX = 0;  // motion below one back-buffer pixel, carried to the next event
    std::int64_t m_restY = 0;
};

class InputSystem {
public:
    InputSystem() = default;
    virtual ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Null when the window cannot take a device.
    std::unique_ptr<InputChannel> CreateDevice(DeviceKind kind, HWND window);
    // One event of the platform's pump, or injected with its own time stamp.
    void Deliver(const plat::RawInputEvent& event);

    // Sizes of the window and of the picture drawn into it (the back buffer).
    struct Geometry {
        int windowWidth = 0;
        int windowHeight = 0;
        int contentWidth = 0;
        int contentHeight = 0;
    };

protected:
    virtual bool AcceptsWindow(HWND window) = 0;
    virtual bool HasFocus(HWND window) = 0;
    virtual void SetRelativeMouse(HWND window, bool on) = 0;
    // False when there is nothing to scale by (motion then passes unchanged).
    virtual bool GetGeometry(HWND window, Geometry& geometry) = 0;

private:
    friend class InputChannel;
    std::vector<InputChannel*> m_channels;
    std::array<BYTE, 256> m_keys {};
    DWORD m_sequence = 0;
};

}  // namespace input
