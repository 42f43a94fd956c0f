// The stack of states; only the top one is updated.
#pragma once

#include <deque>

#include "app/loop/process.h"

class cStateManager {
public:
    virtual ~cStateManager() = default;

    bool PushState(iProcess* state, cApplication* app);
    bool PopState(cApplication* app);
    void PopAll(cApplication* app);
    // Updates the top state; a state that returns false is popped. False when no state is left.
    bool Update(cApplication* app);

    iProcess* Top() const { return m_stack.empty() ? nullptr : m_stack.back(); }
    std::size_t Size() const { return m_stack.size(); }

private:
    bool m_poppingAll = false;
    std::deque<iProcess*> m_stack;
};
