// A driver of headless runs: it gives the window the focus and plays a small script of mouse and key input into the
// program, one step per frame, as if the devices had sent it, and notes the top state in the log when asked. Lines:
// "wait <ms>", "move <x> <y>" (the engine mouse to that point), "click" (left button down, then up 40 ms
// later), "press" and "release" (the left button down or up, for drags), "key <virtual-key>" (down, then up 40 ms
// later), "state" (logs "input script: state <name>"), "close" (closes the window), "# ..." (a comment).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class cApplication;

class cInputScript {
public:
    // False when the file cannot be read; the script is then empty.
    bool Load(const std::string& path);
    // Plays the script's next step.
    void Frame(cApplication& app);
    bool Finished() const { return m_next >= m_lines.size() && m_release == Release::None; }

private:
    enum class Release { None, Button, Key };

    std::vector<std::string> m_lines;
    std::size_t m_next = 0;
    bool m_focused = false;
    std::uint64_t m_waitUntil = 0;
    int m_moveTries = 0;
    int m_movedFromX = 0;  // the mouse position when the last motion was sent
    int m_movedFromY = 0;
    std::uint64_t m_moveSince = 0;
    Release m_release = Release::None;
    unsigned m_releaseKey = 0;
};
