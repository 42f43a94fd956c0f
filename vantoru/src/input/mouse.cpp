/*
 * Keeps a mouse position from its channel's buffered records. Update drains the records into
 * m_events, sums X, Y and wheel, passes each button record to TakeButton, then moves the position
 * inside the bounds. Create needs the reference from TakeReference first. Released and
 * double-click flags are edges of one update, cleared at each Update or by ResetButtons, while
 * down lasts until a release arrives.
 */
#include "input/mouse.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace input {
namespace {

constexpr int MoveLeft = 1;
constexpr int MoveRight = 2;
constexpr int MoveUp = 4;
constexpr int MoveDown = 8;
// Releases closer than this are bounce, not a double click.
constexpr DWORD MinDoubleClickGap = 5;

// Deltas summed over a whole buffer can pass the int range; they are pinned to it rather than
// wrapped.
int Saturate(std::int64_t v)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Bounds may be given the wrong way round; the upper one then wins, as it is applied last.
int Clamp(std::int64_t v, int low, int high)
{
    if (v < low)
        v = low;
    if (v > high)
        v = high;
    return static_cast<int>(v);
}

}  // namespace

bool Mouse::IsReady() { return m_handle.ReferenceHeld() && m_handle.IsOpen(); }

bool Mouse::Create(HWND window)
{
    if (!m_handle.ReferenceHeld())
        return false;
    if (m_handle.IsOpen())
        return true;
    if (!m_handle.Open(window))
        return false;
    m_handle.Acquire();
    m_events = {};
    m_buttons = {};
    m_x = m_y = 0;
    return true;
}

void Mouse::Destroy() { m_handle.Close(); }

bool Mouse::Update()
{
    InputChannel* device = m_handle.Channel();
    if (!device)
        return false;
    // Stays false when the retry after a lost device fails, so ResetButtons does nothing until an
    // update succeeds.
    m_stateValid = false;
    DWORD count = RecordBufferSize;
    HRESULT hr = device->GetDeviceData(m_events.data(), &count);
    // A lost device is reacquired and read once more; any other failure counts as an empty read,
    // so the update still succeeds with no motion.
    if (hr == InputResult::InputLost) {
        count = RecordBufferSize;
        if (FAILED(device->Acquire()) || FAILED(device->GetDeviceData(m_events.data(), &count)))
            return false;
    } else if (FAILED(hr)) {
        count = 0;
    }

    std::int64_t dx = 0, dy = 0, wheel = 0;
    for (ButtonRecord& b : m_buttons)
        b.released = b.doubleClick = false;
    for (DWORD i = 0; i < count; ++i) {
        const InputRecord& record = m_events[i];
        const auto value = static_cast<std::int32_t>(record.data);
        switch (record.offset) {
        case MouseOffset::X: dx += value; break;
        case MouseOffset::Y: dy += value; break;
        case MouseOffset::Z: wheel += value; break;
        default:
            if (IsButtonOffset(record.offset))
                TakeButton(m_buttons[record.offset - MouseOffset::Button0], record);
            break;
        }
    }

    // A masked direction drops the whole sum on that axis: with MoveLeft set, dx of -7 becomes 0,
    // so neither the position nor GetDeltaX moves.
    if ((dx < 0 && (m_moveMask & MoveLeft)) || (dx > 0 && (m_moveMask & MoveRight)))
        dx = 0;
    if ((dy < 0 && (m_moveMask & MoveUp)) || (dy > 0 && (m_moveMask & MoveDown)))
        dy = 0;
    // Added in 64 bits, so m_x at INT_MAX - 1 plus 5 clamps to m_maxX instead of wrapping.
    if (dx != 0)
        m_x = Clamp(static_cast<std::int64_t>(m_x) + dx, m_minX, m_maxX);
    if (dy != 0)
        m_y = Clamp(static_cast<std::int64_t>(m_y) + dy, m_minY, m_maxY);
    m_dx = Saturate(dx);
    m_dy = Saturate(dy);
    m_wheel = Saturate(wheel);
    m_stateValid = true;
    return true;
}

void Mouse::TakeButton(ButtonRecord& button, const InputRecord& record)
{
    // A set 0x80 bit marks the button pressed; a clear one is a release.
    button.up = (record.data & 0x80) == 0;
    button.released = button.up;
    button.down = !button.up;
    if (!button.up)
        return;
    // Releases at 100 and 300 with the default 500 give gap 200, a double click, and the pair
    // restarts; at 100 and 700 the second release becomes the first of a new pair.
    if (++button.releaseCount == 2) {
        const DWORD gap = record.timeStamp - button.firstRelease;
        if (gap >= MinDoubleClickGap && gap <= m_doubleClickTime) {
            button.doubleClick = true;
            button.releaseCount = 0;
            button.firstRelease = 0;
            return;
        }
        button.releaseCount = 1;
    }
    button.firstRelease = record.timeStamp;
}

void Mouse::SetBounds(const RECT* limits)
{
    // A null rectangle keeps the current bounds; right and bottom are the largest allowed
    // coordinates.
    if (!limits)
        return;
    m_minX = limits->left;
    m_minY = limits->top;
    m_maxX = limits->right;
    m_maxY = limits->bottom;
}

void Mouse::SetMoveMask(int flags) { m_moveMask = flags; }

void Mouse::SetPosition(int x, int y)
{
    // A coordinate outside the bounds is ignored for its axis, not clamped.
    if (x >= m_minX && x <= m_maxX)
        m_x = x;
    if (y >= m_minY && y <= m_maxY)
        m_y = y;
}

void Mouse::ResetButtons()
{
    if (!m_stateValid)
        return;
    for (ButtonRecord& b : m_buttons)
        b.released = b.doubleClick = false;
}

const Mouse::ButtonRecord* Mouse::Button(MouseButton button) const
{
    if (button < 0 || static_cast<DWORD>(button) >= MouseOffset::ButtonCount)
        return nullptr;
    return &m_buttons[static_cast<std::size_t>(button)];
}

bool Mouse::IsButtonDown(MouseButton button)
{
    const ButtonRecord* b = Button(button);
    return b && b->down;
}

bool Mouse::IsButtonReleased(MouseButton button)
{
    const ButtonRecord* b = Button(button);
    return b && b->released;
}

bool Mouse::IsDoubleClick(MouseButton button)
{
    const ButtonRecord* b = Button(button);
    return b && b->doubleClick;
}

// Pinned to 10..1000: 5 becomes 10, 2000 becomes 1000.
void Mouse::SetDoubleClickTime(unsigned milliseconds) { m_doubleClickTime = std::clamp(milliseconds, 10u, 1000u); }

}  // namespace input
