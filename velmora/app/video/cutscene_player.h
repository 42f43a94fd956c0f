// The full-screen cutscene player: a video file played in a window of its own, with its sound,
// until it ends or the player presses Enter, Escape or Space.
#pragma once

#include <memory>
#include <string>

#include "plat/win_types.h"

namespace media {
class MoviePlayback;
}

// Plays the file and returns S_OK when it ran to its end, 1 when the player skipped it, or the
// failure (shown in a message box titled "PlayCutscene Error" unless quiet). A null instance
// means the program's own module.
HRESULT PlayCutscene(const wchar_t* file, HINSTANCE instance, bool quiet);

// The steps PlayCutscene takes, one at a time.
class CutscenePlayback {
public:
    explicit CutscenePlayback(bool quiet);
    // Releases the playback and destroys the window.
    ~CutscenePlayback();
    CutscenePlayback(const CutscenePlayback&) = delete;
    CutscenePlayback& operator=(const CutscenePlayback&) = delete;

    // The window, the playback, full screen, paused and running; the failure's result otherwise.
    HRESULT Start(const wchar_t* file);
    // One pass of the playback loop: the frame due, the window's messages. False once it has ended
    // (run to its end or skipped).
    bool Step();
    // Stops the playback, marks it skipped and closes the window (Enter, Escape, Space).
    void Skip();
    bool Skipped() const { return m_skipped; }
    HWND Window() const { return m_window; }
    // Microseconds until the next frame is due.
    std::uint64_t MicrosToNextFrame() const;

private:
    HRESULT Fail(const std::wstring& text);
    static LRESULT WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    bool m_quiet;
    bool m_skipped = false;
    bool m_ended = false;
    HWND m_window = nullptr;
    std::unique_ptr<media::MoviePlayback> m_playback;
};
