// Mode changes, window and full-screen switches, lost devices, presentation and clean-up, on the
// recording back end.
#include <algorithm>

#include <gtest/gtest.h>

#include "recording_rig.h"

namespace {

using vantoru_test::RecordingRig;

// The device starts windowed at 800x600, then a windowed ChangeMode to 1000x700 is checked three
// ways: the reset the recording driver received, the rectangle the window was placed at, and the
// parameters the graphics object reports afterwards.
TEST(ChangeMode, WindowTakesTheAskedSizeAndPlacesTheClientAreaOnTheDesktop)
{
    RecordingRig rig;
    ASSERT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 0), S_OK);
    ASSERT_EQ(rig.graphics.ChangeMode(1000, 700, 32, 0, 0, false), S_OK);
    // resetWith records every reset in order, so back() is the one ChangeMode just made.
    const D3DPRESENT_PARAMETERS& p = rig.driver.resetWith.back();
    EXPECT_EQ(p.BackBufferWidth, 1000u);
    EXPECT_EQ(p.BackBufferHeight, 700u);
    EXPECT_EQ(p.BackBufferFormat, D3DFMT_X8R8G8B8);  // the desktop's
    EXPECT_EQ(p.Windowed, 1);
    // A windowed reset asks for a single back buffer that is discarded on each present.
    EXPECT_EQ(p.BackBufferCount, 1u);
    EXPECT_EQ(p.SwapEffect, D3DSWAPEFFECT_DISCARD);
    EXPECT_TRUE(rig.graphics.Windowed());
    // The saved client rectangle takes the new width, not the 800 given to Create.
    EXPECT_EQ(rig.graphics.SavedClientRect().right, 1000);
    // Each placement pairs a window with the rectangle it was moved to; the second member is that
    // rectangle, here at the desktop origin.
    const RECT& placed = rig.windows.placements.back().second;
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.top, 0);
    EXPECT_EQ(placed.right - placed.left, 1000);
    EXPECT_EQ(placed.bottom - placed.top, 700);
    // This reads the stored parameters back from the graphics object, so it also shows they were
    // kept after a successful reset and not only sent to the driver.
    D3DPRESENT_PARAMETERS current;
    rig.graphics.GetPresentParameters(&current);
    EXPECT_EQ(current.BackBufferWidth, 1000u);
}

// Adapter 0 is left with only 16-bit modes and a 16-bit desktop, so a 32-bit full-screen request
// finds neither a 32-bit nor a 24-bit mode and has to settle on R5G6B5.
TEST(ChangeMode, FullScreenFallsBackFrom32Through24To16Bits)
{
    RecordingRig rig;
    rig.driver.adapters[0].modes.clear();
    rig.driver.adapters[0].desktop.Format = D3DFMT_R5G6B5;
    rig.driver.AddModes(0, D3DFMT_R5G6B5, {{640, 480}, {800, 600}, {1024, 768}});
    ASSERT_EQ(rig.graphics.Create(nullptr, 640, 480, 16, 1), S_OK);

    ASSERT_EQ(rig.graphics.ChangeMode(1024, 768, 32, 0, 0, true), S_OK);
    const D3DPRESENT_PARAMETERS& p = rig.driver.resetWith.back();
    EXPECT_EQ(p.BackBufferWidth, 1024u);
    // The back buffer takes the 16-bit format although 32 bits were asked.
    EXPECT_EQ(p.BackBufferFormat, D3DFMT_R5G6B5);
    EXPECT_EQ(p.Windowed, 0);
    EXPECT_FALSE(rig.graphics.Windowed());
    EXPECT_EQ(rig.CurrentMode().Width, 1024u);
}

// Only 32-bit modes are listed, so a 15-bit full-screen request has no 16-bit mode to fall back
// to. ChangeMode then returns E_FAIL without any reset and leaves the device's mode index as it
// was.
TEST(ChangeMode, FifteenBitsWithoutASixteenBitModeFailsAndKeepsTheOldMode)
{
    RecordingRig rig;
    rig.driver.adapters[0].modes.clear();
    rig.driver.AddModes(0, D3DFMT_X8R8G8B8, {{640, 480}, {800, 600}});
    ASSERT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
    // The index of the mode chosen at Create, kept to show the failed change leaves it alone.
    const UINT before = rig.CurrentDevice().CurrentMode;

    EXPECT_EQ(rig.graphics.ChangeMode(640, 480, 15, 0, 0, true), E_FAIL);
    EXPECT_TRUE(rig.driver.resetWith.empty());
    EXPECT_EQ(rig.CurrentDevice().CurrentMode, before);
    // In a window nothing suits either, and the first mode is taken.
    EXPECT_EQ(rig.graphics.ChangeMode(640, 480, 15, 0, 0, false), S_OK);
    // The windowed request takes index 0, the first listed mode.
    EXPECT_EQ(rig.CurrentDevice().CurrentMode, 0u);
}

