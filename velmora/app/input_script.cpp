#include "app/input_script.h"

#include <fstream>
#include <sstream>

#include "app/application.h"
#include "app/engine_pointers.h"
#include "app/log.h"
#include "plat/clock.h"
#include "plat/text.h"
#include "plat/window.h"
#include "vantoru/input.h"

namespace {
constexpr int kMoveTries = 10;
// How long a button or key is held: long enough for several polls of the input process.
constexpr std::uint64_t kHoldMillis = 40;
// How long a move waits for the input process to take its motion before it gives up.
constexpr std::uint64_t kMoveWaitMillis = 500;

void Button(bool down)
{
    plat::RawInputEvent event;
    event.kind = plat::RawInputEvent::Kind::MouseButton;
    event.button = 0;
    event.down = down;
    event.timeMs = static_cast<DWORD>(plat::NowMillis());
    plat::InjectRawInput(event);
}
}  // namespace

bool cInputScript::Load(const std::string& path)
{
    m_lines.clear();
    m_next = 0;
    std::ifstream in(path);
    if (!in)
        return false;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            m_lines.push_back(line);
    return true;
}

void cInputScript::Frame(cApplication& app)
{
    // A headless window never gets the focus from a desktop; the devices take input only with it.
    if (!m_focused) {
        plat::InjectFocus(app.GetWindow(), true);
        m_focused = true;
    }
    const std::uint64_t now = plat::NowMillis();
    if (m_release != Release::None) {
        if (now < m_waitUntil)
            return;
        if (m_release == Release::Button)
            Button(false);
        else
            plat::PostAppMessage(app.GetWindow(), WM_KEYUP, m_releaseKey, 0);
        m_release = Release::None;
        m_waitUntil = now + kHoldMillis;
        return;
    }
    if (now < m_waitUntil || m_next >= m_lines.size())
        return;
    std::istringstream line(m_lines[m_next]);
    std::string command;
    line >> command;
    if (command == "wait") {
        std::uint64_t ms = 0;
        line >> ms;
        m_waitUntil = now + ms;
    } else if (command == "move") {
        int x = 0;
        int y = 0;
        line >> x >> y;
        if (g_mouse && (g_mouse->GetX() != x || g_mouse->GetY() != y) && m_moveTries < kMoveTries) {
            // A new motion only once the input process has taken the last one (or has not for too long).
            const bool taken = g_mouse->GetX() != m_movedFromX || g_mouse->GetY() != m_movedFromY;
            if (m_moveTries == 0 || taken || now >= m_moveSince + kMoveWaitMillis) {
                ++m_moveTries;
                m_movedFromX = g_mouse->GetX();
                m_movedFromY = g_mouse->GetY();
                m_moveSince = now;
                plat::RawInputEvent event;
                event.kind = plat::RawInputEvent::Kind::MouseMotion;
                event.dx = x - m_movedFromX;
                event.dy = y - m_movedFromY;
                event.timeMs = static_cast<DWORD>(now);
                plat::InjectRawInput(event);
            }
            return;
        }
        m_moveTries = 0;
    } else if (command == "click") {
        Button(true);
        m_release = Release::Button;
        m_waitUntil = now + kHoldMillis;
    } else if (command == "press" || command == "release") {
        // A drag: the button stays down across the moves until "release".
        Button(command == "press");
    } else if (command == "key") {
        line >> m_releaseKey;
        plat::PostAppMessage(app.GetWindow(), WM_KEYDOWN, m_releaseKey, 0);
        m_release = Release::Key;
        m_waitUntil = now + kHoldMillis;
    } else if (command == "close") {
        plat::PostAppMessage(app.GetWindow(), WM_CLOSE, 0, 0);
    } else if (command == "state") {
        const iProcess* top = app.GetStateManager().Top();
        Log().Message(L"input script: state %ls", top ? top->GetName().c_str() : L"none");
    } else {
        Log().Warning(L"input script: unknown step \"%ls\"", plat::Utf8ToWide(m_lines[m_next]).c_str());
    }
    ++m_next;
}
