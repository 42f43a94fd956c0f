/*
 * Makes the null driver's factory, which opens a NullDevice whatever the options say and gives
 * null if allocation fails.
 */
#include "devices/null/null_device_factory.h"

#include <new>

#include "devices/null/null_device.h"

namespace Sonvex {

AudioDevice* NullDeviceFactory::Open(const wchar_t*) { return new (std::nothrow) NullDevice; }

AudioDeviceFactory* MakeNullDeviceFactory() { return new NullDeviceFactory; }

}  // namespace Sonvex
