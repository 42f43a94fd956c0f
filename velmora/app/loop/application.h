// The application base: the main window, the key-state table, the state stack, the timed
// processes and the message loop. The game derives from it and fills in the virtual hooks.
#pragma once

#include <array>
#include <list>
#include <string>

#include <boost/any.hpp>
#include <boost/function.hpp>

#include "app/loop/app_hooks.h"
#include "app/loop/frame_pacer.h"
#include "app/loop/process_manager.h"
#include "app/loop/state_manager.h"
#include "plat/win_types.h"

class cApplication {
public:
    using ExitCallback = boost::function<void(boost::any)>;

    cApplication();
    virtual ~cApplication();
    cApplication(const cApplication&) = delete;
    cApplication& operator=(const cApplication&) = delete;

    virtual LRESULT MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    virtual bool Start();
    virtual bool Init();
    virtual bool PreLoopFrame();
    virtual bool Shutdown();
    virtual bool MainLoopFrame();

    // The whole life of the window; false only when the window class or the window cannot be made.
    bool Run();

    bool SetClientSize(int width, int height);
    bool SetWindowPosition(int x, int y);
    bool CenterWindow();
    bool ShowCursor(bool show);
    BYTE IsKeyDown(int virtualKey) const;
    void ClearKey(int virtualKey);
    HWND GetWindow() const { return m_window; }
    HINSTANCE GetInstance() const { return m_instance; }
    cProcessManager& GetProcessManager() { return m_processManager; }
    cStateManager& GetStateManager() { return m_stateManager; }
    // Paces the loops' frames (off until given a rate).
    FramePacer& GetFramePacer() { return m_pacer; }
    void AddExitCallback(const std::wstring& name, ExitCallback callback, boost::any argument);
    void Cleanup();

    // The game's side of the loop; the application does not own it. Null restores the defaults.
    void SetHooks(iAppHooks* hooks);
    iAppHooks& Hooks() { return *m_hooks; }

    void SetWindowStyle(DWORD style) { m_windowStyle = style; }
    DWORD GetWindowStyle() const { return m_windowStyle; }
    int GetClientWidth() const { return m_clientWidth; }
    int GetClientHeight() const { return m_clientHeight; }

    static LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    void SetInitialClientSize(int width, int height)
    {
        m_clientWidth = width;
        m_clientHeight = height;
    }
    void SetCaption(std::wstring caption) { m_caption = std::move(caption); }

private:
    struct ExitEntry {
        std::wstring name;
        ExitCallback callback;
        boost::any argument;
    };

    // One pass of a loop; false when the loop is to end.
    enum class LoopKind { StartUp, Main };
    void RunLoop(LoopKind kind);

    HINSTANCE m_instance = nullptr;
    HWND m_window = nullptr;
    std::array<BYTE, 512> m_keys {};
    std::list<ExitEntry> m_exitCallbacks;
    std::wstring m_className = L"AppClassName";
    std::wstring m_caption = L"Velmora";
    DWORD m_windowStyle = WS_POPUP | WS_BORDER;
    int m_x = 0;
    int m_y = 0;
    cStateManager m_stateManager;
    cProcessManager m_processManager;
    FramePacer m_pacer;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    iAppHooks* m_hooks;
};

// Keeps the player's window offset so that a 1024x768 window placed at (cx + x, cy + y) stays on the desktop.
void ClampWindowOffset(int cx, int cy, int desktopWidth, int desktopHeight, int& offsetX, int& offsetY);

extern cApplication* g_app;
extern int g_appRunning;
extern int g_appActive;
