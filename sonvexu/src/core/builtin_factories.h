// The decoders and drivers built into the library.
#pragma once

namespace Sonvex {

class Registry;

// Registers the built-in factories in their fixed order.
void RegisterBuiltInFactories(Registry& registry);

}  // namespace Sonvex
