// The adapter, device and mode list and the device choice of creation, on the recording back end.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "graphics/error_texts.h"
#include "recording_rig.h"

namespace {

using vantoru_test::RecordingRig;

// Collects the width and height of every mode in one format from adapter 0's first device, in the
// order the device list stores them.
std::vector<std::pair<UINT, UINT>> HalModeSizes(const RecordingRig& rig, D3DFORMAT format)
{
    std::vector<std::pair<UINT, UINT>> sizes;
    const graphics::DeviceInfo& hal = rig.graphics.Adapter(0).Devices[0];
    for (UINT i = 0; i < hal.NumModes; ++i)
        if (hal.Modes[i].Format == format)
            sizes.emplace_back(hal.Modes[i].Width, hal.Modes[i].Height);
    return sizes;
}

TEST(DeviceList, KeepsModesFrom640x400AndDropsSmallerOnesAndRepeatedRefreshRates)
{
    RecordingRig rig;
    rig.driver.adapters[0].modes.clear();
    // 639 x 480 is too narrow and 800 x 399 too low, so both are dropped. The second 640 x 400 is
    // a repeat and is dropped too.
    rig.driver.AddModes(0, D3DFMT_X8R8G8B8, {{640, 400}, {639, 480}, {800, 399}, {640, 400}});
    // The three refresh rates of 800 x 600 must collapse into one listed mode.
    rig.driver.AddModes(0, D3DFMT_X8R8G8B8, {{800, 600}}, 60);
    rig.driver.AddModes(0, D3DFMT_X8R8G8B8, {{800, 600}}, 75);
    rig.driver.AddModes(0, D3DFMT_X8R8G8B8, {{800, 600}}, 85);

    ASSERT_EQ(rig.graphics.Create(nullptr, 640, 400, 32, 1), S_OK);
    using Sizes = std::vector<std::pair<UINT, UINT>>;
    EXPECT_EQ(HalModeSizes(rig, D3DFMT_X8R8G8B8), (Sizes {{640, 400}, {800, 600}}));
    EXPECT_EQ(rig.CurrentMode().Width, 640u);
    EXPECT_EQ(rig.CurrentMode().Height, 400u);
}

TEST(DeviceList, SortsModesByFormatDescendingThenWidthThenHeight)
{
    RecordingRig rig;
    rig.driver.adapters[0].modes.clear();
    rig.driver.AddModes(0, D3DFMT_X8R8G8B8, {{1024, 768}, {800, 600}, {1024, 600}});
    // D3DFMT_R5G6B5 (23) is larger than D3DFMT_X8R8G8B8 (22), so descending format order puts the
    // 16-bit modes first.
    rig.driver.AddModes(0, D3DFMT_R5G6B5, {{800, 600}, {640, 480}});

    ASSERT_EQ(rig.graphics.Create(nullptr, 0, 0, 32, 0), S_OK);
    const graphics::DeviceInfo& hal = rig.graphics.Adapter(0).Devices[0];
    ASSERT_EQ(hal.NumModes, 5u);
    const std::tuple<UINT, UINT, D3DFORMAT> expected[] = {
        {640, 480, D3DFMT_R5G6B5},
        {800, 600, D3DFMT_R5G6B5},
        {800, 600, D3DFMT_X8R8G8B8},
        {1024, 600, D3DFMT_X8R8G8B8},
        {1024, 768, D3DFMT_X8R8G8B8},
    };
    for (UINT i = 0; i < 5; ++i) {
        EXPECT_EQ(hal.Modes[i].Width, std::get<0>(expected[i])) << i;
        EXPECT_EQ(hal.Modes[i].Height, std::get<1>(expected[i])) << i;
        EXPECT_EQ(hal.Modes[i].Format, std::get<2>(expected[i])) << i;
        // With the rig's default caps and depth formats, every mode records hardware vertex
        // processing and D16 depth.
        EXPECT_EQ(hal.Modes[i].Behavior, D3DCREATE_HARDWARE_VERTEXPROCESSING) << i;
        EXPECT_EQ(hal.Modes[i].DepthStencilFormat, D3DFMT_D16) << i;
    }
}

// The confirm callback is a plain function pointer with no user data, so the refused list has to
// be global. The test clears it afterwards so it cannot affect later tests.
std::vector<DWORD> g_refused;  // behaviours the caller's filter refuses

HRESULT RefuseListed(const D3DCAPS8*, DWORD behaviour, D3DFORMAT)
{
    return std::find(g_refused.begin(), g_refused.end(), behaviour) != g_refused.end() ? E_FAIL : S_OK;
}

TEST(DeviceList, VertexProcessingIsTheFirstBehaviourTheCallerAccepts)
{
    struct Case {
        DWORD devCaps;
        std::vector<DWORD> refused;
        DWORD expected;
    };
    const DWORD tl = D3DDEVCAPS_HWTRANSFORMANDLIGHT, pure = D3DDEVCAPS_PUREDEVICE;
    // 0x50 is hardware vertex processing plus a pure device, 0x40 hardware, 0x80 mixed, 0x20
    // software. Pure is tried only with both caps; without T&L only software is left.
    const Case cases[] = {
        {tl | pure, {}, 0x50},
        {tl | pure, {0x50}, 0x40},
        {tl, {0x40}, 0x80},
        {tl, {0x40, 0x80}, 0x20},
        {0, {}, 0x20},
    };
    for (const Case& c : cases) {
        RecordingRig rig;
        rig.driver.adapters[0].halCaps.DevCaps = c.devCaps;
        g_refused = c.refused;
        ASSERT_EQ(rig.graphics.CreateWithConfirm(nullptr, 0, RefuseListed), S_OK);
        EXPECT_EQ(rig.driver.createdBehaviours.back(), c.expected) << std::hex << c.devCaps;
    }
    g_refused.clear();
    RecordingRig rig;
    // Software processing is always offered last, so refusing it as well leaves no behaviour and
    // no device.
    g_refused = {0x40, 0x80, 0x20};  // nothing acceptable: no mode, no device
    EXPECT_EQ(rig.graphics.CreateWithConfirm(nullptr, 0, RefuseListed), EngineError::NoCompatibleDevices);
    g_refused.clear();
}

TEST(DeviceList, InitialModeIsTheNearestToTheClientAreaInAWindowFormat)
{
    RecordingRig rig;
    d3d::RecordingAdapter& adapter = rig.driver.adapters[0];
    adapter.modes.clear();
    adapter.halFormats.push_back(D3DFMT_R8G8B8);
    rig.driver.AddModes(0, D3DFMT_X8R8G8B8, {{640, 480}, {1024, 768}});
    // Adding R8G8B8 to the hardware formats lets it form modes, but a window cannot use it. So 640
    // x 480 is chosen even though 800 x 600 is nearer to the 800 x 600 client area.
    rig.driver.AddModes(0, D3DFMT_R8G8B8, {{800, 600}});  // nearest to 800x600, but no window format
    ASSERT_EQ(rig.graphics.CreateWithConfirm(nullptr, 0, nullptr), S_OK);
    EXPECT_EQ(rig.CurrentMode().Width, 640u);
    EXPECT_EQ(rig.CurrentMode().Format, D3DFMT_X8R8G8B8);

    rig.windows.clientRect = RECT {0, 0, 1023, 767};  // the target is one more: 1024x768 exactly
    ASSERT_EQ(rig.graphics.CreateWithConfirm(nullptr, 0, nullptr), S_OK);
    EXPECT_EQ(rig.CurrentMode().Width, 1024u);
}

TEST(DeviceList, MinimumDepthAndStencilBitsChooseTheDepthFormat)
{
    RecordingRig rig;
    rig.driver.adapters[0].depthFormats = {D3DFMT_D15S1, D3DFMT_D24X8, D3DFMT_D24S8};
    ASSERT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
    // The default request is met by the first offered format, D15S1, because D16 is absent.
    EXPECT_EQ(rig.CurrentMode().DepthStencilFormat, D3DFMT_D15S1);  // D16 is not offered
    ASSERT_EQ(rig.graphics.ChangeMode(800, 600, 32, 16, 0, true), S_OK);
    // The arguments after the size ask for at least 16 depth bits. D15S1 has 15, so D24X8 is the
    // first format that fits.
    EXPECT_EQ(rig.driver.resetWith.back().AutoDepthStencilFormat, D3DFMT_D24X8);
    ASSERT_EQ(rig.graphics.ChangeMode(800, 600, 32, 0, 4, true), S_OK);
    // Asking for 4 stencil bits rules out D15S1 (1 bit) and D24X8 (none), leaving D24S8.
    EXPECT_EQ(rig.driver.resetWith.back().AutoDepthStencilFormat, D3DFMT_D24S8);
    // 32 bits of depth are not to be had: the mode change fails and the device is not touched.
    size_t resets = rig.driver.resetWith.size();
    EXPECT_EQ(rig.graphics.ChangeMode(800, 600, 32, 32, 0, true), E_FAIL);
    EXPECT_EQ(rig.driver.resetWith.size(), resets);
}

// The warning when only the reference device can render into the desktop window.
TEST(DeviceList, ReferenceDeviceWarnsWhyTheHardwareWasPassedOver)
{
    struct Case {
        const char* name;
        std::function<void(d3d::RecordingAdapter&)> setUp;
        HRESULT why;
    };
    const Case cases[] = {
        {"no hardware", [](d3d::RecordingAdapter& a) { a.hasHal = false; }, EngineError::NoHardwareDevice},
        {"no hardware mode",
            [](d3d::RecordingAdapter& a) {
                a.desktop.Format = D3DFMT_X1R5G5B5;
                a.halFormats = {D3DFMT_X1R5G5B5};
            },
            EngineError::HalNotCompatible},
        {"hardware cannot render windowed", [](d3d::RecordingAdapter& a) { a.halCaps.Caps2 = 0; },
            EngineError::NoWindowedHal},
        {"hardware refuses the desktop format",
            [](d3d::RecordingAdapter& a) {
                a.desktop.Format = D3DFMT_X1R5G5B5;
                a.halFormats = {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5};
            },
            EngineError::NoDesktopHal},
        {"the caller's filter refuses the hardware in the desktop format",
            [](d3d::RecordingAdapter& a) { a.halCaps.MaxTextureWidth = 1; },  // marks the hardware for the filter
            EngineError::NoHalThisMode},
    };
    for (const Case& c : cases) {
        RecordingRig rig;
        d3d::RecordingAdapter& adapter = rig.driver.adapters[0];
        adapter.hasRef = true;
        c.setUp(adapter);
        // The caller's filter refuses the marked hardware in the desktop format only.
        auto confirm = [](const D3DCAPS8* caps, DWORD, D3DFORMAT format) -> HRESULT {
            return caps->MaxTextureWidth == 1 && format == D3DFMT_X8R8G8B8 ? E_FAIL : S_OK;
        };
        ASSERT_EQ(rig.graphics.CreateWithConfirm(nullptr, 0, confirm), S_OK) << c.name;
        EXPECT_EQ(rig.CurrentDevice().DeviceType, D3DDEVTYPE_REF) << c.name;
        ASSERT_EQ(rig.windows.boxes.size(), 1u) << c.name;
        const auto& box = rig.windows.boxes[0];
        EXPECT_EQ(box.caption, L"Vantor DLL");
        EXPECT_EQ(box.icon, plat::MessageBoxIcon::Warning);
        // The warning text is the reason's own text with the reference suffix appended.
        EXPECT_EQ(box.text, graphics::EngineErrorText(c.why) + graphics::ReferenceSuffix) << c.name;
        // A warning never closes the window; only the exit box does.
        EXPECT_TRUE(rig.windows.closes.empty()) << c.name;
    }
}

TEST(DeviceList, FailuresEndInTheExitBoxAndCloseTheWindow)
{
    struct Case {
        const char* name;
        std::function<void(d3d::RecordingDriver&)> setUp;
        HRESULT expected;
    };
    const Case cases[] = {
        {"no device layer", [](d3d::RecordingDriver& d) { d.refuseDirect3D = true; }, EngineError::NoDirect3D},
        {"no modes", [](d3d::RecordingDriver& d) { d.adapters[0].modes.clear(); }, EngineError::NoCompatibleDevices},
        {"no adapter", [](d3d::RecordingDriver& d) { d.adapters.clear(); }, EngineError::NoCompatibleDevices},
        {"no windowed device", [](d3d::RecordingDriver& d) { d.adapters[0].halCaps.Caps2 = 0; },
            EngineError::NoWindowableDevices},
        {"out of video memory",
            [](d3d::RecordingDriver& d) { d.createDeviceResults[D3DDEVTYPE_HAL] = D3DERR_OUTOFVIDEOMEMORY; },
            D3DERR_OUTOFVIDEOMEMORY},
    };
    for (const Case& c : cases) {
        RecordingRig rig;
        c.setUp(rig.driver);
        EXPECT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 0), c.expected) << c.name;
        ASSERT_FALSE(rig.windows.boxes.empty()) << c.name;
        const auto& box = rig.windows.boxes.back();
        EXPECT_EQ(box.caption, L"Vantor DLL");
        EXPECT_EQ(box.icon, plat::MessageBoxIcon::Error);
        EXPECT_EQ(box.text, graphics::EngineErrorText(c.expected) + L"\n\nThis program will now exit.") << c.name;
        EXPECT_EQ(rig.windows.closes, std::vector<HWND> {rig.windows.window}) << c.name;
        // After a failure no Direct3D object is left alive and the device pointer is cleared.
        EXPECT_EQ(rig.driver.liveDirect3D, 0) << c.name;
        EXPECT_EQ(rig.graphics.Device(), nullptr) << c.name;
    }
}

