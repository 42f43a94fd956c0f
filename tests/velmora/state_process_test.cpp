#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/frame_timer.h"
#include "app/log.h"
#include "app/loop/process_manager.h"
#include "app/loop/state_manager.h"
#include "app/stopwatch.h"
#include "log_capture.h"
#include "plat/clock.h"

namespace {

// A process that records its calls into a shared journal.
class Recorder : public iProcess {
public:
    Recorder(std::wstring name, std::vector<std::wstring>& journal)
        : iProcess(std::move(name))
        , m_journal(journal)
    {
    }

    bool initResult = true;
    bool updateResult = true;
    cApplication* lastCloseApp = reinterpret_cast<cApplication*>(1);

    bool Init(cApplication*) override
    {
        m_journal.push_back(GetName() + L".init");
        return initResult;
    }
    bool Update(cApplication*) override
    {
        m_journal.push_back(GetName() + L".update");
        return updateResult;
    }
    void Close(cApplication* app) override
    {
        lastCloseApp = app;
        m_journal.push_back(GetName() + L".close");
    }

private:
    std::vector<std::wstring>& m_journal;
};

TEST(StateManager, OnlyTheTopStateRunsAndAFalseUpdatePopsIt)
{
    std::vector<std::wstring> journal;
    Recorder menu(L"menu", journal), game(L"game", journal);
    cStateManager states;
    LogCapture log;

    EXPECT_FALSE(states.Update(nullptr));  // empty: nothing called
    EXPECT_FALSE(states.PushState(nullptr, nullptr));
    EXPECT_EQ(log.lines.back(), L"Invalid state.");

    ASSERT_TRUE(states.PushState(&menu, nullptr));
    ASSERT_TRUE(states.PushState(&game, nullptr));
    EXPECT_TRUE(states.Update(nullptr));
    game.updateResult = false;
    EXPECT_TRUE(states.Update(nullptr));  // game popped, menu left
    EXPECT_EQ(states.Top(), &menu);
    menu.updateResult = false;
    EXPECT_FALSE(states.Update(nullptr));  // last state gone
    EXPECT_EQ(journal,
        (std::vector<std::wstring> {
            L"menu.init", L"game.init", L"game.update", L"game.update", L"game.close", L"menu.update", L"menu.close"}));

    Recorder refusing(L"refusing", journal);
    refusing.initResult = false;
    EXPECT_FALSE(states.PushState(&refusing, nullptr));
    EXPECT_EQ(log.lines.back(), L"Failed to initialize state \"refusing\".");
    EXPECT_EQ(states.Size(), 0u);
}

TEST(StateManager, PopAllWithANullApplication)
{
    std::vector<std::wstring> journal;
    Recorder a(L"a", journal), b(L"b", journal);
    cStateManager states;
    states.PushState(&a, nullptr);
    states.PushState(&b, nullptr);
    journal.clear();
    states.PopAll(nullptr);
    EXPECT_EQ(journal, (std::vector<std::wstring> {L"b.close", L"a.close"}));
    EXPECT_EQ(a.lastCloseApp, nullptr);
    EXPECT_FALSE(states.PopState(nullptr));
}

class ProcessManagerTest : public ::testing::Test {
protected:
    plat::ScopedManualClock clock;
    std::vector<std::wstring> journal;
    LogCapture log;
};

TEST_F(ProcessManagerTest, IntervalsAndRemovalOrder)
{
    // A manager made five seconds into the run: its processes are due at the first update.
    clock->AdvanceMillis(5000);
    cProcessManager processes;
    Recorder input(L"input", journal), cursor(L"cursor", journal), third(L"third", journal);
    ASSERT_TRUE(processes.AddProcess(&input, nullptr, 0.005));
    ASSERT_TRUE(processes.AddProcess(&cursor, nullptr, 0.04));
    ASSERT_TRUE(processes.AddProcess(&third, nullptr, 0.005));
    journal.clear();

    // Every process is due at the first update.
    clock->AdvanceMillis(10);
    processes.Update(nullptr);
    EXPECT_EQ(journal, (std::vector<std::wstring> {L"input.update", L"cursor.update", L"third.update"}));

    // 10 ms later only the fast ones are due; the cursor needs four such frames.
    journal.clear();
    for (int frame = 0; frame < 3; ++frame) {
        clock->AdvanceMillis(10);
        processes.Update(nullptr);
    }
    EXPECT_EQ(std::count(journal.begin(), journal.end(), L"cursor.update"), 0);
    clock->AdvanceMillis(10);
    journal.clear();
    processes.Update(nullptr);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), L"cursor.update"), 1);

    // Two processes ending in one frame: both closed after all ran, highest index first.
    input.updateResult = false;
    third.updateResult = false;
    journal.clear();
    clock->AdvanceMillis(10);
    processes.Update(nullptr);
    EXPECT_EQ(journal, (std::vector<std::wstring> {L"input.update", L"third.update", L"third.close", L"input.close"}));
    EXPECT_EQ(processes.Size(), 1u);
}

