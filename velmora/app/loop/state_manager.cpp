/*
 * Keeps a stack of iProcess states: a state is pushed only after its Init succeeds, only the top
 * one is updated, and each leaves through Close.
 */
#include "app/loop/state_manager.h"

#include "app/log.h"

bool cStateManager::PushState(iProcess* state, cApplication* app)
{
    if (!state) {
        Log().Error(L"Invalid state.");
        return false;
    }
    if (!state->Init(app)) {
        Log().Error(L"Failed to initialize state \"%ls\".", state->GetName().c_str());
        return false;
    }
    m_stack.push_back(state);
    return true;
}

bool cStateManager::PopState(cApplication* app)
{
    if (m_stack.empty())
        return false;
    iProcess* top = m_stack.back();
    top->Close(app);
    m_stack.pop_back();
    return true;
}

void cStateManager::PopAll(cApplication* app)
{
    if (m_stack.empty())
        return;
    m_poppingAll = true;
    while (PopState(app)) { }
    m_poppingAll = false;
}

bool cStateManager::Update(cApplication* app)
{
    if (m_stack.empty())
        return false;
    // A false from the top state closes and pops it; the state below runs from the next Update.
    if (m_stack.back()->Update(app))
        return true;
    PopState(app);
    return !m_stack.empty();
}
