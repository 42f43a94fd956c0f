// The one table of the keyboard's keys: for each USB HID usage (the number SDL reports as the
// key's scancode) the PC set-1 key code the engine's keyboard state is indexed by, and the
// virtual-key code the key messages carry.
#pragma once

#include "plat/win_types.h"

namespace plat {

// Engine key codes (bit 7 marks the extended keys); 0 for a usage outside the table.
BYTE KeyCodeOfUsage(int usage);
// Virtual-key code by the key's position on a US layout; 0 when the key has none.
UINT VirtualKeyOfUsage(int usage);
// Whether the active keyboard layout is Russian: its 'F' key types the Cyrillic letter a.
bool RussianKeyboardLayout();

}  // namespace plat
