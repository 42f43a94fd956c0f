// The engine's mouse and keyboard on the input system's manual twin: events go in with explicit
// time stamps, as the platform's pump would hand them over.
#include <climits>

#include <gtest/gtest.h>

#include "input/input_devices.h"
#include "input/manual_input.h"
#include "input/record_buffer.h"

namespace {

using input::InputRecord;
namespace MouseOffset = input::MouseOffset;
using Kind = plat::RawInputEvent::Kind;

// Test harness that builds InputDevices over a ManualInputSystem and feeds it raw events. Members
// are initialized in declaration order, so system and factoryFails exist before devices, and the
// mouse and keyboard references bind only after devices is built.
struct InputRig {
    input::ManualInputSystem* system = nullptr;
    bool factoryFails = false;
    // The factory runs inside Open. It keeps a non-owning pointer to the system it makes in
    // system, so Send can reach it. When factoryFails is set it returns null, to test a failed
    // Open.
    input::InputDevices devices {[this]() -> std::unique_ptr<input::InputSystem> {
        if (factoryFails)
            return nullptr;
        auto made = std::make_unique<input::ManualInputSystem>();
        system = made.get();
        return made;
    }};
    input::Mouse& mouse = devices.GetMouse();
    input::Keyboard& keyboard = devices.GetKeyboard();

