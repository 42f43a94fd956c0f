/*
 * Runs a Win32-style message loop on top of SDL. SDL events are pumped, turned into posted window
 * messages and passed as raw input events to registered listeners. A single function-local queue
 * holds the pending messages, the listeners and the next listener id, and every call here shares
 * it. Peek and Get pump SDL first and then read the oldest posted message, which Dispatch hands to
 * its window's procedure. A key press goes two ways: a window message to the window SDL names,
 * and, when it is not a repeat, a raw event to the listeners.
 */
#include <deque>
#include <map>
#include <thread>

#include <SDL.h>

#include "plat/clock.h"
#include "plat/text.h"
#include "plat/virtual_keys.h"
#include "window_internal.h"

namespace plat {
namespace {

struct Queue {
    std::deque<MSG> messages;
    // The map is ordered by id, so listeners run in the order they were added.
    std::map<int, RawInputListener> listeners;
    int nextListener = 1;
};

Queue& TheQueue()
{
    // The queue is created on first use, so posting works before any other setup.
    static Queue queue;
    return queue;
}

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg;
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    // The time comes from the program's millisecond clock, truncated to the width of DWORD.
    msg.time = static_cast<DWORD>(NowMillis());
    TheQueue().messages.push_back(msg);
}

void Deliver(const RawInputEvent& event)
{
    // Copy first: a listener may remove itself.
    auto listeners = TheQueue().listeners;
    for (auto& [id, listener] : listeners)
        listener(event);
}

void PumpSdl()
{
    // Until video is ready the pump returns at once, and only messages already posted can be read.
    if (!VideoReady())
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        TranslateSdlEvent(event);
}

int MouseButtonIndex(Uint8 button)
{
    // Left, right and middle become 0, 1 and 2. Other SDL buttons shift down by one; for example,
    // button 4 becomes 3.
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return button - 1;
    }
}

// Keys that Win32's TranslateMessage also turns into a character message.
wchar_t ControlCharacterOf(UINT vk)
{
    switch (vk) {
    case VK_BACK: return L'\b';
    case VK_TAB: return L'\t';
    case VK_RETURN: return L'\r';
    case VK_ESCAPE: return 0x1B;
    default: return 0;
    }
}

}  // namespace

void TranslateSdlEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        // SDL's quit event names no window, so the close goes to the first window, and it is
        // dropped when there is none.
        if (HWND w = FirstWindow())
            Post(w, WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT: {
        HWND w = FindWindowBySdlId(event.window.windowID);
        if (!w)
            break;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: Post(w, WM_CLOSE, 0, 0); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            w->minimised = true;
            Post(w, WM_SIZE, SIZE_MINIMIZED, 0);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // The minimised flag makes a restore or maximise post WM_SIZE only when the window
            // returns from a minimise. A maximise of a normal window posts nothing here.
            if (w->minimised) {
                w->minimised = false;
                int cw = 0, ch = 0;
                SDL_GetWindowSize(w->sdl, &cw, &ch);
                // The current size is packed into the low and high words, so each dimension is cut
                // to 16 bits.
                Post(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(cw), static_cast<WORD>(ch)));
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: InjectFocus(w, true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: InjectFocus(w, false); break;
        default: break;
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        bool down = event.type == SDL_KEYDOWN;
        HWND w = FindWindowBySdlId(event.key.windowID);
        UINT vk = VirtualKeyOf(event.key.keysym);
        if (w && vk) {
            // Repeats set bit 30 of lParam, the previous-key-state bit that Win32 sets on
            // auto-repeat.
            Post(w, down ? WM_KEYDOWN : WM_KEYUP, vk, event.key.repeat ? 0x40000000 : 0);
            // The character message is queued right after its key-down, the same order
            // TranslateMessage gives.
            if (down && ControlCharacterOf(vk))
                Post(w, WM_CHAR, static_cast<WPARAM>(ControlCharacterOf(vk)), 0);
        }
        // Raw listeners see only the first press and the release, never the auto-repeats.
        if (!event.key.repeat) {
            RawInputEvent raw;
            raw.kind = RawInputEvent::Kind::Key;
            raw.down = down;
            raw.scancode = event.key.keysym.scancode;
            raw.timeMs = static_cast<DWORD>(NowMillis());
            Deliver(raw);
        }
        break;
    }
    case SDL_TEXTINPUT: {
        HWND w = FindWindowBySdlId(event.text.windowID);
        // Each wide character of the UTF-8 text becomes its own WM_CHAR. Utf8ToWide yields one
        // wchar_t per code point, so no surrogate pairs are posted.
        if (w)
            for (wchar_t c : Utf8ToWide(event.text.text))
                Post(w, WM_CHAR, static_cast<WPARAM>(c), 0);
        break;
    }
    case SDL_MOUSEMOTION: {
        RawInputEvent raw;
        raw.kind = RawInputEvent::Kind::MouseMotion;
        raw.dx = event.motion.xrel;
        raw.dy = event.motion.yrel;
        raw.x = event.motion.x;
        raw.y = event.motion.y;
        raw.timeMs = static_cast<DWORD>(NowMillis());
        Deliver(raw);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        RawInputEvent raw;
        raw.kind = RawInputEvent::Kind::MouseButton;
        raw.button = MouseButtonIndex(event.button.button);
        raw.down = event.type == SDL_MOUSEBUTTONDOWN;
        raw.x = event.button.x;
        raw.y = event.button.y;
        raw.timeMs = static_cast<DWORD>(NowMillis());
        Deliver(raw);
        break;
    }
    case SDL_MOUSEWHEEL: {
        RawInputEvent raw;
        raw.kind = RawInputEvent::Kind::MouseWheel;
        // Flipped wheels are negated, so a positive value means the same physical direction either
        // way.
        raw.wheel = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        raw.timeMs = static_cast<DWORD>(NowMillis());
        Deliver(raw);
        break;
    }
    default: break;
    }
}

