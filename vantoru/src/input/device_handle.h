// What each input device holds of the shared input system: one reference at most, and the channel
// it made on the host's window.
#pragma once

#include <memory>

#include "input/input_system.h"
#include "input/shared_input.h"

namespace input {

class DeviceHandle {
public:
    DeviceHandle(SharedInput& shared, DeviceKind kind)
        : m_shared(shared)
        , m_kind(kind)
    {
    }
    ~DeviceHandle() { Close(); }
    DeviceHandle(const DeviceHandle&) = delete;
    DeviceHandle& operator=(const DeviceHandle&) = delete;

    bool TakeReference();
    // Closes the channel first: it belongs to the system the reference keeps alive.
    void GiveReferenceBack();
    bool ReferenceHeld() const { return m_referenceHeld; }

    // False without a reference or when the system refuses the window.
    bool Open(HWND window);
    void Close();
    bool IsOpen() const { return m_channel != nullptr; }
    InputChannel* Channel() { return m_channel.get(); }

    bool Acquire() { return m_channel && SUCCEEDED(m_channel->Acquire()); }
    void Unacquire()
    {
        if (m_channel)
            m_channel->Unacquire();
    }

private:
    SharedInput& m_shared;
    DeviceKind m_kind;
    bool m_referenceHeld = false;
    std::unique_ptr<InputChannel> m_channel;
};

}  // namespace input
