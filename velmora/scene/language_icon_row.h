// The row of language icons that the description dialog shows (and the options panel has as a member no
// screen calls): nine slots, the icon under the mouse outlined in red, a click on one taken for its code.
#pragma once

#include <optional>
#include <string>

#include "scene/menu_prototype.h"

namespace Scene {

// Draws the row from the screen's atlas with its first icon at (x, y); each icon is "<code>icon.png" scaled
// to 24 x 15, 35 px after the one before. Returns the code of the icon clicked in this frame (the click is
// taken), else nothing. The third slot holds no code: it draws "icon.png" and gives "".
std::optional<std::wstring> UpdateLanguageIconRow(MenuPrototype& screen, int x, int y);

}  // namespace Scene
