/*
 * A keyboard built on DeviceHandle. Create opens and acquires the channel and allocates the key
 * state. Update copies the 256-key state into it, and every query reads that copy. GetNextKeyDown
 * walks the copy with m_scan, which Update resets.
 */
#include "input/keyboard.h"

#include "plat/virtual_keys.h"

namespace input {
namespace {

// Indices into the key-state array, tested through IsKeyDown.
constexpr int LeftShift = 0x2A;
constexpr int RightShift = 0x36;

}  // namespace

bool Keyboard::IsReady() { return m_handle.ReferenceHeld() && m_handle.IsOpen(); }

bool Keyboard::Create(HWND window)
{
    if (!m_handle.ReferenceHeld())
        return false;
    if (m_handle.IsOpen())
        return true;
    if (!m_handle.Open(window))
        return false;
    m_state = std::make_unique<KeyState>();
    if (!m_handle.Acquire()) {
        Destroy();
        return false;
    }
    return true;
}

void Keyboard::Destroy()
{
    m_state.reset();
    m_handle.Close();
}

bool Keyboard::Update()
{
    InputChannel* device = m_handle.Channel();
    if (!device)
        return false;
    // A channel exists only between Create and Destroy, which also set and reset m_state, so
    // m_state is present here.
    const auto size = static_cast<DWORD>(m_state->size());
    // On InputLost the channel is acquired again and read once more. Any other failure leaves the
    // previous state.
    if (device->GetDeviceState(m_state->data(), size) == InputResult::InputLost && m_handle.Acquire())
        device->GetDeviceState(m_state->data(), size);
    m_scan = 0;
    return true;
}

bool Keyboard::IsKeyDown(int key)
{
    return m_state && key >= 0 && key < static_cast<int>(m_state->size()) && ((*m_state)[key] & 0x80) != 0;
}

char Keyboard::GetKeyChar(int key)
{
    // The key is taken as a virtual-key code and read on a US layout.
    const bool shift = IsKeyDown(LeftShift) || IsKeyDown(RightShift);
    if (key >= 'A' && key <= 'Z')
        return static_cast<char>(shift ? key : key - 'A' + 'a');
    if (key >= '0' && key <= '9')
        return static_cast<char>(key);
    if (key == static_cast<int>(VK_SPACE))
        return ' ';
    return 0;
}

int Keyboard::GetNextKeyDown()
{
    // After Update resets m_scan to 0, the first key tried is 1, so key 0 is never reported. Once
    // all keys are passed, m_scan stays at 256 and each call returns 0 until the next Update.
    while (m_scan < 255) {
        ++m_scan;
        if (IsKeyDown(m_scan))
            return m_scan;
    }
    m_scan = 256;
    return 0;
}

char Keyboard::GetNextKeyChar() { return GetKeyChar(GetNextKeyDown()); }

void Keyboard::ClearState()
{
    if (m_state)
        m_state->fill(0);
}

}  // namespace input
