// A wave-out queue over an output: blocks of 16-bit samples are played in the order they were written, and each
// finished block is handed back to its owner ("block done") outside the output's callback, on a notification
// thread of its own or, for tests, on whichever thread calls DeliverDone.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "output/audio_output.h"

namespace Sonvex {

// One block of samples and its state; the owner keeps it and its samples alive while it is queued.
struct WaveHeader {
    std::uint8_t* data = nullptr;
    int bytes = 0;
    bool prepared = false;
    bool done = false;  // handed back
    // Owned by the queue while the block is written.
    bool queued = false;
    int played = 0;
    WaveHeader* next = nullptr;
};

using BlockDoneFunction = std::function<void(WaveHeader& header)>;

class WaveOut {
public:
    enum class Delivery {
        OwnThread,  // a notification thread calls the done function
        Caller,     // DeliverDone does, on the calling thread
    };

    // Opens the default device of the system for 16-bit output and starts it; null when it cannot be opened.
    static std::unique_ptr<WaveOut> Open(
        AudioOutputSystem& system, int rate, int channels, BlockDoneFunction done, Delivery delivery);
    // Closes as Close does.
    ~WaveOut();
    WaveOut(const WaveOut&) = delete;
    WaveOut& operator=(const WaveOut&) = delete;

    // Closes the output and ends the notification thread, waiting out a done function under way; no done function
    // runs after it returns, and the queue only keeps its blocks. Call it before anything a done function uses goes.
    void Close();

    void Prepare(WaveHeader& header);
    void Unprepare(WaveHeader& header);
    // Queues a prepared block at the end; false for a block that is not prepared or is queued already.
    bool Write(WaveHeader& header);
    // Stops: every queued block is handed back at once, marked done, without a notification.
    void Reset();
    // Calls the done function for every finished block not yet delivered, in order; returns how many.
    int DeliverDone();

private:
    WaveOut(int channels, BlockDoneFunction done);
    // The output's callback: copies queued blocks out in order; silence when the queue runs dry.
    void Consume(std::int16_t* out, int frames);
    void NotifyLoop();
    WaveHeader* PopDone();

    const int m_frameBytes;
    BlockDoneFunction m_done;
    std::mutex m_lock;
    std::condition_variable m_wake;
    WaveHeader* m_playHead = nullptr;
    WaveHeader* m_playTail = nullptr;
    WaveHeader* m_doneHead = nullptr;
    WaveHeader* m_doneTail = nullptr;
    bool m_closing = false;
    std::unique_ptr<AudioOutput> m_output;
    std::thread m_notifier;
};

}  // namespace Sonvex