TEST(DeviceList, BoxTextsOfTheCodesWithoutTheirOwn)
{
    EXPECT_EQ(graphics::EngineErrorText(E_OUTOFMEMORY), L"Not enough memory.");
    EXPECT_EQ(graphics::EngineErrorText(EngineError::NoWindow),
        L"Generic application error. Enable\ndebug output for detailed information.");
    // Codes without a text of their own fall back to the generic application-error text.
    EXPECT_EQ(graphics::EngineErrorText(E_FAIL), graphics::EngineErrorText(EngineError::NoWindow));
    EXPECT_EQ(graphics::EngineErrorText(EngineError::NoDirect3D),
        L"Could not initialize Direct3D. You may\nwant to check that the latest version of\nDirectX is "
        L"correctly installed on your\nsystem.");
}

TEST(DeviceCreation, ZeroWidthAndHeightTakeTheClientArea)
{
    RecordingRig rig;
    rig.windows.clientRect = RECT {0, 0, 1024, 768};
    ASSERT_EQ(rig.graphics.Create(nullptr, 0, 0, 32, 1), S_OK);
    const D3DPRESENT_PARAMETERS& p = rig.driver.createdWith.back();
    EXPECT_EQ(p.BackBufferWidth, 1024u);
    EXPECT_EQ(p.BackBufferHeight, 768u);
    EXPECT_EQ(p.BackBufferFormat, D3DFMT_X8R8G8B8);
    // The last argument 1 asks for full screen; the client area only supplies the size.
    EXPECT_EQ(p.Windowed, 0);
    EXPECT_EQ(p.EnableAutoDepthStencil, 1);
    EXPECT_EQ(p.AutoDepthStencilFormat, D3DFMT_D16);
    EXPECT_EQ(p.hDeviceWindow, rig.windows.window);
    EXPECT_TRUE(rig.windows.placements.empty());  // full screen: the window stays where it is
}

