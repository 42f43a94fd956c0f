/*
 * Holds at most one reference to the shared input system, plus the channel made from it. Open
 * works only while the reference is held, and GiveReferenceBack closes the channel before
 * releasing the reference.
 */
#include "input/device_handle.h"

namespace input {

bool DeviceHandle::TakeReference()
{
    // If AddRef fails, the flag stays false, so a later call tries again.
    if (!m_referenceHeld)
        m_referenceHeld = m_shared.AddRef();
    return m_referenceHeld;
}

void DeviceHandle::GiveReferenceBack()
{
    if (!m_referenceHeld)
        return;
    Close();
    m_shared.Release();
    m_referenceHeld = false;
}

bool DeviceHandle::Open(HWND window)
{
    if (!m_referenceHeld || !m_shared.System())
        return false;
    m_channel = m_shared.System()->CreateDevice(m_kind, window);
    return m_channel != nullptr;
}

void DeviceHandle::Close()
{
    if (!m_channel)
        return;
    m_channel->Unacquire();
    m_channel.reset();
}

}  // namespace input
