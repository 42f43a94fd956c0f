// N small handles 0..N-1 handed out from a free list kept in N link bytes and a head byte;
// 255 in a link or the head means "none".
#pragma once

#include <array>
#include <cstdint>

template <int N> class HandleAllocator {
    static_assert(N > 0 && N < 255, "handles are single bytes below 255");

public:
    HandleAllocator() { Init(); }

    // Every handle free, 0 first.
    void Init()
    {
        for (int i = 0; i < N; ++i)
            m_links[i] = static_cast<std::uint8_t>(i + 1 < N ? i + 1 : kNone);
        m_head = 0;
    }
    // The handle Pop would return, or -1 when none is free.
    int Peek() const { return m_head == kNone ? -1 : m_head; }
    // Takes the first free handle; -1 when none is free.
    int Pop()
    {
        if (m_head == kNone)
            return -1;
        const int handle = m_head;
        m_head = m_links[handle];
        m_links[handle] = kNone;
        return handle;
    }
    // Returns a handle to the front of the free list. The caller makes sure it was taken.
    void Push(int handle)
    {
        m_links[handle] = m_head;
        m_head = static_cast<std::uint8_t>(handle);
    }

private:
    static constexpr std::uint8_t kNone = 255;

    std::array<std::uint8_t, N> m_links {};
    std::uint8_t m_head = 0;
};
