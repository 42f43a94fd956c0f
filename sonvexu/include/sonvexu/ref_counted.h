// The reference-counted base of every audio-library object, and the smart pointer that owns one.
// Creators hand out objects with count 0; whoever keeps one holds it in a Sonvex::Ptr.
#pragma once

#include <atomic>
#include <utility>

#include "sonvexu/export.h"

namespace Sonvex {

class SONVEX_API RefCounted {
public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    void AddRef();
    // Drops a reference; the object deletes itself when the count returns to 0.
    void Release();
    // True while more than one reference exists.
    bool IsShared() const;

protected:
    RefCounted();
    virtual ~RefCounted();

private:
    // Atomic so that a device thread dropping a reference never races a client thread doing the same.
    std::atomic<int> m_count;
};

template <class T> class Ptr {
public:
    Ptr() = default;
    Ptr(T* object)
        : m_object(object)  // NOLINT(google-explicit-constructor): taking a raw pointer is the convention
    {
        if (m_object)
            m_object->AddRef();
    }
    Ptr(const Ptr& other)
        : Ptr(other.m_object)
    {
    }
    template <class U>
    Ptr(const Ptr<U>& other)
        : Ptr(other.Get())
    {
    }
    Ptr(Ptr&& other) noexcept
        : m_object(other.m_object)
    {
        other.m_object = nullptr;
    }
    ~Ptr() { Reset(); }

    Ptr& operator=(const Ptr& other) { return *this = other.m_object; }
    Ptr& operator=(Ptr&& other) noexcept
    {
        Ptr moved(std::move(other));
        Swap(moved);
        return *this;
    }
    // Keeps the new object and releases the old one; assigning the object already held changes nothing.
    Ptr& operator=(T* object)
    {
        if (object == m_object)
            return *this;
        Ptr copy(object);
        Swap(copy);
        return *this;
    }

    void Reset()
    {
        T* old = m_object;
        m_object = nullptr;
        if (old)
            old->Release();
    }
    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    void Swap(Ptr& other) noexcept
    {
        T* t = m_object;
        m_object = other.m_object;
        other.m_object = t;
    }

private:
    T* m_object = nullptr;
};

template <class T, class U> bool operator==(const Ptr<T>& a, const Ptr<U>& b) { return a.Get() == b.Get(); }

template <class T, class U> bool operator==(const Ptr<T>& a, const U* b) { return a.Get() == b; }

}  // namespace Sonvex
