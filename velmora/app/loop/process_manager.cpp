/*
 * Runs processes at their own intervals by a wall clock. It keeps three parallel deques (process,
 * interval, accumulated time) that every add and removal changes together by index. Update
 * measures the time since its last call once and adds it to every accumulator. A process that is
 * due then runs: its accumulator resets if it returns true, and it is removed if it returns false.
 */
#include "app/loop/process_manager.h"

#include <vector>

#include "app/log.h"
#include "plat/clock.h"
#include "plat/text.h"

namespace {
double ClockSeconds() { return static_cast<double>(plat::NowMillis()) * 0.001; }
}  // namespace

cProcessManager::cProcessManager()
    : m_clock(ClockSeconds())
{
}

bool cProcessManager::AddProcess(iProcess* process, cApplication* app, double intervalSeconds)
{
    if (!process) {
        Log().Error(L"Invalid process.");
        return false;
    }
    if (!process->Init(app)) {
        Log().Error(L"Failed to initialize process \"%ls\".", process->GetName().c_str());
        return false;
    }
    m_processes.push_back(process);
    m_intervals.push_back(intervalSeconds);
    // Starting the accumulator at the clock value makes a newly added process due at the next update.
    m_accumulated.push_back(m_clock);
    return true;
}

bool cProcessManager::RemoveFront(cApplication* app)
{
    if (m_processes.empty()) {
        // RemoveAll drains the queue by calling this until it fails, so the empty-queue error is
        // suppressed for that final call.
        if (!m_removingAll)
            Log().Error(L"Invalid call. Process queue is empty.");
        return false;
    }
    m_processes.front()->Close(app);
    m_processes.pop_front();
    m_intervals.pop_front();
    m_accumulated.pop_front();
    return true;
}

void cProcessManager::RemoveAll(cApplication* app)
{
    if (m_processes.empty())
        return;
    m_removingAll = true;
    while (RemoveFront(app)) { }
    m_removingAll = false;
}

void cProcessManager::RemoveAt(std::size_t index, cApplication* app)
{
    if (index >= m_processes.size())
        return;
    m_processes[index]->Close(app);
    m_processes.erase(m_processes.begin() + static_cast<std::ptrdiff_t>(index));
    m_intervals.erase(m_intervals.begin() + static_cast<std::ptrdiff_t>(index));
    m_accumulated.erase(m_accumulated.begin() + static_cast<std::ptrdiff_t>(index));
}

bool cProcessManager::RemoveProcess(const std::wstring& name, cApplication* app)
{
    if (m_processes.empty()) {
        Log().Error(L"Invalid call. Process queue is empty.");
        return false;
    }
    std::wstring wanted = plat::ToLower(name);
    for (std::size_t i = 0; i < m_processes.size(); ++i) {
        if (m_processes[i]->GetName() == wanted) {
            RemoveAt(i, app);
            return true;
        }
    }
    return false;
}

bool cProcessManager::Update(cApplication* app)
{
    if (m_processes.empty())
        return false;
    double now = ClockSeconds();
    // For example, 7 ms since the last update adds 0.007 to every accumulator: a 0.005 process
    // runs and resets to 0, while a 0.04 process keeps waiting.
    double step = now - m_clock;
    m_clock = now;
    std::vector<std::size_t> finished;
    for (std::size_t i = 0; i < m_processes.size(); ++i) {
        m_accumulated[i] += step;
        if (m_accumulated[i] >= m_intervals[i]) {
            if (m_processes[i]->Update(app))
                m_accumulated[i] = 0.0;
            else
                finished.push_back(i);
        }
    }
    // Removing in reverse order keeps the lower indexes still waiting for removal valid after each
    // erase.
    for (auto it = finished.rbegin(); it != finished.rend(); ++it)
        RemoveAt(*it, app);
    return true;
}
