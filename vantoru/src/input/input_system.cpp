/*
 * Each channel registers with its system when made and unregisters when destroyed, so Deliver can
 * reach every live channel. Key events update the system's 256-key array whether or not any
 * keyboard channel is acquired. Mouse events go only to acquired mouse channels, which buffer
 * records numbered by one sequence shared across all channels. Motion is scaled from window pixels
 * to back-buffer pixels using the centred fitted area, and each channel keeps its own remainders.
 */
#include "input/input_system.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "d3d/present_area.h"
#include "plat/key_codes.h"

namespace input {
namespace {

// Window pixels to back-buffer pixels, keeping the remainder for the next event.
int Scale(int delta, int content, int picture, std::int64_t& rest)
{
    // Example: delta 3, content 640, picture 1280 gives 1920 / 1280 = 1 with 640 kept. A following
    // delta of 1 adds 640 + 640 = 1280, which gives 1 again. Negative totals keep a negative
    // remainder.
    const std::int64_t total = static_cast<std::int64_t>(delta) * content + rest;
    const std::int64_t scaled = total / picture;
    rest = total - scaled * picture;
    return static_cast<int>(scaled);
}

}  // namespace

InputChannel::InputChannel(InputSystem& system, DeviceKind kind, HWND window)
    : m_system(system)
    , m_kind(kind)
    , m_window(window)
{
    // Registration is what lets Deliver find the channel; the destructor removes it so no stale
    // pointer remains.
    m_system.m_channels.push_back(this);
}

InputChannel::~InputChannel()
{
    // Releases relative mouse mode before the channel leaves the list.
    Unacquire();
    auto& channels = m_system.m_channels;
    channels.erase(std::remove(channels.begin(), channels.end(), this), channels.end());
}

HRESULT InputChannel::Acquire()
{
    // NoEffect is S_FALSE, which SUCCEEDED counts as success.
    if (m_acquired)
        return InputResult::NoEffect;
    if (m_kind == DeviceKind::Mouse) {
        if (!m_system.HasFocus(m_window))
            return InputResult::OtherAppHasPriority;
        m_system.SetRelativeMouse(m_window, true);
        // Clears records and remainders left from an earlier acquisition.
        m_buffer.Clear();
        m_restX = m_restY = 0;
    }
    m_acquired = true;
    return S_OK;
}

HRESULT InputChannel::Unacquire()
{
    if (!m_acquired)
        return InputResult::NoEffect;
    m_acquired = false;
    if (m_kind == DeviceKind::Mouse) {
        m_system.SetRelativeMouse(m_window, false);
        m_buffer.Clear();
    }
    return S_OK;
}

HRESULT InputChannel::GetDeviceData(InputRecord* records, DWORD* count)
{
    // Records may be null only when *count is 0.
    if (!count || (!records && *count > 0) || m_kind != DeviceKind::Mouse)
        return InputResult::InvalidParam;
    if (!m_acquired) {
        *count = 0;
        return InputResult::NotAcquired;
    }
    // Losing focus unacquires the channel, so the caller must acquire it again.
    if (!m_system.HasFocus(m_window)) {
        Unacquire();
        *count = 0;
        return InputResult::InputLost;
    }
    *count = m_buffer.Read(records, *count);
    return S_OK;
}

HRESULT InputChannel::GetDeviceState(BYTE* state, DWORD size)
{
    // Size must equal the 256-entry key array.
    if (!state || m_kind != DeviceKind::Keyboard || size != m_system.m_keys.size())
        return InputResult::InvalidParam;
    if (!m_acquired)
        return InputResult::NotAcquired;
    std::memcpy(state, m_system.m_keys.data(), size);
    return S_OK;
}

void InputChannel::Take(DWORD offset, DWORD data, DWORD time)
{
    // Pre-incremented, so the first record is numbered 1.
    m_buffer.Push(InputRecord {offset, data, time, ++m_system.m_sequence});
}

void InputChannel::TakeMotion(int dx, int dy, DWORD time)
{
    InputSystem::Geometry g;
    // Without geometry, or with an empty area, motion passes unscaled.
    if (m_system.GetGeometry(m_window, g) && g.contentWidth > 0 && g.contentHeight > 0) {
        const d3d::PresentArea area = d3d::FitCentred(g.contentWidth, g.contentHeight, g.windowWidth, g.windowHeight);
        if (area.width > 0 && area.height > 0) {
            dx = Scale(dx, g.contentWidth, area.width, m_restX);
            dy = Scale(dy, g.contentHeight, area.height, m_restY);
        }
    }
    // Zero movement after scaling produces no record.
    if (dx != 0)
        Take(MouseOffset::X, static_cast<DWORD>(dx), time);
    if (dy != 0)
        Take(MouseOffset::Y, static_cast<DWORD>(dy), time);
}

InputSystem::~InputSystem() = default;

std::unique_ptr<InputChannel> InputSystem::CreateDevice(DeviceKind kind, HWND window)
{
    if (!AcceptsWindow(window))
        return nullptr;
    return std::unique_ptr<InputChannel>(new InputChannel(*this, kind, window));
}

void InputSystem::Deliver(const plat::RawInputEvent& event)
{
    using Kind = plat::RawInputEvent::Kind;
    if (event.kind == Kind::Key) {
        // Usages with no key code (0) are ignored.
        if (BYTE code = plat::KeyCodeOfUsage(event.scancode))
            m_keys[code] = event.down ? 0x80 : 0;
        return;
    }
    for (InputChannel* channel : m_channels) {
        if (channel->m_kind != DeviceKind::Mouse || !channel->m_acquired)
            continue;
        switch (event.kind) {
        case Kind::MouseMotion: channel->TakeMotion(event.dx, event.dy, event.timeMs); break;
        case Kind::MouseButton:
            // Negative or out-of-range buttons are dropped.
            if (event.button >= 0 && static_cast<DWORD>(event.button) < MouseOffset::ButtonCount)
                channel->Take(
                    MouseOffset::Button0 + static_cast<DWORD>(event.button), event.down ? 0x80 : 0, event.timeMs);
            break;
        case Kind::MouseWheel:
            if (event.wheel != 0) {
                // Clamping keeps notches × 120 within int.
                constexpr int Most = std::numeric_limits<int>::max() / WheelNotch;
                const int notches = std::clamp(event.wheel, -Most, Most);
                // Negative movement is stored as its two's-complement bit pattern: -1 notch
                // becomes 0xFFFFFF88.
                channel->Take(MouseOffset::Z, static_cast<DWORD>(notches * WheelNotch), event.timeMs);
            }
            break;
        case Kind::Key: break;
        }
    }
}

}  // namespace input
