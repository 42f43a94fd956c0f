// The cell pictures of the upgrade ids.
#pragma once

namespace Scene {

// The place panel's picture of an upgrade id; null for an id without one.
const wchar_t* UpgradePicture(int upgradeId);
// The help screen's picture of an upgrade id (ids 11 and 12 differ from the place panel's); null for an
// id without one.
const wchar_t* HelpUpgradePicture(int upgradeId);

}  // namespace Scene