TEST(DeviceCreation, PicksTheNearestSizeThenTheNearestDepth)
{
    struct Case {
        int width, height, bpp;
        UINT expectedWidth, expectedHeight;
        D3DFORMAT expectedFormat;
    };
    const Case cases[] = {
        {1024, 768, 16, 1024, 768, D3DFMT_R5G6B5}, {1024, 768, 32, 1024, 768, D3DFMT_X8R8G8B8},
        {1000, 700, 32, 1024, 768, D3DFMT_X8R8G8B8}, {700, 500, 15, 640, 480, D3DFMT_R5G6B5},
        {5000, 5000, 24, 1280, 1024, D3DFMT_X8R8G8B8},  // as near to 16 as to 32: the later hardware mode wins
    };
    for (const Case& c : cases) {
        RecordingRig rig;
        ASSERT_EQ(rig.graphics.Create(nullptr, c.width, c.height, c.bpp, 1), S_OK);
        EXPECT_EQ(rig.CurrentMode().Width, c.expectedWidth) << c.width << "x" << c.height << "x" << c.bpp;
        EXPECT_EQ(rig.CurrentMode().Height, c.expectedHeight);
        EXPECT_EQ(rig.CurrentMode().Format, c.expectedFormat) << c.width << "x" << c.height << "x" << c.bpp;
    }
}

