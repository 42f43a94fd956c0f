// A headless application driven by a script of actions, one per main-loop frame; it ends after the
// last. Self is the deriving class, which the actions receive.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "app/loop/application.h"
#include "plat/window.h"

template <class Self> class FrameDrivenApp : public cApplication {
public:
    std::vector<std::function<void(Self&)>> frames;
    int framesRun = 0;

    FrameDrivenApp() { SetInitialClientSize(1024, 768); }
    bool PreLoopFrame() override { return false; }
    bool MainLoopFrame() override
    {
        if (framesRun >= static_cast<int>(frames.size()))
            return false;
        frames[static_cast<std::size_t>(framesRun++)](static_cast<Self&>(*this));
        return true;
    }
};

inline void Post(HWND w, UINT message, WPARAM wParam = 0) { plat::PostAppMessage(w, message, wParam, 0); }

// Each test starts with an empty message queue.
class MessageLoopTest : public ::testing::Test {
protected:
    void SetUp() override { plat::ClearMessageQueue(); }
};
