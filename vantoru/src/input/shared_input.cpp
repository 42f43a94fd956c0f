/*
 * Counts references to one input system, made on the first and destroyed on the last.
 */
#include "input/shared_input.h"

namespace input {

bool SharedInput::AddRef()
{
    if (m_count == 0) {
        // A null factory or a null result fails the reference and leaves the count at 0.
        m_system = m_factory ? m_factory() : nullptr;
        if (!m_system)
            return false;
    }
    ++m_count;
    return true;
}

void SharedInput::Release()
{
    // Releases beyond the references taken are ignored.
    if (m_count <= 0)
        return;
    if (m_count == 1)
        m_system.reset();
    --m_count;
}

}  // namespace input
