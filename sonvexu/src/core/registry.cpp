#include "core/registry.h"

#include <cwchar>
#include <mutex>

#include <loki/Singleton.h>

#include "core/builtin_factories.h"

namespace Sonvex {
namespace {

bool SameText(const wchar_t* a, const wchar_t* b)
{
    if (!a || !b)
        return a == b;
    return std::wcscmp(a, b) == 0;
}

template <class Factory, class Duplicate>
bool Append(std::vector<std::unique_ptr<Factory>>& list, Factory* factory, Duplicate isDuplicate)
{
    if (!factory)
        return false;
    for (const auto& known : list) {
        if (known.get() == factory)
            return false;
        if (isDuplicate(*known)) {
            delete factory;
            return false;
        }
    }
    // The factory is owned from here on, so it goes with a failed append as a duplicate does.
    std::unique_ptr<Factory> owned(factory);
    list.push_back(std::move(owned));
    return true;
}

// The registry as the library is loaded: the built-in table registered in its order.
class LoadedRegistry : public Registry {
public:
    LoadedRegistry() { RegisterBuiltInFactories(*this); }
};

using RegistryHolder = Loki::SingletonHolder<LoadedRegistry, Loki::CreateStatic, Loki::DefaultLifetime>;

}  // namespace

Registry::~Registry()
{
    m_sources.clear();
    m_devices.clear();
}

bool Registry::AddSource(AudioSourceFactory* factory)
{
    return Append(m_sources, factory, [factory](AudioSourceFactory& known) {
        return SameText(known.GetName(), factory->GetName()) && SameText(known.GetVersion(), factory->GetVersion());
    });
}

bool Registry::AddDevice(AudioDeviceFactory* factory)
{
    return Append(m_devices, factory,
        [factory](AudioDeviceFactory& known) { return SameText(known.GetName(), factory->GetName()); });
}

Registry& TheRegistry()
{
    // The holder creates without a lock: the first creation runs once, and every later call happens after it.
    static std::once_flag created;
    std::call_once(created, [] { RegistryHolder::Instance(); });
    return RegistryHolder::Instance();
}

}  // namespace Sonvex