TEST_F(ProcessManagerTest, RemovalByNameAndRemoveAll)
{
    cProcessManager processes;
    EXPECT_FALSE(processes.Update(nullptr));
    EXPECT_FALSE(processes.RemoveFront(nullptr));
    EXPECT_EQ(log.lines.back(), L"Invalid call. Process queue is empty.");
    EXPECT_FALSE(processes.AddProcess(nullptr, nullptr, 1.0));
    EXPECT_EQ(log.lines.back(), L"Invalid process.");

    Recorder refusing(L"refusing", journal);
    refusing.initResult = false;
    EXPECT_FALSE(processes.AddProcess(&refusing, nullptr, 1.0));
    EXPECT_EQ(log.lines.back(), L"Failed to initialize process \"refusing\".");

    Recorder a(L"input", journal), b(L"cursor", journal);
    processes.AddProcess(&a, nullptr, 1.0);
    processes.AddProcess(&b, nullptr, 1.0);
    // The given name is lower-cased before the comparison.
    EXPECT_TRUE(processes.RemoveProcess(L"CURSOR", nullptr));
    EXPECT_FALSE(processes.RemoveProcess(L"nothing", nullptr));
    processes.AddProcess(&b, nullptr, 1.0);

    journal.clear();
    log.lines.clear();
    processes.RemoveAll(nullptr);
    EXPECT_EQ(journal, (std::vector<std::wstring> {L"input.close", L"cursor.close"}));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(a.lastCloseApp, nullptr);
}

TEST(FrameTimer, SameTimeWithinAFrameAndAverageOverFifty)
{
    plat::ScopedManualClock clock;
    FrameTimer& timer = FrameTimer::Instance();
    timer.Init();
    cStopwatch watch;
    EXPECT_DOUBLE_EQ(watch.Elapsed(), 0.0);  // made and read in the same frame
    watch.Start();

    clock->AdvanceMillis(100);
    EXPECT_DOUBLE_EQ(watch.Elapsed(), 0.0);  // the timer only moves at the end of a frame
    timer.Update();
    EXPECT_NEAR(watch.Elapsed(), 0.1, 1e-9);

    for (int frame = 2; frame <= 49; ++frame) {
        clock->AdvanceMillis(10);
        timer.Update();
    }
    EXPECT_DOUBLE_EQ(timer.GetAverage(), 0.02);  // 49 frames: still the start value
    clock->AdvanceMillis(10);
    timer.Update();
    EXPECT_NEAR(timer.GetAverage(), (0.1 + 49 * 0.01) / 50, 1e-9);

    // Steps below one millisecond read as nothing and are caught up later.
    double before = timer.GetTime();
    clock->AdvanceMicros(600);
    timer.Update();
    EXPECT_DOUBLE_EQ(timer.GetTime(), before);
    clock->AdvanceMicros(600);
    timer.Update();
    EXPECT_NEAR(timer.GetTime(), before + 0.001, 1e-9);

    // A long pause is one long step.
    cStopwatch service;
    service.Start();
    clock->AdvanceMillis(10000);
    timer.Update();
    EXPECT_NEAR(service.Elapsed(), 10.0, 1e-9);
    service.Stop();
    EXPECT_FALSE(service.IsRunning());
    EXPECT_NEAR(service.Elapsed(), 10.0, 1e-9);  // elapsed still counts from the start
    service.Restart();
    EXPECT_TRUE(service.IsRunning());
    EXPECT_DOUBLE_EQ(service.Elapsed(), 0.0);
}

}  // namespace
