// The mouse's pending records between two reads. Once it holds a full read's worth, further motion
// is merged into the latest record of the same axis that no button record follows, so a slow
// reader loses no movement; button records are always kept, in order, for the next reads.
#pragma once

#include <deque>

#include "input/input_record.h"

namespace input {

class RecordBuffer {
public:
    void Push(const InputRecord& record);
    // Moves up to max records, oldest first, into out; returns how many.
    DWORD Read(InputRecord* out, DWORD max);
    void Clear() { m_records.clear(); }
    std::size_t Size() const { return m_records.size(); }

private:
    std::deque<InputRecord> m_records;
};

}  // namespace input
