/*
 * Opens DirectInput for the engine's mouse and keyboard, then reads the mouse and moves the game
 * cursor each time the process manager runs it.
 */
#include "app/loop/input_process.h"

#include "app/engine_pointers.h"
#include "app/log.h"
#include "app/loop/application.h"
#include "app/loop/cursor_sync.h"
#include "app/ui/cursor_manager.h"
#include "vantoru/input.h"

bool cInputProcess::Init(cApplication* app)
{
    // A null application passes a null instance, and also skips hiding the pointer and adding the
    // cursor sync.
    if (!InitInput(app ? app->GetInstance() : nullptr, &g_mouse, &g_keyboard)) {
        Log().Error(L"Failed to initialize DirectInput");
        return false;
    }
    if (app)
        app->ShowCursor(false);
    Log().Message(L"cInputProcess::Init -> DirectInput initialized ok");
    if (app)
        app->GetProcessManager().AddProcess(&Private::cCursorSync::Instance(), app, CursorSyncSeconds);
    return true;
}

bool cInputProcess::Update(cApplication*)
{
    if (g_mouse) {
        g_mouse->Acquire();
        g_mouse->Update();
    }
    CursorManager::Instance().UpdateFromMouse();
    return true;
}

void cInputProcess::Close(cApplication*) { CloseInput(); }
