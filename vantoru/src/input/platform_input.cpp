/*
 * Binds the input system to the platform: the constructor registers a listener that passes each
 * raw event of the pump to Deliver, and the destructor removes it.
 */
#include "input/platform_input.h"

namespace input {

PlatformInputSystem::PlatformInputSystem(ContentSize contentSize)
    : m_contentSize(std::move(contentSize))
{
    m_listener = plat::AddRawInputListener([this](const plat::RawInputEvent& event) { Deliver(event); });
}

PlatformInputSystem::~PlatformInputSystem() { plat::RemoveRawInputListener(m_listener); }

bool PlatformInputSystem::AcceptsWindow(HWND window) { return plat::IsWindow(window); }

bool PlatformInputSystem::HasFocus(HWND window) { return plat::AppWindowHasFocus(window); }

void PlatformInputSystem::SetRelativeMouse(HWND window, bool on) { plat::SetRelativeMouse(window, on); }

bool PlatformInputSystem::GetGeometry(HWND window, Geometry& geometry)
{
    RECT client;
    // Fails without a size callback, when the client rectangle cannot be read, or when the
    // callback reports no back buffer; the window size comes from the client rectangle, the
    // content size from the callback.
    if (!m_contentSize || !plat::GetAppClientRect(window, &client))
        return false;
    geometry.windowWidth = client.right - client.left;
    geometry.windowHeight = client.bottom - client.top;
    return m_contentSize(geometry.contentWidth, geometry.contentHeight);
}

}  // namespace input