TEST(DeviceCreation, WindowedDeviceTakesTheClientSizeAndDesktopFormatAndShowsTheWindow)
{
    RecordingRig rig;
    rig.driver.adapters[0].desktop.Format = D3DFMT_R5G6B5;
    ASSERT_EQ(rig.graphics.Create(nullptr, 1024, 768, 32, 0), S_OK);
    const D3DPRESENT_PARAMETERS& p = rig.driver.createdWith.back();
    // A windowed device ignores the requested 1024 x 768 and the 32 bits: it takes the 800 x 600
    // client area and the desktop format.
    EXPECT_EQ(p.BackBufferWidth, 800u);
    EXPECT_EQ(p.BackBufferHeight, 600u);
    EXPECT_EQ(p.BackBufferFormat, D3DFMT_R5G6B5);
    EXPECT_EQ(p.Windowed, 1);
    ASSERT_EQ(rig.windows.placements.size(), 1u);
    EXPECT_EQ(rig.windows.placements[0].second.left, 100);
    // The window is moved once, to fit its client area to the back buffer.
    EXPECT_EQ(rig.windows.placements[0].second.bottom, 650);
    DWORD lighting = 1;
    rig.graphics.Device()->GetRenderState(D3DRS_LIGHTING, &lighting);
    // Lighting is switched off as part of device setup; starting at 1 shows that the call wrote 0.
    EXPECT_EQ(lighting, 0u);
    EXPECT_TRUE(rig.windows.boxes.empty());
}

