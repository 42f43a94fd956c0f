#include "app/loop/input_script.h"

#include <fstream>
#include <sstream>

#include "app/engine_pointers.h"
#include "app/log.h"
#include "app/loop/application.h"
#include "plat/clock.h"
#include "plat/text.h"
#include "plat/window.h"
#include "vantoru/input.h"

namespace {
// How long a step waits for the game before the script fails: far beyond any screen change, even in a
// sanitizer build on a busy machine.
constexpr std::uint64_t kGiveUpMillis = 60000;
// How long a button or key is held: at least this long and this many frames, so that the input process
// polls it down before it goes up however fast or slow the frames run.
constexpr std::uint64_t kHoldMillis = 40;
constexpr std::uint64_t kHoldFrames = 3;
// How long a move waits for the input process to take its motion before it sends it again (motion sent
// while the devices were not yet taking input is lost).
constexpr std::uint64_t kMoveResendMillis = 500;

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

cInputScript::~cInputScript()
{
    if (m_observing)
        CPageManager::SetDrawObserver(nullptr);
}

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
    CPageManager::SetDrawObserver([this](const CPageManager::DrawnImage& image) { m_drawing.insert(image.name); });
    m_observing = true;
    return true;
}

void cInputScript::Fail(const std::wstring& reason)
{
    m_failure = reason;
    Log().Error(L"input script: %ls", reason.c_str());
    m_next = m_lines.size();
}

bool cInputScript::Waited(bool done, const std::wstring& what, std::uint64_t now)
{
    if (done)
        return true;
    if (now >= m_stepSince + m_patience)
        Fail(L"gave up after " + std::to_wstring(m_patience / 1000) + L" s waiting for " + what + L" (step "
            + std::to_wstring(m_next + 1) + L": \"" + plat::Utf8ToWide(m_lines[m_next]) + L"\")");
    return false;
}

bool cInputScript::Move(int x, int y, std::uint64_t now)
{
    if (!g_mouse)
        return true;
    const int atX = g_mouse->GetX();
    const int atY = g_mouse->GetY();
    if (atX == x && atY == y)
        return true;
    // A new motion once the input process has taken the last one, or has taken nothing for a while.
    const bool taken = atX != m_movedFromX || atY != m_movedFromY;
    if (!m_moveSent || taken || now >= m_moveSince + kMoveResendMillis) {
        m_moveSent = true;
        m_movedFromX = atX;
        m_movedFromY = atY;
        m_moveSince = now;
        plat::RawInputEvent event;
        event.kind = plat::RawInputEvent::Kind::MouseMotion;
        event.dx = x - atX;
        event.dy = y - atY;
        event.timeMs = static_cast<DWORD>(now);
        plat::InjectRawInput(event);
    }
    return false;
}

void cInputScript::Frame(cApplication& app)
{
    // The images of the frame drawn since the last call.
    m_drawn.swap(m_drawing);
    m_drawing.clear();
    ++m_frame;
    // A headless window never gets the focus from a desktop; the devices take input only with it.
    if (!m_focused) {
        plat::InjectFocus(app.GetWindow(), true);
        m_focused = true;
    }
    const std::uint64_t now = plat::NowMillis();
    if (m_release != Release::None) {
        if (now < m_waitUntil || m_frame < m_holdFrame)
            return;
        if (m_release == Release::Button)
            Button(false);
        else
            plat::PostAppMessage(app.GetWindow(), WM_KEYUP, m_releaseKey, 0);
        m_release = Release::None;
        m_waitUntil = now + kHoldMillis;
        m_holdFrame = m_frame + kHoldFrames;
        return;
    }
    if (now < m_waitUntil || m_frame < m_holdFrame || m_next >= m_lines.size())
        return;
    if (!m_waiting) {
        m_waiting = true;
        m_stepFrame = m_frame;
        m_stepSince = now;
        m_moveSent = false;
    }
    std::istringstream line(m_lines[m_next]);
    std::string command;
    line >> command;
    if (command == "until") {
        std::string kind;
        std::string name;
        line >> kind;
        if (kind != "exit")
            line >> name;
        if (!(line >> m_patience))
            m_patience = kGiveUpMillis;
        const std::wstring wide = plat::Utf8ToWide(name);
        if (kind == "state") {
            const iProcess* top = app.GetStateManager().Top();
            if (!Waited(top && top->GetName() == wide, L"the state " + wide, now))
                return;
        } else if (kind == "image") {
            if (!Waited(m_drawn.contains(wide), L"the image " + wide, now))
                return;
        } else if (kind == "exit") {
            // Only the program's own end ends this wait.
            Waited(false, L"the program to end by itself", now);
            return;
        } else {
            Fail(L"unknown wait \"" + plat::Utf8ToWide(m_lines[m_next]) + L"\"");
            return;
        }
    } else if (command == "frames") {
        std::uint64_t frames = 0;
        line >> frames;
        m_patience = kGiveUpMillis;
        if (!Waited(m_frame >= m_stepFrame + frames, std::to_wstring(frames) + L" frames", now))
            return;
    } else if (command == "wait") {
        std::uint64_t ms = 0;
        line >> ms;
        m_waitUntil = now + ms;
    } else if (command == "move") {
        int x = 0;
        int y = 0;
        line >> x >> y;
        const std::wstring where = std::to_wstring(x) + L"," + std::to_wstring(y);
        m_patience = kGiveUpMillis;
        if (!Waited(Move(x, y, now), L"the mouse to reach " + where, now))
            return;
    } else if (command == "click" || command == "key") {
        if (command == "click") {
            Button(true);
            m_release = Release::Button;
        } else {
            line >> m_releaseKey;
            plat::PostAppMessage(app.GetWindow(), WM_KEYDOWN, m_releaseKey, 0);
            m_release = Release::Key;
        }
        m_waitUntil = now + kHoldMillis;
        m_holdFrame = m_frame + kHoldFrames;
    } else if (command == "press" || command == "release") {
        // A drag: the button stays down across the moves until "release".
        Button(command == "press");
    } else if (command == "close") {
        plat::PostAppMessage(app.GetWindow(), WM_CLOSE, 0, 0);
    } else if (command == "state") {
        const iProcess* top = app.GetStateManager().Top();
        Log().Message(L"input script: state %ls", top ? top->GetName().c_str() : L"none");
    } else if (command == "images") {
        std::wstring names;
        for (const std::wstring& name : m_drawn)
            names += (names.empty() ? L"" : L" ") + name;
        Log().Message(L"input script: images %ls", names.c_str());
    } else {
        Fail(L"unknown step \"" + plat::Utf8ToWide(m_lines[m_next]) + L"\"");
        return;
    }
    m_waiting = false;
    ++m_next;
}
