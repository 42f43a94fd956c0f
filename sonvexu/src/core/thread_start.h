// Starting the library's threads: a detached thread that runs one function with one object, at a
// priority given in the library's own values.
#pragma once

namespace Sonvex {

// The library's thread priorities; any other value means idle.
enum ThreadPriority : int {
    PriorityLowest = -2,
    PriorityBelowNormal = -1,
    PriorityNormal = 0,
    PriorityAboveNormal = 1,
    PriorityHighest = 2,
};

using ThreadFunction = void (*)(void* object);

// Runs function(object) on a new detached thread. False for a null function or when no thread can
// be made. A priority above normal that the system does not allow leaves the thread at normal
// priority, with one line on standard error.
bool StartThread(ThreadFunction function, void* object, const int& priority);

}  // namespace Sonvex
