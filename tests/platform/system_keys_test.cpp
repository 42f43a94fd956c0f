#include <gtest/gtest.h>

#include "plat/system_keys.h"
#include "plat/virtual_keys.h"

namespace {

// Without a keyboard (the offscreen driver) no modifier is held and the letter keys are Latin.
TEST(SystemKeys, NothingHeldAndALatinLayoutWithoutAKeyboard)
{
    for (UINT key : {VK_LSHIFT, VK_RSHIFT, VK_SHIFT, VK_LCONTROL, VK_RCONTROL, VK_CONTROL, VK_LMENU, VK_RMENU, VK_MENU})
        EXPECT_FALSE(plat::IsSystemKeyDown(key)) << key;
    // Keys other than the modifiers are not answered here: they come from the key messages.
    EXPECT_FALSE(plat::IsSystemKeyDown('A'));
    const std::wstring layout = plat::KeyboardLayoutName();
    EXPECT_EQ(layout, L"00000409");
}

}  // namespace
