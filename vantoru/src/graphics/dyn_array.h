// The engine's growable array of plain elements: a data pointer, a capacity and a size. Appending
// past the capacity grows it to size + size / 4; new storage starts zeroed.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <type_traits>

namespace graphics {

template <typename T> class dyn_array {
    static_assert(std::is_trivially_copyable_v<T>, "dyn_array holds plain elements");

public:
    explicit dyn_array(std::uint32_t capacity = 0) { SetCapacity(capacity); }
    ~dyn_array() { std::free(m_data); }
    dyn_array(const dyn_array&) = delete;
    dyn_array& operator=(const dyn_array&) = delete;

    std::uint32_t Size() const { return m_size; }
    std::uint32_t Capacity() const { return m_capacity; }
    T* Data() { return m_data; }
    const T* Data() const { return m_data; }
    T& operator[](std::uint32_t index) { return m_data[index]; }
    const T& operator[](std::uint32_t index) const { return m_data[index]; }

    void Append(const T& value) { Append(&value, 1); }
    void Append(const T* values, std::uint32_t count)
    {
        std::uint32_t at = m_size;
        Grow(m_size + count);
        if (count)
            std::memcpy(m_data + at, values, sizeof(T) * count);
    }
    // Raises the size; grows the capacity to size + size / 4 when the size passes it.
    void Grow(std::uint32_t size)
    {
        if (size > m_capacity)
            SetCapacity(size + size / 4);
        m_size = size;
    }
    // 0 frees the storage; a capacity below the size cuts the size.
    void SetCapacity(std::uint32_t capacity)
    {
        if (capacity == 0) {
            std::free(m_data);
            m_data = nullptr;
        } else {
            T* data = static_cast<T*>(std::realloc(m_data, sizeof(T) * capacity));
            if (!data)
                throw std::runtime_error("dyn_array: Insufficient memory");
            if (capacity > m_capacity)
                std::memset(static_cast<void*>(data + m_capacity), 0, sizeof(T) * (capacity - m_capacity));
            m_data = data;
        }
        m_capacity = capacity;
        if (m_size > capacity)
            m_size = capacity;
    }
    // Size 0, storage kept.
    void Clear() { m_size = 0; }

private:
    T* m_data = nullptr;
    std::uint32_t m_capacity = 0;
    std::uint32_t m_size = 0;
};

}  // namespace graphics
