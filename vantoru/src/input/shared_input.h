// The library's one input system, shared by its devices through a reference count: made by the
// first reference, destroyed when the last one is given back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "input/input_system.h"

namespace input {

class SharedInput {
public:
    // The factory may return null, which fails the reference.
    using Factory = std::function<std::unique_ptr<InputSystem>()>;

    explicit SharedInput(Factory factory)
        : m_factory(std::move(factory))
    {
    }

    bool AddRef();
    void Release();
    std::int32_t Count() const { return m_count; }
    InputSystem* System() { return m_system.get(); }

private:
    Factory m_factory;
    std::unique_ptr<InputSystem> m_system;
    std::int32_t m_count = 0;
};

}  // namespace input
