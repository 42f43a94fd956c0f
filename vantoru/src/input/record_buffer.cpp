/*
 * Queues mouse records in arrival order. Push appends, or, once a full read is pending, merges
 * motion into an earlier record of its axis; Read hands records out oldest first and removes them.
 */
#include "input/record_buffer.h"

#include <cstdint>
#include <limits>

namespace input {
namespace {

// Both words are taken as signed 32-bit deltas and summed in 64 bits, then pinned: 0x7FFFFFF0 plus
// 0x20 gives the 32-bit maximum, not a wrapped negative.
DWORD SaturatedSum(DWORD a, DWORD b)
{
    const std::int64_t sum = static_cast<std::int64_t>(static_cast<std::int32_t>(a)) + static_cast<std::int32_t>(b);
    constexpr std::int64_t Low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t High = std::numeric_limits<std::int32_t>::max();
    return static_cast<DWORD>(static_cast<std::int32_t>(sum < Low ? Low : sum > High ? High : sum));
}

}  // namespace

void RecordBuffer::Push(const InputRecord& record)
{
    if (!IsButtonOffset(record.offset) && m_records.size() >= RecordBufferSize) {
        // The walk goes from the newest record back and stops at the first button record, so
        // motion never moves across a click; with no match the record is appended and the buffer
        // grows past its read size.
        for (auto it = m_records.rbegin(); it != m_records.rend() && !IsButtonOffset(it->offset); ++it) {
            if (it->offset == record.offset) {
                it->data = SaturatedSum(it->data, record.data);
                it->timeStamp = record.timeStamp;
                it->sequence = record.sequence;
                return;
            }
        }
    }
    m_records.push_back(record);
}

DWORD RecordBuffer::Read(InputRecord* out, DWORD max)
{
    DWORD n = 0;
    while (n < max && !m_records.empty()) {
        out[n++] = m_records.front();
        m_records.pop_front();
    }
    return n;
}

}  // namespace input
