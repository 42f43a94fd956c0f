// The full-screen modes the OpenGL back end offers. Full screen scales the back buffer onto the
// desktop, so any size can be offered: the driver's own modes, or, where the driver reports none
// or only one (offscreen, a virtual X server), the usual sizes from 640x480 up to the desktop's.
// Every size comes in a 32-bit and a 16-bit format.
#pragma once

#include <vector>

#include "vantoru/d3d_types.h"

namespace d3d {

std::vector<D3DDISPLAYMODE> OfferedModes(
    const std::vector<D3DDISPLAYMODE>& driverModes, UINT desktopWidth, UINT desktopHeight);

}  // namespace d3d
