/*
 * Keeps the cursor manager's clock equal to the frame timer's time; the input process adds it as a
 * timed process.
 */
#include "app/loop/cursor_sync.h"

#include "app/frame_timer.h"
#include "app/ui/cursor_manager.h"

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
