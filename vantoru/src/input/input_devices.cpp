/*
 * Takes and returns the mouse's and keyboard's shared references, destroying each device before
 * its reference goes back.
 */
#include "input/input_devices.h"

namespace input {

bool InputDevices::Open() { return m_mouse.TakeReference() && m_keyboard.TakeReference(); }

void InputDevices::Close()
{
    m_mouse.Destroy();
    m_mouse.GiveReferenceBack();
    m_keyboard.Destroy();
    m_keyboard.GiveReferenceBack();
}

}  // namespace input
