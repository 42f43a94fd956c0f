// The small timed process that copies the frame timer's total time into the cursor manager.
#pragma once

#include "app/loop/process.h"

namespace Private {

class cCursorSync final : public iProcess {
public:
    // The one process-wide instance.
    static cCursorSync& Instance();

    cCursorSync()
        : iProcess(L"__unnamed__")
    {
    }
    ~cCursorSync() = default;

    bool Update(cApplication* app) override;
};

}  // namespace Private