// A reference device is offered and the hardware's Caps2 is cleared, so the hardware device cannot
// render in a window. A windowed ChangeMode must fail before any reset and leave the engine full
// screen.
TEST(ChangeMode, WindowOnADeviceThatCannotRenderWindowedLeavesTheDeviceAlone)
{
    RecordingRig rig;
    rig.driver.adapters[0].hasRef = true;
    rig.driver.adapters[0].halCaps.Caps2 = 0;
    ASSERT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 1), S_OK);  // the hardware, full screen
    // Full screen still picks the hardware device, even though a reference device exists.
    ASSERT_EQ(rig.CurrentDevice().DeviceType, D3DDEVTYPE_HAL);

    EXPECT_EQ(rig.graphics.ChangeMode(800, 600, 32, 0, 0, false), E_FAIL);
    EXPECT_TRUE(rig.driver.resetWith.empty());
    EXPECT_FALSE(rig.graphics.Windowed());
}

// The recording driver answers the first reset with D3DERR_INVALIDCALL. ChangeMode then resets
// again with the parameters the device already had and returns E_FAIL with the old mode index.
TEST(ChangeMode, FailedResetRestoresTheModeAndResetsToTheCurrentParameters)
{
    RecordingRig rig;
    ASSERT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
    const UINT before = rig.CurrentDevice().CurrentMode;
    rig.driver.resetResults = {D3DERR_INVALIDCALL};

    EXPECT_EQ(rig.graphics.ChangeMode(1024, 768, 32, 0, 0, true), E_FAIL);
    // Two resets: the one asked for at 1024 wide, then the restoring one at 800.
    ASSERT_EQ(rig.driver.resetWith.size(), 2u);
    EXPECT_EQ(rig.driver.resetWith[0].BackBufferWidth, 1024u);
    EXPECT_EQ(rig.driver.resetWith[1].BackBufferWidth, 800u);  // back to what the device had
    EXPECT_EQ(rig.CurrentDevice().CurrentMode, before);
    EXPECT_FALSE(rig.graphics.Windowed());
}

// Created windowed at 1024x768. Going full screen takes the current display mode's size and format
// and moves no window. Coming back resets to 800x600 and places the window at (100, 50)-(900,
// 650), the saved place, not the size given to Create.
TEST(ToggleFullscreen, TwiceReturnsToTheWindowAtItsSavedPlace)
{
    RecordingRig rig;
    ASSERT_EQ(rig.graphics.Create(nullptr, 1024, 768, 32, 0), S_OK);
    // Placements made by Create are dropped, so only the two toggles' placements are counted.
    rig.windows.placements.clear();

    ASSERT_EQ(rig.graphics.ToggleFullscreen(), S_OK);
    EXPECT_FALSE(rig.graphics.Windowed());
    const D3DPRESENT_PARAMETERS& full = rig.driver.resetWith.back();
    EXPECT_EQ(full.Windowed, 0);
    EXPECT_EQ(full.BackBufferWidth, rig.CurrentMode().Width);
    EXPECT_EQ(full.BackBufferFormat, rig.CurrentMode().Format);
    EXPECT_TRUE(rig.windows.placements.empty());

    ASSERT_EQ(rig.graphics.ToggleFullscreen(), S_OK);
    EXPECT_TRUE(rig.graphics.Windowed());
    const D3DPRESENT_PARAMETERS& window = rig.driver.resetWith.back();
    EXPECT_EQ(window.Windowed, 1);
    EXPECT_EQ(window.BackBufferWidth, 800u);
    EXPECT_EQ(window.BackBufferHeight, 600u);
    // Only the return to the window places it, exactly once.
    ASSERT_EQ(rig.windows.placements.size(), 1u);
    const RECT& placed = rig.windows.placements[0].second;
    EXPECT_EQ(placed.left, 100);
    EXPECT_EQ(placed.top, 50);
    EXPECT_EQ(placed.right, 900);
    EXPECT_EQ(placed.bottom, 650);
}

