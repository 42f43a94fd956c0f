// The timed process that owns the engine's input devices: it opens them, polls the mouse for the
// cursor every time it runs, and closes them when it is removed.
#pragma once

#include "app/loop/process.h"

class cInputProcess final : public iProcess {
public:
    // How often the application runs it, and the cursor-sync process it adds.
    static constexpr double IntervalSeconds = 0.005;
    static constexpr double CursorSyncSeconds = 0.04;

    cInputProcess()
        : iProcess(L"cInputProcess")
    {
    }
    ~cInputProcess() = default;

    // Opens the input devices, hides the desktop pointer and adds the cursor-sync process.
    bool Init(cApplication* app) override;
    // Acquires and reads the mouse, then moves the cursor; always true.
    bool Update(cApplication* app) override;
    void Close(cApplication* app) override;
};
