// The lock the devices share: recursive, so a thread holding it may take it again.
#pragma once

#include <mutex>

namespace Sonvex {

using Mutex = std::recursive_mutex;
using MutexLock = std::lock_guard<Mutex>;

}  // namespace Sonvex