// Full screen to window, where the reset reports D3DERR_DEVICELOST. The toggle still returns S_OK,
// marks the engine windowed and places the window; the device is left to be restored later.
TEST(ToggleFullscreen, LostDeviceDuringTheSwitchStillCountsAsDone)
{
    RecordingRig rig;
    ASSERT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
    rig.driver.resetResults = {D3DERR_DEVICELOST};
    EXPECT_EQ(rig.graphics.ToggleFullscreen(), S_OK);
    EXPECT_TRUE(rig.graphics.Windowed());
    EXPECT_EQ(rig.windows.placements.size(), 1u);
}

// Windowed to full screen with a failing reset. A second reset with the window's parameters
// follows, and its S_OK becomes the toggle's result.
TEST(ToggleFullscreen, FailedSwitchToFullScreenGoesBackToTheWindow)
{
    RecordingRig rig;
    ASSERT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 0), S_OK);
    rig.driver.resetResults = {D3DERR_INVALIDCALL};
    EXPECT_EQ(rig.graphics.ToggleFullscreen(), S_OK);  // the result of the reset to the window's parameters
    EXPECT_TRUE(rig.graphics.Windowed());
    ASSERT_EQ(rig.driver.resetWith.size(), 2u);
    EXPECT_EQ(rig.driver.resetWith[1].Windowed, 1);
}

// Full screen to window with a failing reset, and no render states hold the device. The device is
// released once and created again with windowed parameters, and no message box appears.
TEST(ToggleFullscreen, FailedSwitchToTheWindowMakesTheDeviceAgainWhenNothingHoldsIt)
{
    RecordingRig rig;
    ASSERT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
    rig.driver.resetResults = {D3DERR_INVALIDCALL};
    EXPECT_EQ(rig.graphics.ToggleFullscreen(), S_OK);
    // CountCalls counts the recorded calls with that name.
    EXPECT_EQ(rig.driver.CountCalls("DeviceReleased"), 1);
    ASSERT_EQ(rig.driver.createdWith.size(), 2u);
    EXPECT_EQ(rig.driver.createdWith[1].Windowed, 1);
    EXPECT_NE(rig.graphics.Device(), nullptr);
    EXPECT_TRUE(rig.windows.boxes.empty());
}

// Here the sprite batch's buffers keep references to the device when the failed reset forces it to
// be released and made again. ToggleFullscreen returns EngineError::NonZeroRefCount, shows one
// message box with the text below, posts one close request and drops its device pointer.
TEST(ToggleFullscreen, ForcedWindowWithResourcesStillHeldReportsTheReferenceCount)
{
    RecordingRig rig;
    ASSERT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
    rig.render.CreateRenderStates();  // the sprite batch's buffers hold the device
    rig.driver.resetResults = {D3DERR_INVALIDCALL};

    EXPECT_EQ(rig.graphics.ToggleFullscreen(), EngineError::NonZeroRefCount);
    ASSERT_EQ(rig.windows.boxes.size(), 1u);
    EXPECT_EQ(rig.windows.boxes[0].text,
        L"A D3D object has a non-zero reference\ncount (meaning things were not properly\ncleaned up).\n\nThis "
        L"program will now exit.");
    EXPECT_EQ(rig.windows.closes.size(), 1u);
    // The graphics object drops its pointer even though references remain elsewhere.
    EXPECT_EQ(rig.graphics.Device(), nullptr);
    // Nothing is left behind once the engine is cleaned up.
    rig.render.ReleaseRenderStates();
    rig.graphics.Cleanup();
    EXPECT_EQ(rig.driver.liveDevices, 0);
}