bool PeekAppMessage(MSG* msg, bool remove)
{
    PumpSdl();
    Queue& q = TheQueue();
    if (q.messages.empty())
        return false;
    if (msg)
        *msg = q.messages.front();
    if (remove)
        q.messages.pop_front();
    return true;
}

bool GetAppMessage(MSG* msg)
{
    Queue& q = TheQueue();
    PumpSdl();
    // The loop blocks until something is queued. With video ready it waits on SDL in 50 ms slices
    // and translates each event; without video it sleeps 10 ms and checks again.
    while (q.messages.empty()) {
        if (VideoReady()) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, 50))
                TranslateSdlEvent(event);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    MSG taken = q.messages.front();
    q.messages.pop_front();
    if (msg)
        *msg = taken;
    // WM_QUIT is still removed and copied out, but it returns false so the caller's loop ends.
    return taken.message != WM_QUIT;
}

void TranslateAppMessage(const MSG* /*msg*/)
{
    // Character messages are made by the event pump from SDL's text input.
}

LRESULT DispatchAppMessage(const MSG* msg)
{
    // Messages for no window, such as WM_QUIT, or for a window that is gone are dropped with
    // result 0.
    if (!msg || !IsWindow(msg->hwnd) || !msg->hwnd->proc)
        return 0;
    return msg->hwnd->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

bool PostAppMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A null window is allowed and queues a message for no window; only a non-null handle that is
    // not a live window is refused.
    if (window && !IsWindow(window))
        return false;
    Post(window, message, wParam, lParam);
    return true;
}

void PostQuitAppMessage(int exitCode) { Post(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0); }

LRESULT DefWindowProcedure(HWND window, UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // By default WM_CLOSE destroys the window. Every other message is ignored and returns 0.
    if (message == WM_CLOSE && IsWindow(window))
        DestroyAppWindow(window);
    return 0;
}

void ClearMessageQueue()
{
    // Pumping first moves the SDL events already waiting into the queue, so they are cleared with
    // it instead of showing up on the next read.
    PumpSdl();
    TheQueue().messages.clear();
}

int AddRawInputListener(RawInputListener listener)
{
    Queue& q = TheQueue();
    // Ids count up from 1, one per listener added.
    int id = q.nextListener++;
    q.listeners.emplace(id, std::move(listener));
    return id;
}

// Erasing an unknown id does nothing.
void RemoveRawInputListener(int id) { TheQueue().listeners.erase(id); }

void InjectRawInput(const RawInputEvent& event) { Deliver(event); }

void InjectFocus(HWND window, bool focused)
{
    if (!IsWindow(window))
        return;
    // A focus change is recorded on the window and also posted as WM_ACTIVATE. A handle that is no
    // longer a window is ignored.
    window->focused = focused;
    Post(window, WM_ACTIVATE, focused ? WA_ACTIVE : WA_INACTIVE, 0);
}

}  // namespace plat
