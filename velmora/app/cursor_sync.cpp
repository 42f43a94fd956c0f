/*
 * Keeps the cursor manager's clock on the frame timer's time: each Update copies that time over
 * and returns true.
 */
#include "app/cursor_sync.h"

#include "app/cursor_manager.h"
#include "app/frame_timer.h"

namespace Private {

cCursorSync& cCursorSync::Instance()
{
    static cCursorSync sync;
    return sync;
}

bool cCursorSync::Update(cApplication*)
{
    CursorManager::Instance().SetClock(FrameTimer::Instance().GetTime());
    return true;
}

}  // namespace Private