// The cooperative level is taken from a queue. The first CheckDevice sees D3DERR_DEVICELOST,
// sleeps 500 ms and returns E_FAIL so the frame is skipped; the second finds the queue empty,
// returns S_OK without sleeping, and no reset is made.
TEST(CheckDevice, LostDeviceWaitsHalfASecondAndSkipsTheFrame)
{
    RecordingRig rig;
    ASSERT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
    rig.driver.cooperativeLevels = {D3DERR_DEVICELOST};
    EXPECT_EQ(rig.graphics.CheckDevice(), E_FAIL);
    EXPECT_EQ(rig.windows.sleeps, std::vector<DWORD> {500});
    EXPECT_EQ(rig.graphics.CheckDevice(), S_OK);
    EXPECT_EQ(rig.windows.sleeps.size(), 1u);
    EXPECT_TRUE(rig.driver.resetWith.empty());
}

// D3DERR_DEVICENOTRESET makes CheckDevice release the render states, reset with the current
// 800-wide parameters, then record the states again. The old state block handle is unknown to the
// device afterwards, a new one is known, and the batch has buffers again.
TEST(CheckDevice, DeviceNotResetRebuildsTheRenderStatesAroundTheReset)
{
    RecordingRig rig;
    ASSERT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
    rig.render.CreateRenderStates();
    // State block 9's handle before the reset, used to check that it was released.
    const DWORD oldBlock = rig.render.StateBlock(9);
    // The cast reaches StateBlockChanges, which the recording device offers and the interface does
    // not.
    auto* device = static_cast<d3d::DeviceBase*>(rig.graphics.Device());
    rig.driver.cooperativeLevels = {D3DERR_DEVICENOTRESET};

    EXPECT_EQ(rig.graphics.CheckDevice(), S_OK);
    ASSERT_EQ(rig.driver.resetWith.size(), 1u);
    EXPECT_EQ(rig.driver.resetWith[0].BackBufferWidth, 800u);
    EXPECT_EQ(device->StateBlockChanges(oldBlock), nullptr);  // released before the reset
    EXPECT_NE(rig.render.StateBlock(9), 0u);                  // and recorded again after it
    EXPECT_NE(device->StateBlockChanges(rig.render.StateBlock(9)), nullptr);
    EXPECT_TRUE(rig.graphics.Batch().HasBuffers());

    // Second round: the reset itself reports D3DERR_DEVICELOST, and CheckDevice passes that code
    // through instead of S_OK.
    rig.driver.cooperativeLevels = {D3DERR_DEVICENOTRESET};
    rig.driver.resetResults = {D3DERR_DEVICELOST};
    EXPECT_EQ(rig.graphics.CheckDevice(), D3DERR_DEVICELOST);  // the reset's own result
}

// A failing Present sleeps 1000 ms, resets and tries again. With two failures queued: fail, sleep,
// reset, fail, sleep, reset, then success, so S_OK with two sleeps and two resets.
TEST(Present, RetriesAfterAResetAndGivesUpAfterABound)
{
    RecordingRig rig;
    ASSERT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 1), S_OK);

    rig.driver.presentResults = {E_FAIL, E_FAIL};
    EXPECT_EQ(rig.graphics.Present(), S_OK);
    EXPECT_EQ(rig.windows.sleeps, (std::vector<DWORD> {1000, 1000}));
    EXPECT_EQ(rig.driver.resetWith.size(), 2u);

    rig.windows.sleeps.clear();
    // Five failures queued: presents one to three each fail and sleep, the fourth fails and
    // Present gives up with E_FAIL. That makes three sleeps, and one queued failure is never used.
    rig.driver.presentResults = {E_FAIL, E_FAIL, E_FAIL, E_FAIL, E_FAIL};
    EXPECT_EQ(rig.graphics.Present(), E_FAIL);
    EXPECT_EQ(rig.windows.sleeps.size(), 3u);
    // 3 presents from the first round (two failures, one success) plus 4 from the second.
    EXPECT_EQ(rig.driver.CountCalls("Present"), 3 + 4);

    rig.windows.sleeps.clear();
    // A lost device is returned at once, with no sleep and no retry.
    rig.driver.presentResults = {D3DERR_DEVICELOST};
    EXPECT_EQ(rig.graphics.Present(), D3DERR_DEVICELOST);  // left to the next CheckDevice
    EXPECT_TRUE(rig.windows.sleeps.empty());
}

