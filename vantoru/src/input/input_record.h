// The buffered input record and the result codes of the input devices' platform side,
// shaped after the buffered device data the engine's mouse was written against.
#pragma once

#include "plat/win_types.h"

namespace input {

struct InputRecord {
    DWORD offset = 0;     // what changed: an axis or a button (MouseOffset)
    DWORD data = 0;       // axis movement as a signed value; button: bit 7 set while down
    DWORD timeStamp = 0;  // milliseconds
    DWORD sequence = 0;
};

namespace MouseOffset {
constexpr DWORD X = 0;
constexpr DWORD Y = 4;
constexpr DWORD Z = 8;  // the wheel
constexpr DWORD Button0 = 12;
constexpr DWORD ButtonCount = 8;
}  // namespace MouseOffset

constexpr bool IsButtonOffset(DWORD offset)
{
    return offset >= MouseOffset::Button0 && offset < MouseOffset::Button0 + MouseOffset::ButtonCount;
}

// Records handed out per read, and the buffer size the mouse asks for.
constexpr DWORD RecordBufferSize = 32;
// Wheel movement of one notch.
constexpr int WheelNotch = 120;

namespace InputResult {
constexpr HRESULT NoEffect = S_FALSE;
constexpr HRESULT NotAcquired = MakeHresult(0x8007000Cu);
constexpr HRESULT InputLost = MakeHresult(0x8007001Eu);
constexpr HRESULT OtherAppHasPriority = MakeHresult(0x80070005u);
constexpr HRESULT InvalidParam = E_INVALIDARG;
}  // namespace InputResult

}  // namespace input
