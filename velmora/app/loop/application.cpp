/*
 * Creates the main window, runs a start-up loop and then a main loop, and turns window messages
 * into key states, activity flags and calls to the game's hooks. Run registers the class and makes
 * the window, retrying at 1024x768 if the requested size fails. It then sizes and centres the
 * window and calls Init, the start-up loop, Start, the main loop, Cleanup and Shutdown, in that
 * order. The static WndProc reaches the object only through g_app. It shares g_appRunning and
 * g_appActive with RunLoop: a close clears the first and minimising clears the second.
 */
#include "app/loop/application.h"

#include "app/log.h"
#include "plat/window.h"

// The object WndProc forwards to. The constructor sets it, and only that same object's destructor
// clears it.
cApplication* g_app = nullptr;
// Cleared by WM_CLOSE or WM_DESTROY on the main window to end RunLoop; each RunLoop sets it back
// to 1 on entry.
int g_appRunning = 0;
// Zero while the window is minimised or hidden: RunLoop then blocks in GetAppMessage instead of
// polling, and runs no frames.
int g_appActive = 0;

namespace {
// The do-nothing hooks used until SetHooks, and again after SetHooks(nullptr), so m_hooks is never
// null.
iAppHooks g_defaultHooks;
// The fallback size, and the outer size that SetWindowPosition and ClampWindowOffset always
// assume.
constexpr int kFixedWindowWidth = 1024;
constexpr int kFixedWindowHeight = 768;
}  // namespace

cApplication::cApplication()
    : m_hooks(&g_defaultHooks)
{
    g_app = this;
    m_stateManager.PopAll(this);
    // Half of 1024 by 768.
    plat::SetCursorPosition(512, 384);
}

cApplication::~cApplication()
{
    if (m_window)
        plat::DestroyAppWindow(m_window);
    // Clears g_app only while it still points here, so destroying an older instance leaves a newer
    // one reachable.
    if (g_app == this)
        g_app = nullptr;
}

LRESULT cApplication::MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return plat::DefWindowProcedure(window, message, wParam, lParam);
}

// These defaults succeed without doing anything. A false Init skips both loops, a false Start
// skips the main loop, and a false frame ends its loop.
bool cApplication::Start() { return true; }
bool cApplication::Init() { return true; }
bool cApplication::PreLoopFrame() { return true; }
bool cApplication::Shutdown() { return true; }
bool cApplication::MainLoopFrame() { return true; }

void cApplication::SetHooks(iAppHooks* hooks) { m_hooks = hooks ? hooks : &g_defaultHooks; }

bool cApplication::Run()
{
    // WndProc is static, so it serves every window of the class and finds the object through
    // g_app.
    if (!plat::RegisterWindowClass(m_className, &cApplication::WndProc))
        return false;
    m_window = plat::CreateAppWindow(m_className, m_caption, m_windowStyle, m_x, m_y, m_clientWidth, m_clientHeight);
    // The retry happens only when the requested size differs from the fallback, since retrying at
    // the same size would fail the same way.
    if (!m_window && (m_clientWidth != kFixedWindowWidth || m_clientHeight != kFixedWindowHeight)) {
        // A size from the settings that the system refuses would stop every start.
        Log().Warning(L"The window cannot be made at %dx%d; it opens at %dx%d.", m_clientWidth, m_clientHeight,
            kFixedWindowWidth, kFixedWindowHeight);
        m_clientWidth = kFixedWindowWidth;
        m_clientHeight = kFixedWindowHeight;
        m_window
            = plat::CreateAppWindow(m_className, m_caption, m_windowStyle, m_x, m_y, m_clientWidth, m_clientHeight);
    }
    // Unregisters the class on failure so that a later Run can register it again.
    if (!m_window) {
        plat::UnregisterWindowClass(m_className);
        return false;
    }
    plat::ShowAppWindow(m_window, SW_SHOWNORMAL);
    // Sizing comes after showing, and centring after sizing, because CenterWindow reads the
    // current client rectangle.
    SetClientSize(m_clientWidth, m_clientHeight);
    CenterWindow();

    if (Init()) {
        RunLoop(LoopKind::StartUp);
        // A fatal error flagged during start-up skips the main loop, but Cleanup and Shutdown
        // still run.
        if (Start() && !m_hooks->FatalError())
            RunLoop(LoopKind::Main);
        Cleanup();
        Shutdown();
    }
    plat::UnregisterWindowClass(m_className);
    // True even when Init failed; false is kept for failures to make the class or the window.
    return true;
}

