#include "sonvexu/ref_counted.h"

namespace Sonvex {

RefCounted::RefCounted() : m_count(0) {}
RefCounted::~RefCounted() = default;

void RefCounted::AddRef() { ++m_count; }

void RefCounted::Release()
{
    if (--m_count == 0)
        delete this;
}

}  // namespace Sonvex
