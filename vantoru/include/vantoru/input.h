// The mouse and keyboard devices and the two entry points that hand them out. Both devices are
// objects of the library that live as long as it does; neither interface has a destructor slot.
#pragma once

#include <cstdint>

#include "plat/win_types.h"
#include "vantoru/export.h"

// Button index: 0 left, 1 right, 2 middle, 3 to 7 further buttons.
using MouseButton = std::int32_t;

// The six operations both devices start with.
class VANTOR_API iInputDevice {
public:
    virtual ~iInputDevice() = default;
    // An input reference is held and the device is created.
    virtual bool IsReady() = 0;
    virtual bool Create(HWND window) = 0;
    virtual void Destroy() = 0;
    // Fails while the window has no focus.
    virtual bool Acquire() = 0;
    virtual void Unacquire() = 0;
    virtual bool Update() = 0;
};

class VANTOR_API iMouse {
public:
    virtual bool IsReady() = 0;
    // Creates the device on the window and acquires it; the position starts at (0, 0).
    virtual bool Create(HWND window) = 0;
    virtual void Destroy() = 0;
    virtual bool Acquire() = 0;
    virtual void Unacquire() = 0;
    // Takes the records that came in since the last update (at most 32).
    virtual bool Update() = 0;
    // Inclusive bounds of the position.
    virtual void SetBounds(const RECT* limits) = 0;
    // 1 ignores moves to the left, 2 to the right, 4 up, 8 down.
    virtual void SetMoveMask(int flags) = 0;
    // Each coordinate is taken only when it lies within its bounds.
    virtual void SetPosition(int x, int y) = 0;
    // Clears the released and double-click flags.
    virtual void ResetButtons() = 0;
    virtual int GetX() = 0;
    virtual int GetY() = 0;
    // Movement and wheel (120 a notch, positive away from the user) of the last update.
    virtual int GetDeltaX() = 0;
    virtual int GetDeltaY() = 0;
    virtual int GetWheelDelta() = 0;
    virtual bool IsButtonDown(MouseButton button) = 0;
    // A release came in the last update.
    virtual bool IsButtonReleased(MouseButton button) = 0;
    virtual bool IsDoubleClick(MouseButton button) = 0;
    // Clamped to 10 .. 1000 ms.
    virtual void SetDoubleClickTime(unsigned milliseconds) = 0;

protected:
    ~iMouse() = default;
};

class VANTOR_API iKeyboard {
public:
    virtual bool IsReady() = 0;
    virtual bool Create(HWND window) = 0;
    virtual void Destroy() = 0;
    virtual bool Acquire() = 0;
    virtual void Unacquire() = 0;
    // Reads the 256-key state and restarts the GetNextKeyDown scan.
    virtual bool Update() = 0;
    // Keys are the engine's key codes (PC set-1 scancodes, bit 7 for the extended keys).
    virtual bool IsKeyDown(int key) = 0;
    // The character of a key taken as a virtual-key code; 0 when there is none.
    virtual char GetKeyChar(int key) = 0;
    // The next key down after the scan position; 0 once the scan has passed key 255.
    virtual int GetNextKeyDown() = 0;
    virtual char GetNextKeyChar() = 0;
    virtual void ClearState() = 0;

protected:
    ~iKeyboard() = default;
};

extern "C" {
// Hands out the library's mouse and keyboard and takes an input reference for each; true when both hold one.
VANTOR_API bool InitInput(HINSTANCE instance, iMouse** mouse, iKeyboard** keyboard);
// Destroys both devices and gives their references back; harmless when called again.
VANTOR_API void CloseInput();
}
