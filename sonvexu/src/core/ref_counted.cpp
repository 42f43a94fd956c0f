#include "sonvexu/ref_counted.h"

namespace Sonvex {

RefCounted::RefCounted()
    : m_count(0)
{
}
RefCounted::~RefCounted() = default;

void RefCounted::AddRef() { m_count.fetch_add(1, std::memory_order_relaxed); }

void RefCounted::Release()
{
    // acq_rel: whatever the other owners wrote happens before the delete.
    if (m_count.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

bool RefCounted::IsShared() const { return m_count.load(std::memory_order_relaxed) > 1; }

}  // namespace Sonvex
