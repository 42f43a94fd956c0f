// The keyboard as the system sees it now, apart from the key messages: whether a modifier key is held
// and which keyboard layout is active.
#pragma once

#include <string>

#include "plat/win_types.h"

namespace plat {

// Whether the key is held now. Answers for the sided modifier keys (VK_LSHIFT, VK_RSHIFT,
// VK_LCONTROL, VK_RCONTROL, VK_LMENU, VK_RMENU) and their unsided codes; false for any other key.
bool IsSystemKeyDown(UINT virtualKey);
// The active layout as an eight-digit layout identifier: "00000419" when the letter keys type
// Cyrillic, else "00000409".
std::wstring KeyboardLayoutName();

}  // namespace plat