// Each frame call is passed to the device in order, including a Clear outside the scene. A second
// EndScene with no scene open gives D3DERR_INVALIDCALL, while a render state can be set outside a
// scene.
TEST(Frame, SceneCallsReachTheDevice)
{
    RecordingRig rig;
    ASSERT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
    // The calls made by Create are dropped, so only this frame is compared.
    rig.driver.calls.clear();
    EXPECT_EQ(rig.graphics.Clear(0, nullptr, 1, 0, 0.0f, 0), S_OK);
    EXPECT_EQ(rig.graphics.BeginScene(), S_OK);
    EXPECT_EQ(rig.graphics.Clear(0, nullptr, 3, 0xFF102030u, 0.0f, 0), S_OK);
    EXPECT_EQ(rig.graphics.EndScene(), S_OK);
    EXPECT_EQ(rig.graphics.Present(), S_OK);
    // The recorder writes the flags in decimal, the colour as eight hex digits and z with two
    // decimals.
    const std::vector<std::string> expected = {"Clear 0 flags 1 colour 00000000 z 0.00 stencil 0", "BeginScene",
        "Clear 0 flags 3 colour ff102030 z 0.00 stencil 0", "EndScene", "Present"};
    EXPECT_EQ(rig.driver.calls, expected);
    EXPECT_EQ(rig.graphics.EndScene(), D3DERR_INVALIDCALL);  // no scene open
    EXPECT_EQ(rig.graphics.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE), S_OK);
}

// Before any device, each frame and mode call fails with D3DERR_INVALIDCALL or E_FAIL. After a
// device is made, Cleanup releases it and the Direct3D object, zeroes the texture memory count and
// the stored parameters, and Create works again afterwards.
TEST(Cleanup, ReturnsToTheConstructedStateAndCallsWithoutADeviceFailCleanly)
{
    RecordingRig rig;
    // GetAdapterInfo's 256 bytes are all zero before any device exists.
    const BYTE* reserved = static_cast<const BYTE*>(rig.graphics.GetAdapterInfo());
    EXPECT_TRUE(std::all_of(reserved, reserved + 256, [](BYTE b) { return b == 0; }));
    // Before any device.
    EXPECT_EQ(rig.graphics.BeginScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(rig.graphics.EndScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(rig.graphics.Present(), D3DERR_INVALIDCALL);
    EXPECT_EQ(rig.graphics.Clear(0, nullptr, 3, 0, 0.0f, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(rig.graphics.CheckDevice(), E_FAIL);
    EXPECT_EQ(rig.graphics.ChangeMode(800, 600, 32, 0, 0, false), E_FAIL);
    EXPECT_EQ(rig.graphics.ToggleFullscreen(), E_FAIL);
    EXPECT_EQ(rig.graphics.Reset(nullptr), D3DERR_INVALIDCALL);
    // Render states are created and released with no device, to show both calls tolerate it.
    rig.render.CreateRenderStates();
    rig.render.ReleaseRenderStates();

    ASSERT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
    rig.render.CreateRenderStates();
    // AddTextureMemory adds to the total that GetTextureMemory reports.
    rig.graphics.AddTextureMemory(4096);
    EXPECT_EQ(rig.graphics.GetTextureMemory(), 4096);
    rig.render.ReleaseRenderStates();
    rig.graphics.Cleanup();
    EXPECT_EQ(rig.driver.liveDevices, 0);
    EXPECT_EQ(rig.driver.liveDirect3D, 0);
    EXPECT_EQ(rig.graphics.GetTextureMemory(), 0);
    EXPECT_EQ(rig.graphics.Device(), nullptr);
    D3DPRESENT_PARAMETERS p;
    // A nonzero value first, so reading 0 shows Cleanup cleared the stored parameters rather than
    // leaving p unwritten.
    p.BackBufferWidth = 7;
    rig.graphics.GetPresentParameters(&p);
    EXPECT_EQ(p.BackBufferWidth, 0u);
    EXPECT_EQ(p.hDeviceWindow, nullptr);
    // Created again after the clean-up.
    EXPECT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
}

// A second Create with no Cleanup in between releases the first device and Direct3D object,
// leaving one of each alive.
TEST(Cleanup, ASecondCreateReleasesTheFirstDevice)
{
    RecordingRig rig;
    ASSERT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
    ASSERT_EQ(rig.graphics.Create(nullptr, 1024, 768, 32, 1), S_OK);
    EXPECT_EQ(rig.driver.liveDevices, 1);
    EXPECT_EQ(rig.driver.liveDirect3D, 1);
}

}  // namespace
