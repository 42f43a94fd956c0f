// Reference counting of the device layer's objects: created with one reference, deleted by the
// Release that takes the count to zero, which returns the remaining count.
#pragma once

#include "plat/win_types.h"

namespace d3d {

class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    DWORD AddRef() { return ++m_references; }
    DWORD Release()
    {
        DWORD left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }
    DWORD References() const { return m_references; }

protected:
    virtual ~RefCounted() = default;

private:
    DWORD m_references = 1;
};

}  // namespace d3d