    // Short-circuits: a failed Open skips both Create calls, and a failed mouse Create skips the
    // keyboard.
    bool Open() { return devices.Open() && mouse.Create(nullptr) && keyboard.Create(nullptr); }
    // Fills every payload field from a, since the kind decides which field the input system reads;
    // b only feeds dy. It needs a successful Open first, because system stays null until the
    // factory runs.
    void Send(Kind kind, DWORD time, int a = 0, int b = 0, bool down = false)
    {
        plat::RawInputEvent e;
        e.kind = kind;
        e.timeMs = time;
        e.dx = a;
        e.dy = b;
        e.button = a;
        e.wheel = a;
        e.scancode = a;
        e.down = down;
        system->Deliver(e);
    }
    void Move(int dx, int dy, DWORD time = 0) { Send(Kind::MouseMotion, time, dx, dy); }
    void Press(int button, DWORD time = 0) { Send(Kind::MouseButton, time, button, 0, true); }
    void Release(int button, DWORD time = 0) { Send(Kind::MouseButton, time, button, 0, false); }
    // Press and release share one time stamp, so each click gives one release at that time for the
    // double-click timing.
    void Click(int button, DWORD time)
    {
        Press(button, time);
        Release(button, time);
    }
};

class MouseTest : public testing::Test {
protected:
    // Every mouse test starts with the devices open and both devices created.
    void SetUp() override { ASSERT_TRUE(rig.Open()); }
    InputRig rig;
    // Declared after rig, so the reference binds to a rig that is already built.
    input::Mouse& mouse = rig.mouse;
};

TEST_F(MouseTest, DoubleClickNeedsTwoReleasesBetweenFiveMsAndTheDoubleClickTime)
{
    mouse.SetDoubleClickTime(500);
    struct Case {
        DWORD time;
        bool doubleClick;
    };
    // 3 ms is bounce; 200 ms is a double click; the third release starts a new pair; 501 ms is too slow.
    const Case cases[] = {{1000, false}, {1003, false}, {1203, true}, {1250, false}, {1751, false}, {1760, true}};
    for (const Case& c : cases) {
        // Each gap is measured from the last release that did not close a pair: 1003 - 1000 = 3,
        // 1203 - 1003 = 200, 1751 - 1250 = 501, 1760 - 1751 = 9, and only 200 and 9 fall in the 5
        // to 500 ms window.
        rig.Click(0, c.time);
        ASSERT_TRUE(mouse.Update());
        EXPECT_EQ(mouse.IsDoubleClick(0), c.doubleClick) << c.time;
        EXPECT_TRUE(mouse.IsButtonReleased(0));
        // Button 1 gets no events in this loop, so a double click on button 0 never shows on it.
        EXPECT_FALSE(mouse.IsDoubleClick(1));
    }
    // Two quick clicks arriving within one update are a double click too.
    rig.Click(1, 5000);
    // Both clicks are queued before the update, 100 ms apart, so the pair is found among the
    // records of a single update.
    rig.Click(1, 5100);
    ASSERT_TRUE(mouse.Update());
    EXPECT_TRUE(mouse.IsDoubleClick(1));
}

TEST_F(MouseTest, PressAndReleaseInOneUpdateLeaveTheButtonUpAndReleased)
{
    rig.Press(0, 10);
    // A press with no release leaves the button down but not released.
    ASSERT_TRUE(mouse.Update());
    EXPECT_TRUE(mouse.IsButtonDown(0));
    EXPECT_FALSE(mouse.IsButtonReleased(0));

    rig.Release(0, 20);
    // Button 2 goes down and up within this one update and still reports a release.
    rig.Press(2, 20);
    rig.Release(2, 30);
    ASSERT_TRUE(mouse.Update());
    for (MouseButton b : {0, 2}) {
        EXPECT_FALSE(mouse.IsButtonDown(b)) << b;
        EXPECT_TRUE(mouse.IsButtonReleased(b)) << b;
    }
    // ResetButtons clears the released flag at once, without waiting for an update.
    mouse.ResetButtons();
    EXPECT_FALSE(mouse.IsButtonReleased(0));
    // Button 2's release is not repeated, so it no longer counts after a further update with no
    // events.
    ASSERT_TRUE(mouse.Update());
    EXPECT_FALSE(mouse.IsButtonReleased(2));
    // Indices below 0 or from 8 up all read as false.
    for (MouseButton outside : {-1, 8, INT_MAX})
        EXPECT_FALSE(mouse.IsButtonDown(outside) || mouse.IsButtonReleased(outside) || mouse.IsDoubleClick(outside));
}

TEST_F(MouseTest, PositionStaysWithinTheBoundsWithoutOverflow)
{
    // The right edge is inclusive, so x may reach 1016 itself.
    const RECT screen {0, 0, 1016, 760};
    mouse.SetBounds(&screen);
    for (int i = 0; i < 50; ++i) {
        rig.Move(100, 0);
        // Fifty moves of 100 would take x to 5000 from 0, so x stops at 1016.
        mouse.Update();
    }
    EXPECT_EQ(mouse.GetX(), 1016);
    EXPECT_EQ(mouse.GetDeltaX(), 100);  // the movement, before the clamp
    // x = 2000 lies outside the bounds, so only y takes the new value.
    mouse.SetPosition(2000, 10);
    EXPECT_EQ(mouse.GetX(), 1016);
    EXPECT_EQ(mouse.GetY(), 10);
    // Both coordinates are outside, so neither changes. An out-of-range coordinate is ignored, not
    // clamped; clamping would have given 0 and 760.
    mouse.SetPosition(-1, 761);
    EXPECT_EQ(mouse.GetX(), 1016);
    EXPECT_EQ(mouse.GetY(), 10);

    // With the whole int range as bounds, huge moves stop at the ends instead of wrapping.
    const RECT everything {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    mouse.SetBounds(&everything);
    for (int i = 0; i < 3; ++i)
        rig.Move(INT_MAX, INT_MIN);
    ASSERT_TRUE(mouse.Update());
    EXPECT_EQ(mouse.GetX(), INT_MAX);
    EXPECT_EQ(mouse.GetY(), INT_MIN);
    EXPECT_EQ(mouse.GetDeltaX(), INT_MAX);
    EXPECT_EQ(mouse.GetDeltaY(), INT_MIN);
}

TEST_F(MouseTest, MoveMaskDropsTheMaskedDirections)
{
    struct Case {
        int mask, dx, dy, wantDx, wantDy;
    };
    // Mask 1 drops dx -5 but keeps dx 5, mask 2 drops positive x, mask 4 drops negative y, mask 8
    // drops positive y, 15 drops all four and 0 drops none.
    const Case cases[] = {
        {1, -5, 3, 0, 3},
        {1, 5, 3, 5, 3},
        {2, 5, -3, 0, -3},
        {4, 5, -3, 5, 0},
        {8, -5, 3, -5, 0},
        {15, -5, -3, 0, 0},
        {0, -5, -3, -5, -3},
    };
    for (const Case& c : cases) {
        mouse.SetMoveMask(c.mask);
        // Resetting the position in each case keeps the expected x and y at 100 plus the delta.
        mouse.SetPosition(100, 100);
        rig.Move(c.dx, c.dy);
        ASSERT_TRUE(mouse.Update());
        EXPECT_EQ(mouse.GetDeltaX(), c.wantDx) << c.mask;
        EXPECT_EQ(mouse.GetDeltaY(), c.wantDy) << c.mask;
        EXPECT_EQ(mouse.GetX(), 100 + c.wantDx) << c.mask;
        EXPECT_EQ(mouse.GetY(), 100 + c.wantDy) << c.mask;
    }
}

TEST_F(MouseTest, WheelSumsNotchesOfOneUpdate)
{
    rig.Send(Kind::MouseWheel, 0, 1);
    rig.Send(Kind::MouseWheel, 0, 2);
    rig.Send(Kind::MouseWheel, 0, -1);
    ASSERT_TRUE(mouse.Update());
    // 1 + 2 - 1 = 2 notches at 120 each gives 240.
    EXPECT_EQ(mouse.GetWheelDelta(), 240);
    ASSERT_TRUE(mouse.Update());
    // This update has no wheel events, so the delta is not carried over.
    EXPECT_EQ(mouse.GetWheelDelta(), 0);
}

TEST_F(MouseTest, DoubleClickTimeIsClamped)
{
    // Kept values lie between 10 and 1000: 5 rises to 10, and 5000 falls to 1000.
    for (auto [given, kept] : {std::pair {5u, 10u}, {10u, 10u}, {700u, 700u}, {5000u, 1000u}}) {
        mouse.SetDoubleClickTime(given);
        EXPECT_EQ(mouse.GetDoubleClickTime(), kept) << given;
    }
}

TEST_F(MouseTest, FortyQueuedRecordsGiveThirtyTwoThenEightWithMotionMergedAndEveryEdgeKept)
{
    // Sixteen moves on both axes give 32 records, which fill the first update.
    for (int i = 0; i < 16; ++i)
        rig.Move(1, 1, 100);  // 32 records: X and Y
    rig.Press(0, 200);
    rig.Move(2, 2, 201);
    rig.Move(3, 3, 202);  // merged into the two records before
    // The rest count to eight: the press, the merged X and Y pair, the release, X alone from (4,
    // 0), the press and release of button 1, and the press of button 0.
    rig.Release(0, 203);
    rig.Move(4, 0, 205);
    rig.Press(1, 206);
    rig.Release(1, 207);
    rig.Press(0, 300);

    // The press at 200 is the 33rd record, so it waits for the next update and button 0 is still
    // up.
    ASSERT_TRUE(mouse.Update());
    EXPECT_EQ(mouse.GetX(), 16);
    EXPECT_EQ(mouse.GetY(), 16);
    EXPECT_FALSE(mouse.IsButtonDown(0));

    ASSERT_TRUE(mouse.Update());  // the other eight
    EXPECT_EQ(mouse.GetDeltaX(), 2 + 3 + 4);
    EXPECT_EQ(mouse.GetDeltaY(), 2 + 3);
    EXPECT_TRUE(mouse.IsButtonDown(0));  // pressed, released, pressed again
    EXPECT_TRUE(mouse.IsButtonReleased(1));
    EXPECT_FALSE(mouse.IsButtonDown(1));

    // No new records: motion drops to zero, but button 0 stays held from its last press.
    ASSERT_TRUE(mouse.Update());
    EXPECT_EQ(mouse.GetDeltaX(), 0);
    EXPECT_TRUE(mouse.IsButtonDown(0));
}

TEST(RecordBuffer, AFullBufferMergesMotionAndNeverDropsAButtonRecord)
{
    input::RecordBuffer buffer;
    DWORD seq = 0;
    auto push = [&](DWORD offset, int data) {
        buffer.Push(InputRecord {offset, static_cast<DWORD>(data), seq, seq});
        ++seq;
    };
    // 1000 rounds push 3000 motion records plus ten button records, far more than the buffer
    // keeps, so merging has to absorb the motion.
    for (int i = 0; i < 1000; ++i) {
        push(MouseOffset::X, 1);
        push(MouseOffset::Y, -1);
        push(MouseOffset::Z, 120);
        if (i % 100 == 0)
            push(MouseOffset::Button0 + 1, i % 200 == 0 ? 0x80 : 0);
    }
    std::vector<InputRecord> all(buffer.Size());
    ASSERT_EQ(buffer.Read(all.data(), static_cast<DWORD>(all.size())), all.size());
    // At most 72 of the 3010 records pushed may remain.
    EXPECT_LE(all.size(), 32u + 10u * 3u + 10u);
    long long x = 0, y = 0, z = 0;
    std::vector<DWORD> buttons;
    for (const InputRecord& r : all) {
        // Motion data is stored as a DWORD; casting back to int32 recovers the negative Y steps
        // before summing.
        const auto v = static_cast<std::int32_t>(r.data);
        if (r.offset == MouseOffset::X)
            x += v;
        else if (r.offset == MouseOffset::Y)
            y += v;
        else if (r.offset == MouseOffset::Z)
            z += v;
        else
            buttons.push_back(r.data);
    }
    // Merging keeps the sums: 1000 × 1, 1000 × -1 and 1000 × 120.
    EXPECT_EQ(x, 1000);
    EXPECT_EQ(y, -1000);
    EXPECT_EQ(z, 120000);
    EXPECT_EQ(buttons, (std::vector<DWORD> {0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0}));
    // Read took every record and left the buffer empty.
    EXPECT_EQ(buffer.Size(), 0u);
}

TEST_F(MouseTest, AcquireNeedsTheFocusAndRecordsAreDroppedWhileUnacquired)
{
    EXPECT_TRUE(rig.system->RelativeMouse());  // Create acquires
    mouse.Unacquire();
    EXPECT_FALSE(rig.system->RelativeMouse());
    // While unacquired, these records are dropped, not held for later.
    rig.Press(0);
    rig.Move(7, 7);
    ASSERT_TRUE(mouse.Update());
    EXPECT_FALSE(mouse.IsButtonDown(0));
    EXPECT_EQ(mouse.GetX(), 0);

    rig.system->SetFocus(false);
    // Acquire fails while the window has no focus.
    EXPECT_FALSE(mouse.Acquire());
    rig.system->SetFocus(true);
    EXPECT_TRUE(mouse.Acquire());
    rig.Move(7, 0);
    rig.system->SetFocus(false);  // focus lost: the device is lost and cannot come back yet
    EXPECT_FALSE(mouse.Update());
    EXPECT_FALSE(rig.system->RelativeMouse());
    rig.system->SetFocus(true);
    EXPECT_TRUE(mouse.Acquire());
    EXPECT_TRUE(mouse.Update());
    // The move queued before focus was lost is discarded along with the lost device, so x stays 0.
    EXPECT_EQ(mouse.GetX(), 0);
}

TEST_F(MouseTest, MotionIsScaledToTheBackBufferShownInALargerWindow)
{
    // 1024x768 shown on 2560x1440: a 1920x1440 picture centred, 1.875 window pixels a back-buffer pixel.
    rig.system->SetGeometry({2560, 1440, 1024, 768});
    mouse.Acquire();
    for (int i = 0; i < 15; ++i)
        rig.Move(1, 1);
    ASSERT_TRUE(mouse.Update());
    EXPECT_EQ(mouse.GetX(), 8);  // 15 / 1.875, no motion lost to rounding
    EXPECT_EQ(mouse.GetY(), 8);
    rig.Move(-15, -30);
    ASSERT_TRUE(mouse.Update());
    // -15 window pixels make -8 back-buffer pixels, bringing x back to 0; -30 make -16, taking y
    // from 8 to -8.
    EXPECT_EQ(mouse.GetX(), 0);
    EXPECT_EQ(mouse.GetY(), -8);
}

TEST(InputReferences, CloseTwiceLeavesTheCountAtZero)
{
    InputRig rig;
    // Before Open no reference is held, so the mouse is not ready and Create fails.
    EXPECT_FALSE(rig.mouse.IsReady());
    EXPECT_FALSE(rig.mouse.Create(nullptr));  // no reference yet
    ASSERT_TRUE(rig.devices.Open());
    // One reference each for the mouse and the keyboard.
    EXPECT_EQ(rig.devices.Shared().Count(), 2);
    ASSERT_TRUE(rig.devices.Open());  // each device holds at most one
    EXPECT_EQ(rig.devices.Shared().Count(), 2);
    ASSERT_TRUE(rig.mouse.Create(nullptr));
    EXPECT_TRUE(rig.mouse.IsReady());
    // Close releases both references and drops the shared system.
    rig.devices.Close();
    EXPECT_FALSE(rig.mouse.IsReady());
    EXPECT_EQ(rig.devices.Shared().Count(), 0);
    EXPECT_EQ(rig.devices.Shared().System(), nullptr);
    rig.devices.Close();
    EXPECT_EQ(rig.devices.Shared().Count(), 0);
    // With no system left, Update reports failure.
    EXPECT_FALSE(rig.mouse.Update());

    rig.factoryFails = true;
    // The factory returns null, so Open fails and takes no references.
    EXPECT_FALSE(rig.devices.Open());
    EXPECT_EQ(rig.devices.Shared().Count(), 0);
    EXPECT_FALSE(rig.keyboard.Create(nullptr));  // the keyboard was not even tried
}

TEST(Keyboard, NextKeyDownScansInOrderUntilTheNextUpdate)
{
    InputRig rig;
    ASSERT_TRUE(rig.Open());
    rig.Send(Kind::Key, 0, 29, 0, true);  // usage 29 is Z, engine key 44
    rig.Send(Kind::Key, 0, 4, 0, true);   // usage 4 is A, engine key 30
    rig.Send(Kind::Key, 0, 82, 0, true);  // up arrow, an extended key
    rig.Send(Kind::Key, 0, 82, 0, false);
    EXPECT_FALSE(rig.keyboard.IsKeyDown(30));  // the state is read at the update
    ASSERT_TRUE(rig.keyboard.Update());
    EXPECT_TRUE(rig.keyboard.IsKeyDown(30));
    // The up arrow went down and back up before the update, so it reads as up.
    EXPECT_FALSE(rig.keyboard.IsKeyDown(0xC8));
    EXPECT_FALSE(rig.keyboard.IsKeyDown(-1) || rig.keyboard.IsKeyDown(256));
    // Held keys come back in ascending code order, 30 before 44, then 0 once none remain.
    EXPECT_EQ(rig.keyboard.GetNextKeyDown(), 30);
    EXPECT_EQ(rig.keyboard.GetNextKeyDown(), 44);
    EXPECT_EQ(rig.keyboard.GetNextKeyDown(), 0);
    EXPECT_EQ(rig.keyboard.GetNextKeyDown(), 0);
    // An update restarts the scan, and both keys are still down.
    ASSERT_TRUE(rig.keyboard.Update());
    EXPECT_EQ(rig.keyboard.GetNextKeyDown(), 30);
    // ClearState drops the held keys, so the scan finds none.
    rig.keyboard.ClearState();
    EXPECT_EQ(rig.keyboard.GetNextKeyDown(), 0);
    EXPECT_EQ(rig.keyboard.GetKeyChar('Q'), 'q');
    EXPECT_EQ(rig.keyboard.GetKeyChar(30), 0);
}

}  // namespace
