// A driver of headless runs: it gives the window the focus and plays a small script of mouse and key input into the
// program, one step per frame, as if the devices had sent it, and notes the top state in the log when asked. Steps
// that depend on the game wait for the game, never for the clock, so a slow machine only makes a run longer. Lines:
//   "until state <name>"   waits until the top state is the one named (its class name, e.g. cStateGame);
//   "until image <name>"   waits until an atlas image of that name was drawn in the last frame (a screen is up,
//                          a button shows its hover image);
//   "until exit"           waits for the program to end by itself;
//   "frames <n>"           waits until n more frames have run;
//   "wait <ms>"            waits that long, for where a real duration is the point (a fade, a hold);
//   "move <x> <y>"         moves the engine mouse to that point and waits until the input process has it there;
//   "click"                the left button down, then up once it has been held for a few frames and 40 ms;
//   "press", "release"     the left button down or up, for drags;
//   "key <virtual-key>"    the key down, then up as the button in "click";
//   "state"                logs "input script: state <name>";
//   "images"               logs the names of the images drawn in the last frame, to help write a script;
//   "close"                closes the window;
//   "# ..."                a comment.
// A step that waits for the game gives up after a generous time (a minute; an "until" step may name its own in
// milliseconds after its other words); the script then fails with a message naming what it waited for, and plays
// no further steps.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/ui/page_manager.h"

class cApplication;

class cInputScript {
public:
    cInputScript() = default;
    ~cInputScript();
    cInputScript(const cInputScript&) = delete;
    cInputScript& operator=(const cInputScript&) = delete;

    // False when the file cannot be read; the script is then empty. Watches the atlases' drawing from then on.
    bool Load(const std::string& path);
    // Plays the script's next step; called once a frame, before the frame is drawn.
    void Frame(cApplication& app);
    bool Finished() const { return m_next >= m_lines.size() && m_release == Release::None; }
    // Why the script stopped early (a wait that gave up, an unknown step); empty while it plays on.
    const std::wstring& Failure() const { return m_failure; }

private:
    enum class Release { None, Button, Key };

    // Whether the wait of the current step is over; fails the script, naming what, once it has taken too long.
    bool Waited(bool done, const std::wstring& what, std::uint64_t now);
    void Fail(const std::wstring& reason);
    bool Move(int x, int y, std::uint64_t now);

    std::vector<std::string> m_lines;
    std::size_t m_next = 0;
    bool m_focused = false;
    std::uint64_t m_frame = 0;
    // When the current step began to wait, in frames and milliseconds; m_waiting is false before its first frame.
    bool m_waiting = false;
    std::uint64_t m_stepFrame = 0;
    std::uint64_t m_stepSince = 0;
    std::uint64_t m_waitUntil = 0;
    std::uint64_t m_patience = 0;
    int m_movedFromX = 0;  // the mouse position when the last motion was sent
    int m_movedFromY = 0;
    std::uint64_t m_moveSince = 0;
    bool m_moveSent = false;
    Release m_release = Release::None;
    unsigned m_releaseKey = 0;
    std::uint64_t m_holdFrame = 0;
    // Image names drawn in the frame being drawn and in the last one.
    std::set<std::wstring, CPageManager::NoCaseLess> m_drawing;
    std::set<std::wstring, CPageManager::NoCaseLess> m_drawn;
    bool m_observing = false;
    std::wstring m_failure;
};