TEST(DeviceCreation, WithoutAHardwareModeCreateFailsWithoutABox)
{
    RecordingRig rig;
    rig.driver.adapters[0].hasHal = false;
    rig.driver.adapters[0].hasRef = true;
    // Create fails with E_FAIL but shows no exit box and does not close the window.
    EXPECT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 0), E_FAIL);
    ASSERT_EQ(rig.windows.boxes.size(), 1u);  // only the warning about the reference device
    EXPECT_EQ(rig.windows.boxes[0].icon, plat::MessageBoxIcon::Warning);
    EXPECT_TRUE(rig.windows.closes.empty());
}

TEST(DeviceCreation, FailedHardwareDeviceFallsBackToTheReferenceDevice)
{
    RecordingRig rig;
    rig.driver.adapters[0].hasRef = true;
    rig.driver.createDeviceResults[D3DDEVTYPE_HAL] = D3DERR_NOTAVAILABLE;
    // The reference device is tried once, after the hardware creation fails.
    ASSERT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 0), S_OK);
    EXPECT_EQ(rig.driver.CountCalls("CreateDevice adapter 0 type 1"), 1);
    EXPECT_EQ(rig.driver.CountCalls("CreateDevice adapter 0 type 2"), 1);
    EXPECT_EQ(rig.CurrentDevice().DeviceType, D3DDEVTYPE_REF);
    ASSERT_EQ(rig.windows.boxes.size(), 1u);
    // A failed hardware creation is explained with the generic E_FAIL text, not with the driver's
    // own error.
    EXPECT_EQ(rig.windows.boxes[0].text, graphics::EngineErrorText(E_FAIL) + graphics::ReferenceSuffix);

    RecordingRig alone;
    alone.driver.createDeviceResults[D3DDEVTYPE_HAL] = D3DERR_NOTAVAILABLE;
    // Without a reference device the hardware error itself is returned.
    EXPECT_EQ(alone.graphics.Create(nullptr, 800, 600, 32, 0), D3DERR_NOTAVAILABLE);
    ASSERT_EQ(alone.windows.boxes.size(), 2u);  // the warning, then the exit box
    EXPECT_EQ(alone.windows.boxes[1].icon, plat::MessageBoxIcon::Error);
    EXPECT_EQ(alone.windows.closes.size(), 1u);
}

TEST(DeviceCreation, AnAdapterWithoutDevicesIsSkippedAndTheNextOneKeepsItsNumber)
{
    RecordingRig rig;
    // The empty adapter comes first, so the real one is driver adapter 1.
    rig.driver.adapters.insert(rig.driver.adapters.begin(), d3d::RecordingAdapter {});  // no modes at all
    ASSERT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
    EXPECT_EQ(rig.graphics.AdapterCount(), 1u);
    // Adapter(0) is the first adapter the list keeps, not driver adapter 0. It keeps its driver
    // ordinal, 1, and that ordinal is the one passed to CreateDevice.
    EXPECT_EQ(rig.graphics.Adapter(0).Ordinal, 1u);
    EXPECT_EQ(rig.driver.CountCalls("CreateDevice adapter 1 type 1"), 1);
}

}  // namespace
