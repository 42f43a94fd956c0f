/*
 * Caller-owned WaveHeaders sit in two singly linked lists guarded by one mutex. The play list is
 * filled by Write and drained by Consume, the output's callback. Consume moves each fully played
 * block onto the done list and wakes the notification thread. That thread pops done blocks and
 * calls the done function with the lock released; in Caller mode DeliverDone pops them instead. A
 * block must be prepared before Write accepts it.
 */
#include "waveout/wave_out.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>

namespace Sonvex {
namespace {

// Clearing next first keeps a reused header from carrying a stale chain into the list it is
// appended to.
void Append(WaveHeader*& head, WaveHeader*& tail, WaveHeader* header)
{
    header->next = nullptr;
    if (tail)
        tail->next = header;
    else
        head = header;
    tail = header;
}

}  // namespace

WaveOut::WaveOut(int channels, BlockDoneFunction done)
    : m_frameBytes(channels * static_cast<int>(sizeof(std::int16_t)))
    , m_done(std::move(done))
{
}

std::unique_ptr<WaveOut> WaveOut::Open(
    AudioOutputSystem& system, int rate, int channels, BlockDoneFunction done, Delivery delivery)
{
    if (!done)
        return nullptr;
    std::unique_ptr<WaveOut> waveOut(new (std::nothrow) WaveOut(channels, std::move(done)));
    if (!waveOut)
        return nullptr;
    WaveOut* self = waveOut.get();
    waveOut->m_output
        = system.Open("", rate, channels, [self](std::int16_t* out, int frames) { self->Consume(out, frames); });
    if (!waveOut->m_output)
        return nullptr;
    if (delivery == Delivery::OwnThread) {
        try {
            waveOut->m_notifier = std::thread(&WaveOut::NotifyLoop, self);
        } catch (const std::system_error&) {
            // Returning null destroys waveOut, and its destructor runs Close on the output already
            // opened.
            return nullptr;
        }
    }
    waveOut->m_output->Start();
    return waveOut;
}

WaveOut::~WaveOut() { Close(); }

void WaveOut::Close()
{
    // The output is released before the thread is told to stop and joined.
    m_output.reset();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_closing = true;
    }
    m_wake.notify_all();
    if (m_notifier.joinable())
        m_notifier.join();
}

void WaveOut::Prepare(WaveHeader& header)
{
    std::lock_guard<std::mutex> lock(m_lock);
    header.prepared = true;
}

void WaveOut::Unprepare(WaveHeader& header)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // A block that is still queued stays prepared.
    if (!header.queued)
        header.prepared = false;
}

bool WaveOut::Write(WaveHeader& header)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Unprepared or already queued blocks are rejected, as are negative sizes and a null data
    // pointer with bytes to play; a zero-byte block is accepted.
    if (!header.prepared || header.queued || header.bytes < 0 || (header.bytes > 0 && !header.data))
        return false;
    header.done = false;
    header.queued = true;
    // played counts the bytes copied out so far, and resetting it lets a handed-back block be
    // written again.
    header.played = 0;
    Append(m_playHead, m_playTail, &header);
    return true;
}

void WaveOut::Reset()
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (WaveHeader* header = m_playHead; header;) {
        WaveHeader* next = header->next;
        header->queued = false;
        header->done = true;
        header->next = nullptr;
        header = next;
    }
    m_playHead = m_playTail = nullptr;
    // Blocks finished before the reset are not announced either.
    for (WaveHeader* header = m_doneHead; header;) {
        WaveHeader* next = header->next;
        header->next = nullptr;
        header = next;
    }
    m_doneHead = m_doneTail = nullptr;
}

void WaveOut::Consume(std::int16_t* out, int frames)
{
    auto* target = reinterpret_cast<std::uint8_t*>(out);
    // This is the byte count the callback must fill; 256 frames of two channels make 1024 bytes.
    int wanted = frames * m_frameBytes;
    bool finished = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        while (wanted > 0 && m_playHead) {
            WaveHeader* header = m_playHead;
            // One block can span several callbacks, and one callback can span several blocks; with
            // 1024 bytes wanted and 600 left in the head block, 600 are taken and the next block
            // supplies the rest.
            const int take = std::min(wanted, header->bytes - header->played);
            std::memcpy(target, header->data + header->played, static_cast<std::size_t>(take));
            target += take;
            wanted -= take;
            header->played += take;
            if (header->played >= header->bytes) {
                m_playHead = header->next;
                if (!m_playHead)
                    m_playTail = nullptr;
                header->queued = false;
                header->done = true;
                Append(m_doneHead, m_doneTail, header);
                finished = true;
            }
        }
    }
    // Bytes that no queued block covered are zeroed, so the output plays silence.
    if (wanted > 0)
        std::memset(target, 0, static_cast<std::size_t>(wanted));
    // The notify comes after the lock is released, so the woken thread can take the lock at once.
    if (finished)
        m_wake.notify_one();
}

WaveHeader* WaveOut::PopDone()
{
    WaveHeader* header = m_doneHead;
    if (header) {
        m_doneHead = header->next;
        if (!m_doneHead)
            m_doneTail = nullptr;
        header->next = nullptr;
    }
    return header;
}

void WaveOut::NotifyLoop()
{
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        // The predicate also catches blocks that finished before the wait began and spurious
        // wakeups.
        m_wake.wait(lock, [this] { return m_closing || m_doneHead; });
        // Closing takes priority, so done blocks still pending are left undelivered.
        if (m_closing)
            return;
        WaveHeader* header = PopDone();
        // The owner refills and writes the block again, which takes this lock.
        lock.unlock();
        m_done(*header);
        lock.lock();
    }
}

int WaveOut::DeliverDone()
{
    int delivered = 0;
    for (;;) {
        WaveHeader* header = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            // The lock is held only to pop, so the done function runs unlocked, just as in
            // NotifyLoop.
            header = PopDone();
        }
        if (!header)
            return delivered;
        m_done(*header);
        ++delivered;
    }
}

}  // namespace Sonvex
