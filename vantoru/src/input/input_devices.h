// The library's mouse and keyboard with the input system they share, and what the two entry
// points do with them.
#pragma once

#include "input/keyboard.h"
#include "input/mouse.h"
#include "input/shared_input.h"

namespace input {

class InputDevices {
public:
    explicit InputDevices(SharedInput::Factory factory)
        : m_shared(std::move(factory))
    {
    }

    // A reference for the mouse and, only when that succeeded, for the keyboard; true when both hold one.
    bool Open();
    // The mouse, then the keyboard: destroyed, and their references given back.
    void Close();

    Mouse& GetMouse() { return m_mouse; }
    Keyboard& GetKeyboard() { return m_keyboard; }
    SharedInput& Shared() { return m_shared; }

private:
    SharedInput m_shared;  // outlives both devices
    Mouse m_mouse {m_shared};
    Keyboard m_keyboard {m_shared};
};

}  // namespace input