void cApplication::RunLoop(LoopKind kind)
{
    // Both flags are set on every entry, so the main loop starts running and active whatever the
    // start-up loop left.
    g_appRunning = 1;
    g_appActive = 1;
    MSG msg {};
    // Primes msg so that the loop condition has a message to test before any is taken.
    plat::PeekAppMessage(&msg, false);
    // The loop ends when the running flag is cleared, when a WM_QUIT addressed to the main window
    // arrives, or when a frame returns false.
    while (g_appRunning && !(msg.message == WM_QUIT && msg.hwnd == m_window)) {
        bool taken = false;
        // While active it polls and falls through to a frame if the queue is empty; while inactive
        // it blocks until a message arrives.
        if (g_appActive) {
            taken = plat::PeekAppMessage(&msg, true);
        } else {
            // While minimised the start-up loop silences the audio itself; the main loop leaves
            // that to the window procedure.
            if (kind == LoopKind::StartUp)
                m_hooks->PauseAudio();
            taken = plat::GetAppMessage(&msg);
        }
        if (taken) {
            plat::TranslateAppMessage(&msg);
            plat::DispatchAppMessage(&msg);
        } else if (g_appActive && m_hooks->DeviceUsable()) {
            bool goOn = kind == LoopKind::StartUp ? PreLoopFrame() : MainLoopFrame();
            if (!goOn)
                break;
            // Pacing follows only passes that ran a frame, so passes that handle a message never
            // sleep.
            m_pacer.FrameEnded();
        }
    }
}

LRESULT cApplication::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    cApplication* app = g_app;
    if (!app)
        return plat::DefWindowProcedure(window, message, wParam, lParam);
    iAppHooks& hooks = *app->m_hooks;
    // The minimise request is checked on every message of any kind, so it takes effect at the next
    // message that arrives.
    if (hooks.TakeMinimiseRequest())
        plat::ShowAppWindow(app->m_window, SW_MINIMIZE);

    switch (message) {
    case WM_DESTROY:
    case WM_CLOSE:
        // A close or destroy of any other window returns 1 and does not stop the loops.
        if (window != app->m_window)
            return 1;
        plat::PostQuitAppMessage(0);
        g_appRunning = 0;
        return 0;
    case WM_SIZE:
        // Minimised or hidden: frames stop, the desktop pointer returns and the audio pauses. Any
        // other WM_SIZE counts as a restore.
        if (wParam == SIZE_MINIMIZED || wParam == SIZE_MAXHIDE) {
            g_appActive = 0;
            plat::ShowSystemCursor(true);
            hooks.PauseAudio();
            return 0;
        }
        g_appActive = 1;
        // The game draws its own pointer.
        plat::ShowSystemCursor(false);
        hooks.SetWindowOffset(0, 0);
        return 0;
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
        // A nonzero wParam means activation for both messages: music resumes on gaining focus and
        // audio pauses on losing it.
        if (wParam)
            hooks.ResumeMusic();
        else
            hooks.PauseAudio();
        return 0;
    case WM_KEYDOWN:
        // Virtual-key codes at or above 512 are ignored rather than written out of range.
        if (wParam < app->m_keys.size())
            app->m_keys[wParam] = 1;
        return 0;
    case WM_KEYUP:
        if (wParam < app->m_keys.size())
            app->m_keys[wParam] = 0;
        return 0;
    case WM_SYSCOMMAND: Log().Warning(L"WM_SYSCOMMAND"); return 0;
    // Every other message goes to the virtual MsgProc, whose base version passes it to the default
    // procedure.
    default: return app->MsgProc(window, message, wParam, lParam);
    }
}

