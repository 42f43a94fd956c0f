/*
 * Plays a cutscene video full screen in a popup window of its own, until the playback reports its
 * end or Enter, Escape or Space skips it. Start registers the window class, makes the window and
 * opens, pauses and runs the playback; Step services the playback and drains the window's
 * messages. The static window procedure reaches the playing instance through a file-level pointer,
 * so only one cutscene can take keys at a time. PlayCutscene drives the steps and sleeps until
 * each next frame, capping each wait.
 */
#include "app/video/cutscene_player.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/log.h"
#include "media/movie_playback.h"
#include "plat/format.h"
#include "plat/paths.h"
#include "plat/text.h"
#include "plat/virtual_keys.h"
#include "plat/window.h"

namespace {

// Also the start of the window title, followed by the file name.
const wchar_t* const ClassName = L"Cutscene Playback";
const wchar_t* const ErrorCaption = L"PlayCutscene Error";
// The longest wait between two looks at the playback.
constexpr std::uint64_t MaxWaitMicros = 100000;

// The playback whose window gets the keys (one cutscene plays at a time).
CutscenePlayback* g_playing = nullptr;

}  // namespace

CutscenePlayback::CutscenePlayback(bool quiet)
    : m_quiet(quiet)
{
}

// The playback was opened on this window's handle, so it is released before the window is
// destroyed.
CutscenePlayback::~CutscenePlayback()
{
    m_playback.reset();
    if (m_window && plat::IsWindow(m_window))
        plat::DestroyAppWindow(m_window);
    if (g_playing == this)
        g_playing = nullptr;
}

// Every failure is logged; the message box is shown only when not quiet. The result is always
// E_FAIL.
HRESULT CutscenePlayback::Fail(const std::wstring& text)
{
    Log().Error(L"PlayCutscene: %ls", text.c_str());
    if (!m_quiet)
        plat::ShowMessageBox(ErrorCaption, text);
    return E_FAIL;
}

// Being static, it finds the instance through g_playing and acts only on keys sent to that
// instance's own window.
LRESULT CutscenePlayback::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN && g_playing && g_playing->m_window == window
        && (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_SPACE)) {
        g_playing->Skip();
        return 0;
    }
    return plat::DefWindowProcedure(window, message, wParam, lParam);
}

HRESULT CutscenePlayback::Start(const wchar_t* file)
{
    const std::wstring name = file ? file : L"";
    // When registration fails, the class is unregistered and registered once more; a second
    // failure ends the start.
    if (!plat::RegisterWindowClass(ClassName, &WindowProcedure)) {
        plat::UnregisterWindowClass(ClassName);
        if (!plat::RegisterWindowClass(ClassName, &WindowProcedure))
            return Fail(L"Failed to register the window class!\r\n");
    }
    m_window = plat::CreateAppWindow(ClassName, std::wstring(ClassName) + L": " + name, WS_POPUP, 0, 0, 640, 480);
    if (!m_window)
        return Fail(L"Failed to create the window!\r\n");
    // Set before the playback opens, so keys reach Skip from the first message on.
    g_playing = this;

    const std::string path = plat::NormalizeSeparators(plat::WideToUtf8(name));
    media::MovieError error = media::MovieError::None;
    m_playback = media::MoviePlayback::Open(
        plat::NativeWindowHandle(m_window), plat::ResolveCaseInsensitive(path).value_or(path), &error);
    switch (error) {
    case media::MovieError::None: break;
    case media::MovieError::NoRenderer:
        return Fail(plat::WFormat(L"FAILED(hr=0x%x) in CoCreateInstance(CLSID_FilterGraph, NULL, CLSCTX_INPROC, "
                                  L"IID_IGraphBuilder, (void **)&pGB)\n",
            static_cast<unsigned>(E_FAIL)));
    case media::MovieError::CannotRender: return Fail(plat::WFormat(L"Failed to play %ls!\r\n", name.c_str()));
    case media::MovieError::NoVideo:
        return Fail(L"This module is designed to play videos, but the file selected has no video component.");
    }
    // Full screen, pause, then run, in that order; the first step that fails ends the start with
    // its own message.
    if (!m_playback->IsFullscreen() && !m_playback->GoFullscreen())
        return Fail(L"Failed to go fullscreen!\r\n");
    if (!m_playback->Pause())
        return Fail(L"Failed to pause!\r\n");
    if (!m_playback->Run())
        return Fail(L"Failed to start playback!\r\n");
    return S_OK;
}

bool CutscenePlayback::Step()
{
    if (m_ended || !m_playback)
        return false;
    if (m_playback->Service())
        m_ended = true;
    MSG message;
    // A key handled during dispatch can call Skip, which sets m_ended and stops the drain.
    while (!m_ended && plat::PeekAppMessage(&message, true)) {
        plat::TranslateAppMessage(&message);
        plat::DispatchAppMessage(&message);
    }
    return !m_ended;
}

void CutscenePlayback::Skip()
{
    if (m_playback)
        m_playback->Stop();
    m_skipped = m_ended = true;
    if (m_window && plat::IsWindow(m_window))
        plat::DestroyAppWindow(m_window);
    // Nulled so that the destructor does not destroy the window a second time.
    m_window = nullptr;
}

std::uint64_t CutscenePlayback::MicrosToNextFrame() const { return m_playback ? m_playback->MicrosToNextFrame() : 0; }

HRESULT PlayCutscene(const wchar_t* file, HINSTANCE, bool quiet)
{
    CutscenePlayback playback(quiet);
    HRESULT result = playback.Start(file);
    if (result != S_OK)
        return result;
    while (playback.Step())
        std::this_thread::sleep_for(std::chrono::microseconds(std::min(playback.MicrosToNextFrame(), MaxWaitMicros)));
    // A start that fails returns earlier, so here the result is S_OK, or 1 when skipped.
    return result == S_OK && playback.Skipped() ? 1 : result;
}
