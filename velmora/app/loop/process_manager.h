// Timed processes, each run when its interval has passed (at most once per frame).
#pragma once

#include <deque>
#include <string>

#include "app/loop/process.h"

class cProcessManager {
public:
    cProcessManager();
    virtual ~cProcessManager() = default;

    bool AddProcess(iProcess* process, cApplication* app, double intervalSeconds);
    bool RemoveFront(cApplication* app);
    void RemoveAll(cApplication* app);
    void RemoveAt(std::size_t index, cApplication* app);
    bool RemoveProcess(const std::wstring& name, cApplication* app);
    // Runs the due processes; false when the list is empty.
    bool Update(cApplication* app);

    std::size_t Size() const { return m_processes.size(); }

private:
    bool m_removingAll = false;
    std::deque<iProcess*> m_processes;
    std::deque<double> m_intervals;
    std::deque<double> m_accumulated;
    double m_clock = 0.0;
};