bool cApplication::SetClientSize(int width, int height)
{
    if (!m_window) {
        Log().Error(L"Invalid call. No valid window handle.");
        return false;
    }
    RECT windowRect, clientRect;
    plat::GetAppWindowRect(m_window, &windowRect);
    plat::GetAppClientRect(m_window, &clientRect);
    // The frame's size is the window rectangle minus the client rectangle. For example, a 1026x770
    // window around a 1024x768 client has 2 pixels of frame each way, so asking for 800x600 gives
    // 802x602 at the same top-left corner.
    int outerWidth = width + ((windowRect.right - windowRect.left) - (clientRect.right - clientRect.left));
    int outerHeight = height + ((windowRect.bottom - windowRect.top) - (clientRect.bottom - clientRect.top));
    plat::MoveAppWindow(m_window, windowRect.left, windowRect.top, outerWidth, outerHeight, true);
    // Stores the requested size, not a measured one.
    m_clientWidth = width;
    m_clientHeight = height;
    return true;
}

bool cApplication::SetWindowPosition(int x, int y)
{
    // Always uses the fixed 1024x768 outer size, whatever the client size is.
    plat::MoveAppWindow(m_window, x, y, kFixedWindowWidth, kFixedWindowHeight, true);
    m_x = x;
    m_y = y;
    return true;
}

// The top and left edges are kept at least 5 pixels in first, then the right and bottom edges
// inside the desktop, so the second rule wins when both apply. For example, with cx 448 on a
// 1920-wide desktop, an offset of -500 becomes -443 (x = 5), and an offset of 600 becomes 448
// (right edge at 1920).
void ClampWindowOffset(int cx, int cy, int desktopWidth, int desktopHeight, int& offsetX, int& offsetY)
{
    if (offsetY < 0 && cy + offsetY < 5)
        offsetY = 5 - cy;
    if (offsetX < 0 && cx + offsetX < 5)
        offsetX = 5 - cx;
    if (cx + offsetX + kFixedWindowWidth > desktopWidth)
        offsetX = desktopWidth - kFixedWindowWidth - cx;
    if (cy + offsetY + kFixedWindowHeight > desktopHeight)
        offsetY = desktopHeight - kFixedWindowHeight - cy;
}

bool cApplication::CenterWindow()
{
    if (!m_window)
        return false;
    int desktopWidth = 0, desktopHeight = 0;
    plat::GetDesktopSize(&desktopWidth, &desktopHeight);
    RECT client;
    plat::GetAppClientRect(m_window, &client);
    // Half of the spare desktop space; for example, a 1920x1080 desktop with a 1024x768 client
    // gives (448, 156).
    int cx = (desktopWidth - (client.right - client.left)) >> 1;
    int cy = (desktopHeight - (client.bottom - client.top)) >> 1;

    int offsetX = 0, offsetY = 0;
    // Writes the clamped offset back so that the hooks keep the value actually used.
    m_hooks->GetWindowOffset(offsetX, offsetY);
    ClampWindowOffset(cx, cy, desktopWidth, desktopHeight, offsetX, offsetY);
    m_hooks->SetWindowOffset(offsetX, offsetY);
    return SetWindowPosition(cx + offsetX, cy + offsetY);
}

bool cApplication::ShowCursor(bool show)
{
    plat::ShowSystemCursor(show);
    return true;
}

// Returns the stored byte (1 for down, 0 for up, as WndProc writes it), and 0 for codes outside
// the table.
BYTE cApplication::IsKeyDown(int virtualKey) const
{
    if (virtualKey < 0 || virtualKey >= static_cast<int>(m_keys.size()))
        return 0;
    return m_keys[static_cast<std::size_t>(virtualKey)];
}

// Lets a caller consume a press, so that later checks see the key up until the next WM_KEYDOWN.
void cApplication::ClearKey(int virtualKey)
{
    if (virtualKey >= 0 && virtualKey < static_cast<int>(m_keys.size()))
        m_keys[static_cast<std::size_t>(virtualKey)] = 0;
}

void cApplication::AddExitCallback(const std::wstring& name, ExitCallback callback, boost::any argument)
{
    // Kept in the order added, which is the order Cleanup calls them in.
    m_exitCallbacks.push_back(ExitEntry {name, std::move(callback), std::move(argument)});
}

void cApplication::Cleanup()
{
    // Callbacks run before processes and states close, each with its stored argument. The list is
    // not cleared afterwards, so a second Cleanup would call them again.
    for (const ExitEntry& entry : m_exitCallbacks)
        entry.callback(entry.argument);
    // Processes and states get a null application here, as iProcess::Close allows.
    m_processManager.RemoveAll(nullptr);
    m_stateManager.PopAll(nullptr);
}
