/*
 * Owns the registered factories. Both lists append through one routine that refuses null, the same
 * object again, and duplicates found by a per-list test; it deletes only the duplicates it was
 * handed.
 */
#include "core/registry.h"

#include <cwchar>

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
        // The list already owns this object, so it must not be deleted here.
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

}  // namespace

Registry::~Registry()
{
    // Left to the members, the device factories would be destroyed first; clearing here makes the
    // source factories go first.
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

}  // namespace Sonvex
