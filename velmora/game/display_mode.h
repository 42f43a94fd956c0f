// The device's switch to another display mode: the renderer's state blocks are released around it, and
// the new back buffer starts cleared at the game's depth.
#pragma once

// Changes the device to width x height in 32 bits, toggling full screen when asked.
void SwitchDisplayMode(int width, int height, bool toggleFullscreen);
